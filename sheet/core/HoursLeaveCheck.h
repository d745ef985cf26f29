#pragma once

#include "DayCalculation.h"
#include "SheetStore.h"

// Leave by the hour against the day it is for, as the sheet plans that day:
// the stored rules, the employee's department and team, and the roster.
// Without stored rules nothing is planned (fit->shifts empty). False when
// the database failed.
bool FitStoredHoursLeave(AttendanceDatabase &database, SheetStore &store, const LeaveEntry &leave, HoursLeaveFit *fit,
                         DatabaseError *error);
