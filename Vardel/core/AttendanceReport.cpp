#include "AttendanceReport.h"

#include "database/ReportQuery.h"
#include "text/DecimalText.h"
#include "text/EmployeeNumberOrder.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {

bool inRange(const QString &userid, const EmployeeRange &range)
{
    return !EmployeeNumberLess(userid, range.first) && !EmployeeNumberLess(range.last, userid)
        && !userid.isEmpty() && isAllDigits(userid);
}

bool holdsPart(const QString &name, const QStringList &parts)
{
    return std::any_of(parts.cbegin(), parts.cend(),
                       [&](const QString &part) { return name.contains(part, Qt::CaseInsensitive); });
}

// The employees of the report in its order, with their Userinfo rows.
bool reportEmployees(ReportQuery &query, const ReportRequest &request, QList<ReportEmployee> *employees,
                     DatabaseError *error)
{
    const bool widened = !request.employeeRanges.isEmpty() || !request.nameParts.isEmpty();
    QStringList userids = request.employees;
    QStringList certain = request.employees; // asked for by number or range; the rest by name
    if (userids.isEmpty() || widened) {
        QStringList all;
        const bool read = request.department ? query.departmentEmployees(*request.department, &all, error)
                                             : query.clockedEmployees(&all, error);
        if (!read)
            return false;
        if (!widened) {
            userids = certain = all;
        } else {
            for (const QString &userid : std::as_const(all)) {
                const bool ranged = std::any_of(request.employeeRanges.cbegin(), request.employeeRanges.cend(),
                                                [&](const EmployeeRange &range) { return inRange(userid, range); });
                if (ranged)
                    certain += userid;
                if (ranged || !request.nameParts.isEmpty())
                    userids += userid;
            }
        }
    }
    std::sort(userids.begin(), userids.end(), EmployeeNumberLess);
    userids.erase(std::unique(userids.begin(), userids.end()), userids.end());
    const QSet<QString> byNumber(certain.cbegin(), certain.cend());

    employees->clear();
    for (const QString &userid : std::as_const(userids)) {
        std::optional<ReportQuery::EmployeeRow> row;
        if (!query.findEmployee(userid, &row, error))
            return false;
        if (request.department && (!row || row->department != request.department))
            continue;
        if (!byNumber.contains(userid) && !(row && holdsPart(row->name, request.nameParts)))
            continue;
        *employees += row ? ReportEmployee{userid, row->name, row->department, true} : ReportEmployee{userid, {}, {}, false};
    }
    return true;
}

} // namespace

void ParseEmployeeFilter(QStringView text, ReportRequest *request)
{
    static const QRegularExpression pieces(QStringLiteral("[,，、\\s]+"));
    static const QRegularExpression range(QStringLiteral("^([0-9]+)[-－~～]([0-9]+)$"));
    for (const QString &piece : text.toString().split(pieces, Qt::SkipEmptyParts)) {
        if (isAllDigits(piece)) {
            request->employees += WithoutLeadingZeros(piece).toString();
        } else if (const QRegularExpressionMatch match = range.match(piece); match.hasMatch()) {
            EmployeeRange bounds{WithoutLeadingZeros(match.capturedView(1)).toString(),
                                 WithoutLeadingZeros(match.capturedView(2)).toString()};
            if (EmployeeNumberLess(bounds.last, bounds.first))
                std::swap(bounds.first, bounds.last);
            request->employeeRanges += bounds;
        } else {
            request->nameParts += piece;
        }
    }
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

bool ReadHeldDates(AttendanceDatabase &database, std::optional<HeldDates> *held, DatabaseError *error)
{
    QDateTime first;
    QDateTime last;
    if (!ReportQuery(database).heldCheckTimes(&first, &last, error))
        return false;
    held->reset();
    if (first.isValid() && last.isValid())
        *held = HeldDates{first.date(), last.date()};
    return true;
}
