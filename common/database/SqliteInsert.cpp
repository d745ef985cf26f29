/*
 * Runs one prepared statement many times on the connection QtSql opened. prepare() borrows the
 * connection and compiles the SQL once; each run() then binds, steps and resets, leaving the
 * statement ready for the next row. The object owns the statement but not the connection, so it
 * must be destroyed before the connection closes.
 */
#include "SqliteInsert.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

std::unique_ptr<SqliteInsert> SqliteInsert::prepare(const QSqlDatabase &db, const QByteArray &sql, QString *error)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (db.driverName() != u"QSQLITE" || !handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) {
        *error = QStringLiteral("The database is not an embedded SQLite database.");
        return nullptr;
    }
    sqlite3 *connection = *static_cast<sqlite3 *const *>(handle.data());
    sqlite3_stmt *statement = nullptr;
    if (!connection || sqlite3_prepare_v2(connection, sql.constData(), int(sql.size()), &statement, nullptr) != SQLITE_OK) {
        *error = connection ? QString::fromUtf8(sqlite3_errmsg(connection)) : QStringLiteral("The database is not open.");
        return nullptr;
    }
    return std::unique_ptr<SqliteInsert>(new SqliteInsert(connection, statement));
}

SqliteInsert::SqliteInsert(sqlite3 *handle, sqlite3_stmt *statement)
    : m_handle(handle)
    , m_statement(statement)
{
}

SqliteInsert::~SqliteInsert()
{
    sqlite3_finalize(m_statement);
}

SqliteInsert::Outcome SqliteInsert::run(std::initializer_list<QByteArrayView> texts)
{
    Outcome outcome;
    int index = 1;
    // SQLite numbers parameters from 1. SQLITE_TRANSIENT makes it copy each text; a view with a
    // null data pointer is bound as NULL, not as empty text.
    for (QByteArrayView text : texts)
        sqlite3_bind_text(m_statement, index++, text.data(), int(text.size()), SQLITE_TRANSIENT);
    const int result = sqlite3_step(m_statement);
    if (result == SQLITE_DONE) {
        outcome.ok = true;
        // 0 when the statement succeeded without adding a row, as INSERT OR IGNORE does on a
        // duplicate.
        outcome.rowsChanged = sqlite3_changes(m_handle);
    } else {
        // The low byte is the primary code: 2067 (unique constraint) & 0xFF gives 19,
        // SQLITE_CONSTRAINT.
        outcome.primaryCode = sqlite3_extended_errcode(m_handle) & 0xFF;
        outcome.message = QString::fromUtf8(sqlite3_errmsg(m_handle));
    }
    // A stepped statement takes no new bindings until it is reset.
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
    return outcome;
}
