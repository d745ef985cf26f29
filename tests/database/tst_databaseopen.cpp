/*
 * Checks how a connection string, read from a settings file or passed in, becomes a DatabaseTarget
 * and then an open AttendanceDatabase or a worded refusal. The table-driven tests take the stages
 * in turn: choosing the string, mapping its provider to an engine, building the driver options,
 * opening the source. The later tests run the whole path, including creation of the default
 * database, the importer's start and a write lock held by another connection. The tests share no
 * state; those that touch the disk make their own QTemporaryDir.
 */
#include "TestFiles.h"
#include "database/AttendanceDatabase.h"
#include "database/ConnectionString.h"
#include "database/DatabaseErrorText.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// From the settings file to an open database: the connection string, the
// provider mapping, the embedded default, and the files that are refused.
class TestDatabaseOpen : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void resolveConnectionString_data();
    void resolveConnectionString();
    void providerMapping_data();
    void providerMapping();
    void engineOptions_data();
    void engineOptions();
    void refusedSources_data();
    void refusedSources();
    void embeddedDefaultIsCreated();
    void passwordsAreBlottedWhereTheyStand();
    void importerStart();
    void lockedDatabase();
};

namespace {

using Engine = DatabaseTarget::Engine;

// The database of a portable program in folder: VOVavov.dat and the default
// database both beside it.
DatabaseSetting settingBeside(const QString &folder)
{
    // folder has to end in a slash, because the file name is appended to it as is. The settings
    // file need not exist; the resolver then falls back to the default database in folder.
    return ResolveDatabaseSetting(folder + QStringLiteral("VOVavov.dat"), folder);
}

QByteArray settingsFile(const QString &connection)
{
    return "[SYSCONTROL]\r\nDBConnection=" + connection.toUtf8() + "\r\n";
}

// Lists the named objects of the schema, indexes as well as tables, in byte order, so upper-case
// names come before lower-case ones.
QStringList tablesOf(const QString &file)
{
    QStringList tables;
    {
        // The connection and the query live in an inner block so that they are gone before
        // removeDatabase; Qt warns about a connection still in use while a QSqlDatabase or
        // QSqlQuery refers to it.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("inspect"));
        db.setDatabaseName(file);
        db.open();
        QSqlQuery query(QStringLiteral("SELECT name FROM sqlite_master ORDER BY name"), db);
        while (query.next())
            tables += query.value(0).toString();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("inspect"));
    return tables;
}

} // namespace

void TestDatabaseOpen::resolveConnectionString_data()
{
    QTest::addColumn<QByteArray>("settings"); // empty: no VOVavov.dat
    QTest::addColumn<QString>("expected");    // %1: the program folder

    const QString fallback = QStringLiteral(
        "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1Clockbook.mdb;Persist Security Info=False");
    const QString configured = QStringLiteral("Provider=SQLite;Data Source=/srv/attendance.db");
    // The prefix has 29 characters and the x's add 222, so 251 go into the file and the first 199
    // are expected back.
    const QString long250 = QStringLiteral("Provider=SQLite;Data Source=/") + QString(222, u'x');
    QTest::newRow("no file") << QByteArray() << fallback;
    QTest::newRow("configured") << settingsFile(configured) << configured;
    QTest::newRow("empty value") << settingsFile(QString()) << fallback;
    QTest::newRow("other section") << QByteArray("[OTHER]\r\nDBConnection=Provider=SQLite\r\n") << fallback;
    QTest::newRow("250 characters cut to 199") << settingsFile(long250) << long250.left(199);
}

void TestDatabaseOpen::resolveConnectionString()
{
    QFETCH(QByteArray, settings);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    if (!settings.isEmpty())
        writeTestFile(folder + QStringLiteral("VOVavov.dat"), settings);
    QCOMPARE(ResolveConnectionString(folder + QStringLiteral("VOVavov.dat"), folder), expected.contains(u"%1") ? expected.arg(folder) : expected);
}

