#pragma once

#include "EmployeeEntries.h"

#include <QList>
#include <QStringList>

// The chooser's rows and what a choice among them hands back, the same for
// the composer's chooser and kvq compose.

// Every employee's rows as the chooser lists them, in the order of employee
// numbers (an employee's two rows stay together, first template first).
QList<EmployeeRow> ChooserRows(const QList<EmployeeRecord> &employees, const QString &storeFolder);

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
