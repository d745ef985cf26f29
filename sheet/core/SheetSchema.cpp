#include "SheetSchema.h"

#include "database/Schema.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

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
    if (!database.run(query, sql, values, error))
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

// The file that makes the tables whole (step 0), or that brings them from
// version step - 1 to step. 2: entries and the lock log number their rows by
// the engine, and keep the server's role beside the operating-system user;
// 3: a withdrawn correction or leave keeps why it was withdrawn; 4: the
// roster; 5: approved overtime, and leave by the hour. Version 1 is only
// ever made whole.
QString schemaFile(AttendanceDatabase &database, int step)
{
    const QString engine = SheetOnPostgres(database) ? QStringLiteral("postgresql") : QStringLiteral("sqlite");
    return step == 0 ? QStringLiteral(":/schema/sheet-%1.sql").arg(engine)
                     : QStringLiteral(":/schema/sheet-%1-%2.sql").arg(engine).arg(step);
}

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
        if (!runStatements(database, schemaFile(database, 0), error))
            return false;
        return runOne(database, QStringLiteral("INSERT INTO SheetSchema (Version) VALUES (?)"), {kSheetSchemaVersion},
                      nullptr, error);
    }
    for (int next = version + 1; next <= kSheetSchemaVersion; ++next) {
        if (!runStatements(database, schemaFile(database, next), error)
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
