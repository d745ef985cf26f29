#pragma once

#include "SheetRules.h"

#include "database/AttendanceDatabase.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// Every rules body ever stored, with who stored it and when, in the order
// stored (table SheetRulesVersion; the engine numbers the rows). The sheet
// uses the last one. Bodies are checked before they are stored, so they are
// read back in their form only, never checked again.
//
// Versions are told by number: 1 the oldest, then 2, 3... in the order stored,
// whatever numbers the engine gave the rows.
struct RulesVersion
{
    int number = 0;
    QString storedBy; // the operating-system user
    QString role;     // the role the server authenticated; empty on SQLite
    QDateTime storedAt;
};

class RulesHistory
{
public:
    explicit RulesHistory(AttendanceDatabase &database);

    // The last rules stored and its number; nothing and 0 before any.
    bool latest(std::optional<SheetRules> *rules, int *number, DatabaseError *error);
    // Every version, oldest first.
    bool list(QList<RulesVersion> *versions, DatabaseError *error);
    // Version `number`; nothing when there is no such version.
    bool version(int number, std::optional<SheetRules> *rules, DatabaseError *error);

    // PeriodsLocked: the rules would cut months otherwise (periodStartDay)
    // while months are locked, whose stored days are another cut's; nothing
    // is stored, lockedMonths names them.
    enum class Outcome { Stored, Changed, PeriodsLocked };
    struct Stored
    {
        Outcome outcome = Outcome::Stored;
        QStringList lockedMonths;            // PeriodsLocked
        RulesVersion version;                // the new one; when Changed, the last one found
        std::optional<SheetRules> replaced;  // what it replaced, read inside the same transaction
        std::optional<RulesVersion> replacedVersion;
    };
    // Stores rules as a new last version, one store after the other when
    // clerks store at once. With basedOn (the number of the version the
    // clerk was shown; 0 for none) nothing is stored when another version
    // came in since: the outcome is Changed.
    bool store(const SheetRules &rules, const QString &user, const QDateTime &now, std::optional<int> basedOn,
               Stored *stored, DatabaseError *error);

    // Changes the last rules stored (empty rules before any) by `edit` and
    // stores them as a new version. When another clerk stores a version
    // meanwhile, `edit` is made again on theirs, a few times, then the outcome
    // is Changed. `edit` returning false stores nothing: *edited is false.
    bool change(const std::function<bool(SheetRules &rules)> &edit, const QString &user, const QDateTime &now,
                Stored *stored, bool *edited, DatabaseError *error);

private:
    // Makes the table when a database of an older program lacks it, and
    // takes the rules of that program's one-row table in as version 1.
    bool prepare(DatabaseError *error);
    bool run(QSqlQuery &query, const QString &sql, const QVariantList &values, DatabaseError *error);
    bool direct(const QString &sql, DatabaseError *error);
    bool onPostgres();
    // The months whose last lock event locked them, in order; on PostgreSQL
    // after waiting for every lock and entry deciding its months.
    bool lockedMonths(QStringList *months, DatabaseError *error);
    // Rolls the transaction back; false, for the caller to return.
    bool fail();

    AttendanceDatabase &m_database;
};
