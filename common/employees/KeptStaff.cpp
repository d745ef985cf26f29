#include "KeptStaff.h"

#include "StaffStore.h"

#include <QSqlQuery>
#include <QVariant>

bool ReadKeptStaff(AttendanceDatabase &database, KeptStaff *kept, DatabaseError *error)
{
    *kept = {};
    // The suite's tables are made together, in one transaction.
    if (!StaffTablesKept(database))
        return true;
    QSqlQuery query;
    if (!database.runOnce(query, QStringLiteral("SELECT Deptid, Name FROM StaffDepartment"), {}, error))
        return false;
    while (query.next())
        kept->departmentNames.insert(query.value(0).toInt(), query.value(1).toString());
    query.clear();
    if (!database.runOnce(query, QStringLiteral("SELECT Userid, LeftOn FROM StaffEmployee WHERE LeftOn IS NOT NULL"),
                          {}, error))
        return false;
    while (query.next()) {
        const QDate left = QDate::fromString(query.value(1).toString(), Qt::ISODate);
        if (left.isValid())
            kept->leavingDates.insert(query.value(0).toString().trimmed(), left);
    }
    return true;
}
