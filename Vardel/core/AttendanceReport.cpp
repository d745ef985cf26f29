#include "AttendanceReport.h"

#include "database/ReportQuery.h"
#include "text/DecimalText.h"
#include "text/EmployeeNumberOrder.h"

#include <algorithm>

namespace {

// The employees of the report in its order, with their Userinfo rows.
bool reportEmployees(ReportQuery &query, const ReportRequest &request, QList<ReportEmployee> *employees,
                     DatabaseError *error)
{
    QStringList userids = request.employees;
    if (userids.isEmpty()) {
        const bool read = request.department ? query.departmentEmployees(*request.department, &userids, error)
                                             : query.clockedEmployees(&userids, error);
        if (!read)
            return false;
    }
    std::sort(userids.begin(), userids.end(), EmployeeNumberLess);
    userids.erase(std::unique(userids.begin(), userids.end()), userids.end());

    employees->clear();
    for (const QString &userid : userids) {
        std::optional<ReportQuery::EmployeeRow> row;
        if (!query.findEmployee(userid, &row, error))
            return false;
        if (request.department && (!row || row->department != request.department))
            continue;
        *employees += row ? ReportEmployee{userid, row->name, row->department} : ReportEmployee{userid, {}, {}};
    }
    return true;
}

} // namespace

std::optional<QStringList> ParseEmployeeNumbers(QStringView text, QString *notANumber)
{
    QStringList numbers;
    for (const QStringView piece : text.split(u',', Qt::SkipEmptyParts)) {
        const QStringView number = piece.trimmed();
        if (number.isEmpty())
            continue;
        if (!isAllDigits(number)) {
            *notANumber = number.toString();
            return std::nullopt;
        }
        numbers += WithoutLeadingZeros(number).toString();
    }
    return numbers;
}

ReportOutcome RunAttendanceReport(AttendanceDatabase &database, const ReportRequest &request, ReportSink &sink)
{
    ReportOutcome outcome;
    ReportQuery query(database);
    QList<ReportEmployee> employees;
    if (!reportEmployees(query, request, &employees, &outcome.error)) {
        outcome.status = ReportOutcome::DatabaseFailed;
        return outcome;
    }
    if (!sink.begin(employees)) {
        outcome.status = ReportOutcome::Stopped;
        return outcome;
    }
    QStringList reported; // employees with at least one day
    for (const ReportEmployee &employee : std::as_const(employees)) {
        const qint64 daysBefore = outcome.days;
        ReportDay day;
        bool stopped = false;
        const auto deliver = [&] {
            if (!sink.addDay(employee, day)) {
                stopped = true;
                return false;
            }
            ++outcome.days;
            day.checks.clear();
            return true;
        };
        const bool read = query.readChecks(
            employee.userid, request.from, request.to,
            [&](const QDateTime &time, const QString &type) {
                if (!day.checks.isEmpty() && time.date() != day.date && !deliver())
                    return false;
                day.date = time.date();
                day.checks += ReportCheck{time.time(), type};
                return true;
            },
            &outcome.error);
        if (!read) {
            outcome.status = ReportOutcome::DatabaseFailed;
            return outcome;
        }
        if (!stopped && !day.checks.isEmpty())
            deliver();
        if (stopped) {
            outcome.status = ReportOutcome::Stopped;
            return outcome;
        }
        if (outcome.days > daysBefore)
            reported += employee.userid;
    }
    for (const QString &asked : request.employees) {
        if (!reported.contains(asked) && !outcome.withoutChecks.contains(asked))
            outcome.withoutChecks += asked;
    }
    return outcome;
}
