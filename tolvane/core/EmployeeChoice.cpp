#include "EmployeeChoice.h"

#include "employees/StaffValues.h"
#include "text/EmployeeNumberOrder.h"

#include <QSet>

#include <algorithm>

QList<EmployeeRow> ChooserRows(const QList<EmployeeRecord> &employees, const QString &storeFolder)
{
    QList<EmployeeRow> rows;
    for (const EmployeeRecord &employee : employees)
        rows += EmployeeRows(employee, storeFolder);
    // The sort must be stable, or an employee's two rows, equal by number, could change places.
    std::stable_sort(rows.begin(), rows.end(), [](const EmployeeRow &a, const EmployeeRow &b) {
        return EmployeeNumberLess(a.employee.userid, b.employee.userid);
    });
    return rows;
}

void AddKeptStaff(QList<EmployeeRow> &rows, const KeptStaff &kept)
{
    for (EmployeeRow &row : rows) {
        row.departmentName = kept.departmentNames.value(row.employee.department);
        row.left = kept.leavingDates.value(row.employee.userid);
    }
}

QString DepartmentText(const EmployeeRow &row)
{
    const QString number = QString::number(row.employee.department);
    return row.departmentName.isEmpty() ? number : number + u' ' + row.departmentName;
}

bool HasLeft(const EmployeeRow &row, QDate today)
{
    return LeftBefore(row.left, today);
}

bool ChosenEntries(const QList<EmployeeRow> &rows, const EmployeeChoice &choice, EntryMode mode,
                   QList<ChosenEntry> *entries, QString *missingNumber)
{
    QSet<QString> known;
    for (const EmployeeRow &row : rows)
        known.insert(row.employee.userid);
    // Checked before the output is cleared, so a failed call leaves *entries untouched; the check
    // also runs when all is set.
    for (const QString &number : choice.numbers) {
        if (!known.contains(number)) {
            *missingNumber = number;
            return false;
        }
    }
    const QSet<QString> chosen(choice.numbers.begin(), choice.numbers.end());
    entries->clear();
    for (const EmployeeRow &row : rows) {
        if (!choice.all && !chosen.contains(row.employee.userid))
            continue;
        if (const std::optional<ChosenEntry> entry = RowEntry(row, mode))
            *entries += *entry;
    }
    return true;
}
