// SheetStore's entries by hand: corrections (补卡) and leave, appended by the
// engine's numbering, withdrawn but never deleted.
#include "SheetStore.h"

#include "PayPeriod.h"
#include "SheetJson.h"
#include "SheetRun.h"
#include "SheetEntryRows.h"
#include "SheetSchema.h"

#include "database/CheckTimeText.h"
#include "database/ReportQuery.h"

#include <QVariant>

using SheetEntryRows::kEntryColumnCount;
using SheetEntryRows::kEntryColumns;
using SheetEntryRows::readEntry;

namespace {

QString tableOf(SheetStore::Kind kind)
{
    switch (kind) {
    case SheetStore::Kind::Correction: return QStringLiteral("SheetCorrection");
    case SheetStore::Kind::Leave: return QStringLiteral("SheetLeave");
    case SheetStore::Kind::Overtime: return QStringLiteral("SheetOvertime");
    }
    return {};
}

// The first and last day an entry counts on, as it was entered: a
// correction's punch day, a leave's span, an approval's day.
QString spanColumns(SheetStore::Kind kind)
{
    switch (kind) {
    case SheetStore::Kind::Correction: return QStringLiteral("PunchTime, PunchTime");
    case SheetStore::Kind::Leave: return QStringLiteral("FromDate, ToDate");
    case SheetStore::Kind::Overtime: return QStringLiteral("Day, Day");
    }
    return {};
}

QDate dayOf(const QString &text)
{
    return QDate::fromString(text.left(10), Qt::ISODate);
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

bool SheetStore::periodsOf(QDate from, QDate to, QStringList *months, DatabaseError *error)
{
    int startDay = 1;
    if (!periodStartDay(&startDay, error))
        return false;
    *months = PeriodNamesOf(from, to, startDay);
    return true;
}

bool SheetStore::addEntry(const QString &table, const QString &columns, const QVariantList &values,
                          const MonthsAsked &months, qint64 *id, std::optional<LockRefusal> *refused,
                          DatabaseError *error)
{
    refused->reset();
    if (!begin(error))
        return false;
    const auto giveUp = [&] {
        rollback();
        return false;
    };
    // Decided while this transaction holds the months (PostgreSQL) or the
    // write lock (SQLite; behind ODBC taken by the insert, so there the
    // insert comes first): a lock of the month is either committed and seen
    // here, or waits for this entry. On PostgreSQL the lock is read first, so
    // that a refused entry takes no number from the identity.
    const bool postgres = SheetOnPostgres(m_database);
    const auto decide = [&] {
        QStringList held;
        if (!holdPeriods(error) || !months(&held, error) || !holdMonths(held, false, error)
            || !lockedAmong(held, refused, error))
            return false;
        if (*refused)
            rollback();
        return true;
    };
    if (postgres && !decide())
        return giveUp();
    if (*refused)
        return true;
    std::optional<QSqlQuery> insert, rowId;
    const QString sql = QStringLiteral("INSERT INTO %1 (%2, EnteredRole) VALUES (?%3, ?)")
                            .arg(table, columns, QStringLiteral(", ?").repeated(values.size() - 1));
    if (!insertNumbered(insert, rowId, sql, QVariantList(values) << role(), id, error))
        return giveUp();
    if (!postgres && !decide())
        return giveUp();
    if (*refused) {
        *id = 0;
        return true;
    }
    return commit(error);
}

bool SheetStore::insertNumbered(std::optional<QSqlQuery> &insert, std::optional<QSqlQuery> &rowId, const QString &sql,
                                const QVariantList &values, qint64 *id, DatabaseError *error)
{
    *id = 0;
    // PostgreSQL says the identity it gave; SQLite's driver behind ODBC
    // gives no rows for an insert, so there the row id is asked after it.
    const bool postgres = SheetOnPostgres(m_database);
    if (!runKept(insert, postgres ? sql + QStringLiteral(" RETURNING Id") : sql, values, error))
        return false;
    if (!postgres) {
        insert->finish();
        if (!runKept(rowId, QStringLiteral("SELECT last_insert_rowid()"), {}, error))
            return false;
    }
    QSqlQuery &numbered = postgres ? *insert : *rowId;
    *id = numbered.next() ? numbered.value(0).toLongLong() : 0;
    numbered.finish();
    if (*id > 0)
        return true;
    *id = 0;
    error->text = QStringLiteral("The database stored the entry without giving its number.");
    return false;
}

bool SheetStore::addCorrection(const QString &userid, const QDateTime &time, const QString &reason, const QString &user,
                               const QDateTime &now, qint64 *id, std::optional<LockRefusal> *refused,
                               DatabaseError *error)
{
    return addEntry(QStringLiteral("SheetCorrection"), QStringLiteral("Userid, PunchTime, Reason, EnteredBy, EnteredAt"),
                    {userid, SheetTimeText(time), reason, user, SheetTimeText(now)},
                    [&](QStringList *months, DatabaseError *error) { return correctionMonths(userid, time, months, error); },
                    id, refused, error);
}

bool SheetStore::correctionMonths(const QString &userid, const QDateTime &time, QStringList *months, DatabaseError *error)
{
    // Without rules calendar months; with a day out of reach the time's own month alone.
    std::optional<SheetRules> rules;
    if (!loadRules(&rules, error))
        return false;
    QDate owner;
    if (rules) {
        ReportQuery query(m_database);
        std::optional<ReportQuery::EmployeeRow> row;
        if (!query.findEmployee(userid, &row, error))
            return false;
        QList<SheetEmployee> employee{SheetEmployee{userid, {}, row ? row->department : std::nullopt}};
        // The roster may make the evening before a night shift's.
        if (!ReadTeams(m_database, *rules, &employee, error)
            || !rosterDays(userid, time.date().addDays(-3), time.date().addDays(3), &employee.first().roster, error))
            return false;
        owner = DayOwning(*rules, employee.first(), time);
    }
    const QDate date = time.date();
    const QDate day = owner.isValid() ? owner : date;
    *months = PeriodNamesOf(std::min(date, day), std::max(date, day), rules ? rules->periodStartDay : 1);
    return true;
}

bool SheetStore::listCorrections(const QString &userid, QList<Correction> *corrections, DatabaseError *error)
{
    corrections->clear();
    return readEntries(QStringLiteral("SheetCorrection"), QStringLiteral("PunchTime, Reason"), userid,
                       [&](const QSqlQuery &query) {
                           Correction correction;
                           readEntry(query, &correction);
                           correction.time = SheetTimeFromText(query.value(kEntryColumnCount).toString());
                           correction.reason = query.value(kEntryColumnCount + 1).toString();
                           *corrections += correction;
                       },
                       error);
}

bool SheetStore::readEntries(const QString &table, const QString &columns, const QString &userid,
                             const std::function<void(const QSqlQuery &)> &read, DatabaseError *error)
{
    QSqlQuery query;
    const QString sql = QStringLiteral("SELECT %1, %2 FROM %3%4 ORDER BY Id")
                            .arg(kEntryColumns, columns, table,
                                 userid.isEmpty() ? QString() : QStringLiteral(" WHERE Userid = ?"));
    if (!run(query, sql, userid.isEmpty() ? QVariantList() : QVariantList{userid}, error))
        return false;
    while (query.next())
        read(query);
    return true;
}

bool SheetStore::correctionPunches(const QString &userid, const PunchSpan &span, QList<EmployeePunch> *punches,
                                   DatabaseError *error)
{
    const QString sql = QStringLiteral("SELECT Id, PunchTime, Reason, EnteredBy, EnteredAt FROM SheetCorrection "
                                       "WHERE Userid = ? AND PunchTime >= ? AND PunchTime < ? AND WithdrawnAt IS NULL "
                                       "ORDER BY PunchTime, Id");
    if (!runKept(m_correctionPunches, sql, {userid, SheetTimeText(span.first), CheckTimeUntilText(span.until)}, error))
        return false;
    QSqlQuery &query = *m_correctionPunches;
    punches->clear();
    while (query.next())
        *punches += EmployeePunch{SheetTimeFromText(query.value(1).toString()), QString(),
                                  CorrectionNote{query.value(0).toLongLong(), query.value(2).toString(),
                                                 query.value(3).toString(), SheetTimeFromText(query.value(4).toString())}};
    query.finish();
    return true;
}

bool SheetStore::addLeave(const LeaveEntry &leave, const QString &user, const QDateTime &now, qint64 *id,
                          std::optional<LockRefusal> *refused, DatabaseError *error)
{
    const auto time = [](const std::optional<QTime> &time) {
        return time ? QVariant(time->toString(QStringLiteral("HH:mm"))) : QVariant(QMetaType::fromType<QString>());
    };
    return addEntry(QStringLiteral("SheetLeave"), QStringLiteral("Userid, FromDate, ToDate, Kind, Half, FromTime, ToTime, EnteredBy, EnteredAt"),
                    {leave.employee, leave.from.toString(Qt::ISODate), leave.to.toString(Qt::ISODate), leave.kind,
                     leave.half ? QVariant(HalfDayWord(*leave.half)) : QVariant(QMetaType::fromType<QString>()),
                     time(leave.fromTime), time(leave.toTime), user, SheetTimeText(now)},
                    [&](QStringList *months, DatabaseError *error) { return periodsOf(leave.from, leave.to, months, error); },
                    id, refused, error);
}

bool SheetStore::listLeave(const QString &userid, QList<Leave> *leave, DatabaseError *error)
{
    leave->clear();
    const auto read = [&](const QSqlQuery &query) {
        Leave entry;
        readEntry(query, &entry);
        const int at = kEntryColumnCount;
        entry.leave = LeaveEntry{entry.userid, QDate::fromString(query.value(at).toString(), Qt::ISODate),
                                 QDate::fromString(query.value(at + 1).toString(), Qt::ISODate),
                                 query.value(at + 2).toString(), halfOf(query.value(at + 3).toString())};
        // Leave by the hour has both times, each as HH:MM; anything else is a day's or half a day's.
        const QTime from = QTime::fromString(query.value(at + 4).toString(), QStringLiteral("HH:mm"));
        const QTime to = QTime::fromString(query.value(at + 5).toString(), QStringLiteral("HH:mm"));
        if (from.isValid() && to.isValid() && !entry.leave.half) {
            entry.leave.fromTime = from;
            entry.leave.toTime = to;
        }
        *leave += entry;
    };
    return readEntries(QStringLiteral("SheetLeave"), QStringLiteral("FromDate, ToDate, Kind, Half, FromTime, ToTime"),
                       userid, read, error);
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

bool SheetStore::withdraw(Kind kind, qint64 id, const QString &reason, const QString &user, const QDateTime &now,
                          Withdrawal *result, std::optional<LockRefusal> *refused, DatabaseError *error, Entry *entry)
{
    refused->reset();
    if (!begin(error))
        return false;
    const auto giveUp = [&] {
        rollback();
        return false;
    };
    const auto answer = [&](Withdrawal outcome) {
        rollback();
        *result = outcome;
        return true;
    };
    // The mark comes first: behind ODBC SQLite takes its write lock there, and
    // of two clerks at once the second waits for the first, then marks
    // nothing. The months are asked after, as for adding an entry, while this
    // transaction holds them (PostgreSQL) or the write lock (SQLite).
    QSqlQuery query;
    if (!run(query, QStringLiteral("UPDATE %1 SET WithdrawnBy = ?, WithdrawnAt = ?, WithdrawnRole = ?, WithdrawnReason = ? "
                                   "WHERE Id = ? AND WithdrawnAt IS NULL").arg(tableOf(kind)),
             {user, SheetTimeText(now), role(), reason, id}, error))
        return giveUp();
    const bool marked = query.numRowsAffected() == 1;
    query.finish();
    if (!run(query, QStringLiteral("SELECT %1, %2 FROM %3 WHERE Id = ?").arg(kEntryColumns, spanColumns(kind), tableOf(kind)),
             {id}, error))
        return giveUp();
    if (!query.next())
        return answer(Withdrawal::NotFound);
    Entry found;
    readEntry(query, &found);
    const QString firstText = query.value(kEntryColumnCount).toString();
    const QDate first = dayOf(firstText);
    const QDate last = dayOf(query.value(kEntryColumnCount + 1).toString());
    query.finish();
    if (entry)
        *entry = found;
    if (!marked)
        return answer(Withdrawal::AlreadyWithdrawn);
    const QDateTime punchTime = kind == Kind::Correction ? SheetTimeFromText(firstText) : QDateTime();
    if (!first.isValid() || !last.isValid() || last < first || (kind == Kind::Correction && !punchTime.isValid())) {
        error->text = QStringLiteral("Entry %1 has no readable date; nothing is withdrawn.").arg(id);
        return giveUp();
    }
    // A correction's months are asked as when it is entered.
    QStringList months;
    if (!holdPeriods(error)
        || (kind == Kind::Correction ? !correctionMonths(found.userid, punchTime, &months, error)
                                  : !periodsOf(first, last, &months, error))
        || !holdMonths(months, false, error) || !lockedAmong(months, refused, error))
        return giveUp();
    if (*refused) {
        // It stands as it did before this transaction.
        if (entry) {
            entry->withdrawnBy.clear();
            entry->withdrawnRole.clear();
            entry->withdrawnAt = QDateTime();
            entry->withdrawnReason.clear();
        }
        return answer(Withdrawal::Refused);
    }
    if (!commit(error))
        return false;
    *result = Withdrawal::Done;
    return true;
}
