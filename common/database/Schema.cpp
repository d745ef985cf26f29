/*
 * Creates the attendance tables by running the SQL script of the chosen engine, one statement
 * after the other. The script is cut up by simple text rules, not by an SQL parser.
 */
#include "Schema.h"

#include "DatabaseErrorText.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

QStringList SchemaStatements(const QString &resource)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (!line.trimmed().startsWith(u"--"))
            text += line + u'\n';
    }
    QStringList statements;
    // Every semicolon ends a statement, even inside quotes, so scripts must not hold one there.
    // Comment lines are gone by now, so a semicolon in them splits nothing.
    for (const QString &statement : text.split(u';')) {
        if (!statement.trimmed().isEmpty())
            statements += statement.trimmed();
    }
    return statements;
}

bool createAttendanceSchema(QSqlDatabase &db, DatabaseTarget::Engine engine, const QList<Secret> &secrets,
                            DatabaseError *error)
{
    const QStringList statements = SchemaStatements(engine == DatabaseTarget::Engine::PostgreSQL
                                                        ? QStringLiteral(":/schema/postgresql.sql")
                                                        : QStringLiteral(":/schema/sqlite.sql"));
    if (statements.isEmpty()) {
        error->text = QStringLiteral("The attendance schema is missing from the program.");
        return false;
    }
    QSqlQuery query(db);
    for (const QString &statement : statements) {
        if (!query.exec(statement)) {
            *error = databaseError(query.lastError(), secrets);
            // Statements that ran before the failed one are not undone here.
            return false;
        }
    }
    return true;
}
