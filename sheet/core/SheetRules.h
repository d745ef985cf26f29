#pragma once

#include "BalanceRules.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

#include <atomic>
#include <memory>
#include <optional>

// The attendance rules: which shift each employee works on which day, the
// calendar's holidays and make-up workdays, and leave. The same content is
// stored in the attendance database and exchanged as a JSON rules file.

struct ShiftBreak
{
    QTime start;
    QTime end;
};

// A flexible shift: late counts from latestStart, early is what falls short
// of the required minutes.
struct FlexibleHours
{
    int requiredMinutes = 0;
    QTime latestStart;
};

enum class Pairing {
    FirstLast, // in is the first punch, out the last
    Pairs      // (p1,p2), (p3,p4)... are worked; an unpaired last punch adds nothing
};

struct Shift
{
    QString name;
    QTime start;
    QTime end; // at or before start: the shift ends the next day
    int checkInOpens = 0;   // minutes before start that the window opens
    int checkOutCloses = 0; // minutes after end that it closes
    int lateGrace = 0;
    int earlyGrace = 0;
    QList<ShiftBreak> breaks;
    int absentBelow = 0;      // worked minutes below this: absent; 0 off
    int halfDayBelow = 0;     // worked minutes below this: half-day; 0 off
    int lateHalfDayAfter = 0; // late minutes above this: half-day; 0 off
    int overtimeAfter = 0;    // out - end counts as overtime from this many minutes
    int overtimeBeforeStart = 0;       // an in this long before start adds start - in; 0 never
    bool overtimeNeedsApproval = false; // overtime counts only as far as approved
    int overtimeUnit = 0;              // overtime counts in whole units of this; 0 to the minute
    Pairing pairing = Pairing::FirstLast;
    std::optional<FlexibleHours> flexible;
};

// A crew's cycle of N days: each names a shift, or is empty for rest.
struct Rotation
{
    QString name;
    QStringList days;
};

// A shift for a department, a team or one employee over a span of days. An
// employee's own assignment wins over the team's, the team's over the
// department's; of two that cover a day, the one with the later start wins.
struct Assignment
{
    std::optional<int> department; // exactly one of department, team and employee
    QString employee;
    QString shift;        // or candidate shifts, or a rotation: exactly one of them
    QDate from;
    QDate to;             // invalid: open-ended
    QList<int> restDays;  // Qt::DayOfWeek, 1 Monday to 7 Sunday; fixed weeks only
    QString rotation;
    QDate anchor;         // the rotation's day 1
    QString team;         // 班组
    QStringList shifts;   // candidates in place of shift: the first punch chooses
    bool holidaysScheduled = false; // "holidays": "scheduled": the plan holds on a listed holiday
};

// The shift the assignment plans for date, empty on a rest day: a
// rotation's day of the cycle, counted from its anchor either way; 0 when
// the assignment has no rotation.
struct PlannedShift
{
    QString shift;
    int cycleDay = 0; // 1-based
};

// A statutory holiday pays its work at the holiday rate; a rest day moved
// into a holiday break (or the weekend inside it) pays as a rest day.
enum class HolidayKind { Statutory, Rest };
QString HolidayKindWord(HolidayKind kind); // "statutory", "rest"

struct NamedDate
{
    QDate date;
    QString name;
    HolidayKind kind = HolidayKind::Statutory; // holidays only
};

enum class HalfDay { Morning, Afternoon };
QString HalfDayWord(HalfDay half); // "am", "pm"

struct LeaveEntry
{
    QString employee;
    QDate from;
    QDate to;
    QString kind;
    std::optional<HalfDay> half; // single-day leave only
    // Leave by the hour, single-day only and in place of half: both or neither.
    std::optional<QTime> fromTime{};
    std::optional<QTime> toTime{};
};

// How payroll counts a kind of leave; kinds the rules do not list are paid.
struct LeaveKindRule
{
    enum class Counts { Paid, Unpaid, Attended };
    enum class Balance { None, Comp, Annual }; // the balance its leave uses, if any
    QString name;
    Counts counts = Counts::Paid;
    Balance balance = Balance::None;
};
QString LeaveCountsWord(LeaveKindRule::Counts counts); // "paid", "unpaid", "attended"

// The kinds of the leave that touches from..to, each once, in name order.
QStringList LeaveKindsIn(const QList<LeaveEntry> &leave, QDate from, QDate to);
struct SheetRulesIndex;

struct SheetRules
{
    int duplicateSeconds = 60;
    QTime dayStart = QTime(4, 0);
    QList<Shift> shifts;
    QList<Rotation> rotations;
    QList<Assignment> assignments;
    QList<NamedDate> holidays;
    QList<NamedDate> workdays; // make-up workdays on what would be a rest day
    QList<LeaveEntry> leave;
    QList<LeaveKindRule> leaveKinds;
    int overtimeCapHours = 0; // per pay period, of all kinds; 0 none
    int periodStartDay = 1;   // 1..28: with 26 the period 2024-03 runs 02-26..03-25
    BalanceRules balances;

    const Shift *shiftNamed(const QString &name) const;
    const Rotation *rotationNamed(const QString &name) const;
    // The assignment's shift on date, by its rotation or its fixed week
    // (rest days are given by restDays there, not here).
    PlannedShift plannedOn(const Assignment &assignment, QDate date) const;
    // The assignment that decides employee's day, or none.
    const Assignment *assignmentOn(const QString &employee, std::optional<int> department, QDate date,
                                   const QString &team = {}) const;
    bool assignsTeams() const; // whether any assignment is a team's
    const LeaveKindRule *leaveKindNamed(const QString &name) const; // none: a kind the rules do not list
    const NamedDate *holidayOn(QDate date) const;
    const NamedDate *workdayOn(QDate date) const;

private:
    // The lookups above are asked for every day of every employee: they look
    // in hashes of the lists, made on the first lookup (see SheetRules.cpp).
    std::shared_ptr<const SheetRulesIndex> index() const;
    struct IndexSlot
    {
        IndexSlot() = default;
        // A copy makes its own index; it shares the lists until one changes.
        IndexSlot(const IndexSlot &) {}
        IndexSlot &operator=(const IndexSlot &) { return *this; }
        mutable std::atomic<std::shared_ptr<const SheetRulesIndex>> index;
    };
    IndexSlot m_index;
};
