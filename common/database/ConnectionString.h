#pragma once

#include "AttendanceDatabase.h"

#include <QStringList>

#include <optional>

// Where a connection string leads on this platform: the QtSql driver and what
// it needs. The Jet and ACE providers of the attendance software are served
// by the embedded SQLite engine on their Data Source file.
struct DatabaseTarget
{
    enum class Engine { SQLite, PostgreSQL, Odbc };

    Engine engine = Engine::SQLite;
    QString file;                 // SQLite: the Data Source file
    bool embeddedDefault = false; // the built-in string: created when missing
    QString host;                 // PostgreSQL
    int port = -1;
    QString database;
    QString user;
    QString password;
    QString odbcConnection;       // ODBC: the string handed to the driver manager
    QStringList secrets;          // texts that must never reach a message
};

// The built-in connection string for a program folder (with its trailing
// separator): Jet on Clockbook.mdb next to the program.
QString DefaultConnectionString(const QString &programFolder);

// Maps the string's provider to a target, or an error naming what is wrong.
std::optional<DatabaseTarget> ResolveDatabaseTarget(const QString &connectionString, DatabaseError *error);
