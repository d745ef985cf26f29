#include "StaffValues.h"

bool LeftBefore(QDate left, QDate day)
{
    return left.isValid() && left < day;
}

bool StaffEmployee::leftBefore(QDate day) const
{
    return LeftBefore(left, day);
}

bool EmployeeChange::isEmpty() const
{
    return !name && !department && !hired && !left && !workStart && !team;
}

QString StaffDateText(QDate date)
{
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}

QSet<int> DepartmentAndBelow(const QList<Department> &departments, int top)
{
    QSet<int> chosen{top};
    for (bool grew = true; grew;) {
        grew = false;
        for (const Department &department : departments) {
            if (department.parent && chosen.contains(*department.parent) && !chosen.contains(department.number)) {
                chosen.insert(department.number);
                grew = true;
            }
        }
    }
    return chosen;
}
