#include "RulesHistory.h"

#include "RulesFile.h"
#include "ServerRole.h"
#include "SheetJson.h"

#include "database/Schema.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

// Any key of the sheet's own: first uses of an older database wait for each
// other here.
constexpr qint64 kPrepareLock = 0x4b5652756c6573; // "KVRules"

bool hasTable(const QStringList &tables, QStringView name)
{
    for (const QString &table : tables) {
        if (table.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

std::optional<SheetRules> readBody(const QVariant &body, DatabaseError *error)
{
    QList<RulesProblem> problems;
    std::optional<SheetRules> rules = ReadStoredRulesJson(body.toString().toUtf8(), &problems);
    if (!rules)
        error->text = QStringLiteral("The stored rules cannot be read: ") + RulesProblemsText(problems);
    return rules;
}

} // namespace

RulesHistory::RulesHistory(AttendanceDatabase &database)
    : m_database(database)
{
}

bool RulesHistory::run(QSqlQuery &query, const QString &sql, const QVariantList &values, DatabaseError *error)
{
    // Let go of the statement before: PostgreSQL would otherwise drop it
    // in the middle of reading this one's rows.
    query.clear();
    std::optional<QSqlQuery> prepared;
    if (!m_database.prepare(prepared, sql, error))
        return false;
    for (qsizetype i = 0; i < values.size(); ++i)
        prepared->bindValue(int(i), values[i]);
    if (!m_database.exec(*prepared, error))
        return false;
    query = std::move(*prepared);
    return true;
}

// Unprepared: PostgreSQL prepares neither DDL nor LOCK.
bool RulesHistory::direct(const QString &sql, DatabaseError *error)
{
    QSqlQuery query(m_database.sqlDatabase());
    if (query.exec(sql))
        return true;
    *error = m_database.errorOf(query.lastError());
    return false;
}

bool RulesHistory::fail()
{
    m_database.sqlDatabase().rollback();
    return false;
}

// PostgreSQL natively or behind ODBC: it takes a table lock, and numbers rows
// only where a column says so.
bool RulesHistory::onPostgres()
{
    if (!m_postgres) {
        QSqlDatabase db = m_database.sqlDatabase();
        m_postgres = db.driverName() == u"QPSQL";
        if (!*m_postgres && db.driverName() == u"QODBC") {
            QSqlQuery probe(db);
            m_postgres = probe.exec(QStringLiteral("SELECT version()")) && probe.next()
                && probe.value(0).toString().startsWith(u"PostgreSQL");
        }
    }
    return *m_postgres;
}

bool RulesHistory::prepare(DatabaseError *error)
{
    QSqlDatabase db = m_database.sqlDatabase();
    const bool native = db.driverName() == u"QPSQL";
    const bool postgres = onPostgres();
    const QStringList tables = db.tables();
    const bool hasHistory = hasTable(tables, u"SheetRulesVersion");
    const bool hasOld = hasTable(tables, u"SheetRules");
    // Behind ODBC the table comes from the SQLite schema, whose row id
    // PostgreSQL does not give: the column is made to number rows itself.
    const QString identitySql = QStringLiteral(
        "SELECT is_identity FROM information_schema.columns WHERE table_schema = current_schema() "
        "AND table_name = 'sheetrulesversion' AND column_name = 'id'");
    QSqlQuery query;
    bool numbered = !postgres || native;
    if (hasHistory && !numbered) {
        if (!run(query, identitySql, {}, error))
            return false;
        numbered = query.next() && query.value(0).toString() == u"YES";
    }
    bool oldRow = false;
    if (hasOld) {
        if (!run(query, QStringLiteral("SELECT COUNT(*) FROM SheetRules"), {}, error))
            return false;
        oldRow = query.next() && query.value(0).toLongLong() > 0;
    }
    if (hasHistory && numbered && !oldRow)
        return true;

    if (!db.transaction()) {
        *error = m_database.errorOf(db.lastError());
        return false;
    }
    // Written first, so that SQLite waits for a busy file rather than give up.
    if (postgres ? !run(query, QStringLiteral("SELECT pg_advisory_xact_lock(?)"), {kPrepareLock}, error)
                 : hasOld && !run(query, QStringLiteral("UPDATE SheetRules SET ChangedBy = ChangedBy"), {}, error))
        return fail();
    if (!hasHistory) {
        const QStringList statements = SchemaStatements(native ? QStringLiteral(":/schema/sheet-postgresql.sql")
                                                               : QStringLiteral(":/schema/sheet-sqlite.sql"));
        bool found = false;
        for (const QString &statement : statements) {
            if (!statement.contains(u"SheetRulesVersion"))
                continue;
            found = true;
            if (!direct(statement, error))
                return fail();
        }
        if (!found) {
            error->text = QStringLiteral("The attendance sheet schema is missing from the program.");
            return fail();
        }
    }
    if (postgres && !native) {
        if (!run(query, identitySql, {}, error))
            return fail();
        if (!(query.next() && query.value(0).toString() == u"YES")
            && !direct(QStringLiteral("ALTER TABLE SheetRulesVersion ALTER COLUMN Id ADD GENERATED BY DEFAULT AS IDENTITY"), error))
            return fail();
    }
    if (hasOld
        && (!run(query, QStringLiteral("INSERT INTO SheetRulesVersion (Body, StoredBy, StoredRole, StoredAt) "
                                       "SELECT Body, ChangedBy, '', ChangedAt FROM SheetRules "
                                       "WHERE NOT EXISTS (SELECT 1 FROM SheetRulesVersion)"),
                 {}, error)
            || !run(query, QStringLiteral("DELETE FROM SheetRules"), {}, error)))
        return fail();
    if (db.commit())
        return true;
    *error = m_database.errorOf(db.lastError());
    return fail();
}

bool RulesHistory::latest(std::optional<SheetRules> *rules, int *number, DatabaseError *error)
{
    rules->reset();
    *number = 0;
    QSqlQuery query;
    if (!prepare(error)
        || !run(query, QStringLiteral("SELECT Body, (SELECT COUNT(*) FROM SheetRulesVersion) FROM SheetRulesVersion "
                                      "ORDER BY Id DESC LIMIT 1"),
                {}, error))
        return false;
    if (!query.next())
        return true;
    *number = query.value(1).toInt();
    *rules = readBody(query.value(0), error);
    return rules->has_value();
}

bool RulesHistory::list(QList<RulesVersion> *versions, DatabaseError *error)
{
    versions->clear();
    QSqlQuery query;
    if (!prepare(error)
        || !run(query, QStringLiteral("SELECT StoredBy, StoredRole, StoredAt FROM SheetRulesVersion ORDER BY Id"), {}, error))
        return false;
    while (query.next())
        *versions += RulesVersion{int(versions->size()) + 1, query.value(0).toString(), query.value(1).toString(),
                                  SheetTimeFromText(query.value(2).toString())};
    return true;
}

bool RulesHistory::version(int number, std::optional<SheetRules> *rules, DatabaseError *error)
{
    rules->reset();
    QSqlQuery query;
    if (number < 1)
        return true;
    if (!prepare(error)
        || !run(query, QStringLiteral("SELECT Body FROM SheetRulesVersion ORDER BY Id LIMIT 1 OFFSET ?"),
                {qint64(number) - 1}, error))
        return false;
    if (!query.next())
        return true;
    *rules = readBody(query.value(0), error);
    return rules->has_value();
}

bool RulesHistory::store(const SheetRules &rules, const QString &user, const QDateTime &now, std::optional<int> basedOn,
                         Stored *stored, DatabaseError *error)
{
    *stored = Stored();
    if (!prepare(error))
        return false;
    const QString role = ServerRole(m_database);
    QSqlDatabase db = m_database.sqlDatabase();
    if (!db.transaction()) {
        *error = m_database.errorOf(db.lastError());
        return false;
    }
    // One store after the other: PostgreSQL's lock, SQLite's write first.
    // Either way the rows are numbered in the order they are stored.
    QSqlQuery query;
    if ((onPostgres() && !direct(QStringLiteral("LOCK TABLE SheetRulesVersion IN EXCLUSIVE MODE"), error))
        || !run(query, QStringLiteral("INSERT INTO SheetRulesVersion (Body, StoredBy, StoredRole, StoredAt) VALUES (?, ?, COALESCE(?, ''), ?)"),
                {QString::fromUtf8(WriteRulesJson(rules)), user, role, SheetTimeText(now)}, error)
        || !run(query, QStringLiteral("SELECT Body, StoredBy, StoredRole, StoredAt, (SELECT COUNT(*) FROM SheetRulesVersion) "
                                      "FROM SheetRulesVersion ORDER BY Id DESC LIMIT 2"),
                {}, error))
        return fail();
    if (!query.next()) {
        error->text = QStringLiteral("The rules just stored cannot be found again.");
        return fail();
    }
    const int number = query.value(4).toInt();
    stored->version = RulesVersion{number, user, role, now};
    if (query.next()) {
        stored->replacedVersion = RulesVersion{number - 1, query.value(1).toString(), query.value(2).toString(),
                                               SheetTimeFromText(query.value(3).toString())};
        if (!basedOn || *basedOn == number - 1) {
            stored->replaced = readBody(query.value(0), error);
            if (!stored->replaced)
                return fail();
        }
    }
    if (basedOn && *basedOn != number - 1) {
        // Another clerk's version came in since this one was shown.
        fail();
        stored->outcome = Outcome::Changed;
        stored->version = stored->replacedVersion.value_or(RulesVersion());
        stored->replacedVersion.reset();
        return true;
    }
    query.finish();
    if (db.commit())
        return true;
    *error = m_database.errorOf(db.lastError());
    return fail();
}
