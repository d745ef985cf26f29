#include "SheetStore.h"

#include "RulesFile.h"
#include "ServerRole.h"
#include "SheetJson.h"
#include "SheetSchema.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlError>
#include <QVariant>

#include <pwd.h>
#include <unistd.h>

namespace {

QString timeText(const QDateTime &time)
{
    return SheetTimeText(time);
}

} // namespace

QString OperatingSystemUser()
{
    if (const passwd *entry = getpwuid(getuid()))
        return QString::fromLocal8Bit(entry->pw_name);
    return QStringLiteral("uid %1").arg(getuid());
}

SheetStore::SheetStore(AttendanceDatabase &database)
    : m_database(database)
{
}

bool SheetStore::run(QSqlQuery &query, const QString &sql, const QVariantList &values, DatabaseError *error)
{
    std::optional<QSqlQuery> prepared;
    if (!runKept(prepared, sql, values, error))
        return false;
    query = std::move(*prepared);
    return true;
}

bool SheetStore::runKept(std::optional<QSqlQuery> &statement, const QString &sql, const QVariantList &values,
                         DatabaseError *error)
{
    if (!m_database.prepare(statement, sql, error))
        return false;
    for (qsizetype i = 0; i < values.size(); ++i)
        statement->bindValue(int(i), values[i]);
    return m_database.exec(*statement, error);
}

bool SheetStore::open(DatabaseError *error)
{
    return OpenSheetSchema(m_database, error);
}

bool SheetStore::begin(DatabaseError *error)
{
    return m_database.beginTransaction(error);
}

bool SheetStore::commit(DatabaseError *error)
{
    return m_database.commitTransaction(error);
}

void SheetStore::rollback()
{
    m_database.rollbackTransaction();
}

const QString &SheetStore::role()
{
    if (!m_role)
        m_role = ServerRole(m_database);
    return *m_role;
}

bool SheetStore::loadRules(std::optional<SheetRules> *rules, DatabaseError *error)
{
    QSqlQuery query;
    if (!run(query, QStringLiteral("SELECT Body FROM SheetRules"), {}, error))
        return false;
    rules->reset();
    if (!query.next())
        return true;
    QList<RulesProblem> problems;
    *rules = ReadRulesJson(query.value(0).toString().toUtf8(), &problems);
    if (!*rules) {
        error->text = QStringLiteral("The stored rules cannot be read: ") + RulesProblemsText(problems);
        return false;
    }
    return true;
}

bool SheetStore::replaceRules(const SheetRules &rules, const QString &user, const QDateTime &now, DatabaseError *error)
{
    QSqlQuery query;
    if (!begin(error))
        return false;
    if (!run(query, QStringLiteral("DELETE FROM SheetRules"), {}, error)
        || !run(query, QStringLiteral("INSERT INTO SheetRules (Body, ChangedBy, ChangedAt) VALUES (?, ?, ?)"),
                {QString::fromUtf8(WriteRulesJson(rules)), user, timeText(now)}, error)) {
        rollback();
        return false;
    }
    return commit(error);
}

bool SheetStore::countChecks(const QString &userid, const QDateTime &from, const QDateTime &until, qint64 *checks,
                             DatabaseError *error)
{
    QSqlQuery query;
    if (!run(query, QStringLiteral("SELECT COUNT(*) FROM Checkinout WHERE Userid = ? AND CheckTime >= ? AND CheckTime < ?"),
             {userid, timeText(from), timeText(until)}, error))
        return false;
    *checks = query.next() ? query.value(0).toLongLong() : 0;
    return true;
}

bool SheetStore::exportedDay(const QString &userid, QDate day, std::optional<QString> *digest, DatabaseError *error)
{
    if (!runKept(m_exportedDay, QStringLiteral("SELECT Result FROM SheetExportedDay WHERE Userid = ? AND Day = ?"),
                 {userid, day.toString(Qt::ISODate)}, error))
        return false;
    QSqlQuery &query = *m_exportedDay;
    digest->reset();
    if (query.next())
        *digest = query.value(0).toString();
    query.finish();
    return true;
}

bool SheetStore::forgetExportedDays(const QString &userid, QDate from, QDate to, DatabaseError *error)
{
    return runKept(m_forgetExported, QStringLiteral("DELETE FROM SheetExportedDay WHERE Userid = ? AND Day >= ? AND Day <= ?"),
                   {userid, from.toString(Qt::ISODate), to.toString(Qt::ISODate)}, error);
}

bool SheetStore::storeExportedDay(const QString &userid, QDate day, const QJsonObject &result, DatabaseError *error)
{
    return runKept(m_storeExported, QStringLiteral("INSERT INTO SheetExportedDay (Userid, Day, Result) VALUES (?, ?, ?)"),
                   {userid, day.toString(Qt::ISODate), ResultDigest(result)}, error);
}

QString ResultDigest(const QJsonObject &result)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(QJsonDocument(result).toJson(QJsonDocument::Compact), QCryptographicHash::Sha256).toHex());
}

QDateTime WallClockNow()
{
    const QDateTime local = QDateTime::currentDateTime();
    return QDateTime(local.date(), local.time(), Qt::UTC);
}
