#pragma once

#include <QList>
#include <QString>

#include <optional>

// The values the database layer hands around; the headers of the layer's
// parts include this one, never AttendanceDatabase.h.

// A database failure in the driver's own words, its first line only (detail
// lines quote rows, passwords included). The text never holds a password
// from the connection string.
struct DatabaseError
{
    QString text;
};

// One row of Userinfo as both programs use it.
struct EmployeeRecord
{
    QString userid;   // number text without trailing white space
    QString name;     // trailing white space removed
    QString password;
    int doorFlag = 0; // MgFlag
    int department = 0; // Deptid
};

// A text that must never reach a message, and what is shown in its place.
struct Secret
{
    QString text;
    QString shownAs;
    bool operator==(const Secret &) const = default;
};

// Where a connection string leads on this platform: the QtSql driver and what
// it needs. The Jet and ACE providers of the attendance software are served
// by the embedded SQLite engine on their Data Source file.
struct DatabaseTarget
{
    enum class Engine { SQLite, PostgreSQL, Odbc };

    Engine engine = Engine::SQLite;
    QString provider;             // as the string names it
    QString file;                 // SQLite: the Data Source file
    QString host;                 // PostgreSQL
    int port = -1;
    QString database;
    QString user;
    QString password;
    QString odbcConnection;       // ODBC: the string handed to the driver manager
    QString connectOptions;       // SQLite, PostgreSQL: the driver's options (time limits, TLS)
    QList<Secret> secrets;        // the whole string and its password entries
};

// The database a program uses, and whether it is the built-in default: only
// that one is created when its file is missing. A configured database that is
// missing (an unmounted share, a typing error) is an error, never a new empty
// database that the records would vanish into.
//
// The string is parsed once, when the setting is made: whoever opens, logs or
// locks the database reads the parsed form from here.
struct DatabaseSetting
{
    DatabaseSetting(QString connection = QString(), bool builtIn = false); // NOLINT: a plain string is configured

    QString connectionString;
    bool builtInDefault = false;
    QString shown;                         // the string with its passwords blotted out, for messages and logs
    std::optional<DatabaseTarget> target;  // where it leads; none when it leads nowhere
    DatabaseError problem;                 // why it leads nowhere
};
