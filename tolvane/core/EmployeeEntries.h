#pragma once

#include "database/AttendanceDatabase.h"

#include <QList>
#include <QString>

#include <optional>

// How chosen employees travel from the chooser to the composer's lists: the
// rows the chooser shows for an employee and the comma-joined entry texts it
// hands back. The chooser and the command-line tool build them here alike.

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
};

// One row, or two (FirstTemplate and SecondTemplate) when both store files of
// the employee can be opened.
QList<EmployeeRow> EmployeeRows(const EmployeeRecord &employee, const QString &storeFolder);

enum class EntryMode {
    Employee, // number,name,department,password,door permission; skips SecondTemplate rows
    Template, // number,name,template path; skips NoTemplate rows
};

// The entry of a checked row, or nothing for a row its mode skips.
std::optional<QString> RowEntry(const EmployeeRow &row, EntryMode mode);

// The employee number text of any entry: the text before the first ",".
QString EntryNumberText(const QString &entry);

// The name as it follows the number; a name holding "," shows only its start.
QString EntryName(const QString &entry);

// The template path of a template entry, taken from the end: a name may hold
// "," but the path never does. Empty for an entry of fewer than three fields.
QString TemplateEntryPath(const QString &entry);
