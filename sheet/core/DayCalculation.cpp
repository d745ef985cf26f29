#include "DayCalculation.h"

#include "BalanceLedger.h"
#include "PayPeriod.h"

#include "database/CheckTimeText.h"

#include <algorithm>

namespace {

// Two days either way cover every window: a window is at most a day and a
// shift plus its opening and closing minutes (a day each at most).
constexpr int kReachDays = 2;

enum class DayKind { Working, Rest, Holiday, NoShift, NotEmployed };

struct DayPlan
{
    QDate date;
    DayKind kind = DayKind::NoShift;
    const Shift *shift = nullptr;
    QString calendarNote;
    ShiftInstance instance; // working days only
    QList<int> punches;     // indices into the punch list, in time order
    QString notEmployed;    // the rule of a day outside the employment
    const Assignment *assignment = nullptr;
    std::optional<QDateTime> chosenBy; // the punch that chose among candidate shifts
    int cycleDay = 0;                  // a rotation's, 1-based
    HolidayKind holidayKind = HolidayKind::Statutory; // holidays only
    bool roster = false;               // planned by the roster, over every assignment
    bool holidayWork = false;          // a working day on a holiday: its minutes are overtime of the holiday's kind
};

QDateTime at(QDate date, QTime time)
{
    return QDateTime(date, time, Qt::UTC);
}

QString clock(const QDateTime &time)
{
    return CheckTimeText(time);
}

int wholeMinutesDown(qint64 seconds)
{
    return int(seconds / 60);
}

int wholeMinutesUp(qint64 seconds)
{
    return int((seconds + 59) / 60);
}

// The shift's times on the dates of an instance starting on `date`: a time
// before the start belongs to the next day, as the night shift's end does.
QDateTime onShiftDay(QDate date, const Shift &shift, QTime time)
{
    return at(time < shift.start ? date.addDays(1) : date, time);
}

DayPlan planDay(const SheetRules &rules, const SheetEmployee &employee, QDate date)
{
    DayPlan plan;
    plan.date = date;
    // Before joining and after leaving nothing is planned, not even a day off.
    if (!employee.employedOn(date)) {
        plan.kind = DayKind::NotEmployed;
        plan.notEmployed = date < employee.hired
            ? QStringLiteral("not employed: before the joining date %1").arg(employee.hired.toString(Qt::ISODate))
            : QStringLiteral("not employed: after the leaving date %1").arg(employee.left.toString(Qt::ISODate));
        return plan;
    }
    const NamedDate *holiday = rules.holidayOn(date);
    if (holiday)
        plan.calendarNote = holiday->name;
    // The roster wins over the assignments and the calendar; an entry whose
    // shift the rules no longer have leaves the day to the assignments.
    if (const auto entry = employee.roster.constFind(date); entry != employee.roster.cend()) {
        const Shift *shift = *entry ? rules.shiftNamed(**entry) : nullptr;
        if (!*entry || shift) {
            plan.roster = true;
            plan.shift = shift;
            if (!shift) {
                plan.kind = holiday ? DayKind::Holiday : DayKind::Rest;
                return plan;
            }
            plan.kind = DayKind::Working;
            plan.holidayWork = holiday != nullptr;
            plan.holidayKind = holiday ? holiday->kind : HolidayKind::Statutory;
            plan.instance = ShiftInstanceOn(*shift, date);
            return plan;
        }
    }
    const Assignment *assignment = rules.assignmentOn(employee.userid, employee.department, date, employee.team);
    const PlannedShift planned = assignment ? rules.plannedOn(*assignment, date) : PlannedShift{};
    plan.cycleDay = planned.cycleDay;
    plan.shift = assignment ? rules.shiftNamed(planned.shift) : nullptr;
    plan.assignment = assignment;
    const bool rotation = assignment && !assignment->rotation.isEmpty();
    // A rotation's rest day is planned, as a fixed week's is.
    const bool rotationRest = rotation && planned.cycleDay > 0 && planned.shift.isEmpty();
    // Without a shift a listed holiday is no day off either: nothing was planned.
    if (!plan.shift && !rotationRest)
        return plan;
    // Make-up workdays move a fixed week's rest; a rotation's rest stays rest.
    const NamedDate *workday = rotation ? nullptr : rules.workdayOn(date);
    const bool rest = rotationRest || (assignment->restDays.contains(date.dayOfWeek()) && !workday);
    // A plan that holds on holidays ("holidays": "scheduled") works them as
    // the roster's shift does; its rest on a holiday is the holiday.
    if (holiday && (rest || !assignment->holidaysScheduled)) {
        plan.kind = DayKind::Holiday;
        plan.holidayKind = holiday->kind;
        return plan;
    }
    if (rest) {
        plan.kind = DayKind::Rest;
        return plan;
    }
    if (workday)
        plan.calendarNote = workday->name;
    plan.kind = DayKind::Working;
    plan.holidayWork = holiday != nullptr;
    plan.holidayKind = holiday ? holiday->kind : HolidayKind::Statutory;
    plan.instance = ShiftInstanceOn(*plan.shift, date);
    return plan;
}

// The shifts a working day may be: the candidates of candidate shifts that
// the rules have, else the one planned.
QList<const Shift *> shiftsOfDay(const SheetRules &rules, const DayPlan &plan)
{
    if (!plan.assignment || plan.assignment->shifts.isEmpty())
        return {plan.shift};
    QList<const Shift *> shifts;
    for (const QString &name : plan.assignment->shifts) {
        if (const Shift *shift = rules.shiftNamed(name))
            shifts += shift;
    }
    return shifts;
}

// Candidate shifts, in date order: a working day takes the candidate whose
// start is nearest the first punch of its own day (dayStart to dayStart)
// that lies in a candidate's window and that the previous day's instance
// does not keep: that one keeps what comes up to its end, and past it what
// comes before the earliest of this day's windows. A tie goes to the earlier
// start; with no such punch the day keeps its first candidate.
void chooseShifts(const SheetRules &rules, QList<DayPlan> &plans, const QList<EmployeePunch> &punches)
{
    const qint64 dayStartSeconds = QTime(0, 0).secsTo(rules.dayStart);
    for (qsizetype d = 0; d < plans.size(); ++d) {
        DayPlan &plan = plans[d];
        if (plan.kind != DayKind::Working || !plan.assignment || plan.assignment->shifts.isEmpty())
            continue;
        QList<std::pair<const Shift *, ShiftInstance>> candidates;
        for (const Shift *shift : shiftsOfDay(rules, plan))
            candidates += std::pair{shift, ShiftInstanceOn(*shift, plan.date)};
        if (candidates.isEmpty())
            continue;
        QDateTime earliestWindow = candidates.first().second.windowStart;
        for (const auto &candidate : std::as_const(candidates))
            earliestWindow = std::min(earliestWindow, candidate.second.windowStart);
        const DayPlan *previous = d > 0 && plans[d - 1].kind == DayKind::Working ? &plans[d - 1] : nullptr;
        const QDateTime dayFrom = at(plan.date, QTime(0, 0)).addSecs(dayStartSeconds);
        const QDateTime dayUntil = dayFrom.addDays(1);
        auto punch = std::lower_bound(punches.cbegin(), punches.cend(), dayFrom,
                                      [](const EmployeePunch &p, const QDateTime &time) { return p.time < time; });
        for (; punch != punches.cend() && punch->time < dayUntil; ++punch) {
            const QDateTime &time = punch->time;
            if (previous && (time <= previous->instance.end || time < earliestWindow))
                continue;
            const std::pair<const Shift *, ShiftInstance> *best = nullptr;
            qint64 bestDistance = 0;
            for (const auto &candidate : std::as_const(candidates)) {
                if (time < candidate.second.windowStart || time > candidate.second.windowEnd)
                    continue;
                const qint64 distance = std::abs(candidate.second.start.secsTo(time));
                if (!best || distance < bestDistance || (distance == bestDistance && candidate.second.start < best->second.start)) {
                    best = &candidate;
                    bestDistance = distance;
                }
            }
            if (!best)
                continue;
            plan.shift = best->first;
            plan.instance = best->second;
            plan.chosenBy = time;
            break;
        }
    }
}

// Where neighbouring windows overlap, the earlier ends where the later
// begins, never before the earlier shift's end; the later takes what comes
// after that point.
void splitOverlaps(QList<DayPlan> &plans)
{
    DayPlan *earlier = nullptr;
    for (DayPlan &plan : plans) {
        if (plan.kind != DayKind::Working)
            continue;
        if (earlier && earlier->instance.windowEnd >= plan.instance.windowStart) {
            const QDateTime split = std::max(plan.instance.windowStart, earlier->instance.end);
            earlier->instance.windowEnd = split;
            plan.instance.windowStart = split;
        }
        earlier = &plan;
    }
}

std::optional<LeaveTaken> leaveOn(QDate date, const QList<const LeaveEntry *> &leave)
{
    for (const LeaveEntry *entry : leave) {
        if (date < entry->from || date > entry->to)
            continue;
        LeaveTaken taken{entry->kind, entry->half};
        if (entry->fromTime && entry->toTime) {
            taken.fromTime = entry->fromTime;
            taken.toTime = entry->toTime;
        }
        return taken;
    }
    return std::nullopt;
}

qint64 breakSeconds(const Shift *shift, QDate date, const QDateTime &from, const QDateTime &to)
{
    if (!shift)
        return 0;
    qint64 seconds = 0;
    for (const auto &[start, end] : ShiftBreaksOn(*shift, date)) {
        const QDateTime overlapStart = std::max(start, from);
        const QDateTime overlapEnd = std::min(end, to);
        if (overlapStart < overlapEnd)
            seconds += overlapStart.secsTo(overlapEnd);
    }
    return seconds;
}

// In, out and worked minutes of the counted punches; each gets its use.
void pairUp(DailyRow &row, const QList<int> &counted, const Shift *shift, QDate date)
{
    const bool pairs = shift && shift->pairing == Pairing::Pairs;
    qint64 worked = 0;
    if (pairs) {
        for (qsizetype i = 0; i + 1 < counted.size(); i += 2) {
            const QDateTime a = row.punches[counted[i]].time;
            const QDateTime b = row.punches[counted[i + 1]].time;
            worked += a.secsTo(b) - breakSeconds(shift, date, a, b);
            row.punches[counted[i]].use = PunchUse::Pair;
            row.punches[counted[i + 1]].use = PunchUse::Pair;
            row.out = b;
        }
        row.in = row.punches[counted.first()].time;
    } else {
        for (int index : counted)
            row.punches[index].use = PunchUse::Between;
        row.punches[counted.first()].use = PunchUse::In;
        row.punches[counted.last()].use = PunchUse::Out;
        row.in = row.punches[counted.first()].time;
        row.out = row.punches[counted.last()].time;
        worked = row.in->secsTo(*row.out) - breakSeconds(shift, date, *row.in, *row.out);
    }
    row.workedMinutes = wholeMinutesDown(worked);
}

// A rest day's or holiday's work is overtime of its kind. A day without a
// shift owes nothing and its work is worked time only: with no shift there is
// no end to work past, and a clerk who forgot an assignment must not pay
// rest-day rates for it.
void decideDayOff(DailyRow &row, const DayPlan &plan, const QList<int> &counted)
{
    const bool noShift = plan.kind == DayKind::NoShift;
    row.status = noShift ? DayStatus::NoShift : plan.kind == DayKind::Holiday ? DayStatus::Holiday : DayStatus::Rest;
    // A rest day moved into a holiday break pays as a rest day.
    const bool statutory = plan.kind == DayKind::Holiday && plan.holidayKind == HolidayKind::Statutory;
    row.overtimeKind = noShift ? std::nullopt
        : statutory ? std::optional(OvertimeKind::Holiday) : std::optional(OvertimeKind::Rest);
    const QString day = noShift ? QStringLiteral("a day without a shift")
        : statutory ? QStringLiteral("a holiday")
        : plan.kind == DayKind::Holiday ? QStringLiteral("a rest day of a holiday break")
                                        : QStringLiteral("a rest day");
    if (counted.size() < 2) {
        if (counted.size() == 1)
            row.punches[counted.first()].use = PunchUse::Between;
        row.rule = counted.isEmpty() ? QStringLiteral("%1 without punches").arg(day)
                                     : QStringLiteral("%1 with one punch: no time worked").arg(day);
        return;
    }
    pairUp(row, counted, plan.shift, plan.date);
    if (noShift) {
        row.rule = QStringLiteral("a day without a shift: the %1 minutes worked are worked time, not overtime")
                       .arg(row.workedMinutes);
        return;
    }
    row.overtimeMinutes = row.workedMinutes;
    row.rule = QStringLiteral("%1: the %2 minutes worked are overtime").arg(day).arg(row.workedMinutes);
}

// The working day's status, the first that applies: leave, absent,
// half-day, missing-in, missing-out, late-early, late, early, present;
// pending while the window is open.
void decideWorkingDay(DailyRow &row, const DayPlan &plan, const QList<int> &counted, const QDateTime &now)
{
    const Shift &shift = *plan.shift;
    const ShiftInstance &instance = plan.instance;
    const QDateTime middle = instance.start.addSecs(instance.start.secsTo(instance.end) / 2);
    const bool halfLeave = row.leave && row.leave->half;
    const bool hoursLeave = row.leave && row.leave->byTheHour();
    if (counted.size() >= 2)
        pairUp(row, counted, plan.shift, plan.date);
    else if (counted.size() == 1)
        row.punches[counted.first()].use = row.punches[counted.first()].time < middle ? PunchUse::In : PunchUse::Out;

    // Leave by the hour counts its minutes inside the instance, less the
    // breaks; one that covers the whole instance is a day's leave.
    std::optional<std::pair<QDateTime, QDateTime>> hours;
    QString hoursClause;
    if (hoursLeave) {
        const QString span = QStringLiteral("%1, %2-%3")
                                 .arg(row.leave->kind, row.leave->fromTime->toString(QStringLiteral("HH:mm")),
                                      row.leave->toTime->toString(QStringLiteral("HH:mm")));
        hours = HoursLeaveOn(instance, plan.date, *row.leave->fromTime, *row.leave->toTime);
        if (hours)
            row.leaveMinutes = MinutesLessBreaks(shift, plan.date, hours->first, hours->second);
        hoursClause = hours ? QStringLiteral("leave by the hour (%1): %2 min inside the shift, less breaks").arg(span).arg(row.leaveMinutes)
                            : QStringLiteral("leave by the hour (%1) does not meet the shift %2: nothing taken off").arg(span, shift.name);
        if (hours && hours->first <= instance.start && hours->second >= instance.end) {
            row.status = DayStatus::Leave;
            row.rule = QStringLiteral("leave by the hour (%1) covers the whole shift: %2 min").arg(span).arg(row.leaveMinutes);
            return;
        }
    }
    const auto withHours = [&hoursClause](const QString &rule) {
        return hoursClause.isEmpty() ? rule : rule + QStringLiteral("; ") + hoursClause;
    };

    if (row.leave && !halfLeave && !hoursLeave) {
        row.status = DayStatus::Leave;
        row.rule = QStringLiteral("whole-day leave (%1)").arg(row.leave->kind);
        return;
    }
    if (now <= instance.windowEnd) {
        row.status = DayStatus::Pending;
        row.rule = withHours(QStringLiteral("the window closes at %1, which has not come yet").arg(clock(instance.windowEnd)));
        return;
    }
    if (counted.isEmpty()) {
        row.status = DayStatus::Absent;
        row.absentHalfDays = halfLeave ? 1 : 2;
        row.rule = withHours(QStringLiteral("no punch in the window %1 to %2").arg(clock(instance.windowStart), clock(instance.windowEnd)));
        return;
    }
    if (counted.size() == 1) {
        const QDateTime punch = row.punches[counted.first()].time;
        row.status = punch < middle ? DayStatus::MissingOut : DayStatus::MissingIn;
        row.rule = withHours(QStringLiteral("one punch, at %1, %2 the shift's middle %3: the %4 is missing")
                                 .arg(clock(punch), punch < middle ? QStringLiteral("before") : QStringLiteral("at or after"),
                                      clock(middle), punch < middle ? QStringLiteral("out") : QStringLiteral("in")));
        return;
    }

    // Half-day leave moves the expected start or end to the first break, or
    // to the shift's middle.
    QDateTime expectedStart = shift.flexible ? onShiftDay(plan.date, shift, shift.flexible->latestStart) : instance.start;
    QDateTime expectedEnd = instance.end;
    if (halfLeave && *row.leave->half == HalfDay::Morning)
        expectedStart = shift.breaks.isEmpty() ? middle : onShiftDay(plan.date, shift, shift.breaks.first().end);
    if (halfLeave && *row.leave->half == HalfDay::Afternoon)
        expectedEnd = shift.breaks.isEmpty() ? middle : onShiftDay(plan.date, shift, shift.breaks.first().start);
    // Leave by the hour over the expected start or end moves it to the
    // span's other end; wherever it lies, its minutes are not required.
    QStringList hoursFindings;
    if (hours) {
        if (hours->first <= expectedStart && hours->second > expectedStart) {
            expectedStart = hours->second;
            hoursFindings += QStringLiteral("the expected start moves to %1").arg(clock(expectedStart));
        }
        if (!shift.flexible && hours->first < expectedEnd && hours->second >= expectedEnd) {
            expectedEnd = hours->first;
            hoursFindings += QStringLiteral("the expected end moves to %1").arg(clock(expectedEnd));
        }
        if (row.leaveMinutes > 0)
            hoursFindings += QStringLiteral("%1 min off what is required").arg(row.leaveMinutes);
    }
    // What is due of a shift's minutes: with half a day on leave half of
    // them, else less the minutes of leave by the hour (0 stays off).
    const auto due = [&row, halfLeave](int minutes) {
        return halfLeave ? minutes / 2 : minutes > 0 ? std::max(0, minutes - row.leaveMinutes) : 0;
    };

    QStringList findings;
    if (*row.in > expectedStart.addSecs(60 * qint64(shift.lateGrace))) {
        row.lateMinutes = wholeMinutesUp(expectedStart.secsTo(*row.in));
        findings += QStringLiteral("in %1 is %2 min after %3 (grace %4 min)")
                        .arg(clock(*row.in)).arg(row.lateMinutes).arg(clock(expectedStart)).arg(shift.lateGrace);
    }
    if (shift.flexible) {
        const int required = due(shift.flexible->requiredMinutes);
        if (row.workedMinutes < required) {
            row.earlyMinutes = required - row.workedMinutes;
            findings += QStringLiteral("%1 min worked, %2 required").arg(row.workedMinutes).arg(required);
        }
    } else if (*row.out < expectedEnd.addSecs(-60 * qint64(shift.earlyGrace))) {
        row.earlyMinutes = wholeMinutesUp(row.out->secsTo(expectedEnd));
        findings += QStringLiteral("out %1 is %2 min before %3 (grace %4 min)")
                        .arg(clock(*row.out)).arg(row.earlyMinutes).arg(clock(expectedEnd)).arg(shift.earlyGrace);
    }
    const int beyondEnd = row.out > instance.end ? wholeMinutesDown(instance.end.secsTo(*row.out)) : 0;
    if (beyondEnd > 0 && beyondEnd >= shift.overtimeAfter)
        row.overtimeMinutes = beyondEnd;
    // An early in is overtime only where the shift says so.
    QString earlyOvertime;
    const int beforeStart = row.in < instance.start ? wholeMinutesDown(row.in->secsTo(instance.start)) : 0;
    if (shift.overtimeBeforeStart > 0 && beforeStart >= shift.overtimeBeforeStart) {
        row.overtimeMinutes += beforeStart;
        earlyOvertime = QStringLiteral("in %1 is %2 min before the start %3: overtime (overtimeBeforeStart %4)")
                        .arg(clock(*row.in)).arg(beforeStart).arg(clock(instance.start)).arg(shift.overtimeBeforeStart);
    }

    // The worked-time thresholds go with what is due.
    const int absentBelow = due(shift.absentBelow);
    const int halfDayBelow = due(shift.halfDayBelow);
    if (absentBelow > 0 && row.workedMinutes < absentBelow) {
        row.status = DayStatus::Absent;
        row.absentHalfDays = halfLeave ? 1 : 2;
        row.rule = QStringLiteral("%1 min worked, below absentBelow %2").arg(row.workedMinutes).arg(absentBelow);
    } else if (halfDayBelow > 0 && row.workedMinutes < halfDayBelow) {
        row.status = DayStatus::HalfDay;
        row.absentHalfDays = 1;
        row.rule = QStringLiteral("%1 min worked, below halfDayBelow %2").arg(row.workedMinutes).arg(halfDayBelow);
    } else if (shift.lateHalfDayAfter > 0 && row.lateMinutes > shift.lateHalfDayAfter) {
        row.status = DayStatus::HalfDay;
        row.absentHalfDays = 1;
        row.rule = QStringLiteral("%1 min late, above lateHalfDayAfter %2").arg(row.lateMinutes).arg(shift.lateHalfDayAfter);
    } else {
        row.status = row.lateMinutes > 0 && row.earlyMinutes > 0 ? DayStatus::LateEarly
            : row.lateMinutes > 0                                ? DayStatus::Late
            : row.earlyMinutes > 0                               ? DayStatus::Early
                                                                 : DayStatus::Present;
        row.rule = findings.isEmpty()
            ? QStringLiteral("in %1 and out %2 within the shift's times").arg(clock(*row.in), clock(*row.out))
            : findings.join(QStringLiteral("; "));
    }
    if (!earlyOvertime.isEmpty())
        row.rule += QStringLiteral("; ") + earlyOvertime;
    if (halfLeave)
        row.rule += QStringLiteral("; half-day leave (%1, %2)").arg(row.leave->kind, HalfDayWord(*row.leave->half));
    row.rule = withHours(row.rule);
    if (!hoursFindings.isEmpty())
        row.rule += QStringLiteral("; ") + hoursFindings.join(QStringLiteral("; "));
}

DailyRow decideDay(const DayPlan &plan, const QList<EmployeePunch> &punches, const QList<PunchUse> &uses,
                   const QList<const LeaveEntry *> &leave, const QDateTime &now);

// The plan's source, told in the day's rule too where more than a fixed
// week decided: the rule of a fixed week's day stays as it always was, so
// that its stored and exported days still compare equal (ExportMemory).
void explainPlan(DailyRow &row, const DayPlan &plan)
{
    if (plan.roster) {
        row.plan = PlanSource{PlanSource::Roster, 0, {}};
        row.rule += row.shift.isEmpty() ? QStringLiteral("; rest by the roster") : QStringLiteral("; the shift %1 by the roster").arg(row.shift);
        return;
    }
    if (!plan.assignment || plan.kind == DayKind::NoShift || plan.kind == DayKind::NotEmployed)
        return; // nothing planned the day: its plan is null
    const bool working = plan.kind == DayKind::Working;
    if (!plan.assignment->rotation.isEmpty() && plan.cycleDay > 0) {
        row.plan = PlanSource{PlanSource::Rotation, plan.cycleDay, {}};
        row.rule += QStringLiteral("; day %1 of the rotation %2").arg(plan.cycleDay).arg(plan.assignment->rotation);
    } else if (working && !plan.assignment->shifts.isEmpty() && plan.chosenBy) {
        row.plan = PlanSource{PlanSource::Chosen, 0, *plan.chosenBy};
        row.rule += QStringLiteral("; the shift %1 chosen by the punch at %2").arg(row.shift, clock(*plan.chosenBy));
    } else if (working && !plan.assignment->shifts.isEmpty()) {
        row.plan = PlanSource{PlanSource::Default, 0, {}};
        row.rule += QStringLiteral("; no punch chose among the candidate shifts: the first, %1").arg(row.shift);
    } else {
        row.plan = PlanSource{PlanSource::Assignment, 0, {}};
    }
    if (plan.holidayWork)
        row.rule += QStringLiteral("; the assignment's plan holds on listed holidays");
}

// The measured overtime as it counts, on every kind of day with a shift:
// where the shift asks for approval only as far as approved, then in whole
// units of the shift's, the rest dropped.
void countOvertime(DailyRow &row, const Shift *shift, const QMap<QDate, int> &approvedOvertime)
{
    row.overtimeMeasured = row.overtimeMinutes;
    if (!shift || !row.overtimeKind)
        return;
    int counted = row.overtimeMinutes;
    if (shift->overtimeNeedsApproval) {
        const int approved = approvedOvertime.value(row.date, 0);
        row.overtimeApproved = approved;
        counted = std::min(counted, approved);
        if (approved > 0)
            row.rule += QStringLiteral("; %1 min of overtime measured, %2 approved").arg(row.overtimeMeasured).arg(approved);
        else if (row.overtimeMeasured > 0)
            row.rule += QStringLiteral("; %1 min of overtime measured, none approved").arg(row.overtimeMeasured);
    }
    if (shift->overtimeUnit > 0 && counted > 0) {
        counted -= counted % shift->overtimeUnit;
        row.rule += QStringLiteral("; overtime in units of %1 min: %2 min count").arg(shift->overtimeUnit).arg(counted);
    }
    row.overtimeMinutes = counted;
}

DailyRow computeDay(const DayPlan &plan, const SheetEmployee &employee, const QList<EmployeePunch> &punches,
                    const QList<PunchUse> &uses, const QList<const LeaveEntry *> &leave, const QDateTime &now)
{
    DailyRow row = decideDay(plan, punches, uses, leave, now);
    // All the minutes of a holiday's work are overtime of its kind: a rest
    // day moved into a holiday break pays as a rest day.
    if (plan.holidayWork) {
        const bool statutory = plan.holidayKind == HolidayKind::Statutory;
        row.overtimeKind = statutory ? OvertimeKind::Holiday : OvertimeKind::Rest;
        row.overtimeMinutes = row.workedMinutes;
        if (row.workedMinutes > 0)
            row.rule += QStringLiteral("; %1: the %2 minutes worked are overtime")
                            .arg(statutory ? QStringLiteral("a holiday") : QStringLiteral("a rest day of a holiday break"))
                            .arg(row.workedMinutes);
    }
    countOvertime(row, plan.shift, employee.approvedOvertime);
    explainPlan(row, plan);
    return row;
}

DailyRow decideDay(const DayPlan &plan, const QList<EmployeePunch> &punches, const QList<PunchUse> &uses,
                   const QList<const LeaveEntry *> &leave, const QDateTime &now)
{
    DailyRow row;
    row.date = plan.date;
    row.shift = plan.shift ? plan.shift->name : QString();
    row.calendarNote = plan.calendarNote;
    QList<int> counted; // indices into row.punches
    for (int index : plan.punches) {
        row.punches += SheetPunch{punches[index].time, punches[index].type, uses[index], punches[index].correction};
        if (uses[index] == PunchUse::Between)
            counted += int(row.punches.size() - 1);
    }
    if (plan.kind == DayKind::NotEmployed) {
        // Its punches are listed and count for nothing: no time, no overtime.
        for (int index : std::as_const(counted))
            row.punches[index].use = PunchUse::Outside;
        row.status = DayStatus::NotEmployed;
        row.overtimeKind = std::nullopt;
        row.rule = plan.notEmployed;
        return row;
    }
    if (plan.kind != DayKind::Working) {
        decideDayOff(row, plan, counted);
        return row;
    }
    row.instance = plan.instance;
    row.leave = leaveOn(plan.date, leave);
    decideWorkingDay(row, plan, counted, now);
    return row;
}

} // namespace

