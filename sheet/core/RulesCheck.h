#pragma once

#include "SheetRules.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// What can be wrong with the rules, wherever they come from: a rules file
// (RulesFile reads it, then asks here) or an editor's controls. Each problem
// names the value by its place in the rules file ("$.shifts[0].start"), so
// that the operator finds it in the file and the editors find their field.

enum class RulesFault {
    NotJson,        // args: the parser's words, the byte
    TooLong,        // args: the limit in bytes
    NotAnObject,
    NotAnArray,
    Missing,
    UnknownKey,
    EmptyText,
    MinutesRange,   // args: the largest value
    NotATime,
    NotADate,
    NotADateOrNull,
    EmployeeNumber,
    DepartmentNumber,
    Pairing,
    NoFlexibleMinutes,
    DuplicateShift,
    DepartmentOrEmployee,
    UnknownShift,
    ToBeforeFrom,
    Weekday,
    WeekdayTwice,
    DateTwice,
    HolidayToo,
    Half,
    HalfSingleDay,
    DuplicateKey,
    TextTooLong,    // args: the most characters
    RotationDay,
    EmptyCycle,
    DuplicateRotation,
    UnknownRotation,
    ShiftAndRotation,
    RotationRestDays,
    HolidayKind,
    LeaveCounts,
    LeaveKindTwice,
    HalfAndTimes,
    TimesReversed,
    HoursOutsideShift, // args: the shifts planned that day
    PeriodStartDay,
    NotABool,
    CompChoice,
    MonthDay,
    BalanceKind,
    HolidaysPlan,
    MoreProblems,   // args: how many more were found; always the last, at "$"
};

struct RulesProblem
{
    QString path; // "$" for the document itself
    RulesFault fault = RulesFault::NotAnObject;
    QStringList args;
    QString text; // in kvq's words: "must be a time as HH:MM"
};

RulesProblem MakeRulesProblem(const QString &path, RulesFault fault, const QStringList &args = {});

inline constexpr int kMaxRuleMinutes = 24 * 60;
inline constexpr int kMaxDuplicateSeconds = 3600;
inline constexpr int kMaxOvertimeCapHours = 31 * 24; // a pay period's every hour
inline constexpr int kMaxBalanceDays = 3660; // ten years
inline constexpr int kMaxCarryOverDays = 366; // a year's entitlement at most

// A file of a million mistakes is told by its first ones and a count of the
// rest: these many are named, then one MoreProblems counts what follows.
inline constexpr qsizetype kNamedRulesProblems = 100;

// Checks the rules one item at a time in the order of the rules file
// (settings, shifts, assignments, holidays, workdays, leave), so that a reader
// need not hold a whole file's items to check them; what one item is checked
// against (the shift names, the holiday dates) is kept in hashes, so that the
// check takes time in proportion to the rules.
class RulesChecker
{
public:
    // A value a file did not give in a readable form: told here, and neither
    // it nor what lies under it is told again by the item's check.
    void unreadable(const QString &path, RulesFault fault, const QStringList &args = {});
    // A problem no item's check finds (a key given twice).
    void report(const QString &path, RulesFault fault, const QStringList &args = {});

    void settings(int duplicateSeconds, QTime dayStart);
    void periodStartDay(int day);
    void overtimeCap(int hours);
    void shift(const Shift &shift, qsizetype index);
    void rotation(const Rotation &rotation, qsizetype index);       // after every shift
    void assignment(const Assignment &assignment, qsizetype index); // after every shift and rotation
    void holiday(const NamedDate &holiday, qsizetype index);
    void workday(const NamedDate &workday, qsizetype index);        // after every holiday
    void leave(const LeaveEntry &leave, const QString &path);
    void leaveKind(const LeaveKindRule &kind, qsizetype index);
    // The balances' settings as an editor holds them (a file's reader tells
    // what it cannot read as it reads).
    void balances(const BalanceRules &balances);
    // After every item: leave by the hour against the shift of its day,
    // where the rules alone decide it (the employee's own assignment).
    void hoursLeave(const SheetRules &rules);

    // More problems than are named: the rules are refused whatever follows,
    // and a reader may stop keeping its items (it still checks them, to count).
    bool pastNamed() const { return m_count > kNamedRulesProblems; }
    // The named problems, and MoreProblems when there were more.
    QList<RulesProblem> take();

private:
    bool unread(const QString &path) const;
    void dates(QSet<QDate> &seen, const NamedDate &date, const QString &path);
    void text(const QString &path, const QString &value, qsizetype maxChars = -1);
    void uniqueName(const QString &path, const QString &value, qsizetype maxChars, QSet<QString> &seen, RulesFault twice);
    void minutes(const QString &path, int value, int max = kMaxRuleMinutes);
    void time(const QString &path, QTime value);
    void date(const QString &path, QDate value);
    void employee(const QString &path, const QString &value);
    void span(const QString &path, QDate from, QDate to);
    void endItem() { m_unread.clear(); }

    QList<RulesProblem> m_named;
    qint64 m_count = 0;
    QSet<size_t> m_unread; // hashes of the paths unreadable in the item at hand
    QSet<QString> m_shiftNames;
    QSet<QString> m_rotationNames;
    QSet<QDate> m_holidays;
    QSet<QDate> m_workdays;
    QSet<QString> m_leaveKinds;
};

// Every problem of the rules, as RulesChecker finds them.
QList<RulesProblem> CheckRules(const SheetRules &rules);

// How many problems there are: the named ones and those MoreProblems counts.
qint64 RulesProblemCount(const QList<RulesProblem> &problems);

// One leave entry, as the rules file's "leave" and the store's leave hold it.
QList<RulesProblem> CheckLeaveEntry(const LeaveEntry &leave, const QString &path = QStringLiteral("$.leave[0]"));

// The path of item index of an array.
QString RulesItemPath(const QString &arrayPath, qsizetype index);
