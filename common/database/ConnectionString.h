#pragma once

#include "AttendanceDatabase.h"

#include <QStringList>

#include <optional>

// Where a connection string leads on this platform: the QtSql driver and what
// it needs. The Jet and ACE providers of the attendance software are served
// by the embedded SQLite engine on their Data Source file.
// A text that must never reach a message, and what is shown in its place.
struct Secret
{
    QString text;
    QString shownAs;
    bool operator==(const Secret &) const = default;
};

struct DatabaseTarget
{
    enum class Engine { SQLite, PostgreSQL, Odbc };

    Engine engine = Engine::SQLite;
    QString file;                 // SQLite: the Data Source file
    QString host;                 // PostgreSQL
    int port = -1;
    QString database;
    QString user;
    QString password;
    QString odbcConnection;       // ODBC: the string handed to the driver manager
    QList<Secret> secrets;        // the whole string and its password entries
};

// The built-in connection string for a data folder (with its trailing
// separator): Jet on Clockbook.mdb in it.
QString DefaultConnectionString(const QString &dataFolder);

// The string as it may be shown or logged: each password entry blotted out
// where it stands, whether or not the string leads anywhere.
QString MaskedConnectionString(const QString &connectionString);

// Maps the string's provider to a target, or an error naming what is wrong.
std::optional<DatabaseTarget> ResolveDatabaseTarget(const QString &connectionString, DatabaseError *error);
