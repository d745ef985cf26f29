#pragma once

#include "database/AttendanceDatabase.h"

#include <QDate>
#include <QHash>
#include <QString>

// What the office keeps of its employees beside Userinfo, as a program that
// only shows it (the composer's chooser) reads it: nothing is made or
// changed, and a database without the suite's tables (one the attendance
// software made) simply keeps nothing.
struct KeptStaff
{
    QHash<int, QString> departmentNames; // by Deptid
    QHash<QString, QDate> leavingDates;  // by employee number; only those with a leaving date
};

// Reads the tables that exist. False only when one that exists cannot be read.
bool ReadKeptStaff(AttendanceDatabase &database, KeptStaff *kept, DatabaseError *error);
