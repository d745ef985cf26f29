// SheetStore's approved overtime (加班审批): entries kept as leave is, one
// employee's minutes of one day.
#include "SheetEntryRows.h"
#include "SheetRun.h"

bool SheetStore::approveOvertime(const QString &userid, QDate date, int minutes, const QString &reason,
                                 const QString &user, const QDateTime &now, qint64 *id,
                                 std::optional<LockRefusal> *refused, DatabaseError *error)
{
    return addEntry(QStringLiteral("SheetOvertime"), QStringLiteral("Userid, Day, Minutes, Reason, EnteredBy, EnteredAt"),
                    {userid, date.toString(Qt::ISODate), minutes, reason, user, SheetTimeText(now)},
                    [&](QStringList *months, DatabaseError *error) { return periodsOf(date, date, months, error); },
                    id, refused, error);
}

bool SheetStore::listOvertime(const QString &userid, QList<OvertimeApproval> *approvals, DatabaseError *error)
{
    using namespace SheetEntryRows;
    approvals->clear();
    return readEntries(QStringLiteral("SheetOvertime"), QStringLiteral("Day, Minutes, Reason"), userid,
                       [&](const QSqlQuery &query) {
                           OvertimeApproval approval;
                           readEntry(query, &approval);
                           approval.date = QDate::fromString(query.value(kEntryColumnCount).toString(), Qt::ISODate);
                           approval.minutes = query.value(kEntryColumnCount + 1).toInt();
                           approval.reason = query.value(kEntryColumnCount + 2).toString();
                           *approvals += approval;
                       },
                       error);
}

bool SheetStore::approvedOvertime(const QString &userid, QDate from, QDate to, QMap<QDate, int> *minutes,
                                  DatabaseError *error)
{
    const QString sql = QStringLiteral("SELECT Day, Minutes FROM SheetOvertime WHERE Userid = ? AND Day >= ? AND Day <= ? "
                                       "AND WithdrawnAt IS NULL");
    if (!runKept(m_approvedOvertime, sql, {userid, from.toString(Qt::ISODate), to.toString(Qt::ISODate)}, error))
        return false;
    QSqlQuery &query = *m_approvedOvertime;
    minutes->clear();
    while (query.next()) {
        const QDate day = QDate::fromString(query.value(0).toString(), Qt::ISODate);
        if (day.isValid())
            (*minutes)[day] += query.value(1).toInt();
    }
    query.finish();
    return true;
}
