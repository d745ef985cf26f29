#include "ServerRole.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

QString ServerRole(AttendanceDatabase &database)
{
    QSqlDatabase db = database.sqlDatabase();
    if (db.driverName() != u"QPSQL")
        return {};
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT session_user")) || !query.next())
        return {};
    return query.value(0).toString();
}
