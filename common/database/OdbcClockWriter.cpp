#include "OdbcClockWriter.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

class OdbcClockWriter : public ClockRecordWriter
{
public:
    OdbcClockWriter(QSqlQuery find, QSqlQuery insert, std::function<QString(const QSqlError &)> describe)
        : m_find(std::move(find))
        , m_insert(std::move(insert))
        , m_describe(std::move(describe))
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
            m_find.bindValue(0, userid);
            m_find.bindValue(1, time);
            if (!m_find.exec()) {
                outcome.refuse(1, m_describe(m_find.lastError()));
                continue;
            }
            const bool present = m_find.next();
            m_find.finish();
            if (present) {
                ++outcome.duplicates;
                continue;
            }
            m_insert.bindValue(0, userid);
            m_insert.bindValue(1, time);
            m_insert.bindValue(2, QString(QLatin1Char(row.type)));
            if (m_insert.exec())
                ++outcome.added;
            else
                outcome.refuse(1, m_describe(m_insert.lastError()));
        }
        return outcome;
    }

private:
    QSqlQuery m_find;
    QSqlQuery m_insert;
    std::function<QString(const QSqlError &)> m_describe;
};

} // namespace

std::unique_ptr<ClockRecordWriter> OpenOdbcClockWriter(const QSqlDatabase &db,
                                                       std::function<QString(const QSqlError &)> describe,
                                                       QString *error)
{
    QSqlQuery find(db);
    QSqlQuery insert(db);
    if (!find.prepare(QStringLiteral("SELECT 1 FROM Checkinout WHERE Userid = ? AND CheckTime = ?"))) {
        *error = describe(find.lastError());
        return nullptr;
    }
    if (!insert.prepare(QStringLiteral("INSERT INTO Checkinout (Userid, CheckTime, CheckType) VALUES (?, ?, ?)"))) {
        *error = describe(insert.lastError());
        return nullptr;
    }
    return std::make_unique<OdbcClockWriter>(std::move(find), std::move(insert), std::move(describe));
}