void TestDatabaseOpen::providerMapping_data()
{
    QTest::addColumn<QString>("connection");
    QTest::addColumn<int>("engine"); // -1: refused
    QTest::addColumn<QString>("where"); // file, host:port/database@user, or the ODBC string; or the error's words
    QTest::addColumn<QString>("masked"); // the string as a message may show it; empty: nothing secret

    const int sqlite = int(Engine::SQLite), postgres = int(Engine::PostgreSQL), odbc = int(Engine::Odbc);
    QTest::newRow("built-in default") << DefaultConnectionString(QStringLiteral("/opt/kvq/")) << sqlite
                                      << "/opt/kvq/Clockbook.mdb" << QString();
    // The semicolon and the quotes belong to the path, so DefaultConnectionString has to quote
    // them in a way the parser undoes; otherwise the path would end at /opt/a.
    QTest::newRow("built-in default, a folder with ; and quotes")
        << DefaultConnectionString(QStringLiteral("/opt/a;\"b\"/")) << sqlite << "/opt/a;\"b\"/Clockbook.mdb" << QString();
    QTest::newRow("jet configured")
        << "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/data/kq.mdb;Jet OLEDB:Database Password=abc" << sqlite
        << "/data/kq.mdb" << "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/data/kq.mdb;Jet OLEDB:Database Password=****";
    QTest::newRow("ace") << "Provider=Microsoft.ACE.OLEDB.12.0;Data Source=/data/kq.accdb" << sqlite
                         << "/data/kq.accdb" << QString();
    // Keys and provider names match without regard to case or to the blanks around them, while a
    // semicolon inside quotes stays part of the value.
    QTest::newRow("sqlite, quoted path with ;") << "provider = sqlite ; DATA SOURCE = \"/data/a;b.db\" " << sqlite
                                                << "/data/a;b.db" << QString();
    QTest::newRow("postgresql")
        << "Provider=PostgreSQL;Data Source=db.local;Port=5433;Initial Catalog=kq;User ID=att;Password='p;w'"
        << postgres << "db.local:5433/kq@att" << "Provider=PostgreSQL;Data Source=db.local;Port=5433;Initial Catalog=kq;User ID=att;Password=****";
    // Server and Database are accepted in place of Data Source and Initial Catalog. With no Port
    // entry the target holds -1, Qt's value for an unset port, so h:-1 is expected.
    QTest::newRow("postgresql, server and database") << "Provider=PostgreSQL;Server=h;Database=kq;User ID=u"
                                                     << postgres << "h:-1/kq@u" << QString();
    // Qt's ODBC driver puts DSN= before a name that contains neither DRIVER= nor SERVER=, so the
    // target drops that prefix here. The row with DSN=kq;Server=h keeps it, because the driver
    // passes such a string on whole.
    QTest::newRow("msdasql with dsn") << "Provider=MSDASQL;DSN=Attendance;UID=att;PWD=secret" << odbc
                                      << "Attendance;UID=att;PWD=secret" << "Provider=MSDASQL;DSN=Attendance;UID=att;PWD=****";
    QTest::newRow("driver string") << "Driver={SQLite3};Database=/data/kq.db" << odbc
                                   << "Driver={SQLite3};Database=/data/kq.db" << QString();
    QTest::newRow("dsn with server") << "DSN=kq;Server=h" << odbc << "DSN=kq;Server=h" << QString();
    QTest::newRow("unknown provider") << "Provider=SQLOLEDB;Data Source=h;Password=x" << -1
                                      << "provider \"SQLOLEDB\" is not supported" << QString();
    QTest::newRow("no provider") << "Data Source=/data/kq.db" << -1 << "names no provider" << QString();
    QTest::newRow("no data source") << "Provider=SQLite" << -1 << "names no database file" << QString();
    QTest::newRow("bad port") << "Provider=PostgreSQL;Server=h;Port=54x" << -1 << "\"54x\", which is not a port"
                              << QString();
}

