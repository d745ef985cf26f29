#pragma once

#include "AttendanceDatabase.h"

#include <QDate>
#include <QSqlQuery>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class SqliteCheckReader;

// The reads of the attendance report. Each statement runs on an index of the
// attendance tables, so what one call reads never grows with the number of
// clock records outside what it asks for.
class ReportQuery
{
public:
    explicit ReportQuery(AttendanceDatabase &database);
    ~ReportQuery();

    // Every employee number with clock records, in the database's order of
    // the texts. One index lookup per employee: there are far fewer employees
    // than records.
    bool clockedEmployees(QStringList *userids, DatabaseError *error);

    // The employee numbers of one department.
    bool departmentEmployees(int department, QStringList *userids, DatabaseError *error);

    // An employee's row of Userinfo; nothing in *found when there is none.
    struct EmployeeRow
    {
        QString name;                   // a null name is empty
        std::optional<int> department; // none when null
    };
    bool findEmployee(const QString &userid, std::optional<EmployeeRow> *found, DatabaseError *error);

    // The employee's clock records on the days from firstDay to lastDay, both
    // included, in time order, one at a time. onCheck returns false to stop
    // the read there, which is no failure; false means the database failed.
    using CheckHandler = std::function<bool(const QDateTime &time, const QString &type)>;
    bool readChecks(const QString &userid, QDate firstDay, QDate lastDay, const CheckHandler &onCheck,
                    DatabaseError *error);

    // The first and the last check time the database holds; both invalid
    // when it holds none.
    bool heldCheckTimes(QDateTime *first, QDateTime *last, DatabaseError *error);

private:
    AttendanceDatabase &m_database;
    std::optional<QSqlQuery> m_firstEmployee;
    std::optional<QSqlQuery> m_nextEmployee;
    std::optional<QSqlQuery> m_department;
    std::optional<QSqlQuery> m_employee;
    std::optional<QSqlQuery> m_checks;
    std::optional<QSqlQuery> m_checksToTheEnd;
    std::unique_ptr<SqliteCheckReader> m_sqliteChecks; // the embedded engine's checks go past QtSql
};
