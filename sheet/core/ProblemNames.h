#pragma once

#include "RulesCheck.h"
#include "SheetRules.h"

#include <QDate>
#include <QHash>
#include <QJsonObject>
#include <QString>

#include <optional>

// What a problem of the rules concerns, in the names a clerk knows: the
// shift, the employee or department, the day. The windows say them in place
// of the problem's path, kvq beside it. Found in the rules' own JSON form, so
// that a rules file that was refused (and gave no rules) is named as well as
// an editor's rules.

// Employee number -> name, as Userinfo has them.
using EmployeeNames = QHash<QString, QString>;

struct ProblemSubject
{
    enum class Part { Rules, Shift, Assignment, Holiday, Workday, Leave };
    Part part = Part::Rules;
    int index = -1;       // of the item in its list
    QString shift;        // a shift's name, or the shift an assignment names
    QString employee;     // an assignment's or a leave entry's employee number
    QString employeeName; // empty when Userinfo does not name the employee
    std::optional<int> department;
    QDate date;           // an assignment's or a leave's first day, a holiday's or workday's date
    QString name;         // a holiday's or workday's name, a leave's kind
    // The key under the item that the problem is about; empty for the item itself.
    QString field;

    bool named() const { return part != Part::Rules; }
};

class ProblemNames
{
public:
    ProblemNames() = default; // names nothing: every problem concerns the rules
    // The rules as a rules file holds them; a text that is no JSON object names nothing.
    ProblemNames(const QByteArray &rulesJson, EmployeeNames employees);
    ProblemNames(const SheetRules &rules, EmployeeNames employees);

    bool hasRules() const { return !m_rules.isEmpty(); }
    ProblemSubject subjectOf(const RulesProblem &problem) const;

    // The subject in kvq's words ("assignment of employee 15 (王五) from
    // 2024-08-01, shift 夜班"); empty when it concerns the rules.
    QString subjectText(const RulesProblem &problem) const;
    // kvq's line: the path, what is wrong and, in brackets, what it concerns.
    QString line(const RulesProblem &problem) const;

private:
    QJsonObject m_rules;
    EmployeeNames m_employees;
};
