#pragma once

#include "ClockRecordWriter.h"

// The embedded engine's writer, on SQLite's own interface over the connection
// QtSql opened: an import adds up to millions of rows, and QtSql's work per
// statement (value binding, bookkeeping) costs as much again as SQLite's.
// Nothing when the connection is not an open embedded one or the statement
// cannot be prepared; the reason is then in *error.
std::unique_ptr<ClockRecordWriter> OpenSqliteClockWriter(const QSqlDatabase &db, DuplicateCheck check, QString *error);
