#include "SqliteClockWriter.h"
#include "SqliteHandle.h"

#include <QSqlDatabase>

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
    // chunk: nothing, or one insert of kChunkRows rows that skips those stored already.
    SqliteClockWriter(sqlite3 *handle, sqlite3_stmt *single, sqlite3_stmt *chunk)
        : m_handle(handle)
        , m_single(single)
        , m_chunk(chunk)
    {
    }
    ~SqliteClockWriter() override
    {
        sqlite3_finalize(m_single);
        sqlite3_finalize(m_chunk);
    }

    static constexpr std::size_t kChunkRows = 64;

    ClockBatchOutcome write(std::span<const ClockRow> rows) override
    {
        ClockBatchOutcome outcome;
        while (!rows.empty() && !outcome.transactionEnded) {
            const std::size_t taken = m_chunk && rows.size() >= kChunkRows ? kChunkRows : 1;
            // A chunk that fails is undone as a whole by SQLite; its rows are
            // then tried one by one, so only the row at fault is refused.
            if (taken == 1 || !writeChunk(rows.first(kChunkRows), outcome))
                for (const ClockRow &row : rows.first(taken)) {
                    if (outcome.transactionEnded)
                        ++outcome.refused; // never tried: stored now, it would stand outside the transaction
                    else
                        writeOne(row, outcome);
                }
            rows = rows.subspan(taken);
        }
        if (outcome.transactionEnded)
            outcome.refused += int(rows.size());
        return outcome;
    }

private:
    // The texts stay where they are until the step: bound, not copied.
    static void bind(sqlite3_stmt *statement, int first, const ClockRow &row, char *time)
    {
        row.formatTime(time);
        sqlite3_bind_text(statement, first, row.userid, row.useridLength, SQLITE_STATIC);
        sqlite3_bind_text(statement, first + 1, time, ClockRow::kTimeLength, SQLITE_STATIC);
        sqlite3_bind_text(statement, first + 2, &row.type, 1, SQLITE_STATIC);
    }

    // False when SQLite refused the chunk and undid it.
    bool writeChunk(std::span<const ClockRow> rows, ClockBatchOutcome &outcome)
    {
        char times[kChunkRows][ClockRow::kTimeLength];
        for (std::size_t i = 0; i < rows.size(); ++i)
            bind(m_chunk, int(3 * i + 1), rows[i], times[i]);
        const int result = sqlite3_step(m_chunk);
        if (result == SQLITE_DONE) {
            const int added = sqlite3_changes(m_handle);
            outcome.added += added;
            outcome.duplicates += int(rows.size()) - added;
        } else if (endsTransaction(sqlite3_extended_errcode(m_handle) & 0xFF)) {
            // Tried one by one, the rows would be stored outside the transaction.
            outcome.refuse(int(rows.size()), QString::fromUtf8(sqlite3_errmsg(m_handle)));
            outcome.transactionEnded = true;
        }
        sqlite3_reset(m_chunk);
        return result == SQLITE_DONE || outcome.transactionEnded;
    }

    void writeOne(const ClockRow &row, ClockBatchOutcome &outcome)
    {
        char time[ClockRow::kTimeLength];
        bind(m_single, 1, row, time);
        const int result = sqlite3_step(m_single);
        if (result == SQLITE_DONE) {
            if (sqlite3_changes(m_handle) > 0)
                ++outcome.added;
            else
                ++outcome.duplicates;
        } else {
            const int primaryCode = sqlite3_extended_errcode(m_handle) & 0xFF;
            outcome.refuse(1, QString::fromUtf8(sqlite3_errmsg(m_handle)));
            outcome.transactionEnded = endsTransaction(primaryCode);
        }
        sqlite3_reset(m_single);
    }

    sqlite3 *m_handle;
    sqlite3_stmt *m_single;
    sqlite3_stmt *m_chunk;
};

} // namespace

std::unique_ptr<ClockRecordWriter> OpenSqliteClockWriter(const QSqlDatabase &db, DuplicateCheck check, QString *error)
{
    sqlite3 *connection = SqliteHandleOf(db);
    if (!connection) {
        *error = QStringLiteral("The database is not an open embedded SQLite database.");
        return nullptr;
    }
    const QByteArray sql = check == DuplicateCheck::ByIndex
        ? QByteArray("INSERT INTO Checkinout (Userid, CheckTime, CheckType) VALUES (?1, ?2, ?3) ON CONFLICT DO NOTHING")
        : QByteArray("INSERT INTO Checkinout (Userid, CheckTime, CheckType) SELECT ?1, ?2, ?3 "
                     "WHERE NOT EXISTS (SELECT 1 FROM Checkinout WHERE Userid = ?1 AND CheckTime = ?2)");
    sqlite3_stmt *single = nullptr;
    if (sqlite3_prepare_v2(connection, sql.constData(), int(sql.size()), &single, nullptr) != SQLITE_OK) {
        *error = QString::fromUtf8(sqlite3_errmsg(connection));
        return nullptr;
    }
    // Many rows to a statement spare SQLite the start and end of a statement
    // per row. Without the unique index each row must look first, one at a time.
    sqlite3_stmt *chunk = nullptr;
    if (check == DuplicateCheck::ByIndex) {
        QByteArray chunkSql("INSERT INTO Checkinout (Userid, CheckTime, CheckType) VALUES (?, ?, ?)");
        for (std::size_t i = 1; i < SqliteClockWriter::kChunkRows; ++i)
            chunkSql += ", (?, ?, ?)";
        chunkSql += " ON CONFLICT DO NOTHING";
        if (sqlite3_prepare_v2(connection, chunkSql.constData(), int(chunkSql.size()), &chunk, nullptr) != SQLITE_OK)
            chunk = nullptr;
    }
    return std::make_unique<SqliteClockWriter>(connection, single, chunk);
}
