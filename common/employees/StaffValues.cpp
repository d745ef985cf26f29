#include "StaffValues.h"

bool StaffEmployee::employedOn(QDate day) const
{
    return (!hired.isValid() || hired <= day) && (!left.isValid() || day <= left);
}

bool EmployeeChange::isEmpty() const
{
    return !name && !department && !hired && !left && !workStart && !team;
}

QString StaffDateText(QDate date)
{
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}
