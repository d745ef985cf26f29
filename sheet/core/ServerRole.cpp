#include "ServerRole.h"

#include "database/AttendanceDatabase.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>

namespace {

// Empty but not null: bound to a statement it is the text '', not NULL.
QString none()
{
    return QStringLiteral("");
}

} // namespace

QString ServerRole(AttendanceDatabase &database)
{
    QSqlDatabase db = database.sqlDatabase();
    if (db.driver()->dbmsType() != QSqlDriver::PostgreSQL)
        return none();
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT session_user")) || !query.next())
        return none();
    const QString role = query.value(0).toString();
    return role.isNull() ? none() : role;
}
