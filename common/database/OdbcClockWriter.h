#pragma once

#include "ClockRecordWriter.h"

#include <functional>

class QSqlError;

// ODBC sources' writer through QtSql's prepared statements. The sources
// differ in how they ignore a conflict, so records are looked for first, an
// employee's stretch of them in one query, and only those not there are
// stored, many rows to a statement; a source that refuses such a statement
// gets the rows one at a time. A refused row drops only itself, unless the
// source ends the transaction at a failed statement. Nothing when a
// statement cannot be prepared.
std::unique_ptr<ClockRecordWriter> OpenOdbcClockWriter(const QSqlDatabase &db,
                                                       std::function<QString(const QSqlError &)> describe,
                                                       QString *error);
