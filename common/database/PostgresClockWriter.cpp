/*
 * Stores clock records in PostgreSQL a batch at a time, over the libpq connection that QtSql
 * already holds. OpenPostgresClockWriter checks the driver, takes the connection out of its handle
 * and creates the temporary table before it hands out a writer. Each write then copies the rows
 * into that table, moves the ones not yet stored into Checkinout and empties the table for the
 * next batch. The connection stays QtSql's, so a writer must not be used after it is closed.
 */
#include "PostgresClockWriter.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <libpq-fe.h>

#include <cstring>

namespace {

// The batch in the order given: n keeps it, so of two records with the same
// key the first is stored, as row by row.
const char kCreateBatchTable[] = "CREATE TEMPORARY TABLE kvq_clock_batch "
                                 "(n bigint, Userid text, CheckTime timestamp(0), CheckType varchar(1))";
const char kCopy[] = "COPY kvq_clock_batch (n, Userid, CheckTime, CheckType) FROM STDIN";
const char kInsertByIndex[] = "INSERT INTO Checkinout (Userid, CheckTime, CheckType) "
                              "SELECT Userid, CheckTime, CheckType FROM kvq_clock_batch ORDER BY n "
                              "ON CONFLICT DO NOTHING";
// Without the unique index the database would store a record twice: the
// batch's own doubles and what is stored already are left out here.
const char kInsertLookingFirst[] = "INSERT INTO Checkinout (Userid, CheckTime, CheckType) "
                                   "SELECT Userid, CheckTime, CheckType FROM ("
                                   "SELECT DISTINCT ON (Userid, CheckTime) n, Userid, CheckTime, CheckType "
                                   "FROM kvq_clock_batch b WHERE NOT EXISTS (SELECT 1 FROM Checkinout c "
                                   "WHERE c.Userid = b.Userid AND c.CheckTime = b.CheckTime) "
                                   "ORDER BY Userid, CheckTime, n) first ORDER BY n";
// Rows left behind would go through the insert again with the next batch, and their n would clash
// with the new ones, which start at 0 again.
const char kEmptyBatchTable[] = "TRUNCATE kvq_clock_batch";

class PostgresClockWriter : public ClockRecordWriter
{
public:
    PostgresClockWriter(PGconn *connection, DuplicateCheck check, std::function<QString(const QString &)> describe)
        : m_connection(connection)
        , m_insert(check == DuplicateCheck::ByIndex ? kInsertByIndex : kInsertLookingFirst)
        , m_describe(std::move(describe))
    {
    }

    ClockBatchOutcome write(std::span<const ClockRow> rows) override
    {
        ClockBatchOutcome outcome;
        int added = 0;
        // The steps stop at the first failure, so PQerrorMessage below still holds the reason of
        // the step that failed.
        if (!copy(rows) || !command(m_insert, &added) || !command(kEmptyBatchTable)) {
            // A failed statement ends PostgreSQL's transaction: the whole batch is refused.
            outcome.refuse(int(rows.size()), m_describe(QString::fromUtf8(PQerrorMessage(m_connection))));
            outcome.transactionEnded = true;
            return outcome;
        }
        outcome.added = added;
        // Rows the insert skipped count as duplicates, whether the match was in Checkinout or
        // earlier in the batch: 500 rows with 480 inserted give 20.
        outcome.duplicates = int(rows.size()) - added;
        return outcome;
    }

    // Runs one statement that returns no rows; a SELECT would end in another status and count as
    // failed. rowsChanged is written only on success.
    bool command(const char *sql, int *rowsChanged = nullptr)
    {
        PGresult *result = PQexec(m_connection, sql);
        const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
        if (ok && rowsChanged)
            *rowsChanged = std::atoi(PQcmdTuples(result));
        PQclear(result);
        return ok;
    }

private:
    // Sends the rows in COPY's text form, one line per row with tabs between the columns, in the
    // order kCopy names them.
    bool copy(std::span<const ClockRow> rows)
    {
        PGresult *started = PQexec(m_connection, kCopy);
        const bool copying = PQresultStatus(started) == PGRES_COPY_IN;
        PQclear(started);
        if (!copying)
            return false;
        QByteArray chunk;
        chunk.reserve(kChunk + 64);
        char time[ClockRow::kTimeLength];
        // Once a send fails, sent stays false and the later sends are skipped, but the COPY must
        // still be ended below.
        bool sent = true;
        qint64 n = 0;
        for (const ClockRow &row : rows) {
            row.formatTime(time);
            chunk += QByteArray::number(n++);
            chunk += '\t';
            chunk.append(row.userid, row.useridLength);
            chunk += '\t';
            chunk.append(time, ClockRow::kTimeLength);
            chunk += '\t';
            chunk += row.type;
            chunk += '\n';
            if (chunk.size() >= kChunk) {
                sent = sent && PQputCopyData(m_connection, chunk.constData(), int(chunk.size())) == 1;
                chunk.clear();
            }
        }
        if (!chunk.isEmpty())
            sent = sent && PQputCopyData(m_connection, chunk.constData(), int(chunk.size())) == 1;
        // A message instead of null makes the server fail the COPY, so a batch sent only in part
        // is not inserted.
        if (PQputCopyEnd(m_connection, sent ? nullptr : "the batch could not be sent") != 1)
            return false;
        bool ok = true;
        // libpq takes no new command until PQgetResult has returned null, so the loop runs on
        // after a failed result.
        while (PGresult *result = PQgetResult(m_connection)) {
            ok = ok && PQresultStatus(result) == PGRES_COMMAND_OK;
            PQclear(result);
        }
        return ok && sent;
    }

    static constexpr qsizetype kChunk = 64 * 1024;

    PGconn *m_connection;
    const char *m_insert;
    std::function<QString(const QString &)> m_describe;
};

} // namespace

std::unique_ptr<ClockRecordWriter> OpenPostgresClockWriter(const QSqlDatabase &db, DuplicateCheck check,
                                                           std::function<QString(const QString &)> describe,
                                                           QString *error)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    // The metatype is named after the struct behind libpq's typedef.
    if (db.driverName() != u"QPSQL" || !handle.isValid()
        || (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0)) {
        *error = QStringLiteral("The database is not a PostgreSQL database.");
        return nullptr;
    }
    // The variant stores the pointer itself, so data() is the address of a PGconn pointer and is
    // read through once.
    PGconn *connection = *static_cast<PGconn *const *>(handle.data());
    auto writer = std::make_unique<PostgresClockWriter>(connection, check, describe);
    // The table lives as long as the session; another connection of the same
    // program has its own.
    if (!writer->command(kCreateBatchTable)) {
        *error = describe(QString::fromUtf8(PQerrorMessage(connection)));
        return nullptr;
    }
    return writer;
}
