/*
 * Translates the optional keys of a connection string into the option text that QtSql's drivers
 * take. The resolve functions pull each value through the ConnectionValue callback, check it with
 * the helpers above them and write connectOptions only once every key has passed. The first value
 * refused ends the work with false and its reason in error; a target may then hold a port already,
 * so it is not to be used. An absent key adds no option, except the time limits, which fall back
 * to the defaults of the header.
 */
#include "EngineOptions.h"

#include <QStringList>

namespace {

// A libpq keyword and its value in single quotes, so that no value can end
// itself and start another keyword.
QString libpqOption(QStringView keyword, const QString &value)
{
    QString quoted = value;
    // Backslashes are doubled first: the other way round, those put before the quotes would be
    // doubled too and the quotes would end the value. it's becomes 'it\'s'.
    quoted.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
    return keyword.toString() + QStringLiteral("='") + quoted + u'\'';
}

// One of the words a key allows, compared without regard to case or hyphens
// ("VerifyFull" is "verify-full"); empty when the value is none of them.
QString allowedWord(const QString &value, const QStringList &words)
{
    // Both sides are reduced alike, but the listed spelling is returned, since that is what libpq
    // understands: "VerifyCA" gives "verify-ca".
    const auto plain = [](QString text) { return text.remove(u'-').toLower(); };
    for (const QString &word : words) {
        if (plain(value) == plain(word))
            return word;
    }
    return {};
}

// Seconds from 1 to a day: 0 would mean no limit at all.
bool secondsOf(const ConnectionValue &value, QStringView key, int fallback, int *seconds, DatabaseError *error)
{
    const QString text = value(key);
    if (text.isEmpty()) {
        *seconds = fallback;
        return true;
    }
    bool ok = false;
    *seconds = text.toInt(&ok);
    // Text that is no number leaves ok false and is refused like 0 or 86401; only an absent or
    // empty value takes the fallback.
    if (ok && *seconds >= 1 && *seconds <= 86400)
        return true;
    error->text = QStringLiteral("The database connection gives %1=%2: it takes a number of seconds from 1 to 86400.")
                      .arg(key, text);
    return false;
}

// Splits a port list and checks it against the number of hosts: "5432, 5433" passes for two hosts
// and fails for three, while a single port passes for any number.
bool portList(const QString &text, int hosts, QStringList *ports, DatabaseError *error)
{
    *ports = text.split(u',');
    for (QString &port : *ports) {
        // Trimmed in place, so the list joined later holds no blanks.
        port = port.trimmed();
        bool ok = false;
        const int number = port.toInt(&ok);
        if (!ok || number <= 0 || number > 65535) {
            error->text = QStringLiteral("The database connection gives the port \"%1\", which is not a port "
                                         "number.").arg(port);
            return false;
        }
    }
    if (ports->size() > 1 && ports->size() != hosts) {
        error->text = QStringLiteral("The database connection gives %1 ports for %2 hosts: give one port for all, or "
                                     "one per host in the order of Data Source.").arg(ports->size()).arg(hosts);
        return false;
    }
    return true;
}

} // namespace

bool resolvePostgresOptions(const ConnectionValue &value, DatabaseTarget *target, DatabaseError *error)
{
    QStringList options;
    const QString portText = value(u"Port");
    if (!portText.isEmpty()) {
        QStringList ports;
        // The host must be set in target before this call: its commas give the number of hosts,
        // "a,b" making two and an empty host counting as one.
        if (!portList(portText, int(target->host.count(u',')) + 1, &ports, error))
            return false;
        // target->port holds one number only, so a list travels as libpq's own port keyword and
        // target->port keeps its value.
        if (ports.size() == 1)
            target->port = ports.constFirst().toInt();
        else
            options += libpqOption(u"port", ports.join(u','));
    }

    struct Choice
    {
        QStringView key;
        QStringView keyword;
        QStringList words;
    };
    const Choice choices[] = {
        {u"SSL Mode", u"sslmode",
         {QStringLiteral("disable"), QStringLiteral("allow"), QStringLiteral("prefer"), QStringLiteral("require"),
          QStringLiteral("verify-ca"), QStringLiteral("verify-full")}},
        {u"Target Session Attributes", u"target_session_attrs",
         {QStringLiteral("any"), QStringLiteral("read-write"), QStringLiteral("read-only"), QStringLiteral("primary"),
          QStringLiteral("standby"), QStringLiteral("prefer-standby")}},
    };
    for (const Choice &choice : choices) {
        const QString given = value(choice.key);
        if (given.isEmpty())
            continue;
        const QString word = allowedWord(given, choice.words);
        if (word.isEmpty()) {
            error->text = QStringLiteral("The database connection gives %1=%2, which is none of: %3.")
                              .arg(choice.key, given, choice.words.join(QStringLiteral(", ")));
            return false;
        }
        options += libpqOption(choice.keyword, word);
    }

    struct File
    {
        QStringView key;
        QStringView keyword;
    };
    const File files[] = {
        {u"Root Certificate", u"sslrootcert"},
        {u"SSL Certificate", u"sslcert"},
        {u"SSL Key", u"sslkey"},
        {u"SSL Password", u"sslpassword"},
    };
    for (const File &file : files) {
        const QString given = value(file.key);
        if (given.isEmpty())
            continue;
        // The driver turns every ";" of its options into a blank.
        if (given.contains(u';')) {
            error->text = QStringLiteral("The database connection gives %1 with a \";\" in it, which the PostgreSQL "
                                         "driver cannot pass on: move the file to a path without one.").arg(file.key);
            return false;
        }
        options += libpqOption(file.keyword, given);
    }

    int connectSeconds = 0;
    int statementSeconds = 0;
    // The connect limit is checked first, so with both values wrong the error names Timeout.
    if (!secondsOf(value, u"Timeout", kDefaultConnectTimeoutSeconds, &connectSeconds, error)
        || !secondsOf(value, u"Command Timeout", kDefaultPostgresStatementSeconds, &statementSeconds, error))
        return false;
    options += libpqOption(u"connect_timeout", QString::number(connectSeconds));
    // The server ends a statement that runs longer, a wait for a lock included.
    options += libpqOption(u"options", QStringLiteral("-c statement_timeout=%1").arg(qint64(statementSeconds) * 1000));
    // Blanks separate the keywords; the blank inside a value such as '-c statement_timeout=60000',
    // the default 60 seconds in milliseconds, is held by the quotes of libpqOption.
    target->connectOptions = options.join(u' ');
    return true;
}

bool resolveSqliteOptions(const ConnectionValue &value, DatabaseTarget *target, DatabaseError *error)
{
    int busySeconds = 0;
    if (!secondsOf(value, u"Command Timeout", kDefaultSqliteBusySeconds, &busySeconds, error))
        return false;
    // SQLite's driver takes milliseconds: the default 5 seconds become 5000, and the longest value
    // allowed, 86400, gives 86400000, which still fits an int.
    target->connectOptions = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busySeconds * 1000);
    return true;
}
