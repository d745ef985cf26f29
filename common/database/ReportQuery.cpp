#include "ReportQuery.h"

#include "CheckTimeText.h"
#include "SqliteCheckReader.h"
#include "SqliteHandle.h"

#include <QDateTime>
#include <QSqlError>
#include <QVariant>

namespace {

// Midnight starting a day, in the form the embedded database stores and
// compares as text; the servers read it as a timestamp. Only years of four
// digits keep text order and date order the same.
QString dayStartText(QDate day)
{
    return CheckTimeText(QDateTime(day, QTime(0, 0), Qt::UTC));
}

// The last second of the calendar: the upper bound where no next day has
// four digits (a check time has whole seconds).
const QString kLastSecond = QStringLiteral("9999-12-31 23:59:59");

// PostgreSQL (and ODBC sources with a real date-time column) deliver a date
// and time; the embedded engine delivers the text it stores. Either way the
// result is the stored wall-clock time in UTC.
QDateTime checkTimeOf(const QVariant &value)
{
    if (value.metaType().id() == QMetaType::QDateTime) {
        const QDateTime time = value.toDateTime();
        return QDateTime(time.date(), time.time(), Qt::UTC);
    }
    return CheckTimeFromText(value.toString());
}

} // namespace

ReportQuery::ReportQuery(AttendanceDatabase &database)
    : m_database(database)
{
    if (sqlite3 *handle = SqliteHandleOf(database.sqlDatabase()))
        m_sqliteChecks = std::make_unique<SqliteCheckReader>(handle);
}

ReportQuery::~ReportQuery() = default;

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

bool ReportQuery::readChecks(const QString &userid, QDate firstDay, QDate lastDay, const CheckHandler &onCheck,
                             DatabaseError *error)
{
    // Whole days, up to before the next day's midnight, so that every time of
    // the last day is in whatever its form; the day after 9999-12-31 would be
    // "10000-01-01", which the embedded engine orders before "2024".
    const QDate nextDay = lastDay.addDays(1);
    const bool toTheEnd = nextDay.year() > 9999;
    // The embedded engine compares the stored texts.
    if (m_sqliteChecks)
        return m_sqliteChecks->read(userid, dayStartText(firstDay),
                                    CheckTimeUntilText(QDateTime(nextDay, QTime(0, 0), Qt::UTC)), onCheck, error);
    std::optional<QSqlQuery> &statement = toTheEnd ? m_checksToTheEnd : m_checks;
    if (!m_database.prepare(statement,
                            QStringLiteral("SELECT CheckTime, CheckType FROM Checkinout WHERE Userid = ? AND "
                                           "CheckTime >= ? AND CheckTime %1 ? ORDER BY CheckTime")
                                .arg(toTheEnd ? u"<=" : u"<"),
                            error))
        return false;
    QSqlQuery &query = *statement;
    query.bindValue(0, userid);
    query.bindValue(1, dayStartText(firstDay));
    query.bindValue(2, toTheEnd ? kLastSecond : dayStartText(nextDay));
    if (!m_database.exec(query, error))
        return false;
    bool ok = true;
    while (query.next()) {
        const QDateTime time = checkTimeOf(query.value(0));
        if (!time.isValid()) {
            error->text = NotACheckTimeText(userid, query.value(0).toString());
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