void TestDatabaseOpen::providerMapping()
{
    QFETCH(QString, connection);
    QFETCH(int, engine);
    QFETCH(QString, where);
    QFETCH(QString, masked);

    DatabaseError error;
    const std::optional<DatabaseTarget> target = ResolveDatabaseTarget(connection, &error);
    if (engine < 0) {
        QVERIFY(!target);
        QVERIFY2(error.text.contains(where), qPrintable(error.text));
        return;
    }
    QVERIFY2(target, qPrintable(error.text));
    QCOMPARE(int(target->engine), engine);
    switch (target->engine) {
    case Engine::SQLite:
        QCOMPARE(target->file, where);
        break;
    case Engine::PostgreSQL:
        QCOMPARE(QStringLiteral("%1:%2/%3@%4").arg(target->host).arg(target->port).arg(target->database, target->user),
                 where);
        // A row without a password has an empty masked, and contains() is true for an empty
        // password, so isEmpty() has to be asked first.
        QVERIFY(masked.isEmpty() || !masked.contains(target->password));
        break;
    case Engine::Odbc:
        QCOMPARE(target->odbcConnection, where);
        break;
    }
    // value(0) gives a default-constructed entry when the list of secrets is empty, so its shownAs
    // then equals the empty masked of the rows with nothing to hide.
    QCOMPARE(target->secrets.value(0).shownAs, masked);
}

void TestDatabaseOpen::engineOptions_data()
{
    QTest::addColumn<QString>("connection");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("options"); // as the driver gets them; or the refusal's words

    const QString pg = QStringLiteral("Provider=PostgreSQL;Data Source=db.local;Initial Catalog=kq;User ID=att;");
    // Without entries of its own a PostgreSQL string gets 10 seconds to connect and 60000 ms per
    // statement. Several rows end in this text, and the whole option string is compared, so the
    // order of the options matters too.
    const QString limits = QStringLiteral("connect_timeout='10' options='-c statement_timeout=60000'");
    QTest::newRow("postgresql: time limits by default") << pg << true << limits;
    QTest::newRow("postgresql: tls keys")
        << pg + "SSL Mode=VerifyFull;Root Certificate=/etc/kvq/ca.crt;SSL Certificate=/etc/kvq/pc.crt;SSL Key=/etc/kvq/pc.key"
        << true
        << "sslmode='verify-full' sslrootcert='/etc/kvq/ca.crt' sslcert='/etc/kvq/pc.crt' sslkey='/etc/kvq/pc.key' " + limits;
    // The value stands in single quotes, with a backslash before each quote and backslash inside
    // it: it's\ca.crt becomes it\'s\\ca.crt, and the sslmode within the path stays plain text.
    QTest::newRow("postgresql: a value cannot add a keyword")
        << pg + "Root Certificate=\"/a b/it's\\ca.crt' sslmode='disable\"" << true
        << "sslrootcert='/a b/it\\'s\\\\ca.crt\\' sslmode=\\'disable' " + limits;
    // Both entries are in seconds, but statement_timeout takes milliseconds: 5 becomes 5000.
    QTest::newRow("postgresql: timeouts") << pg + "Timeout=3;Command Timeout=5" << true
                                          << "connect_timeout='3' options='-c statement_timeout=5000'";
    // One port for both hosts adds no port option. The list in the next row does not fit Qt's
    // integer port and goes into the options instead.
    QTest::newRow("postgresql: standby and primary, one port")
        << QString(pg).replace(QStringLiteral("db.local"), QStringLiteral("db1,db2")) + "Port=5433;Target Session Attributes=Read-Write" << true
        << "target_session_attrs='read-write' " + limits;
    QTest::newRow("postgresql: a port per host")
        << QString(pg).replace(QStringLiteral("db.local"), QStringLiteral("db1,db2")) + "Port=5432,5433" << true << "port='5432,5433' " + limits;
    QTest::newRow("postgresql: bad ssl mode") << pg + "SSL Mode=on" << false
                                              << "SSL Mode=on, which is none of: disable, allow, prefer, require, "
                                                 "verify-ca, verify-full";
    QTest::newRow("postgresql: bad session attributes") << pg + "Target Session Attributes=master" << false
                                                        << "Target Session Attributes=master, which is none of";
    QTest::newRow("postgresql: ports for other hosts") << pg + "Port=1,2,3" << false << "3 ports for 1 hosts";
    // libpq reads a connect_timeout of 0 as waiting without end, so 0 is refused rather than
    // passed on.
    QTest::newRow("postgresql: no limit is no timeout") << pg + "Timeout=0" << false
                                                        << "Timeout=0: it takes a number of seconds from 1 to 86400";
    // Qt separates connect options with semicolons, so a path holding one would not reach libpq
    // whole.
    QTest::newRow("postgresql: path the driver would cut") << pg + "SSL Key=\"/a;b.key\"" << false
                                                           << "SSL Key with a \";\" in it";
    QTest::newRow("sqlite: busy timeout by default") << QStringLiteral("Provider=SQLite;Data Source=/k.db") << true
                                                     << "QSQLITE_BUSY_TIMEOUT=5000";
    // For SQLite, Command Timeout sets how long to wait for a lock, not how long a statement may
    // run; 20 seconds give 20000 ms.
    QTest::newRow("sqlite: command timeout") << QStringLiteral("Provider=SQLite;Data Source=/k.db;Command Timeout=20")
                                             << true << "QSQLITE_BUSY_TIMEOUT=20000";
}

