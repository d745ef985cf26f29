#pragma once

#include "core/EmployeeEntries.h"

#include <QList>
#include <QStringList>

// The employees one option of kvq compose names: some numbers, or everyone.
struct EmployeeChoice
{
    bool all = false;
    QStringList numbers; // employee number texts as the database holds them
};

// Every employee's rows as the chooser lists them, ordered by employee number.
QList<EmployeeRow> ChooserRows(const QList<EmployeeRecord> &employees, const QString &storeFolder);

// The entries of the chosen employees in the list's order, as the chooser
// hands them back with every chosen row checked. False with the first number
// that is not in the database.
bool ChosenEntries(const QList<EmployeeRow> &rows, const EmployeeChoice &choice, EntryMode mode,
                   QList<ChosenEntry> *entries, QString *missingNumber);
