#pragma once

#include "ClockRecordWriter.h"

#include <functional>

class QSqlError;

// ODBC sources' writer, row by row through QtSql's prepared statements: the
// drivers differ in how they ignore a conflict and in array parameters, so a
// record is looked for first and stored only when it is not there. A refused
// row drops only itself. Nothing when a statement cannot be prepared.
std::unique_ptr<ClockRecordWriter> OpenOdbcClockWriter(const QSqlDatabase &db,
                                                       std::function<QString(const QSqlError &)> describe,
                                                       QString *error);