void TestDatabaseOpen::engineOptions()
{
    QFETCH(QString, connection);
    QFETCH(bool, accepted);
    QFETCH(QString, options);

    const DatabaseSetting setting(connection);
    QCOMPARE(setting.target.has_value(), accepted);
    if (accepted)
        QCOMPARE(setting.target->connectOptions, options);
    else
        QVERIFY2(setting.problem.text.contains(options), qPrintable(setting.problem.text));
}

void TestDatabaseOpen::passwordsAreBlottedWhereTheyStand()
{
    // A one-letter password searched for everywhere would blot out every
    // "a" of a message, and so give itself away.
    DatabaseError error;
    const QString connection = QStringLiteral("Provider=PostgreSQL;Server=h;Database=kq;User ID=u;Password=a");
    const std::optional<DatabaseTarget> target = ResolveDatabaseTarget(connection, &error);
    QVERIFY(target);
    const QString message = QStringLiteral("password authentication failed for user \"attendance\"");
    QCOMPARE(withoutSecrets(message, target->secrets), message);
    QCOMPARE(withoutSecrets(QStringLiteral("cannot use ") + connection, target->secrets),
             QStringLiteral("cannot use Provider=PostgreSQL;Server=h;Database=kq;User ID=u;Password=****"));
    QCOMPARE(withoutSecrets(QStringLiteral("bad entry Password=a;"), target->secrets), QStringLiteral("bad entry Password=****;"));
}

void TestDatabaseOpen::refusedSources_data()
{
    QTest::addColumn<QString>("connection"); // %1: a temporary folder
    QTest::addColumn<QByteArray>("content"); // of %1x.mdb; empty: no file
    QTest::addColumn<QString>("words");

    const QString jet = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1x.mdb");
    QTest::newRow("configured file missing") << jet << QByteArray() << "\"%1x.mdb\" does not exist";
    // The length is given because the content starts with a zero byte, at which a plain C string
    // would end: 4 bytes, 15 of text and 5 more make 24.
    QTest::newRow("access file") << jet << QByteArray("\0\1\0\0Standard Jet DB\0\1\0\0\0", 24)
                                 << "\"%1x.mdb\" is a Microsoft Access database";
    QTest::newRow("access 2007 file") << jet << QByteArray("\0\1\0\0Standard ACE DB\0\2\0\0\0", 24)
                                      << "\"%1x.mdb\" is a Microsoft Access database";
    QTest::newRow("not a database") << jet << QByteArray("hello, this is text\n") << "is not a SQLite database";
    QTest::newRow("folder") << QStringLiteral("Provider=SQLite;Data Source=%1") << QByteArray() << "is a folder";
    // Opening a pipe for reading blocks until someone opens it for writing, so the kind of file
    // has to be known before the open. The content "|" tells the test to make a pipe.
    QTest::newRow("named pipe: refused, not waited on")
        << QStringLiteral("Provider=SQLite;Data Source=%1pipe.db") << QByteArray("|") << "is no regular file";
    QTest::newRow("odbc driver missing, password kept out")
        << QStringLiteral("Driver=NoSuchDriver;Database=%1x.db;PWD=Pa55-word") << QByteArray() << "NoSuchDriver";
    QTest::newRow("server refuses the connection")
        << QStringLiteral("Provider=PostgreSQL;Server=127.0.0.1;Port=1;Database=kq;User ID=u;Password=Pa55-word")
        << QByteArray() << "127.0.0.1";
}

