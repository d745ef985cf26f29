#pragma once

#include "DatabaseValues.h"

class QSqlDatabase;

// Creates the attendance tables that are missing, from the schema compiled
// into the library (res/schema): PostgreSQL's own, SQLite's for the embedded
// engine and for ODBC sources.
bool createAttendanceSchema(QSqlDatabase &db, DatabaseTarget::Engine engine, const QList<Secret> &secrets,
                            DatabaseError *error);
