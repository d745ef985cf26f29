#include "ReportQuery.h"

#include <QDateTime>
#include <QSqlError>
#include <QVariant>

namespace {

// The form the embedded database stores and compares; PostgreSQL reads it as
// a timestamp.
QString timeText(const QDateTime &time)
{
    return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// PostgreSQL (and ODBC sources with a real date-time column) deliver a date
// and time; the embedded engine delivers the text it stores. Either way the
// result is the stored wall-clock time in UTC: local time would look up the
// time zone for every record and move times that fall into a DST gap.
QDateTime checkTimeOf(const QVariant &value)
{
    if (value.metaType().id() == QMetaType::QDateTime) {
        const QDateTime time = value.toDateTime();
        return QDateTime(time.date(), time.time(), Qt::UTC);
    }
    const QString text = value.toString();
    if (text.size() < 19 || (text[10] != u' ' && text[10] != u'T'))
        return {};
    const QDate date = QDate::fromString(QStringView(text).first(10), Qt::ISODate);
    const QTime time = QTime::fromString(QStringView(text).sliced(11), Qt::ISODateWithMs);
    return date.isValid() && time.isValid() ? QDateTime(date, time, Qt::UTC) : QDateTime();
}

} // namespace

ReportQuery::ReportQuery(AttendanceDatabase &database)
    : m_database(database)
{
}

bool ReportQuery::clockedEmployees(QStringList *userids, DatabaseError *error)
{
    // MIN over the leading column of the unique index is one index lookup on
    // every engine; DISTINCT would read every record.
    if (!m_database.prepare(m_firstEmployee, QStringLiteral("SELECT MIN(Userid) FROM Checkinout"), error)
        || !m_database.prepare(m_nextEmployee, QStringLiteral("SELECT MIN(Userid) FROM Checkinout WHERE Userid > ?"), error))
        return false;
    userids->clear();
    QSqlQuery *query = &*m_firstEmployee;
    for (;;) {
        if (!m_database.exec(*query, error))
            return false;
        const QVariant userid = query->next() ? query->value(0) : QVariant();
        query->finish();
        if (userid.isNull())
            return true;
        *userids += userid.toString();
        query = &*m_nextEmployee;
        query->bindValue(0, userids->last());
    }
}

bool ReportQuery::departmentEmployees(int department, QStringList *userids, DatabaseError *error)
{
    if (!m_database.prepare(m_department, QStringLiteral("SELECT Userid FROM Userinfo WHERE Deptid = ?"), error))
        return false;
    m_department->bindValue(0, department);
    if (!m_database.exec(*m_department, error))
        return false;
    userids->clear();
    while (m_department->next())
        *userids += m_department->value(0).toString();
    const QSqlError failure = m_department->lastError();
    m_department->finish();
    if (failure.isValid()) {
        *error = m_database.errorOf(failure);
        return false;
    }
    return true;
}

bool ReportQuery::findEmployee(const QString &userid, std::optional<EmployeeRow> *found, DatabaseError *error)
{
    if (!m_database.prepare(m_employee, QStringLiteral("SELECT Name, Deptid FROM Userinfo WHERE Userid = ?"), error))
        return false;
    m_employee->bindValue(0, userid);
    if (!m_database.exec(*m_employee, error))
        return false;
    found->reset();
    if (m_employee->next()) {
        const QVariant department = m_employee->value(1);
        *found = EmployeeRow{m_employee->value(0).toString(),
                             department.isNull() ? std::nullopt : std::optional<int>(department.toInt())};
    }
    m_employee->finish();
    return true;
}

bool ReportQuery::heldCheckTimes(QDateTime *first, QDateTime *last, DatabaseError *error)
{
    QSqlQuery query(m_database.sqlDatabase());
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT MIN(CheckTime), MAX(CheckTime) FROM Checkinout"))) {
        *error = m_database.errorOf(query.lastError());
        return false;
    }
    *first = *last = QDateTime();
    if (query.next() && !query.value(0).isNull()) {
        *first = checkTimeOf(query.value(0));
        *last = checkTimeOf(query.value(1));
    }
    return true;
}

bool ReportQuery::readChecks(const QString &userid, const QDateTime &from, const QDateTime &until,
                             const CheckHandler &onCheck, DatabaseError *error)
{
    if (!m_database.prepare(m_checks,
                 QStringLiteral("SELECT CheckTime, CheckType FROM Checkinout "
                                "WHERE Userid = ? AND CheckTime >= ? AND CheckTime < ? ORDER BY CheckTime"),
                 error))
        return false;
    QSqlQuery &query = *m_checks;
    query.bindValue(0, userid);
    query.bindValue(1, timeText(from));
    query.bindValue(2, timeText(until));
    if (!m_database.exec(query, error))
        return false;
    bool ok = true;
    while (query.next()) {
        const QDateTime time = checkTimeOf(query.value(0));
        if (!time.isValid()) {
            error->text = QStringLiteral("A clock record of employee %1 has the check time \"%2\", which is not a "
                                         "date and time; the report stops there.")
                              .arg(userid, query.value(0).toString());
            ok = false;
            break;
        }
        if (!onCheck(time, query.value(1).toString()))
            break;
    }
    if (ok && query.lastError().isValid()) {
        *error = m_database.errorOf(query.lastError());
        ok = false;
    }
    query.finish();
    return ok;
}
