#include "AttendanceReport.h"

#include "database/ReportQuery.h"
#include "text/DecimalText.h"

#include <algorithm>

namespace {

// A number's digits without its leading zeros ("0" stays).
QStringView withoutLeadingZeros(QStringView digits)
{
    qsizetype zeros = 0;
    while (zeros < digits.size() - 1 && digits[zeros] == u'0')
        ++zeros;
    return digits.sliced(zeros);
}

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
    return OrderedEmployees(query, userids, request.department, employees, error);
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
        numbers += withoutLeadingZeros(number).toString();
    }
    return numbers;
}

bool OrderedEmployees(ReportQuery &query, QStringList userids, std::optional<int> department,
                      QList<ReportEmployee> *employees, DatabaseError *error)
{
    std::sort(userids.begin(), userids.end(), EmployeeNumberLess);
    userids.erase(std::unique(userids.begin(), userids.end()), userids.end());
    employees->clear();
    for (const QString &userid : std::as_const(userids)) {
        std::optional<ReportQuery::EmployeeRow> row;
        if (!query.findEmployee(userid, &row, error))
            return false;
        if (department && (!row || row->department != department))
            continue;
        *employees += row ? ReportEmployee{userid, row->name, row->department} : ReportEmployee{userid, {}, {}};
    }
    return true;
}

bool EmployeeNumberLess(const QString &a, const QString &b)
{
    const bool aNumber = !a.isEmpty() && isAllDigits(a);
    const bool bNumber = !b.isEmpty() && isAllDigits(b);
    if (aNumber != bNumber)
        return aNumber;
    if (aNumber) {
        // Compared as digit strings, so no length of number overflows.
        const QStringView aDigits = withoutLeadingZeros(a);
        const QStringView bDigits = withoutLeadingZeros(b);
        if (aDigits.size() != bDigits.size())
            return aDigits.size() < bDigits.size();
        if (const int order = aDigits.compare(bDigits); order != 0)
            return order < 0;
    }
    return a < b;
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
    // Half-open on whole days in UTC, which has no gaps: the bounds are
    // compared as the stored local times they spell.
    const QDateTime from(request.from, QTime(0, 0), Qt::UTC);
    const QDateTime until(request.to.addDays(1), QTime(0, 0), Qt::UTC);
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
            employee.userid, from, until,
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
