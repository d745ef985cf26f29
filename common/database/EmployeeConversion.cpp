/*
 * Turns a row of the employee table into an EmployeeRecord in two steps: findEmployeeColumns looks
 * up the column positions, and toEmployeeRecord reads a row by them, so both need records of the
 * same column layout. Each reports a failure as an empty optional with the reason in error, which
 * stays untouched on success.
 */
#include "EmployeeConversion.h"

#include <QSqlRecord>
#include <QVariant>

namespace {

QString withoutTrailingSpace(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace())
        --end;
    return text.left(end);
}

QString textOf(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

} // namespace

std::optional<EmployeeColumns> findEmployeeColumns(const QSqlRecord &record, DatabaseError *error)
{
    EmployeeColumns columns;
    // Each name is paired with the address of its field, so the loop fills columns directly and
    // stops at the first name not found.
    const std::pair<QString, int *> wanted[] = {
        {QStringLiteral("Userid"), &columns.userid},   {QStringLiteral("Name"), &columns.name},
        {QStringLiteral("Pwd"), &columns.password},    {QStringLiteral("MgFlag"), &columns.doorFlag},
        {QStringLiteral("Deptid"), &columns.department},
    };
    for (const auto &[name, index] : wanted) {
        *index = record.indexOf(name);
        if (*index < 0) {
            error->text = QStringLiteral("The employee table Userinfo has no column \"%1\".").arg(name);
            return std::nullopt;
        }
    }
    return columns;
}

std::optional<EmployeeRecord> toEmployeeRecord(const QSqlRecord &row, const EmployeeColumns &columns,
                                               DatabaseError *error)
{
    EmployeeRecord employee;
    employee.userid = withoutTrailingSpace(textOf(row.value(columns.userid)));
    employee.name = withoutTrailingSpace(textOf(row.value(columns.name)));
    // The password keeps its trailing white space, unlike the number and the name.
    employee.password = textOf(row.value(columns.password));
    const QVariant doorFlag = row.value(columns.doorFlag);
    // Null is ruled out before toInt, which could pass it off as 0, a flag value like another.
    bool ok = !doorFlag.isNull();
    if (ok)
        employee.doorFlag = doorFlag.toInt(&ok);
    if (!ok) {
        error->text = QStringLiteral("The door permission (MgFlag) of employee \"%1\" is %2, not a number; "
                                     "the employee list stops before this employee.")
                          .arg(employee.userid, doorFlag.isNull() ? QStringLiteral("empty") : doorFlag.toString());
        return std::nullopt;
    }
    // A null department is shown as 0.
    employee.department = row.value(columns.department).toInt();
    return employee;
}
