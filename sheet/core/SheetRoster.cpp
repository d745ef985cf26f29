// SheetStore's roster (排班): entries kept as corrections are, one employee's
// plan for one day.
#include "SheetStore.h"

#include "SheetJson.h"
#include "SheetRun.h"

#include <QVariant>

bool SheetStore::setRoster(const QString &userid, QDate date, const std::optional<QString> &shift, const QString &user,
                           const QDateTime &now, qint64 *id, std::optional<LockRefusal> *refused, DatabaseError *error)
{
    return addEntry(QStringLiteral("SheetRoster"), QStringLiteral("Userid, Day, Shift, EnteredBy, EnteredAt"),
                    {userid, date.toString(Qt::ISODate), shift ? QVariant(*shift) : QVariant(QMetaType::fromType<QString>()),
                     user, SheetTimeText(now)},
                    [&](QStringList *months, DatabaseError *error) { return periodsOf(date, date, months, error); },
                    id, refused, error);
}

bool SheetStore::clearRoster(const QString &userid, QDate date, const QString &user, const QDateTime &now, int *cleared,
                             std::optional<LockRefusal> *refused, DatabaseError *error)
{
    refused->reset();
    *cleared = 0;
    if (!begin(error))
        return false;
    // The mark comes first, as for a withdrawal: behind ODBC SQLite takes its
    // write lock there; the month is asked after, inside this transaction.
    QSqlQuery query;
    if (!run(query, QStringLiteral("UPDATE SheetRoster SET WithdrawnBy = ?, WithdrawnAt = ?, WithdrawnRole = ? "
                                   "WHERE Userid = ? AND Day = ? AND WithdrawnAt IS NULL"),
             {user, SheetTimeText(now), role(), userid, date.toString(Qt::ISODate)}, error)) {
        rollback();
        return false;
    }
    const int marked = query.numRowsAffected();
    query.finish();
    QStringList months;
    if (!holdPeriods(error) || !periodsOf(date, date, &months, error) || !holdMonths(months, false, error) || !lockedAmong(months, refused, error)) {
        rollback();
        return false;
    }
    if (*refused || marked <= 0) {
        rollback();
        return true;
    }
    if (!commit(error))
        return false;
    *cleared = marked;
    return true;
}

bool SheetStore::rosterDays(const QString &userid, QDate from, QDate to, QMap<QDate, std::optional<QString>> *days,
                            DatabaseError *error)
{
    // In id order, so that the latest entry of a day is the one kept.
    const QString sql = QStringLiteral("SELECT Day, Shift FROM SheetRoster WHERE Userid = ? AND Day >= ? AND Day <= ? "
                                       "AND WithdrawnAt IS NULL ORDER BY Id");
    if (!runKept(m_rosterDays, sql, {userid, from.toString(Qt::ISODate), to.toString(Qt::ISODate)}, error))
        return false;
    QSqlQuery &query = *m_rosterDays;
    days->clear();
    while (query.next()) {
        const QDate day = QDate::fromString(query.value(0).toString(), Qt::ISODate);
        if (day.isValid())
            days->insert(day, query.value(1).isNull() ? std::nullopt : std::optional<QString>(query.value(1).toString()));
    }
    query.finish();
    return true;
}
