#pragma once

#include "ClockRecordWriter.h"

#include <functional>

class QSqlError;

struct QtSqlClockWriterOptions
{
    DuplicateCheck check = DuplicateCheck::ByIndex;
    bool onConflictClause = true;          // the engine ignores a conflicting row when asked to
    bool failureEndsTransaction = false;   // PostgreSQL gives up the transaction at any failure
    std::function<QString(const QSqlError &)> describe; // the driver's words, without secrets
};

// Row by row through QtSql's prepared statements: the way for ODBC sources,
// whose drivers differ in how they ignore a conflict (so a record is looked
// for first there). Nothing when a statement cannot be prepared.
std::unique_ptr<ClockRecordWriter> OpenQtSqlClockWriter(const QSqlDatabase &db, QtSqlClockWriterOptions options,
                                                        QString *error);
