#include "KeptStaff.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

namespace {

bool hasTable(const QStringList &tables, QStringView name)
{
    return std::any_of(tables.cbegin(), tables.cend(),
                       [name](const QString &table) { return table.compare(name, Qt::CaseInsensitive) == 0; });
}

} // namespace

bool ReadKeptStaff(AttendanceDatabase &database, KeptStaff *kept, DatabaseError *error)
{
    *kept = {};
    const QStringList tables = database.sqlDatabase().tables();
    QSqlQuery query;
    if (hasTable(tables, u"StaffDepartment")) {
        if (!database.runOnce(query, QStringLiteral("SELECT Deptid, Name FROM StaffDepartment"), {}, error))
            return false;
        while (query.next())
            kept->departmentNames.insert(query.value(0).toInt(), query.value(1).toString());
        query.clear();
    }
    if (hasTable(tables, u"StaffEmployee")) {
        if (!database.runOnce(query, QStringLiteral("SELECT Userid, LeftOn FROM StaffEmployee WHERE LeftOn IS NOT NULL"),
                              {}, error))
            return false;
        while (query.next()) {
            const QDate left = QDate::fromString(query.value(1).toString(), Qt::ISODate);
            if (left.isValid())
                kept->leavingDates.insert(query.value(0).toString().trimmed(), left);
        }
    }
    return true;
}
