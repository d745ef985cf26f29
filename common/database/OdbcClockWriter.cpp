#include "OdbcClockWriter.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Rows looked for in one query and rows stored by one statement.
constexpr std::size_t kLookRows = 256;
constexpr std::size_t kChunkRows = 64;

using TimeText = std::array<char, ClockRow::kTimeLength>;

TimeText timeTextOf(const ClockRow &row)
{
    TimeText text;
    row.formatTime(text.data());
    return text;
}

QString qtext(const TimeText &text)
{
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

// A stored check time as the importer writes it: sources give a date-time
// value or a text, which may carry fractions of a second.
TimeText storedTimeText(const QVariant &value)
{
    const QByteArray text = value.metaType().id() == QMetaType::QDateTime
        ? value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1()
        : value.toString().left(ClockRow::kTimeLength).toLatin1();
    TimeText out{};
    std::copy_n(text.constData(), std::min<qsizetype>(text.size(), ClockRow::kTimeLength), out.begin());
    return out;
}

class OdbcClockWriter : public ClockRecordWriter
{
public:
    OdbcClockWriter(QSqlDatabase db, std::function<QString(const QSqlError &)> describe)
        : m_look(db)
        , m_insert(db)
        , m_chunk(db)
        , m_describe(std::move(describe))
    {
        m_look.setForwardOnly(true);
    }

    bool prepare(QString *error)
    {
        QString chunkSql = QStringLiteral("INSERT INTO Checkinout (Userid, CheckTime, CheckType) VALUES (?, ?, ?)");
        for (std::size_t i = 1; i < kChunkRows; ++i)
            chunkSql += QStringLiteral(", (?, ?, ?)");
        if (!m_look.prepare(QStringLiteral("SELECT CheckTime FROM Checkinout WHERE Userid = ? AND CheckTime >= ? "
                                           "AND CheckTime <= ?"))) {
            *error = m_describe(m_look.lastError());
            return false;
        }
        if (!m_insert.prepare(QStringLiteral("INSERT INTO Checkinout (Userid, CheckTime, CheckType) VALUES (?, ?, ?)"))) {
            *error = m_describe(m_insert.lastError());
            return false;
        }
        // A source without rows of values in one insert refuses it at each
        // use and gets the rows one at a time.
        m_chunkPrepared = m_chunk.prepare(chunkSql);
        return true;
    }

    // The rows come in index order: an employee's rows stand together, in
    // time order, and a row twice in the file stands twice in a row.
    ClockBatchOutcome write(std::span<const ClockRow> rows) override
    {
        ClockBatchOutcome outcome;
        m_missing.clear();
        const ClockRow *previous = nullptr;
        while (!rows.empty()) {
            std::size_t length = 1;
            while (length < rows.size() && length < kLookRows && rows[length].useridOrder == rows[0].useridOrder)
                ++length;
            const std::span<const ClockRow> run = rows.first(length);
            rows = rows.subspan(length);
            const std::optional<std::vector<TimeText>> stored = storedTimes(run, outcome);
            if (!stored)
                continue;
            for (const ClockRow &row : run) {
                const TimeText time = timeTextOf(row);
                if ((previous && *previous == row) || std::binary_search(stored->begin(), stored->end(), time))
                    ++outcome.duplicates;
                else
                    m_missing.push_back(&row);
                previous = &row;
            }
            storeMissing(false, outcome);
        }
        storeMissing(true, outcome);
        return outcome;
    }

private:
    // The check times stored already for a run of one employee's rows, sorted.
    std::optional<std::vector<TimeText>> storedTimes(std::span<const ClockRow> run, ClockBatchOutcome &outcome)
    {
        m_look.bindValue(0, QString::fromLatin1(run.front().useridText()));
        m_look.bindValue(1, qtext(timeTextOf(run.front())));
        m_look.bindValue(2, qtext(timeTextOf(run.back())));
        if (!m_look.exec()) {
            refuse(m_look, int(run.size()), outcome);
            return std::nullopt;
        }
        std::vector<TimeText> stored;
        while (m_look.next())
            stored.push_back(storedTimeText(m_look.value(0)));
        m_look.finish();
        std::sort(stored.begin(), stored.end());
        return stored;
    }

    // Stores the rows waiting, kChunkRows to a statement while that many
    // wait; with `all`, the rest one at a time.
    void storeMissing(bool all, ClockBatchOutcome &outcome)
    {
        std::size_t done = 0;
        while (done < m_missing.size()) {
            const std::span<const ClockRow *const> waiting = std::span(m_missing).subspan(done);
            if (waiting.size() >= kChunkRows && m_chunkPrepared) {
                storeChunk(waiting.first(kChunkRows), outcome);
                done += kChunkRows;
            } else if (all) {
                storeOne(*waiting.front(), outcome);
                ++done;
            } else {
                break;
            }
        }
        m_missing.erase(m_missing.begin(), m_missing.begin() + std::ptrdiff_t(done));
    }

    void storeChunk(std::span<const ClockRow *const> chunk, ClockBatchOutcome &outcome)
    {
        for (std::size_t i = 0; i < chunk.size(); ++i)
            bindRow(m_chunk, int(3 * i), *chunk[i]);
        if (m_chunk.exec()) {
            outcome.added += int(chunk.size());
            return;
        }
        // The source undid the statement: one at a time, only the row at fault
        // is refused (where the failure ended the transaction, every row is).
        for (const ClockRow *row : chunk)
            storeOne(*row, outcome);
    }

    void storeOne(const ClockRow &row, ClockBatchOutcome &outcome)
    {
        bindRow(m_insert, 0, row);
        if (m_insert.exec())
            ++outcome.added;
        else
            refuse(m_insert, 1, outcome);
    }

    static void bindRow(QSqlQuery &query, int first, const ClockRow &row)
    {
        query.bindValue(first, QString::fromLatin1(row.useridText()));
        query.bindValue(first + 1, qtext(timeTextOf(row)));
        query.bindValue(first + 2, QString(QLatin1Char(row.type)));
    }

    void refuse(const QSqlQuery &query, int rows, ClockBatchOutcome &outcome)
    {
        outcome.refuse(rows, m_describe(query.lastError()));
    }

    QSqlQuery m_look;
    QSqlQuery m_insert;
    QSqlQuery m_chunk;
    bool m_chunkPrepared = false;
    std::function<QString(const QSqlError &)> m_describe;
    std::vector<const ClockRow *> m_missing;
};

} // namespace

std::unique_ptr<ClockRecordWriter> OpenOdbcClockWriter(const QSqlDatabase &db,
                                                       std::function<QString(const QSqlError &)> describe,
                                                       QString *error)
{
    auto writer = std::make_unique<OdbcClockWriter>(db, std::move(describe));
    if (!writer->prepare(error))
        return nullptr;
    return writer;
}
