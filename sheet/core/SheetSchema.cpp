#include "SheetSchema.h"

#include "database/Schema.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <array>

namespace {

// Runs a schema file's statements unprepared: PostgreSQL prepares no DDL.
bool runStatements(AttendanceDatabase &database, const QString &resource, DatabaseError *error)
{
    const QStringList statements = SchemaStatements(resource);
    if (statements.isEmpty()) {
        error->text = QStringLiteral("The attendance sheet schema %1 is missing from the program.").arg(resource);
        return false;
    }
    QSqlQuery query(database.sqlDatabase());
    for (const QString &statement : statements) {
        if (!query.exec(statement)) {
            *error = database.errorOf(query.lastError());
            return false;
        }
    }
    return true;
}

bool runOne(AttendanceDatabase &database, const QString &sql, const QVariantList &values, int *answer,
            DatabaseError *error)
{
    std::optional<QSqlQuery> query;
    if (!database.prepare(query, sql, error))
        return false;
    for (qsizetype i = 0; i < values.size(); ++i)
        query->bindValue(int(i), values[i]);
    if (!database.exec(*query, error))
        return false;
    if (answer)
        *answer = query->next() ? query->value(0).toInt() : 0;
    return true;
}

// 0 when the tables were never made.
bool storedVersion(AttendanceDatabase &database, int *version, DatabaseError *error)
{
    *version = 0;
    for (const QString &table : database.sqlDatabase().tables()) {
        if (table.compare(u"SheetSchema", Qt::CaseInsensitive) == 0)
            return runOne(database, QStringLiteral("SELECT MAX(Version) FROM SheetSchema"), {}, version, error);
    }
    return true;
}

// Version 1 to 2: entries and the lock log number their rows by the engine,
// and keep the server's role beside the operating-system user.
bool upgradeTo2(AttendanceDatabase &database, DatabaseError *error)
{
    return runStatements(database,
                         SheetOnPostgres(database) ? QStringLiteral(":/schema/sheet-postgresql-2.sql")
                                                   : QStringLiteral(":/schema/sheet-sqlite-2.sql"),
                         error);
}

// Version 2 to 3: a withdrawn correction or leave keeps why it was withdrawn.
bool upgradeTo3(AttendanceDatabase &database, DatabaseError *error)
{
    return runStatements(database,
                         SheetOnPostgres(database) ? QStringLiteral(":/schema/sheet-postgresql-3.sql")
                                                   : QStringLiteral(":/schema/sheet-sqlite-3.sql"),
                         error);
}

// Version 3 to 4: the roster.
bool upgradeTo4(AttendanceDatabase &database, DatabaseError *error)
{
    return runStatements(database,
                         SheetOnPostgres(database) ? QStringLiteral(":/schema/sheet-postgresql-4.sql")
                                                   : QStringLiteral(":/schema/sheet-sqlite-4.sql"),
                         error);
}

// Version 4 to 5: approved overtime, and leave by the hour.
bool upgradeTo5(AttendanceDatabase &database, DatabaseError *error)
{
    return runStatements(database,
                         SheetOnPostgres(database) ? QStringLiteral(":/schema/sheet-postgresql-5.sql")
                                                   : QStringLiteral(":/schema/sheet-sqlite-5.sql"),
                         error);
}

using Upgrade = bool (*)(AttendanceDatabase &, DatabaseError *);
// The step that brings the tables to each version, by its number; version 1
// is only ever made whole.
constexpr std::array<Upgrade, kSheetSchemaVersion + 1> kUpgrades{nullptr, nullptr, upgradeTo2, upgradeTo3, upgradeTo4, upgradeTo5};

bool newerRefused(int version, DatabaseError *error)
{
    error->text = QStringLiteral("The attendance sheet tables are of version %1, made by a newer program; "
                                 "this one knows version %2 and leaves them alone.")
                      .arg(version).arg(kSheetSchemaVersion);
    return false;
}

bool makeOrUpgrade(AttendanceDatabase &database, DatabaseError *error)
{
    // First use at once: the others wait here, then find the tables made.
    if (SheetOnPostgres(database)
        && !runOne(database, QStringLiteral("SELECT pg_advisory_xact_lock(CAST(? AS integer), 0)"), {kSheetSchemaLockClass}, nullptr,
                   error))
        return false;
    int version = 0;
    if (!storedVersion(database, &version, error))
        return false;
    if (version > kSheetSchemaVersion)
        return newerRefused(version, error);
    if (version == 0) {
        if (!runStatements(database,
                           SheetOnPostgres(database) ? QStringLiteral(":/schema/sheet-postgresql.sql")
                                                     : QStringLiteral(":/schema/sheet-sqlite.sql"),
                           error))
            return false;
        return runOne(database, QStringLiteral("INSERT INTO SheetSchema (Version) VALUES (?)"), {kSheetSchemaVersion},
                      nullptr, error);
    }
    for (int next = version + 1; next <= kSheetSchemaVersion; ++next) {
        if (!kUpgrades[next](database, error)
            || !runOne(database, QStringLiteral("INSERT INTO SheetSchema (Version) VALUES (?)"), {next}, nullptr, error))
            return false;
    }
    return true;
}

} // namespace

bool SheetOnPostgres(AttendanceDatabase &database)
{
    return database.onPostgres();
}

bool OpenSheetSchema(AttendanceDatabase &database, DatabaseError *error)
{
    int version = 0;
    if (!storedVersion(database, &version, error))
        return false;
    if (version == kSheetSchemaVersion)
        return true;
    if (version > kSheetSchemaVersion)
        return newerRefused(version, error);
    if (!database.beginTransaction(error))
        return false;
    if (!makeOrUpgrade(database, error)) {
        database.rollbackTransaction();
        return false;
    }
    return database.commitTransaction(error);
}
