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

// Every problem of the rules. Paths in `unread` are values a file did not
// give in a readable form: they are told already and not told again.
QList<RulesProblem> CheckRules(const SheetRules &rules, const QSet<QString> &unread = {});

// One leave entry, as the rules file's "leave" and the store's leave hold it.
QList<RulesProblem> CheckLeaveEntry(const LeaveEntry &leave, const QString &path = QStringLiteral("$.leave[0]"));

// The path of item index of an array.
QString RulesItemPath(const QString &arrayPath, qsizetype index);
