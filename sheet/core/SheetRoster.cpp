// SheetStore's roster (排班): entries kept as corrections are, one employee's
// plan for one day.
#include "SheetStore.h"

#include "PayPeriod.h"
#include "SheetJson.h"
#include "SheetSchema.h"

#include <QVariant>

bool SheetStore::changeRoster(const QList<RosterChange> &changes, const QString &user, const QDateTime &now,
                              QList<qint64> *ids, QList<LockRefusal> *refused, DatabaseError *error, int *withdrawn)
{
    refused->clear();
    ids->clear();
    if (withdrawn)
        *withdrawn = 0;
    if (changes.isEmpty())
        return true;
    if (!begin(error))
        return false;
    // Nothing of the batch stays: false when the database failed, true when refused.
    const auto undo = [&](bool refusal) {
        rollback();
        ids->clear();
        if (withdrawn)
            *withdrawn = 0;
        return refusal;
    };
    // Decided while this transaction holds the months (PostgreSQL) or the
    // write lock (SQLite; behind ODBC taken by the first write, so there the
    // writes come first), as addEntry decides one entry. On PostgreSQL the
    // locks are read first, so that a refused batch takes no numbers.
    const bool postgres = SheetOnPostgres(m_database);
    const auto decide = [&] {
        // The months (pay periods) of the days, by the rules read here.
        int startDay = 1;
        if (!holdPeriods(error) || !periodStartDay(&startDay, error))
            return false;
        QStringList months;
        for (const RosterChange &change : changes)
            months += PayPeriod::of(change.date, startDay).name();
        months.sort();
        months.removeDuplicates();
        if (!holdMonths(months, false, error))
            return false;
        for (const QString &month : std::as_const(months)) {
            std::optional<LockRefusal> locked;
            if (!lockedAmong({month}, &locked, error))
                return false;
            if (locked)
                *refused += *locked;
        }
        return true;
    };
    if (postgres && !decide())
        return undo(false);
    if (!refused->isEmpty())
        return undo(true);
    std::optional<QSqlQuery> insert, rowId, clear;
    const QString insertSql = QStringLiteral("INSERT INTO SheetRoster (Userid, Day, Shift, EnteredBy, EnteredAt, EnteredRole) "
                                             "VALUES (?, ?, ?, ?, ?, ?)");
    const QString enteredAt = SheetTimeText(now);
    for (const RosterChange &change : changes) {
        const QString day = change.date.toString(Qt::ISODate);
        if (change.what == RosterChange::Clear) {
            if (!runKept(clear, QStringLiteral("UPDATE SheetRoster SET WithdrawnBy = ?, WithdrawnAt = ?, WithdrawnRole = ? "
                                               "WHERE Userid = ? AND Day = ? AND WithdrawnAt IS NULL"),
                         {user, enteredAt, role(), change.userid, day}, error))
                return undo(false);
            if (withdrawn)
                *withdrawn += std::max(0, clear->numRowsAffected());
            clear->finish();
            *ids += 0;
            continue;
        }
        const QVariant shift = change.what == RosterChange::Shift ? QVariant(change.shift)
                                                                  : QVariant(QMetaType::fromType<QString>());
        qint64 id = 0;
        if (!insertNumbered(insert, rowId, insertSql, {change.userid, day, shift, user, enteredAt, role()}, &id, error))
            return undo(false);
        *ids += id;
    }
    if (!postgres && !decide())
        return undo(false);
    if (!refused->isEmpty())
        return undo(true);
    if (!commit(error)) {
        ids->clear();
        return false;
    }
    return true;
}

bool SheetStore::setRoster(const QString &userid, QDate date, const std::optional<QString> &shift, const QString &user,
                           const QDateTime &now, qint64 *id, std::optional<LockRefusal> *refused, DatabaseError *error)
{
    const RosterChange change{userid, date, shift ? RosterChange::Shift : RosterChange::Rest, shift.value_or(QString())};
    QList<qint64> ids;
    QList<LockRefusal> locked;
    refused->reset();
    *id = 0;
    if (!changeRoster({change}, user, now, &ids, &locked, error))
        return false;
    if (!locked.isEmpty())
        *refused = locked.constFirst();
    else
        *id = ids.value(0);
    return true;
}

bool SheetStore::clearRoster(const QString &userid, QDate date, const QString &user, const QDateTime &now, int *cleared,
                             std::optional<LockRefusal> *refused, DatabaseError *error)
{
    QList<qint64> ids;
    QList<LockRefusal> locked;
    refused->reset();
    if (!changeRoster({RosterChange{userid, date, RosterChange::Clear, QString()}}, user, now, &ids, &locked, error, cleared))
        return false;
    if (!locked.isEmpty())
        *refused = locked.constFirst();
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
