#include "SheetJson.h"

#include "database/CheckTimeText.h"

#include <QJsonArray>

namespace {

QJsonValue optionalTime(const std::optional<QDateTime> &time)
{
    return time ? QJsonValue(SheetTimeText(*time)) : QJsonValue();
}

QJsonValue days(int halves)
{
    return halves % 2 == 0 ? QJsonValue(halves / 2) : QJsonValue(halves / 2.0);
}

QJsonObject employeeFields(const SheetEmployee &employee)
{
    return {{QStringLiteral("employee"), employee.userid},
            {QStringLiteral("name"), employee.name},
            {QStringLiteral("department"), employee.department ? QJsonValue(*employee.department) : QJsonValue()},
            {QStringLiteral("departmentName"),
             employee.departmentName.isEmpty() ? QJsonValue() : QJsonValue(employee.departmentName)}};
}

} // namespace

QDateTime SheetTimeFromText(QStringView text)
{
    if (text.size() != 19 || text[10] != u' ')
        return {};
    const QDate date = QDate::fromString(text.first(10), Qt::ISODate);
    const QTime time = QTime::fromString(text.sliced(11), QStringLiteral("HH:mm:ss"));
    return date.isValid() && time.isValid() ? QDateTime(date, time, Qt::UTC) : QDateTime();
}

QString SheetTimeText(const QDateTime &time)
{
    return CheckTimeText(time);
}

QJsonObject DailyRowJson(const SheetEmployee &employee, const DailyRow &row)
{
    QJsonArray punches;
    for (const SheetPunch &punch : row.punches) {
        QJsonObject item{{QStringLiteral("time"), SheetTimeText(punch.time)},
                         {QStringLiteral("type"), punch.type},
                         {QStringLiteral("use"), PunchUseWord(punch.use)}};
        if (punch.correction)
            item[QStringLiteral("correction")] = QJsonObject{{QStringLiteral("id"), punch.correction->id},
                                                             {QStringLiteral("reason"), punch.correction->reason},
                                                             {QStringLiteral("by"), punch.correction->enteredBy},
                                                             {QStringLiteral("at"), SheetTimeText(punch.correction->enteredAt)}};
        punches += item;
    }
    QJsonValue leave;
    if (row.leave) {
        QJsonObject taken{{QStringLiteral("kind"), row.leave->kind},
                          {QStringLiteral("half"), row.leave->half ? QJsonValue(HalfDayWord(*row.leave->half)) : QJsonValue()},
                          {QStringLiteral("days"), row.leave->days()}};
        // Given only where they apply, so that other leave keeps its form.
        if (row.leave->counts)
            taken[QStringLiteral("counts")] = LeaveCountsWord(*row.leave->counts);
        if (row.leave->byTheHour()) {
            taken[QStringLiteral("fromTime")] = row.leave->fromTime->toString(QStringLiteral("HH:mm"));
            taken[QStringLiteral("toTime")] = row.leave->toTime->toString(QStringLiteral("HH:mm"));
        }
        leave = taken;
    }
    QJsonValue instance;
    if (row.instance)
        instance = QJsonObject{{QStringLiteral("start"), SheetTimeText(row.instance->start)},
                               {QStringLiteral("end"), SheetTimeText(row.instance->end)},
                               {QStringLiteral("windowStart"), SheetTimeText(row.instance->windowStart)},
                               {QStringLiteral("windowEnd"), SheetTimeText(row.instance->windowEnd)}};
    QJsonObject json = employeeFields(employee);
    json[QStringLiteral("date")] = row.date.toString(Qt::ISODate);
    json[QStringLiteral("shift")] = row.shift.isEmpty() ? QJsonValue() : QJsonValue(row.shift);
    json[QStringLiteral("status")] = DayStatusWord(row.status);
    json[QStringLiteral("in")] = optionalTime(row.in);
    json[QStringLiteral("out")] = optionalTime(row.out);
    json[QStringLiteral("lateMinutes")] = row.lateMinutes;
    json[QStringLiteral("earlyMinutes")] = row.earlyMinutes;
    json[QStringLiteral("workedMinutes")] = row.workedMinutes;
    json[QStringLiteral("overtimeMinutes")] = row.overtimeMinutes;
    json[QStringLiteral("overtimeMeasured")] = row.overtimeMeasured;
    json[QStringLiteral("overtimeApproved")] = row.overtimeApproved ? QJsonValue(*row.overtimeApproved) : QJsonValue();
    json[QStringLiteral("overtimeKind")] = row.overtimeKind ? QJsonValue(OvertimeKindWord(*row.overtimeKind)) : QJsonValue();
    json[QStringLiteral("absentDays")] = days(row.absentHalfDays);
    json[QStringLiteral("leave")] = leave;
    json[QStringLiteral("leaveMinutes")] = row.leaveMinutes;
    json[QStringLiteral("punches")] = punches;
    json[QStringLiteral("instance")] = instance;
    json[QStringLiteral("note")] = row.calendarNote;
    json[QStringLiteral("rule")] = row.rule;
    json[QStringLiteral("period")] = row.period;
    // null on a day that nothing planned; the digest of a remembered export
    // leaves out a plan the older days did not give (DigestLeavesOut).
    QJsonValue plan;
    if (row.plan) {
        QJsonObject source{{QStringLiteral("source"), PlanSourceWord(row.plan->kind)}};
        if (row.plan->kind == PlanSource::Rotation)
            source[QStringLiteral("cycleDay")] = row.plan->cycleDay;
        if (row.plan->kind == PlanSource::Chosen)
            source[QStringLiteral("by")] = SheetTimeText(row.plan->by);
        plan = source;
    }
    json[QStringLiteral("plan")] = plan;
    json[QStringLiteral("compEarnedMinutes")] = row.compEarnedMinutes;
    json[QStringLiteral("compUsedMinutes")] = row.compUsedMinutes;
    return json;
}

