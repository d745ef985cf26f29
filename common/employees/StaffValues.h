#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// A department: Deptid as terminals and Userinfo use it, a name unique among
// departments, and the department it belongs to.
struct Department
{
    int number = 0;
    QString name;
    std::optional<int> parent;

    bool operator==(const Department &) const = default;
};

// An employee as the office keeps one: name and department from Userinfo,
// the rest from the suite's own table. Unknown fields are empty.
struct StaffEmployee
{
    QString userid;                // digits without leading zeros
    QString name;
    std::optional<int> department; // none with a null Deptid
    QString departmentName;        // empty when the department is not kept
    QDate hired;                   // 入职日期
    QDate left;                    // 离职日期; invalid while employed
    QDate workStart;               // 参加工作日期
    std::optional<QString> team;   // 班组

    // Left before the day; the leaving day itself is still employed. Such an
    // employee is listed only on request and holds no department.
    bool leftBefore(QDate day) const;
};

// What one change sets; a field not given stays as it is.
struct EmployeeChange
{
    std::optional<QString> name;
    std::optional<int> department;
    std::optional<QDate> hired;     // an invalid date clears it
    std::optional<QDate> left;      // an invalid date clears it: employed again
    std::optional<QDate> workStart; // an invalid date clears it
    std::optional<QString> team;    // an empty text clears it

    bool isEmpty() const;
};

// Who changes, how and when: the operating-system user, on a server the role
// it authenticated, and the way ("command", "window", "file").
struct StaffAuthor
{
    QString user;
    QString role;
    QString via;
    QDateTime at;
};

// One stored change of one field.
struct StaffChangeEntry
{
    qint64 id = 0;
    QString subject; // "employee" or "department"
    QString number;
    QString field;   // name, department, hired, left, workStart, team, parent, removed
    std::optional<QString> before;
    std::optional<QString> after;
    StaffAuthor author;
};

// Why a change was refused: the field it concerns and what stands in its way.
struct StaffRefusal
{
    enum Kind {
        None,
        UnknownDepartment,  // department (or parent) is no kept department
        DuplicateName,      // another department has this name
        ParentLoop,         // the parent lies below the department
        DepartmentExists,   // add: the number is taken
        DepartmentInUse,    // remove: what uses it, below
        LeftBeforeHired,
        TooLong,            // the field's text is longer than kMaxTextLength
        EmptyName,
    };
    Kind kind = None;
    QString field;          // as in StaffChangeEntry::field
    // DepartmentInUse: the departments below it, the employees still
    // employed in it, and the other uses (assignments) as their owner named them.
    QList<int> departments;
    QStringList employees;
    QStringList others;
};

// Names and teams are short texts in the terminals and the sheets.
inline constexpr int kMaxTextLength = 40;

// Left before the day, by a leaving date (invalid while employed): the
// leaving day itself is still employed.
bool LeftBefore(QDate left, QDate day);

// A department and every one below it.
QSet<int> DepartmentAndBelow(const QList<Department> &departments, int top);

// "YYYY-MM-DD", empty for an invalid date.
QString StaffDateText(QDate date);
