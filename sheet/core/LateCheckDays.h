#pragma once

#include "SheetRun.h"

// A day of a locked month with clock records that its lock did not see.
struct LateCheckDay
{
    SheetEmployee employee;
    QDate date;
    int checks = 0;
};

// The days of a locked month that clock records imported after its lock
// belong to, by the rules (a night shift's morning check is its evening's
// day): each day as computed now against the day stored at the lock, its
// clock records (not corrections) that the stored day does not hold.
SheetOutcome FindLateCheckDays(AttendanceDatabase &database, SheetStore &store, const QString &month,
                               const QDateTime &now, QList<LateCheckDay> *days);
