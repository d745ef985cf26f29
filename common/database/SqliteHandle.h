#pragma once

class QSqlDatabase;
struct sqlite3;

// SQLite's own handle under a QtSql connection, for the paths that go past
// QtSql for speed; null when the connection is not an open embedded one.
sqlite3 *SqliteHandleOf(const QSqlDatabase &db);