ShiftInstance ShiftInstanceOn(const Shift &shift, QDate date)
{
    ShiftInstance instance;
    instance.start = at(date, shift.start);
    instance.end = at(shift.end <= shift.start ? date.addDays(1) : date, shift.end);
    instance.windowStart = instance.start.addSecs(-60 * qint64(shift.checkInOpens));
    instance.windowEnd = instance.end.addSecs(60 * qint64(shift.checkOutCloses));
    return instance;
}

QList<std::pair<QDateTime, QDateTime>> ShiftBreaksOn(const Shift &shift, QDate date)
{
    QList<std::pair<QDateTime, QDateTime>> breaks;
    for (const ShiftBreak &piece : shift.breaks) {
        const QDateTime start = onShiftDay(date, shift, piece.start);
        QDateTime end = onShiftDay(date, shift, piece.end);
        if (end <= start)
            end = end.addDays(1);
        breaks += std::pair{start, end};
    }
    return breaks;
}

int MinutesLessBreaks(const Shift &shift, QDate date, const QDateTime &from, const QDateTime &to)
{
    return wholeMinutesDown(from.secsTo(to) - breakSeconds(&shift, date, from, to));
}

std::optional<std::pair<QDateTime, QDateTime>> HoursLeaveOn(const ShiftInstance &instance, QDate date, QTime from, QTime to)
{
    for (const QDate day : {date, date.addDays(1)}) {
        const QDateTime start = std::max(at(day, from), instance.start);
        const QDateTime end = std::min(at(day, to), instance.end);
        if (start < end)
            return std::pair{start, end};
    }
    return std::nullopt;
}

