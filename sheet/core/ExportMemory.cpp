#include "ExportMemory.h"

#include "SheetJson.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QVariant>

namespace {

constexpr qsizetype kDigestSize = 32;
// Rows to a statement: one statement a day cost more than the rest of an export.
constexpr qsizetype kBatchRows = 100;

QByteArray digestOf(const QJsonObject &result)
{
    return QCryptographicHash::hash(QJsonDocument(result).toJson(QJsonDocument::Compact), QCryptographicHash::Sha256);
}

QString upsert(qsizetype rows)
{
    QString sql = QStringLiteral("INSERT INTO SheetExportedDay (Userid, Day, Result) VALUES (?, ?, ?)");
    sql += QStringLiteral(", (?, ?, ?)").repeated(rows - 1);
    // An unchanged day is not written again.
    sql += QStringLiteral(" ON CONFLICT (Userid, Day) DO UPDATE SET Result = excluded.Result "
                          "WHERE SheetExportedDay.Result <> excluded.Result");
    return sql;
}

} // namespace

QString ResultDigest(const QJsonObject &result)
{
    return QString::fromLatin1(digestOf(result).toHex());
}

void ExportedDays::add(const SheetEmployee &employee, const QList<DailyRow> &days)
{
    if (days.isEmpty())
        return;
    Employee written{employee.userid, {}, {}};
    written.days.reserve(days.size());
    written.digests.reserve(days.size() * kDigestSize);
    for (const DailyRow &day : days) {
        written.days += day.date;
        written.digests += digestOf(DailyRowJson(employee, day));
    }
    m_employees += std::move(written);
}

qsizetype ExportedDays::days() const
{
    qsizetype count = 0;
    for (const Employee &employee : m_employees)
        count += employee.days.size();
    return count;
}

ExportMemory::ExportMemory(AttendanceDatabase &database)
    : m_database(database)
{
}

bool ExportMemory::exportedDay(const QString &userid, QDate day, std::optional<QString> *digest, DatabaseError *error)
{
    if (!m_database.prepare(m_exportedDay, QStringLiteral("SELECT Result FROM SheetExportedDay WHERE Userid = ? AND Day = ?"),
                            error))
        return false;
    QSqlQuery &query = *m_exportedDay;
    query.bindValue(0, userid);
    query.bindValue(1, day.toString(Qt::ISODate));
    if (!m_database.exec(query, error))
        return false;
    digest->reset();
    if (query.next())
        *digest = query.value(0).toString();
    query.finish();
    return true;
}

bool ExportMemory::remember(const ExportedDays &written, DatabaseError *error)
{
    // On SQLite the transaction begins with the write lock, waiting for it.
    if (!m_database.beginTransaction(error))
        return false;
    if (m_database.sqlDatabase().driverName() == u"QPSQL") {
        // Waits for another export's transaction to end, so that neither
        // meets the other's uncommitted rows.
        std::optional<QSqlQuery> lock;
        if (!m_database.prepare(lock, QStringLiteral("SELECT pg_advisory_xact_lock(hashtext('kvq SheetExportedDay'))"), error)
            || !m_database.exec(*lock, error)) {
            m_database.rollbackTransaction();
            return false;
        }
    }
    if (!storeRows(written, error)) {
        m_database.rollbackTransaction();
        return false;
    }
    return m_database.commitTransaction(error);
}

bool ExportMemory::storeRows(const ExportedDays &written, DatabaseError *error)
{
    qsizetype pending = 0;
    std::optional<QSqlQuery> *statement = &m_storeBatch;
    const auto bind = [&](const QString &userid, QDate day, const QByteArray &digest) {
        QSqlQuery &query = **statement;
        query.bindValue(int(pending * 3), userid);
        query.bindValue(int(pending * 3 + 1), day.toString(Qt::ISODate));
        query.bindValue(int(pending * 3 + 2), QString::fromLatin1(digest.toHex()));
        ++pending;
    };
    const qsizetype total = written.days();
    qsizetype done = 0;
    for (const ExportedDays::Employee &employee : written.m_employees) {
        for (qsizetype i = 0; i < employee.days.size(); ++i) {
            if (pending == 0) {
                // The last rows, fewer than a batch, go one at a time.
                const bool whole = total - done >= kBatchRows;
                statement = whole ? &m_storeBatch : &m_storeOne;
                if (!m_database.prepare(*statement, upsert(whole ? kBatchRows : 1), error))
                    return false;
            }
            bind(employee.userid, employee.days[i], employee.digests.mid(i * kDigestSize, kDigestSize));
            ++done;
            if (pending == (statement == &m_storeBatch ? kBatchRows : 1)) {
                pending = 0;
                if (!m_database.exec(**statement, error))
                    return false;
            }
        }
    }
    return true;
}
