/*
 * Builds chooser entries from plain values; the template form starts from the employee form and
 * adds a path.
 */
#pragma once

#include "core/EmployeeEntries.h"

// Entries as the chooser hands them back, for the composer's fixtures.
inline ChosenEntry employeeEntry(const QString &number, const QString &name = QString(), int department = 0,
                                 const QString &password = QString(), int doorFlag = 0)
{
    ChosenEntry entry;
    entry.number = number;
    entry.name = name;
    entry.department = department;
    entry.password = password;
    entry.doorFlag = doorFlag;
    return entry;
}

inline ChosenEntry templateEntry(const QString &number, const QString &name, const QString &path)
{
    // Department, password and door flag keep the defaults of employeeEntry, as this form takes
    // none of them.
    ChosenEntry entry = employeeEntry(number, name);
    entry.templatePath = path;
    return entry;
}
