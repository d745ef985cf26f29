#include "ConnectionString.h"

#include "EngineOptions.h"
#include "text/ProfileReader.h"

#include <QList>

namespace {

// One key=value entry of an OLE DB or ODBC connection string, with its raw
// text so that an ODBC string can be passed on as the operator wrote it.
struct Entry
{
    QString key;
    QString value;
    QString raw;
    qsizetype offset = 0; // of raw in the string
};

// Values may be quoted ("..." or '...', a doubled quote standing for itself)
// or braced ({...}, as ODBC writes driver names); a quoted value may hold ";".
QList<Entry> parseEntries(const QString &text)
{
    QList<Entry> entries;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const qsizetype start = i;
        const qsizetype equals = text.indexOf(u'=', i);
        const qsizetype semicolon = text.indexOf(u';', i);
        if (equals < 0 || (semicolon >= 0 && semicolon < equals)) {
            // An entry without "=" carries nothing; skip it.
            i = semicolon < 0 ? n : semicolon + 1;
            continue;
        }
        Entry entry;
        entry.key = text.sliced(start, equals - start).trimmed();
        i = equals + 1;
        while (i < n && text[i].isSpace())
            ++i;
        if (i < n && (text[i] == u'"' || text[i] == u'\'' || text[i] == u'{')) {
            const QChar close = text[i] == u'{' ? u'}' : text[i];
            ++i;
            while (i < n) {
                if (text[i] == close) {
                    if (i + 1 < n && text[i + 1] == close && close != u'}') {
                        entry.value += close;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                entry.value += text[i++];
            }
            while (i < n && text[i] != u';')
                ++i;
        } else {
            const qsizetype end = text.indexOf(u';', i);
            const qsizetype stop = end < 0 ? n : end;
            entry.value = text.sliced(i, stop - i).trimmed();
            i = stop;
        }
        entry.raw = text.sliced(start, i - start);
        entry.offset = start;
        if (i < n)
            ++i; // the ";"
        if (!entry.key.isEmpty())
            entries += entry;
    }
    return entries;
}

const Entry *find(const QList<Entry> &entries, QStringView key)
{
    for (const Entry &entry : entries) {
        if (entry.key.compare(key, Qt::CaseInsensitive) == 0)
            return &entry;
    }
    return nullptr;
}

QString valueOf(const QList<Entry> &entries, QStringView key, QStringView alternative = {})
{
    const Entry *entry = find(entries, key);
    if (!entry && !alternative.isEmpty())
        entry = find(entries, alternative);
    return entry ? entry->value : QString();
}

bool isSecretKey(const QString &key)
{
    return key.contains(u"password", Qt::CaseInsensitive) || key.compare(u"pwd", Qt::CaseInsensitive) == 0;
}

// A password is blotted out where it stands in the string, as the whole
// entry: searching other text for a short password's bare value would blot
// out letters everywhere and so give the password away.
QList<Secret> secretsOf(const QString &text, const QList<Entry> &entries)
{
    QList<Secret> secrets;
    QString masked = text;
    // From the end, so the offsets of the entries before stay right.
    for (auto entry = entries.crbegin(); entry != entries.crend(); ++entry) {
        if (!isSecretKey(entry->key) || entry->value.isEmpty())
            continue;
        const QString shown = entry->key + QStringLiteral("=****");
        masked.replace(entry->offset, entry->raw.size(), shown);
        secrets.prepend({entry->raw.trimmed(), shown});
    }
    if (!secrets.isEmpty())
        secrets.prepend({text, masked}); // the whole string first, then its entries one by one
    return secrets;
}

bool providerIs(const QString &provider, QStringView name)
{
    return provider.compare(name, Qt::CaseInsensitive) == 0;
}

bool providerStartsWith(const QString &provider, QStringView prefix)
{
    return provider.startsWith(prefix, Qt::CaseInsensitive);
}

// QtSql's ODBC driver puts "DSN=" before any string that names neither a
// driver nor a server: such a string goes over with its DSN entry first and
// that entry's key left off, so that the driver manager sees it unchanged.
QString odbcConnection(const QList<Entry> &entries)
{
    QStringList parts;
    const Entry *dsn = nullptr;
    for (const Entry &entry : entries) {
        if (entry.key.compare(u"Provider", Qt::CaseInsensitive) == 0)
            continue;
        if (!dsn && entry.key.compare(u"DSN", Qt::CaseInsensitive) == 0)
            dsn = &entry;
        parts += entry.raw.trimmed();
    }
    const QString joined = parts.join(u';');
    if (!dsn || joined.contains(u"DRIVER=", Qt::CaseInsensitive) || joined.contains(u"SERVER=", Qt::CaseInsensitive))
        return joined;
    parts.removeOne(dsn->raw.trimmed());
    parts.prepend(dsn->value);
    return parts.join(u';');
}

// Where the parsed string leads, or an error naming what is wrong.
std::optional<DatabaseTarget> targetOf(const QList<Entry> &entries, QList<Secret> secrets, DatabaseError *error)
{
    const QString provider = valueOf(entries, u"Provider");
    DatabaseTarget target;
    target.provider = provider;
    target.secrets = std::move(secrets);
    const ConnectionValue value = [&entries](QStringView key) { return valueOf(entries, key); };

    if (providerStartsWith(provider, u"Microsoft.Jet.OLEDB.") || providerStartsWith(provider, u"Microsoft.ACE.OLEDB.")
        || providerIs(provider, u"SQLite")) {
        target.engine = DatabaseTarget::Engine::SQLite;
        target.file = valueOf(entries, u"Data Source");
        if (target.file.isEmpty()) {
            error->text = QStringLiteral("The database connection names no database file: add \"Data Source=<file>\" "
                                         "to DBConnection in VOVavov.dat.");
            return std::nullopt;
        }
        if (!resolveSqliteOptions(value, &target, error))
            return std::nullopt;
        return target;
    }
    if (providerIs(provider, u"PostgreSQL")) {
        target.engine = DatabaseTarget::Engine::PostgreSQL;
        target.host = valueOf(entries, u"Data Source", u"Server");
        target.database = valueOf(entries, u"Initial Catalog", u"Database");
        target.user = valueOf(entries, u"User ID");
        target.password = valueOf(entries, u"Password");
        if (!resolvePostgresOptions(value, &target, error))
            return std::nullopt;
        return target;
    }
    if (providerStartsWith(provider, u"MSDASQL") || find(entries, u"Driver") || find(entries, u"DSN")) {
        target.engine = DatabaseTarget::Engine::Odbc;
        target.odbcConnection = odbcConnection(entries);
        return target;
    }
    error->text = provider.isEmpty()
        ? QStringLiteral("The database connection names no provider: DBConnection in VOVavov.dat needs "
                         "\"Provider=...\" (SQLite, PostgreSQL or MSDASQL) or an ODBC \"Driver=\" or \"DSN=\".")
        : QStringLiteral("The database provider \"%1\" is not supported here: use SQLite, PostgreSQL, or an ODBC "
                         "source (MSDASQL, Driver= or DSN=).").arg(provider);
    return std::nullopt;
}

} // namespace

QString DefaultConnectionString(const QString &dataFolder)
{
    QString file = dataFolder + QStringLiteral("Clockbook.mdb");
    // A ";" would end the value and blanks at its ends would be trimmed: such
    // a path goes in quotes, as connection strings quote values.
    if (file.contains(u';') || file != file.trimmed() || file.startsWith(u'"') || file.startsWith(u'\'')
        || file.startsWith(u'{'))
        file = u'"' + file.replace(u'"', QStringLiteral("\"\"")) + u'"';
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;Persist Security Info=False").arg(file);
}

DatabaseSetting::DatabaseSetting(QString connection, bool builtIn)
    : connectionString(std::move(connection))
    , builtInDefault(builtIn)
{
    const QList<Entry> entries = parseEntries(connectionString);
    QList<Secret> secrets = secretsOf(connectionString, entries);
    shown = secrets.isEmpty() ? connectionString : secrets.constFirst().shownAs;
    target = targetOf(entries, std::move(secrets), &problem);
}

DatabaseSetting ResolveDatabaseSetting(const QString &settingsFile, const QString &dataFolder,
                                       const QString &givenConnection)
{
    if (!givenConnection.isEmpty())
        return {givenConnection, false};
    // The attendance software's own buffer holds 200 characters.
    const QString configured = Profile::readString(settingsFile, u"SYSCONTROL", u"DBConnection", 199);
    if (configured.isEmpty())
        return {DefaultConnectionString(dataFolder), true};
    return {configured, false};
}

QString ResolveConnectionString(const QString &settingsFile, const QString &dataFolder)
{
    return ResolveDatabaseSetting(settingsFile, dataFolder).connectionString;
}

QString MaskedConnectionString(const QString &connectionString)
{
    return DatabaseSetting(connectionString).shown;
}

std::optional<DatabaseTarget> ResolveDatabaseTarget(const QString &connectionString, DatabaseError *error)
{
    DatabaseSetting setting(connectionString);
    if (!setting.target)
        *error = setting.problem;
    return std::move(setting.target);
}


