#pragma once

#include "DatabaseValues.h"

class QSqlDatabase;

// The statements of a schema file compiled in as a resource, without its
// comments; none when the resource is missing.
QStringList SchemaStatements(const QString &resource);

// Creates the attendance tables that are missing, from the schema compiled
// into the library (res/schema): PostgreSQL's own, SQLite's for the embedded
// engine and for ODBC sources.
bool createAttendanceSchema(QSqlDatabase &db, DatabaseTarget::Engine engine, const QList<Secret> &secrets,
                            DatabaseError *error);
