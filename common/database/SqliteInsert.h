#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class QSqlDatabase;
struct sqlite3;
struct sqlite3_stmt;

// A prepared insert of the embedded engine run through SQLite's own
// interface. An import adds up to a million clock records, and QtSql's work
// per statement (value binding, result and error bookkeeping) costs as much
// again as SQLite's own.
class SqliteInsert
{
public:
    // Nothing when the connection is not an open QSQLITE one or the statement
    // cannot be prepared; the reason is then in *error.
    static std::unique_ptr<SqliteInsert> prepare(const QSqlDatabase &db, const QByteArray &sql, QString *error);
    ~SqliteInsert();

    SqliteInsert(const SqliteInsert &) = delete;
    SqliteInsert &operator=(const SqliteInsert &) = delete;

    struct Outcome
    {
        bool ok = false;
        int rowsChanged = 0;
        int primaryCode = 0; // SQLite's primary result code when not ok
        QString message;
    };
    // Binds the texts to the statement's parameters in order and runs it.
    Outcome run(std::initializer_list<QByteArrayView> texts);

private:
    SqliteInsert(sqlite3 *handle, sqlite3_stmt *statement);
    sqlite3 *m_handle;
    sqlite3_stmt *m_statement;
};
