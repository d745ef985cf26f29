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
const char kEmptyBatchTable[] = "TRUNCATE kvq_clock_batch";
// With the unique index, a batch without doubles of its own is first stored
// by a plain insert of what is not stored yet: ON CONFLICT's speculative
// insertion of every row took twice as long. Should another import store one
// of the rows meanwhile, the insert fails on the index and is undone to the
// savepoint, and the batch goes in by the insert that skips what is stored.
const char kFastPoint[] = "SAVEPOINT kvq_clock_batch";
const char kInsertNew[] = "INSERT INTO Checkinout (Userid, CheckTime, CheckType) "
                          "SELECT Userid, CheckTime, CheckType FROM kvq_clock_batch b WHERE NOT EXISTS "
                          "(SELECT 1 FROM Checkinout c WHERE c.Userid = b.Userid AND c.CheckTime = b.CheckTime)";
const char kFastDone[] = "RELEASE SAVEPOINT kvq_clock_batch";
const char kFastUndone[] = "ROLLBACK TO SAVEPOINT kvq_clock_batch";
const char kUniqueViolation[] = "23505";

class PostgresClockWriter : public ClockRecordWriter
{
public:
    PostgresClockWriter(PGconn *connection, DuplicateCheck check, std::function<QString(const QString &)> describe)
        : m_connection(connection)
        , m_byIndex(check == DuplicateCheck::ByIndex)
        , m_insert(m_byIndex ? kInsertByIndex : kInsertLookingFirst)
        , m_describe(std::move(describe))
    {
    }

    ClockBatchOutcome write(std::span<const ClockRow> rows) override
    {
        ClockBatchOutcome outcome;
        int added = 0;
        bool doubles = false;
        if (!copy(rows, &doubles) || !insert(m_byIndex && !doubles, &added) || !command(kEmptyBatchTable)) {
            // A failed statement ends PostgreSQL's transaction: the whole batch is refused.
            outcome.refuse(int(rows.size()), m_describe(QString::fromUtf8(PQerrorMessage(m_connection))));
            outcome.transactionEnded = true;
            return outcome;
        }
        outcome.added = added;
        outcome.duplicates = int(rows.size()) - added;
        return outcome;
    }

    // sqlState: the failure's SQLSTATE, when it failed.
    bool command(const char *sql, int *rowsChanged = nullptr, QByteArray *sqlState = nullptr)
    {
        PGresult *result = PQexec(m_connection, sql);
        const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
        if (ok && rowsChanged)
            *rowsChanged = std::atoi(PQcmdTuples(result));
        if (!ok && sqlState)
            *sqlState = PQresultErrorField(result, PG_DIAG_SQLSTATE);
        PQclear(result);
        return ok;
    }

private:
    bool insert(bool plainFirst, int *added)
    {
        if (plainFirst) {
            if (!command(kFastPoint))
                return false;
            QByteArray state;
            if (command(kInsertNew, added, &state))
                return command(kFastDone);
            if (state != kUniqueViolation || !command(kFastUndone) || !command(kFastDone))
                return false;
        }
        return command(m_insert, added);
    }

    // doubles: whether two rows in a row have the same key, which the plain
    // insert would refuse (the import gives its rows in the index's order).
    bool copy(std::span<const ClockRow> rows, bool *doubles)
    {
        PGresult *started = PQexec(m_connection, kCopy);
        const bool copying = PQresultStatus(started) == PGRES_COPY_IN;
        PQclear(started);
        if (!copying)
            return false;
        QByteArray chunk;
        chunk.reserve(kChunk + 64);
        char time[ClockRow::kTimeLength];
        bool sent = true;
        qint64 n = 0;
        const ClockRow *previous = nullptr;
        for (const ClockRow &row : rows) {
            *doubles = *doubles || (previous && *previous == row);
            previous = &row;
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
        if (PQputCopyEnd(m_connection, sent ? nullptr : "the batch could not be sent") != 1)
            return false;
        bool ok = true;
        while (PGresult *result = PQgetResult(m_connection)) {
            ok = ok && PQresultStatus(result) == PGRES_COMMAND_OK;
            PQclear(result);
        }
        return ok && sent;
    }

    static constexpr qsizetype kChunk = 64 * 1024;

    PGconn *m_connection;
    bool m_byIndex;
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