// Puts at most one entry into the folder, then checks that the open fails with the expected words,
// that the password is absent from them, and that the folder holds no more than before. The
// listing takes QDir::System as well, since a pipe is not among the regular files.
void TestDatabaseOpen::refusedSources()
{
    QFETCH(QString, connection);
    QFETCH(QByteArray, content);
    QFETCH(QString, words);
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    if (content == "|")
        QCOMPARE(::mkfifo(QFile::encodeName(folder + QStringLiteral("pipe.db")).constData(), 0644), 0);
    else if (!content.isEmpty())
        writeTestFile(folder + QStringLiteral("x.mdb"), content);

    const auto withFolder = [&](const QString &text) { return text.contains(u"%1") ? text.arg(folder) : text; };
    DatabaseError error;
    QVERIFY(!AttendanceDatabase::open(withFolder(connection), &error));
    QVERIFY2(error.text.contains(withFolder(words)), qPrintable(error.text));
    QVERIFY(!error.text.contains(u"Pa55-word"));
    // Only the embedded default is ever created.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::System).size(), content.isEmpty() ? 0 : 1);
}

// The steps build on each other: the first read creates the database, the second start adds one
// employee, the third finds it, and after that a settings file changes what the same folder
// resolves to.
void TestDatabaseOpen::embeddedDefaultIsCreated()
{
    QTemporaryDir dir;
    // A ";" in the program folder must not cut the built-in string short.
    const QString folder = dir.path() + QStringLiteral("/kq;1/");
    QVERIFY(QDir().mkpath(folder));
    QList<EmployeeRecord> read;
    DatabaseError error;
    QVERIFY2(ReadEmployeeRecords(settingBeside(folder), [&](const EmployeeRecord &e) { read += e; }, &error),
             qPrintable(error.text));
    QVERIFY(read.isEmpty());
    // SQLite itself makes sqlite_autoindex_Userinfo_1 for a primary key or unique constraint, so
    // its presence shows that Userinfo has one.
    QCOMPARE(tablesOf(folder + QStringLiteral("Clockbook.mdb")),
             (QStringList{"Checkinout", "Checkinout_Userid_CheckTime", "Userinfo", "sqlite_autoindex_Userinfo_1"}));
    // Once there, it is the database of every later start.
    auto db = AttendanceDatabase::open(settingBeside(folder), &error);
    QVERIFY(db && db->addEmployee({QStringLiteral("1"), QStringLiteral("A"), QString(), 0, 0}, &error));
    // Closed first, so that the read below goes through a new connection and sees what the file
    // holds. read was empty until now, so a size of 1 means just the employee added here.
    db.reset();
    QVERIFY(ReadEmployeeRecords(settingBeside(folder), [&](const EmployeeRecord &e) { read += e; }, &error));
    QCOMPARE(read.size(), 1);

    // The same built-in form, configured or given, naming another folder
    // (an unmounted share): an error, never a new empty database there.
    const QString share = dir.path() + QStringLiteral("/share/");
    QVERIFY(QDir().mkpath(share));
    writeTestFile(folder + QStringLiteral("VOVavov.dat"), settingsFile(DefaultConnectionString(share)));
    // The first setting takes the share from the settings file, the second gets it as an argument
    // with no settings path. builtInDefault has to be false in both, although the string has the
    // built-in form.
    for (const DatabaseSetting &setting : {settingBeside(folder), ResolveDatabaseSetting(QString(), dir.path() + u'/', DefaultConnectionString(share))}) {
        QVERIFY(!setting.builtInDefault);
        QVERIFY(!AttendanceDatabase::open(setting, &error));
        QVERIFY2(error.text.contains(u"does not exist"), qPrintable(error.text));
        QVERIFY(!QFile::exists(share + QStringLiteral("Clockbook.mdb")));
    }

    // A program folder where nothing can be created.
    const QString nowhere = folder + QStringLiteral("no-such-folder/");
    QVERIFY(!ReadEmployeeRecords(settingBeside(nowhere), [](const EmployeeRecord &) {}, &error));
    QVERIFY2(error.text.startsWith(QStringLiteral("The default database \"%1Clockbook.mdb\" cannot be created: ")
                                       .arg(nowhere)),
             qPrintable(error.text));
}

