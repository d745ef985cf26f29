// SheetStore's month locks: the log of every lock and unlock, the locked
// days, and the decision whether a change may go ahead, taken inside the
// change's own transaction.
#include "SheetStore.h"

#include "SheetJson.h"
#include "SheetSchema.h"

#include <QJsonDocument>
#include <QVariant>

namespace {

// The columns readEvent reads, in its order.
constexpr QStringView kEventColumns = u"Month, Locked, Reason, ByUser, AtTime, ByRole";

SheetStore::LockEvent readEvent(const QSqlQuery &query)
{
    return SheetStore::LockEvent{query.value(1).toInt() != 0, query.value(2).toString(), query.value(3).toString(),
                                 query.value(5).toString(), SheetTimeFromText(query.value(4).toString())};
}

// A month's advisory lock key: consecutive months have consecutive keys.
int monthKey(const QString &month)
{
    const QDate first = QDate::fromString(month + QStringLiteral("-01"), Qt::ISODate);
    return first.year() * 12 + first.month() - 1;
}

} // namespace

bool SheetStore::holdPeriods(DatabaseError *error)
{
    if (!SheetOnPostgres(m_database))
        return true;
    QSqlQuery query;
    return run(query, QStringLiteral("SELECT pg_advisory_xact_lock_shared(CAST(? AS integer), CAST(? AS integer))"),
               {kSheetLockClass, kPeriodRuleKey}, error);
}

bool SheetStore::holdMonths(const QStringList &months, bool exclusive, DatabaseError *error)
{
    if (months.isEmpty() || !SheetOnPostgres(m_database))
        return true;
    // One statement whatever the span, the keys taken in ascending order so
    // that two entries never wait for each other. Entries share a month; a
    // lock or unlock has it alone.
    QSqlQuery query;
    return run(query,
               QStringLiteral("SELECT %1(CAST(? AS integer), key) FROM generate_series(CAST(? AS integer), CAST(? AS integer)) AS key "
                              "ORDER BY key")
                   .arg(exclusive ? QStringLiteral("pg_advisory_xact_lock") : QStringLiteral("pg_advisory_xact_lock_shared")),
               {kSheetLockClass, monthKey(months.constFirst()), monthKey(months.constLast())}, error);
}

bool SheetStore::lockedAmong(const QStringList &months, std::optional<LockRefusal> *locked, DatabaseError *error)
{
    locked->reset();
    if (months.isEmpty())
        return true;
    QSqlQuery query;
    if (!run(query,
             QStringLiteral("SELECT %1 FROM SheetLockLog WHERE Month >= ? AND Month <= ? ORDER BY Month, Id DESC")
                 .arg(kEventColumns),
             {months.constFirst(), months.constLast()}, error))
        return false;
    QString seen;
    while (query.next()) {
        const QString month = query.value(0).toString();
        if (month == seen)
            continue;
        seen = month;
        const LockEvent last = readEvent(query);
        if (last.locked) {
            *locked = LockRefusal{month, last};
            break;
        }
    }
    query.finish();
    return true;
}

bool SheetStore::lockState(const QString &month, std::optional<LockEvent> *last, DatabaseError *error)
{
    QSqlQuery query;
    if (!run(query, QStringLiteral("SELECT %1 FROM SheetLockLog WHERE Month = ? ORDER BY Id DESC LIMIT 1").arg(kEventColumns),
             {month}, error))
        return false;
    last->reset();
    if (query.next())
        *last = readEvent(query);
    return true;
}

bool SheetStore::beginLock(const QString &month, std::optional<LockRefusal> *refused, DatabaseError *error)
{
    refused->reset();
    if (!begin(error))
        return false;
    // The write comes first: behind ODBC SQLite takes its write lock there.
    std::optional<LockEvent> last;
    if (!holdPeriods(error) || !holdMonths({month}, true, error) || !dropLockedDays(month, error)
        || !lockState(month, &last, error)) {
        rollback();
        return false;
    }
    if (last && last->locked) {
        rollback();
        *refused = LockRefusal{month, last};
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
    return run(query,
               QStringLiteral("INSERT INTO SheetLockLog (Month, Locked, Reason, ByUser, AtTime, ByRole) VALUES (?, ?, ?, ?, ?, ?)"),
               {month, locked ? 1 : 0, reason, user, SheetTimeText(now), role()}, error);
}

bool SheetStore::storeLockedDay(const QString &month, const QString &userid, QDate day, const QJsonObject &result,
                                DatabaseError *error)
{
    return runKept(m_storeLockedDay, QStringLiteral("INSERT INTO SheetLockedDay (Month, Userid, Day, Result) VALUES (?, ?, ?, ?)"),
                   {month, userid, day.toString(Qt::ISODate),
                    QString::fromUtf8(QJsonDocument(result).toJson(QJsonDocument::Compact))},
                   error);
}

bool SheetStore::storeLockedChecks(const QString &month, const QString &userid, qint64 checks, DatabaseError *error)
{
    return runKept(m_storeLockedChecks, QStringLiteral("INSERT INTO SheetLockedChecks (Month, Userid, Checks) VALUES (?, ?, ?)"),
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
                        std::optional<LockRefusal> *refused, DatabaseError *error)
{
    refused->reset();
    if (!begin(error))
        return false;
    std::optional<LockEvent> last;
    if (!holdMonths({month}, true, error) || !dropLockedDays(month, error) || !lockState(month, &last, error)) {
        rollback();
        return false;
    }
    if (!last || !last->locked) {
        rollback();
        *refused = LockRefusal{month, last};
        return true;
    }
    if (!logLock(month, false, reason, user, now, error)) {
        rollback();
        return false;
    }
    return commit(error);
}

bool SheetStore::lockedDays(const QString &month, const QString &userid, QList<QJsonObject> *days, DatabaseError *error)
{
    if (!runKept(m_lockedDays, QStringLiteral("SELECT Result FROM SheetLockedDay WHERE Month = ? AND Userid = ? ORDER BY Day"),
                 {month, userid}, error))
        return false;
    QSqlQuery &query = *m_lockedDays;
    days->clear();
    while (query.next())
        *days += QJsonDocument::fromJson(query.value(0).toString().toUtf8()).object();
    query.finish();
    return true;
}

bool SheetStore::lockedChecks(const QString &month, const QString &userid, std::optional<qint64> *checks, DatabaseError *error)
{
    if (!runKept(m_lockedChecks, QStringLiteral("SELECT Checks FROM SheetLockedChecks WHERE Month = ? AND Userid = ?"),
                 {month, userid}, error))
        return false;
    QSqlQuery &query = *m_lockedChecks;
    checks->reset();
    if (query.next())
        *checks = query.value(0).toLongLong();
    query.finish();
    return true;
}
