#include "SqliteClockWriter.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

namespace {

// A full or failing disk, no memory or a busy file: SQLite has given up the
// transaction by itself, and a later row would be stored on its own.
bool endsTransaction(int primaryCode)
{
    return primaryCode == SQLITE_FULL || primaryCode == SQLITE_IOERR || primaryCode == SQLITE_NOMEM
           || primaryCode == SQLITE_BUSY;
}

class SqliteClockWriter : public ClockRecordWriter
{
public:
    SqliteClockWriter(sqlite3 *handle, sqlite3_stmt *statement)
        : m_handle(handle)
        , m_statement(statement)
    {
    }
    ~SqliteClockWriter() override { sqlite3_finalize(m_statement); }

    ClockBatchOutcome write(std::span<const ClockRow> rows) override
    {
        ClockBatchOutcome outcome;
        char time[ClockRow::kTimeLength];
        for (const ClockRow &row : rows) {
            // The texts stay where they are until the step: bound, not copied.
            row.formatTime(time);
            sqlite3_bind_text(m_statement, 1, row.userid, row.useridLength, SQLITE_STATIC);
            sqlite3_bind_text(m_statement, 2, time, ClockRow::kTimeLength, SQLITE_STATIC);
            sqlite3_bind_text(m_statement, 3, &row.type, 1, SQLITE_STATIC);
            const int result = sqlite3_step(m_statement);
            if (result == SQLITE_DONE) {
                if (sqlite3_changes(m_handle) > 0)
                    ++outcome.added;
                else
                    ++outcome.duplicates;
            } else {
                const int primaryCode = sqlite3_extended_errcode(m_handle) & 0xFF;
                outcome.refuse(1, QString::fromUtf8(sqlite3_errmsg(m_handle)));
                if (endsTransaction(primaryCode)) {
                    sqlite3_reset(m_statement);
                    outcome.transactionEnded = true;
                    outcome.refused += int(rows.size()) - (outcome.added + outcome.duplicates + outcome.refused);
                    return outcome;
                }
            }
            sqlite3_reset(m_statement);
        }
        return outcome;
    }

private:
    sqlite3 *m_handle;
    sqlite3_stmt *m_statement;
};

} // namespace

std::unique_ptr<ClockRecordWriter> OpenSqliteClockWriter(const QSqlDatabase &db, DuplicateCheck check, QString *error)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (db.driverName() != u"QSQLITE" || !handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) {
        *error = QStringLiteral("The database is not an embedded SQLite database.");
        return nullptr;
    }
    sqlite3 *connection = *static_cast<sqlite3 *const *>(handle.data());
    const QByteArray sql = check == DuplicateCheck::ByIndex
        ? QByteArray("INSERT INTO Checkinout (Userid, CheckTime, CheckType) VALUES (?1, ?2, ?3) ON CONFLICT DO NOTHING")
        : QByteArray("INSERT INTO Checkinout (Userid, CheckTime, CheckType) SELECT ?1, ?2, ?3 "
                     "WHERE NOT EXISTS (SELECT 1 FROM Checkinout WHERE Userid = ?1 AND CheckTime = ?2)");
    sqlite3_stmt *statement = nullptr;
    if (!connection || sqlite3_prepare_v2(connection, sql.constData(), int(sql.size()), &statement, nullptr) != SQLITE_OK) {
        *error = connection ? QString::fromUtf8(sqlite3_errmsg(connection)) : QStringLiteral("The database is not open.");
        return nullptr;
    }
    return std::make_unique<SqliteClockWriter>(connection, statement);
}