HoursLeaveFit FitHoursLeave(const SheetRules &rules, const SheetEmployee &employee, QDate date, QTime from, QTime to)
{
    HoursLeaveFit fit;
    const DayPlan plan = planDay(rules, employee, date);
    if (plan.kind != DayKind::Working)
        return fit;
    for (const Shift *shift : shiftsOfDay(rules, plan)) {
        fit.shifts += shift->name;
        fit.meets = fit.meets || HoursLeaveOn(ShiftInstanceOn(*shift, date), date, from, to).has_value();
    }
    return fit;
}

PunchSpan PunchSpanFor(QDate from, QDate to)
{
    return {at(from.addDays(-kReachDays), QTime(0, 0)), at(to.addDays(kReachDays + 1), QTime(0, 0))};
}

QList<DailyRow> ComputeDays(const SheetRules &rules, const SheetEmployee &employee, const QList<LeaveEntry> &leave,
                            const QList<EmployeePunch> &punches, QDate from, QDate to, const QDateTime &now)
{
    // The neighbouring days plan their windows too, so that the range's
    // first and last days are split from them as on any other day.
    // One day more before them chooses its candidate first, so that the day
    // before the range is chosen after its own previous day, as in a longer range.
    QList<DayPlan> plans;
    plans.reserve(from.daysTo(to) + 4);
    for (QDate date = from.addDays(-2); date <= to.addDays(1); date = date.addDays(1))
        plans += planDay(rules, employee, date);
    chooseShifts(rules, plans, punches);
    plans.removeFirst();
    splitOverlaps(plans);

    QList<const LeaveEntry *> ownLeave;
    for (const QList<LeaveEntry> *list : {&rules.leave, &leave}) {
        for (const LeaveEntry &entry : *list) {
            if (entry.employee == employee.userid && entry.to >= from && entry.from <= to)
                ownLeave += &entry;
        }
    }

    // Duplicates first, whatever their terminal or type: a punch within
    // duplicateSeconds of the previous kept punch is merged. Then each punch
    // goes to the working day whose window holds it, else to the day (from
    // dayStart to dayStart) it falls on.
    QList<PunchUse> uses(punches.size(), PunchUse::Between);
    const QDate firstPlanned = plans.first().date;
    const qint64 dayStartSeconds = QTime(0, 0).secsTo(rules.dayStart);
    std::optional<QDateTime> lastKept;
    qsizetype window = 0; // punches come in time order, and so do the windows
    for (qsizetype i = 0; i < punches.size(); ++i) {
        const QDateTime &time = punches[i].time;
        if (lastKept && lastKept->secsTo(time) <= rules.duplicateSeconds)
            uses[i] = PunchUse::Merged;
        else
            lastKept = time;
        while (window < plans.size()
               && (plans[window].kind != DayKind::Working || plans[window].instance.windowEnd < time))
            ++window;
        DayPlan *owner = nullptr;
        // On a split point the earlier window, which ends there, is found first.
        if (window < plans.size() && plans[window].instance.windowStart <= time)
            owner = &plans[window];
        if (!owner) {
            const qint64 day = firstPlanned.daysTo(time.addSecs(-dayStartSeconds).date());
            if (day < 0 || day >= plans.size())
                continue;
            owner = &plans[day];
            if (owner->kind == DayKind::Working && uses[i] != PunchUse::Merged)
                uses[i] = PunchUse::Outside;
        }
        owner->punches += int(i);
    }

    QList<DailyRow> rows;
    rows.reserve(from.daysTo(to) + 1);
    PayPeriod period = PayPeriod::of(from, rules.periodStartDay);
    QString periodName = period.name(); // shared by the period's days
    for (const DayPlan &plan : std::as_const(plans)) {
        if (plan.date < from || plan.date > to)
            continue;
        DailyRow row = computeDay(plan, employee, punches, uses, ownLeave, now);
        const DayBalanceUse balances = BalanceUseOf(rules, row, rules.balances.balancesFrom);
        row.compEarnedMinutes = balances.compEarned;
        row.compUsedMinutes = balances.compUsed;
        // How payroll counts the day's leave goes with the day, so that a
        // month locked keeps it whatever the rules say later.
        if (row.leave) {
            if (const LeaveKindRule *kind = rules.leaveKindNamed(row.leave->kind))
                row.leave->counts = kind->counts;
        }
        if (plan.date > period.last()) {
            period = period.next();
            periodName = period.name();
        }
        row.period = periodName;
        rows += std::move(row);
    }
    return rows;
}

QDate DayOwning(const SheetRules &rules, const SheetEmployee &employee, const QDateTime &time)
{
    // The days whose PunchSpanFor holds the time, computed with it alone:
    // which day takes a punch depends on the windows, never on other punches.
    const QDate date = time.date();
    const QList<DailyRow> days = ComputeDays(rules, employee, {}, {EmployeePunch{time, QString(), std::nullopt}},
                                             date.addDays(-kReachDays), date.addDays(kReachDays), time);
    for (const DailyRow &day : days) {
        if (!day.punches.isEmpty())
            return day.date;
    }
    return {};
}

qint64 OwnedClockRecords(const QList<DailyRow> &days)
{
    qint64 records = 0;
    for (const DailyRow &day : days)
        records += std::count_if(day.punches.cbegin(), day.punches.cend(),
                                 [](const SheetPunch &punch) { return !punch.correction; });
    return records;
}
