#pragma once

#include "DatabaseValues.h"

class QSqlDatabase;

// Whether Checkinout has a unique index (or key) on Userid and CheckTime, so
// that the database itself refuses a record offered twice. A question the
// database cannot answer counts as no: then records are looked for first,
// slower but never stored twice.
bool HasUniqueClockIndex(const QSqlDatabase &db, DatabaseTarget::Engine engine);