QJsonObject MonthRowJson(const SheetEmployee &employee, const MonthRow &row)
{
    QJsonObject leave;
    for (auto it = row.leaveHalfDays.begin(); it != row.leaveHalfDays.end(); ++it)
        leave[it.key()] = days(it.value());
    QJsonObject json = employeeFields(employee);
    json[QStringLiteral("workingDaysDue")] = row.workingDaysDue;
    json[QStringLiteral("presentDays")] = days(row.presentHalfDays);
    json[QStringLiteral("lateCount")] = row.lateCount;
    json[QStringLiteral("lateMinutes")] = row.lateMinutes;
    json[QStringLiteral("earlyCount")] = row.earlyCount;
    json[QStringLiteral("earlyMinutes")] = row.earlyMinutes;
    json[QStringLiteral("missingPunches")] = row.missingPunches;
    json[QStringLiteral("absentDays")] = days(row.absentHalfDays);
    json[QStringLiteral("leaveDays")] = leave;
    QJsonObject leaveHours; // leave by the hour; 90 minutes are 1.5
    for (auto it = row.leaveMinutes.begin(); it != row.leaveMinutes.end(); ++it)
        leaveHours[it.key()] = it.value() / 60.0;
    json[QStringLiteral("leaveHours")] = leaveHours;
    QJsonObject shiftDays; // a shift without such a day is left out
    for (auto it = row.shiftDays.begin(); it != row.shiftDays.end(); ++it)
        shiftDays[it.key()] = it.value();
    json[QStringLiteral("shiftDays")] = shiftDays;
    json[QStringLiteral("overtimeWeekdayMinutes")] = row.overtimeWeekday;
    json[QStringLiteral("overtimeRestMinutes")] = row.overtimeRest;
    json[QStringLiteral("overtimeHolidayMinutes")] = row.overtimeHoliday;
    json[QStringLiteral("workedHours")] = row.workedMinutes / 60.0;
    json[QStringLiteral("pendingDays")] = row.pendingDays;
    json[QStringLiteral("restDays")] = row.restDays;
    json[QStringLiteral("corrections")] = row.corrections;
    json[QStringLiteral("overCap")] = row.overCap;
    return json;
}

namespace {

QDateTime timeFromText(const QJsonValue &value)
{
    return SheetTimeFromText(value.toString());
}

std::optional<QDateTime> optionalTimeFrom(const QJsonValue &value)
{
    return value.isString() ? std::optional<QDateTime>(timeFromText(value)) : std::nullopt;
}

template <typename Enum>
std::optional<Enum> fromWord(const QString &word, Enum last, QString (*wordOf)(Enum))
{
    for (int i = 0; i <= int(last); ++i) {
        if (wordOf(Enum(i)) == word)
            return Enum(i);
    }
    return std::nullopt;
}

} // namespace

