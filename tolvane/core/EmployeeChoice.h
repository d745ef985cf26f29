#pragma once

#include "EmployeeEntries.h"

#include "employees/KeptStaff.h"

#include <QList>
#include <QStringList>

// The chooser's rows and what a choice among them hands back, the same for
// the composer's chooser and kvq compose.

// Every employee's rows as the chooser lists them, in the order of employee
// numbers (an employee's two rows stay together, first template first).
QList<EmployeeRow> ChooserRows(const QList<EmployeeRecord> &employees, const QString &storeFolder);

// The department names and leaving dates the office keeps, onto the rows.
void AddKeptStaff(QList<EmployeeRow> &rows, const KeptStaff &kept);

// The department as the chooser shows it: its number and, where the office
// keeps one, its name ("3 生产部"); the number alone otherwise.
QString DepartmentText(const EmployeeRow &row);

// Left before the day; the leaving day itself is still employed, as in the
// office's employee list.
bool HasLeft(const EmployeeRow &row, QDate today);

// The employees one option of kvq compose names: some numbers, or everyone.
struct EmployeeChoice
{
    bool all = false;
    QStringList numbers; // employee number texts as the database holds them
};

// The entries of the chosen employees in the list's order, as the chooser
// hands them back with every chosen row checked. False with the first number
// that is not in the database.
bool ChosenEntries(const QList<EmployeeRow> &rows, const EmployeeChoice &choice, EntryMode mode,
                   QList<ChosenEntry> *entries, QString *missingNumber);
