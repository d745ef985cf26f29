#include "EmployeeOrder.h"

#include "StaffStore.h"

#include "database/ReportQuery.h"
#include "text/DecimalText.h"
#include "text/EmployeeNumberOrder.h"

#include <QHash>
#include <QSqlDatabase>

#include <algorithm>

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

namespace {

// The department and those below it.
bool departmentsTaken(AttendanceDatabase &database, int department, QSet<int> *taken, DatabaseError *error)
{
    QList<Department> departments;
    if (!KeptDepartments(database, &departments, error))
        return false;
    *taken = DepartmentAndBelow(departments, department);
    return true;
}

} // namespace

bool OrderedEmployees(AttendanceDatabase &database, ReportQuery &query, QStringList userids,
                      std::optional<int> department, QList<ReportEmployee> *employees, DatabaseError *error)
{
    QSet<int> taken;
    if (department && !departmentsTaken(database, *department, &taken, error))
        return false;
    QHash<QString, StaffEmployee> kept;
    if (StaffTablesKept(database)) {
        QList<StaffEmployee> staff;
        if (!StaffStore(database).employees(&staff, error))
            return false;
        for (StaffEmployee &employee : staff)
            kept.insert(employee.userid, std::move(employee));
    }
    std::sort(userids.begin(), userids.end(), EmployeeNumberLess);
    userids.erase(std::unique(userids.begin(), userids.end()), userids.end());
    employees->clear();
    for (const QString &userid : std::as_const(userids)) {
        std::optional<ReportQuery::EmployeeRow> row;
        if (!query.findEmployee(userid, &row, error))
            return false;
        if (department && (!row || !row->department || !taken.contains(*row->department)))
            continue;
        ReportEmployee employee = row ? ReportEmployee{userid, row->name, row->department, true}
                                      : ReportEmployee{userid, {}, {}, false};
        if (const auto found = kept.constFind(userid); found != kept.cend()) {
            employee.departmentName = found->departmentName;
            employee.hired = found->hired;
            employee.left = found->left;
        }
        *employees += employee;
    }
    return true;
}
