#pragma once

#include "SheetRules.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

// The rows of an attendance sheet: one per employee and day (daily), one per
// employee for a range (monthly totals). Times are the stored wall-clock
// times, carried as UTC so that no time zone moves them.

struct SheetEmployee
{
    QString userid;
    QString name;                  // empty without a Userinfo row
    std::optional<int> department; // none without a Userinfo row or with a null Deptid
    QString departmentName{};      // empty when the department is not kept
    // Outside hired..left the days are not-employed; invalid: no bound.
    QDate hired{};
    QDate left{};

    bool employedOn(QDate day) const;
    QString team{};                // 班组; empty without one
    // The roster's standing plan of the days that have one (none: rest).
    QMap<QDate, std::optional<QString>> roster{};
    // The standing overtime approvals' minutes, summed by day.
    QMap<QDate, int> approvedOvertime{};
};

// What became of a punch on its day.
enum class PunchUse {
    In,      // the day's in
    Out,     // the day's out
    Pair,    // part of a worked pair ("pairs")
    Between, // inside the day but not counted (between in and out, or left unpaired)
    Merged,  // within the duplicate seconds of the punch kept before it
    Outside, // in no shift window on a working day: listed, not counted
};

// A punch entered by hand (补卡), kept apart from the clock records.
struct CorrectionNote
{
    qint64 id = 0;
    QString reason;
    QString enteredBy; // the operating-system user
    QDateTime enteredAt;
};

struct SheetPunch
{
    QDateTime time;
    QString type; // CheckType as stored; empty for a correction
    PunchUse use = PunchUse::Between;
    std::optional<CorrectionNote> correction;
};

enum class DayStatus {
    Leave,
    Absent,
    HalfDay,
    MissingIn,
    MissingOut,
    LateEarly,
    Late,
    Early,
    Present,
    Rest,
    Holiday,
    NoShift, // no assignment covers the day: nothing is due, and no time is overtime
    Pending,
    NotEmployed, // before the joining date or after the leaving date: nothing is due or counted
};

enum class OvertimeKind { Weekday, Rest, Holiday };

// The shift as it falls on one date, and the span of punches it takes.
struct ShiftInstance
{
    QDateTime start;
    QDateTime end;
    QDateTime windowStart; // a punch at windowStart belongs here unless the earlier instance ends there
    QDateTime windowEnd;   // included
};

struct LeaveTaken
{
    QString kind;
    std::optional<HalfDay> half;
    // How the rules count the kind; none when they do not list it (paid).
    std::optional<LeaveKindRule::Counts> counts{};
    // Leave by the hour, as entered (the day's leaveMinutes is what counts).
    std::optional<QTime> fromTime{};
    std::optional<QTime> toTime{};

    bool attended() const { return counts == LeaveKindRule::Counts::Attended; }
    bool byTheHour() const { return fromTime && toTime; }
    double days() const { return byTheHour() ? 0 : half ? 0.5 : 1; } // by the hour: in minutes only
};

// Where a day's plan came from: an assignment's fixed week, a rotation's
// day of the cycle, the punch that chose among candidate shifts, the first
// candidate for want of one, or the roster.
struct PlanSource
{
    enum Kind { Rotation, Chosen, Default, Roster, Assignment };
    Kind kind = Rotation;
    int cycleDay = 0; // Rotation: 1-based
    QDateTime by;     // Chosen
};
// "rotation", "chosen", "default", "roster", "assignment"
QString PlanSourceWord(PlanSource::Kind kind);

// One employee's day, with what explains it: the shift instance and window,
// each punch and its use, and the rule that decided the status.
struct DailyRow
{
    QDate date;
    QString shift; // empty: no shift on this day
    DayStatus status = DayStatus::Rest;
    std::optional<QDateTime> in;
    std::optional<QDateTime> out;
    int lateMinutes = 0;
    int earlyMinutes = 0;
    int workedMinutes = 0;
    int overtimeMinutes = 0;  // what counts: after approval and units
    int overtimeMeasured = 0; // before approval and units
    std::optional<int> overtimeApproved; // none where no approval is needed
    int leaveMinutes = 0;     // leave by the hour inside the shift's instance, less breaks
    QString period;           // the pay period's name, YYYY-MM
    int compEarnedMinutes = 0; // overtime banked as 调休
    int compUsedMinutes = 0;   // 调休 taken as leave
    std::optional<OvertimeKind> overtimeKind = OvertimeKind::Weekday; // none on a day without a shift
    int absentHalfDays = 0; // 2 a whole day absent, 1 half a day
    std::optional<LeaveTaken> leave;
    QList<SheetPunch> punches;

    std::optional<ShiftInstance> instance; // working days only
    QString calendarNote;                  // the holiday's or make-up workday's name
    QString rule;                          // why the status is what it is, in words
    std::optional<PlanSource> plan;        // none: no assignment or roster entry covers the day
};

// One employee's totals over a range. Day counts are in halves, as a day can
// be half absent or half on leave.
struct MonthRow
{
    int workingDaysDue = 0;
    int presentHalfDays = 0;
    int lateCount = 0;
    int lateMinutes = 0;
    int earlyCount = 0;
    int earlyMinutes = 0;
    int missingPunches = 0;
    int absentHalfDays = 0;
    QMap<QString, int> leaveHalfDays; // by kind
    QMap<QString, int> shiftDays;     // working days of each shift with a counted punch
    int overtimeWeekday = 0;
    int overtimeRest = 0;
    int overtimeHoliday = 0;
    int workedMinutes = 0;
    int pendingDays = 0;
    int restDays = 0;
    int corrections = 0;                // 补卡 entered, counted on their days
    QMap<QString, int> leaveMinutes;    // by kind, leave by the hour only
    bool overCap = false;               // counted overtime of all kinds past overtimeCapHours

    void add(const DailyRow &day);
    // Once every day is added: overCap by the rules' cap (0: none).
    void markOverCap(int capHours);
};

// The stable words of the JSON interface: "in", "late-early", "rest"...
QString PunchUseWord(PunchUse use);
QString DayStatusWord(DayStatus status);
QString OvertimeKindWord(OvertimeKind kind);
