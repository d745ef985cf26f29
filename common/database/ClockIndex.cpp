#include "ClockIndex.h"

#include <QSqlQuery>
#include <QVariant>

namespace {

// An index with a third column, such as userid, checktime, checktype, would let the same pair in
// twice, so one other column is enough to rule it out.
bool onlyKeyColumns(const QStringList &columns)
{
    if (columns.isEmpty())
        return false;
    for (const QString &column : columns) {
        if (column.compare(u"userid", Qt::CaseInsensitive) != 0 && column.compare(u"checktime", Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

bool sqliteHasIndex(const QSqlDatabase &db)
{
    QSqlQuery indexes(db);
    if (!indexes.exec(QStringLiteral("SELECT name FROM pragma_index_list('Checkinout') WHERE \"unique\" = 1")))
        return false;
    // The names are gathered before the columns of the first index are asked for.
    QStringList names;
    while (indexes.next())
        names += indexes.value(0).toString();
    for (const QString &name : names) {
        QSqlQuery columns(db);
        columns.prepare(QStringLiteral("SELECT name FROM pragma_index_info(?)"));
        columns.addBindValue(name);
        if (!columns.exec())
            continue;
        // SQLite has no name for an indexed expression; it arrives as an empty text and rules the
        // index out.
        QStringList found;
        while (columns.next())
            found += columns.value(0).toString();
        if (onlyKeyColumns(found))
            return true;
    }
    return false;
}

bool postgresHasIndex(const QSqlDatabase &db)
{
    QSqlQuery indexes(db);
    // Indexes on expressions or with a WHERE condition are left out, as they do not hold for the
    // plain columns of every row.
    const bool asked = indexes.exec(QStringLiteral(
        "SELECT string_agg(a.attname, ',') FROM pg_index i "
        "JOIN pg_class c ON c.oid = i.indrelid "
        "JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum = ANY (i.indkey::int2[]) "
        "WHERE lower(c.relname) = 'checkinout' AND pg_table_is_visible(c.oid) AND i.indisunique "
        "AND i.indexprs IS NULL AND i.indpred IS NULL GROUP BY i.indexrelid"));
    if (!asked)
        return false;
    while (indexes.next()) {
        if (onlyKeyColumns(indexes.value(0).toString().split(u',')))
            return true;
    }
    return false;
}

} // namespace

bool HasUniqueClockIndex(const QSqlDatabase &db, DatabaseTarget::Engine engine)
{
    switch (engine) {
    case DatabaseTarget::Engine::SQLite:
        return sqliteHasIndex(db);
    case DatabaseTarget::Engine::PostgreSQL:
        return postgresHasIndex(db);
    case DatabaseTarget::Engine::Odbc:
        break;
    }
    return false;
}
