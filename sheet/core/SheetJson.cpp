#include "SheetJson.h"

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
            {QStringLiteral("department"), employee.department ? QJsonValue(*employee.department) : QJsonValue()}};
}

} // namespace

QString SheetTimeText(const QDateTime &time)
{
    return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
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
    if (row.leave)
        leave = QJsonObject{{QStringLiteral("kind"), row.leave->kind},
                            {QStringLiteral("half"), row.leave->half ? QJsonValue(HalfDayWord(*row.leave->half)) : QJsonValue()},
                            {QStringLiteral("days"), row.leave->half ? 0.5 : 1}};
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
    json[QStringLiteral("overtimeKind")] = OvertimeKindWord(row.overtimeKind);
    json[QStringLiteral("absentDays")] = days(row.absentHalfDays);
    json[QStringLiteral("leave")] = leave;
    json[QStringLiteral("punches")] = punches;
    json[QStringLiteral("instance")] = instance;
    json[QStringLiteral("note")] = row.calendarNote;
    json[QStringLiteral("rule")] = row.rule;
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
    json[QStringLiteral("overtimeWeekdayMinutes")] = row.overtimeWeekday;
    json[QStringLiteral("overtimeRestMinutes")] = row.overtimeRest;
    json[QStringLiteral("overtimeHolidayMinutes")] = row.overtimeHoliday;
    json[QStringLiteral("workedHours")] = row.workedMinutes / 60.0;
    json[QStringLiteral("pendingDays")] = row.pendingDays;
    return json;
}
