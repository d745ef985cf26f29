#include "SheetStore.h"

#include "RulesHistory.h"
#include "ServerRole.h"
#include "SheetSchema.h"

#include <pwd.h>
#include <unistd.h>

QString OperatingSystemUser()
{
    if (const passwd *entry = getpwuid(getuid()))
        return QString::fromLocal8Bit(entry->pw_name);
    return QStringLiteral("uid %1").arg(getuid());
}

SheetStore::SheetStore(AttendanceDatabase &database)
    : m_database(database)
{
}

bool SheetStore::run(QSqlQuery &query, const QString &sql, const QVariantList &values, DatabaseError *error)
{
    return m_database.runOnce(query, sql, values, error);
}

bool SheetStore::runKept(std::optional<QSqlQuery> &statement, const QString &sql, const QVariantList &values,
                         DatabaseError *error)
{
    return m_database.run(statement, sql, values, error);
}

bool SheetStore::open(DatabaseError *error)
{
    return OpenSheetSchema(m_database, error);
}

bool SheetStore::begin(DatabaseError *error)
{
    return m_database.beginTransaction(error);
}

bool SheetStore::commit(DatabaseError *error)
{
    return m_database.commitTransaction(error);
}

void SheetStore::rollback()
{
    m_database.rollbackTransaction();
}

const QString &SheetStore::role()
{
    if (!m_role)
        m_role = ServerRole(m_database);
    return *m_role;
}

bool SheetStore::loadRules(std::optional<SheetRules> *rules, DatabaseError *error)
{
    int number = 0;
    return RulesHistory(m_database).latest(rules, &number, error);
}

bool SheetStore::periodStartDay(int *day, DatabaseError *error)
{
    std::optional<SheetRules> rules;
    if (!loadRules(&rules, error))
        return false;
    *day = rules ? rules->periodStartDay : 1;
    return true;
}

bool SheetStore::replaceRules(const SheetRules &rules, const QString &user, const QDateTime &now, DatabaseError *error)
{
    RulesHistory::Stored stored;
    if (!RulesHistory(m_database).store(rules, user, now, std::nullopt, &stored, error))
        return false;
    if (stored.outcome == RulesHistory::Outcome::PeriodsLocked) {
        error->text = QStringLiteral("The pay periods cannot start on another day while months are locked: %1.")
                          .arg(stored.lockedMonths.join(QStringLiteral(", ")));
        return false;
    }
    return true;
}

QDateTime WallClockNow()
{
    const QDateTime local = QDateTime::currentDateTime();
    return QDateTime(local.date(), local.time(), Qt::UTC);
}
