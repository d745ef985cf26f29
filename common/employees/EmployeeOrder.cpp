#include "EmployeeOrder.h"

#include "database/ReportQuery.h"
#include "text/DecimalText.h"
#include "text/EmployeeNumberOrder.h"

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
        *employees += row ? ReportEmployee{userid, row->name, row->department, true} : ReportEmployee{userid, {}, {}, false};
    }
    return true;
}
