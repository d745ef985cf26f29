#pragma once

#include "database/AttendanceDatabase.h"

// The version of the sheet's tables this program makes and reads.
inline constexpr int kSheetSchemaVersion = 5;

// Makes the sheet's tables on first use, or brings tables of an earlier
// version up to this one, each in one transaction that one clerk at a time
// runs (the others wait, then find the tables made); refuses tables of a
// newer version. Nothing stored is lost: entries and locks keep their ids.
bool OpenSheetSchema(AttendanceDatabase &database, DatabaseError *error);

// Whether the server speaks PostgreSQL (directly or behind ODBC): its
// schema, its identities and advisory locks; every other engine gets
// SQLite's.
bool SheetOnPostgres(AttendanceDatabase &database);

// The advisory lock keys of the sheet's tables on PostgreSQL: the tables'
// making, and each month (year * 12 + month - 1) for its lock and entries.
inline constexpr int kSheetLockClass = 0x4B5651; // "KVQ"
// In that class, how the rules cut months (periodStartDay): every lock and
// entry holds it shared while it decides its months, a rules change of the
// start day exclusively while it looks for locked months.
inline constexpr int kPeriodRuleKey = -1;
inline constexpr int kSheetSchemaLockClass = 0x4B5650;
