#include "SheetStore.h"

#include "RulesFile.h"
#include "SheetJson.h"

#include "database/Schema.h"

#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlError>
#include <QVariant>

#include <pwd.h>
#include <unistd.h>

namespace {

constexpr int kSchemaVersion = 1;

QString timeText(const QDateTime &time)
{
    return SheetTimeText(time);
}

QDateTime timeOf(const QVariant &value)
{
    return SheetTimeFromText(value.toString());
}

QString jsonText(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString tableOf(SheetStore::Kind kind)
{
    return kind == SheetStore::Kind::Correction ? QStringLiteral("SheetCorrection") : QStringLiteral("SheetLeave");
}

void readEntry(const QSqlQuery &query, SheetStore::Entry *entry)
{
    entry->id = query.value(0).toLongLong();
    entry->userid = query.value(1).toString();
    entry->enteredBy = query.value(2).toString();
    entry->enteredAt = timeOf(query.value(3));
    entry->withdrawnBy = query.value(4).toString();
    if (!query.value(5).isNull())
        entry->withdrawnAt = timeOf(query.value(5));
}

std::optional<HalfDay> halfOf(const QString &word)
{
    if (word == u"am")
        return HalfDay::Morning;
    if (word == u"pm")
        return HalfDay::Afternoon;
    return std::nullopt;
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
    const QSqlDatabase db = m_database.sqlDatabase();
    bool exists = false;
    for (const QString &table : db.tables())
        exists = exists || table.compare(u"SheetSchema", Qt::CaseInsensitive) == 0;
    QSqlQuery query;
    if (exists) {
        if (!run(query, QStringLiteral("SELECT MAX(Version) FROM SheetSchema"), {}, error))
            return false;
        const int version = query.next() ? query.value(0).toInt() : 0;
        if (version > kSchemaVersion) {
            error->text = QStringLiteral("The attendance sheet tables are of version %1, made by a newer program; "
                                         "this one knows version %2 and leaves them alone.")
                              .arg(version).arg(kSchemaVersion);
            return false;
        }
        if (version == kSchemaVersion)
            return true;
    }
    const bool postgres = db.driverName() == u"QPSQL";
    const QStringList statements = SchemaStatements(postgres ? QStringLiteral(":/schema/sheet-postgresql.sql")
                                                             : QStringLiteral(":/schema/sheet-sqlite.sql"));
    if (statements.isEmpty()) {
        error->text = QStringLiteral("The attendance sheet schema is missing from the program.");
        return false;
    }
    if (!begin(error))
        return false;
    // Unprepared: PostgreSQL prepares no DDL.
    for (const QString &statement : statements) {
        query = QSqlQuery(m_database.sqlDatabase());
        if (!query.exec(statement)) {
            *error = m_database.errorOf(query.lastError());
            rollback();
            return false;
        }
    }
    if (!run(query, QStringLiteral("INSERT INTO SheetSchema (Version) VALUES (?)"), {kSchemaVersion}, error)) {
        rollback();
        return false;
    }
    return commit(error);
}

bool SheetStore::begin(DatabaseError *error)
{
    QSqlDatabase db = m_database.sqlDatabase();
    if (db.transaction())
        return true;
    *error = m_database.errorOf(db.lastError());
    return false;
}

bool SheetStore::commit(DatabaseError *error)
{
    QSqlDatabase db = m_database.sqlDatabase();
    if (db.commit())
        return true;
    *error = m_database.errorOf(db.lastError());
    db.rollback();
    return false;
}

void SheetStore::rollback()
{
    m_database.sqlDatabase().rollback();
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

bool SheetStore::nextId(const QString &table, qint64 *id, DatabaseError *error)
{
    QSqlQuery query;
    if (!run(query, QStringLiteral("SELECT MAX(Id) FROM ") + table, {}, error))
        return false;
    *id = (query.next() ? query.value(0).toLongLong() : 0) + 1;
    return true;
}

bool SheetStore::addEntry(const QString &table, const QString &columns, QVariantList values, qint64 *id, DatabaseError *error)
{
    QSqlQuery query;
    if (!begin(error))
        return false;
    if (!nextId(table, id, error)) {
        rollback();
        return false;
    }
    values.prepend(*id);
    const QString sql = QStringLiteral("INSERT INTO %1 (Id, %2) VALUES (?%3)")
                            .arg(table, columns, QStringLiteral(", ?").repeated(values.size() - 1));
    if (!run(query, sql, values, error)) {
        rollback();
        return false;
    }
    return commit(error);
}

bool SheetStore::addCorrection(const QString &userid, const QDateTime &time, const QString &reason, const QString &user,
                               const QDateTime &now, qint64 *id, DatabaseError *error)
{
    return addEntry(QStringLiteral("SheetCorrection"), QStringLiteral("Userid, PunchTime, Reason, EnteredBy, EnteredAt"),
                    {userid, timeText(time), reason, user, timeText(now)}, id, error);
}

bool SheetStore::listCorrections(const QString &userid, QList<Correction> *corrections, DatabaseError *error)
{
    QSqlQuery query;
    const QString sql = QStringLiteral("SELECT Id, Userid, EnteredBy, EnteredAt, WithdrawnBy, WithdrawnAt, PunchTime, Reason "
                                       "FROM SheetCorrection%1 ORDER BY Id")
                            .arg(userid.isEmpty() ? QString() : QStringLiteral(" WHERE Userid = ?"));
    if (!run(query, sql, userid.isEmpty() ? QVariantList() : QVariantList{userid}, error))
        return false;
    corrections->clear();
    while (query.next()) {
        Correction correction;
        readEntry(query, &correction);
        correction.time = timeOf(query.value(6));
        correction.reason = query.value(7).toString();
        *corrections += correction;
    }
    return true;
}

bool SheetStore::correctionPunches(const QString &userid, const PunchSpan &span, QList<EmployeePunch> *punches,
                                   DatabaseError *error)
{
    const QString sql = QStringLiteral("SELECT Id, PunchTime, Reason, EnteredBy, EnteredAt FROM SheetCorrection "
                                       "WHERE Userid = ? AND PunchTime >= ? AND PunchTime < ? AND WithdrawnAt IS NULL "
                                       "ORDER BY PunchTime, Id");
    if (!runKept(m_correctionPunches, sql, {userid, timeText(span.first), timeText(span.until)}, error))
        return false;
    QSqlQuery &query = *m_correctionPunches;
    punches->clear();
    while (query.next())
        *punches += EmployeePunch{timeOf(query.value(1)), QString(),
                                  CorrectionNote{query.value(0).toLongLong(), query.value(2).toString(),
                                                 query.value(3).toString(), timeOf(query.value(4))}};
    query.finish();
    return true;
}

bool SheetStore::addLeave(const LeaveEntry &leave, const QString &user, const QDateTime &now, qint64 *id, DatabaseError *error)
{
    return addEntry(QStringLiteral("SheetLeave"), QStringLiteral("Userid, FromDate, ToDate, Kind, Half, EnteredBy, EnteredAt"),
                    {leave.employee, leave.from.toString(Qt::ISODate), leave.to.toString(Qt::ISODate), leave.kind,
                     leave.half ? QVariant(HalfDayWord(*leave.half)) : QVariant(QMetaType::fromType<QString>()), user,
                     timeText(now)},
                    id, error);
}

bool SheetStore::listLeave(const QString &userid, QList<Leave> *leave, DatabaseError *error)
{
    QSqlQuery query;
    const QString sql = QStringLiteral("SELECT Id, Userid, EnteredBy, EnteredAt, WithdrawnBy, WithdrawnAt, FromDate, ToDate, "
                                       "Kind, Half FROM SheetLeave%1 ORDER BY Id")
                            .arg(userid.isEmpty() ? QString() : QStringLiteral(" WHERE Userid = ?"));
    if (!run(query, sql, userid.isEmpty() ? QVariantList() : QVariantList{userid}, error))
        return false;
    leave->clear();
    while (query.next()) {
        Leave entry;
        readEntry(query, &entry);
        entry.leave = LeaveEntry{entry.userid, QDate::fromString(query.value(6).toString(), Qt::ISODate),
                                 QDate::fromString(query.value(7).toString(), Qt::ISODate), query.value(8).toString(),
                                 halfOf(query.value(9).toString())};
        *leave += entry;
    }
    return true;
}

bool SheetStore::standingLeave(QList<LeaveEntry> *leave, DatabaseError *error)
{
    QList<Leave> entries;
    if (!listLeave(QString(), &entries, error))
        return false;
    leave->clear();
    for (const Leave &entry : std::as_const(entries)) {
        if (entry.withdrawnBy.isEmpty())
            *leave += entry.leave;
    }
    return true;
}

bool SheetStore::withdraw(Kind kind, qint64 id, const QString &user, const QDateTime &now, Withdrawal *result,
                          DatabaseError *error)
{
    QSqlQuery query;
    if (!run(query, QStringLiteral("SELECT WithdrawnAt FROM %1 WHERE Id = ?").arg(tableOf(kind)), {id}, error))
        return false;
    if (!query.next()) {
        *result = Withdrawal::NotFound;
        return true;
    }
    if (!query.value(0).isNull()) {
        *result = Withdrawal::AlreadyWithdrawn;
        return true;
    }
    query.finish();
    if (!run(query, QStringLiteral("UPDATE %1 SET WithdrawnBy = ?, WithdrawnAt = ? WHERE Id = ? AND WithdrawnAt IS NULL")
                        .arg(tableOf(kind)),
             {user, timeText(now), id}, error))
        return false;
    *result = Withdrawal::Done;
    return true;
}

bool SheetStore::lockState(const QString &month, std::optional<LockEvent> *last, DatabaseError *error)
{
    QSqlQuery query;
    if (!run(query, QStringLiteral("SELECT Locked, Reason, ByUser, AtTime FROM SheetLockLog WHERE Month = ? ORDER BY Id DESC"),
             {month}, error))
        return false;
    last->reset();
    if (query.next())
        *last = LockEvent{query.value(0).toInt() != 0, query.value(1).toString(), query.value(2).toString(), timeOf(query.value(3))};
    return true;
}

bool SheetStore::beginLock(const QString &month, DatabaseError *error)
{
    if (!begin(error))
        return false;
    if (!dropLockedDays(month, error)) {
        rollback();
        return false;
    }
    return true;
}

bool SheetStore::dropLockedDays(const QString &month, DatabaseError *error)
{
    QSqlQuery query;
    return run(query, QStringLiteral("DELETE FROM SheetLockedDay WHERE Month = ?"), {month}, error)
        && run(query, QStringLiteral("DELETE FROM SheetLockedChecks WHERE Month = ?"), {month}, error);
}

bool SheetStore::logLock(const QString &month, bool locked, const QString &reason, const QString &user,
                         const QDateTime &now, DatabaseError *error)
{
    QSqlQuery query;
    qint64 id = 0;
    return nextId(QStringLiteral("SheetLockLog"), &id, error)
        && run(query, QStringLiteral("INSERT INTO SheetLockLog (Id, Month, Locked, Reason, ByUser, AtTime) VALUES (?, ?, ?, ?, ?, ?)"),
               {id, month, locked ? 1 : 0, reason, user, timeText(now)}, error);
}

bool SheetStore::storeLockedDay(const QString &month, const QString &userid, QDate day, const QJsonObject &result,
                                DatabaseError *error)
{
    QSqlQuery query;
    return run(query, QStringLiteral("INSERT INTO SheetLockedDay (Month, Userid, Day, Result) VALUES (?, ?, ?, ?)"),
               {month, userid, day.toString(Qt::ISODate), jsonText(result)}, error);
}

bool SheetStore::storeLockedChecks(const QString &month, const QString &userid, qint64 checks, DatabaseError *error)
{
    QSqlQuery query;
    return run(query, QStringLiteral("INSERT INTO SheetLockedChecks (Month, Userid, Checks) VALUES (?, ?, ?)"),
               {month, userid, checks}, error);
}

bool SheetStore::finishLock(const QString &month, const QString &reason, const QString &user, const QDateTime &now,
                            DatabaseError *error)
{
    if (!logLock(month, true, reason, user, now, error)) {
        rollback();
        return false;
    }
    return commit(error);
}

bool SheetStore::unlock(const QString &month, const QString &reason, const QString &user, const QDateTime &now,
                        DatabaseError *error)
{
    if (!begin(error))
        return false;
    if (!logLock(month, false, reason, user, now, error) || !dropLockedDays(month, error)) {
        rollback();
        return false;
    }
    return commit(error);
}

bool SheetStore::lockedDays(const QString &month, const QString &userid, QList<QJsonObject> *days, DatabaseError *error)
{
    QSqlQuery query;
    if (!run(query, QStringLiteral("SELECT Result FROM SheetLockedDay WHERE Month = ? AND Userid = ? ORDER BY Day"),
             {month, userid}, error))
        return false;
    days->clear();
    while (query.next())
        *days += QJsonDocument::fromJson(query.value(0).toString().toUtf8()).object();
    return true;
}

bool SheetStore::lockedChecks(const QString &month, const QString &userid, std::optional<qint64> *checks, DatabaseError *error)
{
    QSqlQuery query;
    if (!run(query, QStringLiteral("SELECT Checks FROM SheetLockedChecks WHERE Month = ? AND Userid = ?"), {month, userid}, error))
        return false;
    checks->reset();
    if (query.next())
        *checks = query.value(0).toLongLong();
    return true;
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

QDateTime WallClockNow()
{
    const QDateTime local = QDateTime::currentDateTime();
    return QDateTime(local.date(), local.time(), Qt::UTC);
}
