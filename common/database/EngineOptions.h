#pragma once

#include "DatabaseValues.h"

#include <functional>

// A connection string's value for a key (any of its spellings), empty when
// the string has none.
using ConnectionValue = std::function<QString(QStringView key)>;

// The statement time limits when the string sets none: a server that holds a
// lock, or a database another program keeps busy, never blocks a run without
// bound.
inline constexpr int kDefaultConnectTimeoutSeconds = 10;
inline constexpr int kDefaultPostgresStatementSeconds = 60;
inline constexpr int kDefaultSqliteBusySeconds = 5;

// The PostgreSQL keys beyond host, database and user: Port (one, or one per
// host of a "host1,host2" Data Source), SSL Mode, Root Certificate, SSL
// Certificate, SSL Key, SSL Password, Target Session Attributes, Timeout and
// Command Timeout. Sets target->port and target->connectOptions (libpq's
// keywords as QtSql's PostgreSQL driver passes them on, each value quoted);
// a value that is not allowed is refused with words naming the key.
bool resolvePostgresOptions(const ConnectionValue &value, DatabaseTarget *target, DatabaseError *error);

// The embedded engine's options: Command Timeout is how long a statement
// waits for a database another connection is writing.
bool resolveSqliteOptions(const ConnectionValue &value, DatabaseTarget *target, DatabaseError *error);
