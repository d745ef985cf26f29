#include "Schema.h"

#include "DatabaseErrorText.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

QStringList schemaStatements(DatabaseTarget::Engine engine)
{
    QFile file(engine == DatabaseTarget::Engine::PostgreSQL ? QStringLiteral(":/schema/postgresql.sql")
                                                            : QStringLiteral(":/schema/sqlite.sql"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (!line.trimmed().startsWith(u"--"))
            text += line + u'\n';
    }
    QStringList statements;
    for (const QString &statement : text.split(u';')) {
        if (!statement.trimmed().isEmpty())
            statements += statement.trimmed();
    }
    return statements;
}

} // namespace

bool createAttendanceSchema(QSqlDatabase &db, DatabaseTarget::Engine engine, const QList<Secret> &secrets,
                            DatabaseError *error)
{
    const QStringList statements = schemaStatements(engine);
    if (statements.isEmpty()) {
        error->text = QStringLiteral("The attendance schema is missing from the program.");
        return false;
    }
    QSqlQuery query(db);
    for (const QString &statement : statements) {
        if (!query.exec(statement)) {
            *error = databaseError(query.lastError(), secrets);
            return false;
        }
    }
    return true;
}