// Three starts in one folder show three outcomes: everything open, open without clock records, and
// no database. The two errors are separate because a clockRecordsError leaves the database usable.
void TestDatabaseOpen::importerStart()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';

    AttendanceConnection start = OpenAttendanceConnection(folder + QStringLiteral("VOVavov.dat"), folder);
    QVERIFY(start.database && !start.connectionError && !start.clockRecordsError);
    QVERIFY(start.database->clockRecordsOpen());
    QVERIFY(QFileInfo(folder + QStringLiteral("TempTept")).isDir());
    CloseAttendanceConnection(start);
    QVERIFY(!start.database);

    // A database without Checkinout: the importer runs on without it.
    writeTestFile(folder + QStringLiteral("other.db"), QByteArray());
    // An empty file is a valid SQLite database with no tables, so the connection opens and the
    // missing Checkinout is what fails.
    writeTestFile(folder + QStringLiteral("VOVavov.dat"), settingsFile(QStringLiteral("Provider=SQLite;Data Source=%1other.db").arg(folder)));
    start = OpenAttendanceConnection(folder + QStringLiteral("VOVavov.dat"), folder);
    QVERIFY(start.database && !start.connectionError);
    QVERIFY(start.clockRecordsError);
    QVERIFY2(start.clockRecordsError->text.contains(u"Checkinout"), qPrintable(start.clockRecordsError->text));
    QVERIFY(!start.database->clockRecordsOpen());

    // A connection that fails ends the importer.
    writeTestFile(folder + QStringLiteral("VOVavov.dat"), settingsFile(QStringLiteral("Provider=Jet3")));
    start = OpenAttendanceConnection(folder + QStringLiteral("VOVavov.dat"), folder);
    QVERIFY(!start.database);
    QVERIFY(start.connectionError);
    QVERIFY(start.connectionError->text.contains(u"Jet3"));
}

void TestDatabaseOpen::lockedDatabase()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("kq.db"));
    writeTestFile(file, QByteArray());
    DatabaseError error;
    // With no Command Timeout the wait for a lock is the default 5000 ms, so this test takes about
    // five seconds.
    auto db = AttendanceDatabase::open(QStringLiteral("Provider=SQLite;Data Source=") + file, &error);
    QVERIFY(db && db->createSchema(&error) && db->openClockRecords(&error));
    {
        // Another program writing to the same file holds it for the whole wait.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        other.setDatabaseName(file);
        QVERIFY(other.open());
        // BEGIN IMMEDIATE takes the write lock at once, where a plain BEGIN would take none until
        // a statement needs it. The query object is a temporary, but the transaction belongs to
        // the connection and lasts until close().
        QSqlQuery(QStringLiteral("BEGIN IMMEDIATE"), other);
        // The file's transaction is refused once, not each record after a wait.
        QVERIFY(!db->beginTransaction(&error));
        // A plain BEGIN would have succeeded despite the lock, so the refusal shows that
        // beginTransaction asks for the write lock itself.
        QVERIFY2(error.text.contains(u"locked"), qPrintable(error.text));
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
}

QTEST_GUILESS_MAIN(TestDatabaseOpen)
#include "tst_databaseopen.moc"