std::optional<DailyRow> DailyRowFromJson(const QJsonObject &json)
{
    DailyRow row;
    row.date = QDate::fromString(json.value(QStringLiteral("date")).toString(), Qt::ISODate);
    const auto status = fromWord(json.value(QStringLiteral("status")).toString(), DayStatus::NotEmployed, DayStatusWord);
    // null on a day without a shift
    const QJsonValue kindWord = json.value(QStringLiteral("overtimeKind"));
    const auto kind = fromWord(kindWord.toString(), OvertimeKind::Holiday, OvertimeKindWord);
    if (!row.date.isValid() || !status || (!kind && !kindWord.isNull()))
        return std::nullopt;
    row.status = *status;
    row.overtimeKind = kind;
    row.shift = json.value(QStringLiteral("shift")).toString();
    row.in = optionalTimeFrom(json.value(QStringLiteral("in")));
    row.out = optionalTimeFrom(json.value(QStringLiteral("out")));
    row.lateMinutes = json.value(QStringLiteral("lateMinutes")).toInt();
    row.earlyMinutes = json.value(QStringLiteral("earlyMinutes")).toInt();
    row.workedMinutes = json.value(QStringLiteral("workedMinutes")).toInt();
    row.overtimeMinutes = json.value(QStringLiteral("overtimeMinutes")).toInt();
    // A day locked before these fields counted what it measured, without approval.
    row.overtimeMeasured = json.value(QStringLiteral("overtimeMeasured")).toInt(row.overtimeMinutes);
    if (const QJsonValue approved = json.value(QStringLiteral("overtimeApproved")); approved.isDouble())
        row.overtimeApproved = approved.toInt();
    row.compEarnedMinutes = json.value(QStringLiteral("compEarnedMinutes")).toInt();
    row.compUsedMinutes = json.value(QStringLiteral("compUsedMinutes")).toInt();
    row.absentHalfDays = int(json.value(QStringLiteral("absentDays")).toDouble() * 2);
    if (const QJsonObject leave = json.value(QStringLiteral("leave")).toObject(); !leave.isEmpty()) {
        const QString half = leave.value(QStringLiteral("half")).toString();
        row.leave = LeaveTaken{leave.value(QStringLiteral("kind")).toString(),
                               half.isEmpty() ? std::nullopt
                                              : std::optional<HalfDay>(half == u"am" ? HalfDay::Morning : HalfDay::Afternoon)};
        row.leave->counts = fromWord(leave.value(QStringLiteral("counts")).toString(), LeaveKindRule::Counts::Attended, LeaveCountsWord);
        const QTime from = QTime::fromString(leave.value(QStringLiteral("fromTime")).toString(), QStringLiteral("HH:mm"));
        const QTime to = QTime::fromString(leave.value(QStringLiteral("toTime")).toString(), QStringLiteral("HH:mm"));
        if (from.isValid() && to.isValid()) {
            row.leave->fromTime = from;
            row.leave->toTime = to;
        }
    }
    row.leaveMinutes = json.value(QStringLiteral("leaveMinutes")).toInt();
    for (const QJsonValue &value : json.value(QStringLiteral("punches")).toArray()) {
        SheetPunch punch;
        punch.time = timeFromText(value[QStringLiteral("time")]);
        punch.type = value[QStringLiteral("type")].toString();
        punch.use = fromWord(value[QStringLiteral("use")].toString(), PunchUse::Outside, PunchUseWord).value_or(PunchUse::Between);
        if (const QJsonObject note = value[QStringLiteral("correction")].toObject(); !note.isEmpty())
            punch.correction = CorrectionNote{note.value(QStringLiteral("id")).toInteger(), note.value(QStringLiteral("reason")).toString(),
                                              note.value(QStringLiteral("by")).toString(), timeFromText(note.value(QStringLiteral("at")))};
        row.punches += punch;
    }
    if (const QJsonObject instance = json.value(QStringLiteral("instance")).toObject(); !instance.isEmpty())
        row.instance = ShiftInstance{timeFromText(instance.value(QStringLiteral("start"))), timeFromText(instance.value(QStringLiteral("end"))),
                                     timeFromText(instance.value(QStringLiteral("windowStart"))),
                                     timeFromText(instance.value(QStringLiteral("windowEnd")))};
    row.calendarNote = json.value(QStringLiteral("note")).toString();
    row.rule = json.value(QStringLiteral("rule")).toString();
    // A day stored before pay periods lies in its calendar month.
    row.period = json.value(QStringLiteral("period")).toString(row.date.toString(QStringLiteral("yyyy-MM")));
    const QJsonValue planValue = json.value(QStringLiteral("plan"));
    if (const QJsonObject plan = planValue.toObject(); !plan.isEmpty()) {
        const auto kind = fromWord(plan.value(QStringLiteral("source")).toString(), PlanSource::Assignment, PlanSourceWord);
        if (kind)
            row.plan = PlanSource{*kind, plan.value(QStringLiteral("cycleDay")).toInt(), timeFromText(plan.value(QStringLiteral("by")))};
    } else if (planValue.isUndefined() && row.status != DayStatus::NoShift && row.status != DayStatus::NotEmployed) {
        // A day stored before every day had its plan: one without was an
        // assignment's fixed week.
        row.plan = PlanSource{PlanSource::Assignment, 0, {}};
    }
    return row;
}
