#pragma once

#include "database/AttendanceDatabase.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// How chosen employees travel from the chooser to the composer's lists: the
// rows the chooser shows for an employee and the entries it hands back. The
// chooser and the command-line tool build them here alike.

// The row type, kept in the row's value (low four bits).
enum class RowType : quint32 {
    FirstTemplate = 1,      // the first store file exists; the row names it
    SecondTemplateOnly = 2, // only the second store file exists
    NoTemplate = 3,         // neither store file exists
    SecondTemplate = 12,    // the second store file of an employee who has both
};

struct EmployeeRow
{
    EmployeeRecord employee;
    QString templatePath; // empty for NoTemplate
    RowType type = RowType::NoTemplate;
    // What the office keeps beside Userinfo, for showing only: the entries
    // handed back never carry them.
    QString departmentName; // empty when no department of that number is kept
    QDate left;             // the leaving date, invalid while employed or unknown
};

// One row, or two (FirstTemplate and SecondTemplate) when both store files of
// the employee can be opened.
QList<EmployeeRow> EmployeeRows(const EmployeeRecord &employee, const QString &storeFolder);

enum class EntryMode {
    Employee, // number,name,department,password,door permission; skips SecondTemplate rows
    Template, // number,name,template path; skips NoTemplate rows
};

// A chosen employee as the composer's lists keep it: every value apart, so a
// "," in a name or in the program folder's path cannot move one into another.
struct ChosenEntry
{
    QString number; // employee number text as the database holds it
    QString name;
    int department = 0;
    QString password;
    int doorFlag = 0;
    QString templatePath; // template entries only

    bool operator==(const ChosenEntry &) const = default;
};

// The entry of a checked row, or nothing for a row its mode skips.
std::optional<ChosenEntry> RowEntry(const EmployeeRow &row, EntryMode mode);

// The entry as a YGADD.kvq line carries it: its fields joined by ",",
// nothing escaped.
QString EntryText(const ChosenEntry &entry, EntryMode mode);

// The same as the operator sees it (the select buttons' tips): the password
// masked and the store file by its name, as the chooser's list shows them.
QString ShownEntryText(const ChosenEntry &entry, EntryMode mode);

// The store file of a row as the chooser's list shows it: its name ("15.fpt",
// "15_.fpt"), which tells an employee's two rows apart where a long path is cut off.
QString StoreFileName(const EmployeeRow &row);
