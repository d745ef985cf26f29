#include "SheetRows.h"

#include <algorithm>

bool SheetEmployee::employedOn(QDate day) const
{
    return (!hired.isValid() || day >= hired) && (!left.isValid() || day <= left);
}

QString PunchUseWord(PunchUse use)
{
    switch (use) {
    case PunchUse::In: return QStringLiteral("in");
    case PunchUse::Out: return QStringLiteral("out");
    case PunchUse::Pair: return QStringLiteral("pair");
    case PunchUse::Between: return QStringLiteral("between");
    case PunchUse::Merged: return QStringLiteral("merged");
    case PunchUse::Outside: return QStringLiteral("outside");
    }
    return {};
}

QString PlanSourceWord(PlanSource::Kind kind)
{
    switch (kind) {
    case PlanSource::Rotation: return QStringLiteral("rotation");
    case PlanSource::Chosen: return QStringLiteral("chosen");
    case PlanSource::Default: return QStringLiteral("default");
    case PlanSource::Roster: return QStringLiteral("roster");
    case PlanSource::Assignment: return QStringLiteral("assignment");
    }
    return {};
}

QString DayStatusWord(DayStatus status)
{
    switch (status) {
    case DayStatus::Leave: return QStringLiteral("leave");
    case DayStatus::Absent: return QStringLiteral("absent");
    case DayStatus::HalfDay: return QStringLiteral("half-day");
    case DayStatus::MissingIn: return QStringLiteral("missing-in");
    case DayStatus::MissingOut: return QStringLiteral("missing-out");
    case DayStatus::LateEarly: return QStringLiteral("late-early");
    case DayStatus::Late: return QStringLiteral("late");
    case DayStatus::Early: return QStringLiteral("early");
    case DayStatus::Present: return QStringLiteral("present");
    case DayStatus::Rest: return QStringLiteral("rest");
    case DayStatus::Holiday: return QStringLiteral("holiday");
    case DayStatus::NoShift: return QStringLiteral("no-shift");
    case DayStatus::Pending: return QStringLiteral("pending");
    case DayStatus::NotEmployed: return QStringLiteral("not-employed");
    }
    return {};
}

QString OvertimeKindWord(OvertimeKind kind)
{
    switch (kind) {
    case OvertimeKind::Weekday: return QStringLiteral("weekday");
    case OvertimeKind::Rest: return QStringLiteral("rest");
    case OvertimeKind::Holiday: return QStringLiteral("holiday");
    }
    return {};
}

void MonthRow::add(const DailyRow &day)
{
    // A night-shift allowance is paid by these: a punch merged or outside is no sign of work.
    if (day.instance && !day.shift.isEmpty()
        && std::any_of(day.punches.cbegin(), day.punches.cend(), [](const SheetPunch &punch) {
               return punch.use != PunchUse::Merged && punch.use != PunchUse::Outside;
           }))
        ++shiftDays[day.shift];
    workedMinutes += day.workedMinutes;
    corrections += int(std::count_if(day.punches.cbegin(), day.punches.cend(),
                                     [](const SheetPunch &punch) { return punch.correction.has_value(); }));
    if (day.status == DayStatus::Rest)
        ++restDays;
    if (day.overtimeKind) {
        switch (*day.overtimeKind) {
        case OvertimeKind::Weekday: overtimeWeekday += day.overtimeMinutes; break;
        case OvertimeKind::Rest: overtimeRest += day.overtimeMinutes; break;
        case OvertimeKind::Holiday: overtimeHoliday += day.overtimeMinutes; break;
        }
    }
    if (!day.instance)
        return; // rest days, holidays and days without a shift owe nothing
    ++workingDaysDue;
    absentHalfDays += day.absentHalfDays;
    // Leave by the hour counts in minutes only; whole and half days in days.
    if (day.leave && day.leave->byTheHour()) {
        if (day.leaveMinutes > 0)
            leaveMinutes[day.leave->kind] += day.leaveMinutes;
    } else if (day.leave) {
        leaveHalfDays[day.leave->kind] += day.leave->half ? 1 : 2;
    }
    if (day.status == DayStatus::Pending) {
        ++pendingDays;
        return;
    }
    // A day is present in the halves not absent and not on leave; leave of
    // an attended kind (出差) is present.
    const int leaveHalves = !day.leave || day.leave->attended() ? 0
        : day.status == DayStatus::Leave                      ? 2
        : day.leave->half                                     ? 1
                                                              : 0;
    presentHalfDays += 2 - day.absentHalfDays - leaveHalves;
    switch (day.status) {
    case DayStatus::Leave:
    case DayStatus::Absent: return;
    case DayStatus::MissingIn:
    case DayStatus::MissingOut: ++missingPunches; break;
    default: break;
    }
    if (day.lateMinutes > 0) {
        ++lateCount;
        lateMinutes += day.lateMinutes;
    }
    if (day.earlyMinutes > 0) {
        ++earlyCount;
        earlyMinutes += day.earlyMinutes;
    }
}

void MonthRow::markOverCap(int capHours)
{
    overCap = capHours > 0 && overtimeWeekday + overtimeRest + overtimeHoliday > capHours * 60;
}
