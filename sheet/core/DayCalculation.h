#pragma once

#include "SheetRows.h"
#include "SheetRules.h"

#include <QDateTime>
#include <QList>

// The day calculation: pure functions of the rules, one employee's punches,
// the range and the present moment, so that the sheet, `kvq day`, the tests
// and the windows compute a day the same way.

// A punch as it comes in: a clock record, or a correction entered by hand.
struct EmployeePunch
{
    QDateTime time; // wall-clock time as stored, in UTC
    QString type;
    std::optional<CorrectionNote> correction;
};

// The shift's instance that starts on date (a night shift ends the next
// day) with its check window, alone: a neighbour's window does not cut it.
ShiftInstance ShiftInstanceOn(const Shift &shift, QDate date);
// Its breaks on the instance's dates: a time before the start is the next day's.
QList<std::pair<QDateTime, QDateTime>> ShiftBreaksOn(const Shift &shift, QDate date);

// The whole minutes of from..to less the time the breaks of the shift's
// instance starting on date take of it: what a span of the shift is worth.
int MinutesLessBreaks(const Shift &shift, QDate date, const QDateTime &from, const QDateTime &to);

// A leave by the hour on the instance of a shift starting on date, cut to
// the instance: the span is on the date, or on the next for the part of a
// night shift past midnight. None when it does not meet the instance.
std::optional<std::pair<QDateTime, QDateTime>> HoursLeaveOn(const ShiftInstance &instance, QDate date, QTime from, QTime to);

// What a leave by the hour on date must meet: the shifts planned for the
// employee that day (every candidate of candidate shifts), empty on a day
// off or without a shift; meets when the span meets one of them.
struct HoursLeaveFit
{
    QStringList shifts;
    bool meets = false;
};
HoursLeaveFit FitHoursLeave(const SheetRules &rules, const SheetEmployee &employee, QDate date, QTime from, QTime to);

// The punches that decide the days from..to: a neighbouring day's window
// (a night shift, an early check-in) reaches two days either way at most.
// Half-open: [first, until).
struct PunchSpan
{
    QDateTime first;
    QDateTime until;
};
PunchSpan PunchSpanFor(QDate from, QDate to);

// The day a punch at `time` counts on, as ComputeDays gives it (the working
// day whose window holds it, else its day from dayStart): a night shift's
// morning check is its evening's day, a check before dayStart the day before.
// Invalid should no day in reach take it.
QDate DayOwning(const SheetRules &rules, const SheetEmployee &employee, const QDateTime &time);

// One employee's days from..to, one row each, in date order. punches: every
// punch of PunchSpanFor(from, to), in time order (a clock record before a
// correction of the same second). leave: the employee's leave besides the
// rules' own (entered with `kvq leave`). now: days whose window has not
// closed by then are pending.
QList<DailyRow> ComputeDays(const SheetRules &rules, const SheetEmployee &employee, const QList<LeaveEntry> &leave,
                            const QList<EmployeePunch> &punches, QDate from, QDate to, const QDateTime &now);

// The clock records (not the corrections) that these days own, each counted
// for the day the calculation gave it: what a month's lock stores and what
// later checks of a locked month are counted against.
qint64 OwnedClockRecords(const QList<DailyRow> &days);
