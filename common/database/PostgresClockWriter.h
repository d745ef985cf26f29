#pragma once

#include "ClockRecordWriter.h"

#include <functional>

// PostgreSQL's writer: each batch goes over in one COPY into a temporary table
// and from there into Checkinout with one statement that skips what is stored
// already, instead of one round trip per record. On libpq over the connection
// QtSql opened (the same system library). Nothing when the connection is not
// an open PostgreSQL one or the temporary table cannot be made.
std::unique_ptr<ClockRecordWriter> OpenPostgresClockWriter(const QSqlDatabase &db, DuplicateCheck check,
                                                           std::function<QString(const QString &)> describe,
                                                           QString *error);
