/*
 * Stores clock records one at a time through prepared QtSql statements, with one of two ways to
 * skip a duplicate. OpenQtSqlClockWriter chooses: either the insert ignores conflicts and the
 * affected row count tells, or a lookup runs before each insert. The writer has a lookup query
 * only in the second case, and write goes by its presence.
 */
#include "QtSqlClockWriter.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

class QtSqlClockWriter : public ClockRecordWriter
{
public:
    QtSqlClockWriter(QSqlQuery insert, std::optional<QSqlQuery> find, QtSqlClockWriterOptions options)
        : m_insert(std::move(insert))
        , m_find(std::move(find))
        , m_options(std::move(options))
    {
    }

    ClockBatchOutcome write(std::span<const ClockRow> rows) override
    {
        ClockBatchOutcome outcome;
        char timeText[ClockRow::kTimeLength];
        for (const ClockRow &row : rows) {
            row.formatTime(timeText);
            const QString userid = QString::fromLatin1(row.useridText());
            const QString time = QString::fromLatin1(timeText, ClockRow::kTimeLength);
            if (m_find) {
                m_find->bindValue(0, userid);
                m_find->bindValue(1, time);
                if (!m_find->exec()) {
                    if (refuse(outcome, m_find->lastError(), rows.size()))
                        return outcome;
                    // Without an answer from the lookup the row is not inserted, as it might be
                    // stored already.
                    continue;
                }
                const bool present = m_find->next();
                // Closes the lookup's result before the insert runs on the same connection.
                m_find->finish();
                if (present) {
                    ++outcome.duplicates;
                    continue;
                }
            }
            m_insert.bindValue(0, userid);
            m_insert.bindValue(1, time);
            m_insert.bindValue(2, QString(QLatin1Char(row.type)));
            if (!m_insert.exec()) {
                if (refuse(outcome, m_insert.lastError(), rows.size()))
                    return outcome;
            } else if (!m_find && m_insert.numRowsAffected() == 0) {
                // Only the insert with the conflict clause reads zero rows as a duplicate; after a
                // lookup a successful insert counts as added, whatever number the driver reports.
                ++outcome.duplicates;
            } else {
                ++outcome.added;
            }
        }
        return outcome;
    }

private:
    // True when the refusal ended the transaction: the rest is refused too.
    bool refuse(ClockBatchOutcome &outcome, const QSqlError &error, std::size_t rows)
    {
        outcome.refuse(1, m_options.describe(error));
        if (!m_options.failureEndsTransaction)
            return false;
        outcome.transactionEnded = true;
        // Makes the three counts add up to the batch: of 100 rows with 40 added and 9 duplicates,
        // refused ends at 51, the untried rows included.
        outcome.refused += int(rows) - (outcome.added + outcome.duplicates + outcome.refused);
        return true;
    }

    QSqlQuery m_insert;
    std::optional<QSqlQuery> m_find;
    QtSqlClockWriterOptions m_options;
};

} // namespace

std::unique_ptr<ClockRecordWriter> OpenQtSqlClockWriter(const QSqlDatabase &db, QtSqlClockWriterOptions options,
                                                        QString *error)
{
    // An engine without the clause needs the lookup even when the caller asked for ByIndex.
    const bool lookFirst = options.check == DuplicateCheck::LookFirst || !options.onConflictClause;
    QSqlQuery insert(db);
    const QString sql = QStringLiteral("INSERT INTO Checkinout (Userid, CheckTime, CheckType) VALUES (?, ?, ?)")
                        + (lookFirst ? QString() : QStringLiteral(" ON CONFLICT DO NOTHING"));
    if (!insert.prepare(sql)) {
        *error = options.describe(insert.lastError());
        return nullptr;
    }
    std::optional<QSqlQuery> find;
    if (lookFirst) {
        find.emplace(db);
        if (!find->prepare(QStringLiteral("SELECT 1 FROM Checkinout WHERE Userid = ? AND CheckTime = ?"))) {
            *error = options.describe(find->lastError());
            return nullptr;
        }
    }
    return std::make_unique<QtSqlClockWriter>(std::move(insert), std::move(find), std::move(options));
}
