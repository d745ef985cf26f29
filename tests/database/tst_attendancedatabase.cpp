#include "PostgresCluster.h"
#include "TestDatabase.h"

#include "database/AttendanceDatabase.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QProcess>
#include <QTest>

// The same behaviours on each real engine: the embedded SQLite, a PostgreSQL
// server, and SQLite behind unixODBC.
class TestAttendanceDatabase : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void clockRecordsOfOneFile_data() { engines(); }
    void clockRecordsOfOneFile();
    void manyRecordsAtOnce_data() { enginesLosingTransactions(); }
    void manyRecordsAtOnce();
    void doublesApartAndRowsStoredMeanwhile_data();
    void doublesApartAndRowsStoredMeanwhile();
    void rollbackLeavesNothing_data() { engines(); }
    void rollbackLeavesNothing();
    void otherErrorInsideTransaction_data() { enginesLosingTransactions(); }
    void otherErrorInsideTransaction();
    void employees_data() { engines(); }
    void employees();
    void employeeReadConversions_data() { engines(); }
    void employeeReadConversions();
    void employeeReadStopsAtBadDoorFlag_data() { engines(); }
    void employeeReadStopsAtBadDoorFlag();
    void missingTablesAreReported_data() { engines(); }
    void missingTablesAreReported();

    void sqliteStoresCheckTimeAsText();
    void refusedRowIsNotQuoted_data() { engines(); }
    void refusedRowIsNotQuoted();
    void refusedLoginHidesPassword();
    void lostServerIsReported_data();
    void lostServerIsReported(); // last: it stops the server for a while

private:
    void engines();
    // Each engine, also PostgreSQL behind ODBC, and whether a failed
    // statement loses the whole transaction there (psqlODBC undoes only the
    // statement, as it is set up by default).
    void enginesLosingTransactions();
    // A new attendance database with the schema on the engine of the current
    // data row; raw() reaches it without the layer, for set-up and checks.
    QString freshDatabase(bool withSchema = true);
    QSqlDatabase raw();
    int count(const QString &table);

    QTemporaryDir m_dir;
    PostgresCluster m_postgres;
    QString m_odbcDriver;
    int m_databases = 0;
    std::unique_ptr<TestDatabase> m_database; // of the current test
};

namespace {

ClockRow at(int day, int hour, int minute, int second = 0)
{
    ClockRow row;
    row.year = 2024;
    row.month = 3;
    row.day = quint8(day);
    row.hour = quint8(hour);
    row.minute = quint8(minute);
    row.second = quint8(second);
    return row;
}

// One record through the batch interface: "added", "duplicate" or "refused".
QString add(AttendanceDatabase &db, int userid, ClockRow row, char type, DatabaseError *error = nullptr)
{
    row.setUserid(userid);
    row.type = type;
    const ClockBatchOutcome outcome = db.addClockRecords({&row, 1});
    if (error)
        error->text = outcome.reason;
    return outcome.added ? QStringLiteral("added") : outcome.duplicates ? QStringLiteral("duplicate") : QStringLiteral("refused");
}

} // namespace

void TestAttendanceDatabase::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QString error;
    QVERIFY2(m_postgres.start(&error), qPrintable(error));
    // Debian's libsqliteodbc registers the driver as "SQLite3".
    QFile drivers(QStringLiteral("/etc/odbcinst.ini"));
    QVERIFY2(drivers.open(QIODevice::ReadOnly) && drivers.readAll().contains("[SQLite3]"),
             "unixODBC with the SQLite3 driver (Debian packages unixodbc, libsqliteodbc) is needed");
    m_odbcDriver = QStringLiteral("SQLite3");
}

void TestAttendanceDatabase::cleanup()
{
    m_database.reset();
}

void TestAttendanceDatabase::engines()
{
    QTest::addColumn<QString>("engine");
    for (const char *engine : {"sqlite", "postgresql", "odbc"})
        QTest::newRow(engine) << QString::fromLatin1(engine);
}

void TestAttendanceDatabase::enginesLosingTransactions()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<bool>("failureEndsTransaction");
    QTest::newRow("sqlite") << QStringLiteral("sqlite") << false;
    QTest::newRow("postgresql") << QStringLiteral("postgresql") << true;
    QTest::newRow("odbc") << QStringLiteral("odbc") << false;
    QTest::newRow("odbc-postgresql") << QStringLiteral("odbc-postgresql") << false;
}

QString TestAttendanceDatabase::freshDatabase(bool withSchema)
{
    QFETCH(QString, engine);
    const QString name = QStringLiteral("attendance%1").arg(++m_databases);
    const auto schema = withSchema ? TestDatabase::Schema::With : TestDatabase::Schema::Without;
    m_database = std::make_unique<TestDatabase>();
    const QString file = m_dir.filePath(name + QStringLiteral(".db"));
    QString error;
    const bool created = engine == u"postgresql"        ? m_database->createPostgres(m_postgres, name, &error, schema)
                         : engine == u"odbc"            ? m_database->createSqliteOverOdbc(m_odbcDriver, file, &error, schema)
                         : engine == u"odbc-postgresql" ? m_database->createPostgresOverOdbc(m_postgres, name, &error)
                                                        : m_database->createSqlite(file, &error, schema);
    if (!created)
        qFatal("cannot create the database: %s", qPrintable(error));
    return m_database->connectionString();
}

QSqlDatabase TestAttendanceDatabase::raw()
{
    return m_database->raw();
}

int TestAttendanceDatabase::count(const QString &table)
{
    QSqlQuery query(raw());
    if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM ") + table) || !query.next())
        return -1;
    return query.value(0).toInt();
}

void TestAttendanceDatabase::doublesApartAndRowsStoredMeanwhile_data()
{
    QTest::addColumn<QString>("engine");
    QTest::newRow("sqlite") << QStringLiteral("sqlite");
    QTest::newRow("postgresql") << QStringLiteral("postgresql");
}

// A batch that is not in index order with a row twice, far apart, and on a
// server a row that another session stores while the batch goes in: each is
// a duplicate, the first of the two rows is stored, nothing is refused.
void TestAttendanceDatabase::doublesApartAndRowsStoredMeanwhile()
{
    QFETCH(QString, engine);
    const QString connection = freshDatabase();
    DatabaseError error;
    auto db = AttendanceDatabase::open(connection, &error);
    QVERIFY2(db && db->openClockRecords(&error), qPrintable(error.text));
    std::vector<ClockRow> rows;
    for (const auto &[userid, type] : {std::pair{7, 'I'}, {8, 'I'}, {9, 'I'}, {7, 'O'}}) {
        rows.push_back(at(1, 8, 0));
        rows.back().setUserid(userid);
        rows.back().type = type;
    }
    QProcess other;
    if (engine == u"postgresql") {
        // Holds the row of employee 9 uncommitted until the batch waits for it.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PGPASSWORD"), m_postgres.password());
        other.setProcessEnvironment(environment);
        other.start(QStringLiteral("psql"),
                    {QStringLiteral("-h"), m_postgres.host(), QStringLiteral("-p"), QString::number(m_postgres.port()),
                     QStringLiteral("-U"), m_postgres.user(), QStringLiteral("-d"), QStringLiteral("attendance%1").arg(m_databases),
                     QStringLiteral("-c"),
                     QStringLiteral("BEGIN; INSERT INTO Checkinout VALUES ('9', '2024-03-01 08:00:00', 'M'); "
                                    "SELECT pg_sleep(1); COMMIT;")});
        QTRY_COMPARE_WITH_TIMEOUT(count(QStringLiteral("pg_stat_activity WHERE wait_event = 'PgSleep'")), 1, 10000);
    }
    QVERIFY(db->beginTransaction(&error));
    const ClockBatchOutcome outcome = db->addClockRecords(rows);
    QVERIFY2(outcome.refused == 0, qPrintable(outcome.reason));
    QCOMPARE(outcome.added, engine == u"postgresql" ? 2 : 3);
    QCOMPARE(outcome.duplicates, engine == u"postgresql" ? 2 : 1);
    QVERIFY2(db->commitTransaction(&error), qPrintable(error.text));
    if (engine == u"postgresql")
        QVERIFY(other.waitForFinished(10000) && other.exitCode() == 0);
    QSqlQuery query(raw());
    QVERIFY(query.exec(QStringLiteral("SELECT Userid, CheckType FROM Checkinout ORDER BY Userid")));
    QStringList stored;
    while (query.next())
        stored += query.value(0).toString() + query.value(1).toString();
    QCOMPARE(stored, (QStringList{QStringLiteral("7I"), QStringLiteral("8I"), engine == u"postgresql" ? QStringLiteral("9M") : QStringLiteral("9I")}));
}

void TestAttendanceDatabase::clockRecordsOfOneFile()
{
    const QString connection = freshDatabase();
    DatabaseError error;
    auto db = AttendanceDatabase::open(connection, &error);
    QVERIFY2(db, qPrintable(error.text));
    QVERIFY(!db->clockRecordsOpen());
    QCOMPARE(add(*db, 1, at(1, 8, 0), 'I', &error), QStringLiteral("refused"));
    QVERIFY2(db->openClockRecords(&error), qPrintable(error.text));
    QVERIFY(db->clockRecordsOpen());

    // An earlier import that is already in the database.
    QVERIFY(db->beginTransaction(&error));
    QCOMPARE(add(*db, 7, at(1, 8, 0), 'I', &error), QStringLiteral("added"));
    QVERIFY2(db->commitTransaction(&error), qPrintable(error.text));

    QVERIFY(db->beginTransaction(&error));
    QCOMPARE(add(*db, 7, at(1, 17, 30), 'O', &error), QStringLiteral("added"));
    QCOMPARE(add(*db, 7, at(1, 8, 0), '0', &error), QStringLiteral("duplicate"));
    QCOMPARE(add(*db, 12, at(1, 8, 0), 'I', &error), QStringLiteral("added"));
    QCOMPARE(add(*db, 12, at(1, 8, 0), 'I', &error), QStringLiteral("duplicate"));
    QCOMPARE(add(*db, 12, at(1, 8, 0, 1), 'i', &error), QStringLiteral("added"));
    // Nothing of the open file is visible to another connection yet.
    QCOMPARE(count(QStringLiteral("Checkinout")), 1);
    QVERIFY2(db->commitTransaction(&error), qPrintable(error.text));
    QCOMPARE(count(QStringLiteral("Checkinout")), 4);
}

// A file's worth of rows at once, in index order as the import hands them
// over: rows stored before and rows twice in the batch are duplicates, and a
// refused row stays alone unless the engine gives up the transaction.
void TestAttendanceDatabase::manyRecordsAtOnce()
{
    QFETCH(bool, failureEndsTransaction);
    const QString connection = freshDatabase();
    DatabaseError error;
    auto db = AttendanceDatabase::open(connection, &error);
    QVERIFY2(db && db->openClockRecords(&error), qPrintable(error.text));
    QVERIFY(db->beginTransaction(&error));
    QCOMPARE(add(*db, 7, at(1, 8, 0), 'I', &error), QStringLiteral("added"));
    QCOMPARE(add(*db, 12, at(2, 9, 0), 'I', &error), QStringLiteral("added"));
    QVERIFY2(db->commitTransaction(&error), qPrintable(error.text));

    // Three employees, 300 checks each, one of them twice.
    std::vector<ClockRow> rows;
    for (int userid : {7, 12, 20})
        for (int i = 0; i < 300; ++i) {
            ClockRow row = at(1 + i / 24, i % 24, userid);
            row.setUserid(userid);
            rows.push_back(row);
        }
    rows.push_back(rows[400]);
    std::vector<ClockRow> scratch;
    SortInIndexOrder(rows, scratch);
    for (ClockRow &row : rows)
        if (row.useridText() == "7" && row.day == 1 && row.hour == 8)
            row.minute = 0; // the row stored before
        else if (row.useridText() == "12" && row.day == 2 && row.hour == 9)
            row.minute = 0;

    QVERIFY(db->beginTransaction(&error));
    ClockBatchOutcome outcome = db->addClockRecords(rows);
    QCOMPARE(outcome.refused, 0);
    QCOMPARE(outcome.duplicates, 3);
    QCOMPARE(outcome.added, 898);
    QVERIFY2(db->commitTransaction(&error), qPrintable(error.text));
    QCOMPARE(count(QStringLiteral("Checkinout")), 900);

    // Again, with one row that the database refuses.
    const bool postgres = m_database->isPostgres();
    QVERIFY(m_database->exec(postgres
        ? QStringLiteral("CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN IF NEW.Userid = '20' AND "
                         "NEW.CheckTime = '2024-03-05 05:20:30' THEN RAISE EXCEPTION 'check is locked'; END IF; "
                         "RETURN NEW; END $$ LANGUAGE plpgsql; "
                         "CREATE TRIGGER refuse BEFORE INSERT ON Checkinout FOR EACH ROW EXECUTE FUNCTION refuse()")
        : QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Checkinout WHEN NEW.Userid = '20' AND "
                         "NEW.CheckTime = '2024-03-05 05:20:30' BEGIN SELECT RAISE(ABORT, 'check is locked'); END")));
    for (ClockRow &row : rows)
        row.second = 30;
    QVERIFY(db->beginTransaction(&error));
    outcome = db->addClockRecords(rows);
    QVERIFY2(outcome.reason.contains(u"check is locked"), qPrintable(outcome.reason));
    if (!failureEndsTransaction) {
        QCOMPARE(outcome.duplicates, 1);
        QCOMPARE(outcome.refused, 1);
        QCOMPARE(outcome.added, 899);
        QVERIFY2(db->commitTransaction(&error), qPrintable(error.text));
        QCOMPARE(count(QStringLiteral("Checkinout")), 1799);
    } else {
        QVERIFY(!db->commitTransaction(&error));
        QCOMPARE(count(QStringLiteral("Checkinout")), 900);
    }
}

void TestAttendanceDatabase::rollbackLeavesNothing()
{
    const QString connection = freshDatabase();
    DatabaseError error;
    auto db = AttendanceDatabase::open(connection, &error);
    QVERIFY2(db && db->openClockRecords(&error), qPrintable(error.text));
    QVERIFY(db->beginTransaction(&error));
    QCOMPARE(add(*db, 7, at(2, 8, 0), 'I', &error), QStringLiteral("added"));
    db->rollbackTransaction();
    // A transaction left open when the database goes is not kept either.
    QVERIFY(db->beginTransaction(&error));
    QCOMPARE(add(*db, 8, at(2, 8, 0), 'I', &error), QStringLiteral("added"));
    db.reset();
    QCOMPARE(count(QStringLiteral("Checkinout")), 0);
}

// PostgreSQL gives up the whole transaction at a failed statement: the
// commit must say so instead of reporting success.
void TestAttendanceDatabase::otherErrorInsideTransaction()
{
    QFETCH(bool, failureEndsTransaction);
    const bool committed = !failureEndsTransaction;
    const QString connection = freshDatabase();
    DatabaseError error;
    auto db = AttendanceDatabase::open(connection, &error);
    QVERIFY2(db && db->openClockRecords(&error), qPrintable(error.text));
    EmployeeRecord employee{QStringLiteral("5"), QStringLiteral("Ann"), QStringLiteral("11"), 0, 1};
    QVERIFY(db->addEmployee(employee, &error));

    QVERIFY(db->beginTransaction(&error));
    QCOMPARE(add(*db, 5, at(3, 8, 0), 'I', &error), QStringLiteral("added"));
    error = {};
    QVERIFY(!db->addEmployee(employee, &error)); // Userid is unique
    QVERIFY(!error.text.isEmpty());
    error = {};
    QCOMPARE(db->commitTransaction(&error), committed);
    QCOMPARE(count(QStringLiteral("Checkinout")), committed ? 1 : 0);
    if (!committed)
        QVERIFY2(error.text.contains(u"Nothing of this file was saved"), qPrintable(error.text));
    // The database stays usable for the next file.
    QVERIFY(db->beginTransaction(&error));
    QCOMPARE(add(*db, 5, at(3, 9, 0), 'I', &error), QStringLiteral("added"));
    QVERIFY2(db->commitTransaction(&error), qPrintable(error.text));
}

void TestAttendanceDatabase::employees()
{
    const QString connection = freshDatabase();
    DatabaseError error;
    auto db = AttendanceDatabase::open(connection, &error);
    QVERIFY2(db, qPrintable(error.text));
    QCOMPARE(db->hasEmployee(QStringLiteral("12"), &error), std::optional<bool>(false));
    QVERIFY(db->addEmployee({QStringLiteral("12"), QStringLiteral("Tom"), QStringLiteral("1234"), 0, 3}, &error));
    QCOMPARE(db->hasEmployee(QStringLiteral("12"), &error), std::optional<bool>(true));
    // Numbers are compared as texts, as they are stored.
    QCOMPARE(db->hasEmployee(QStringLiteral("012"), &error), std::optional<bool>(false));
    QVERIFY(db->replaceEmployeePassword(QStringLiteral("12"), QStringLiteral("9'; DROP TABLE Userinfo; --"), &error));

    QList<EmployeeRecord> read;
    QVERIFY2(db->readEmployees([&](const EmployeeRecord &e) { read += e; }, &error), qPrintable(error.text));
    QCOMPARE(read.size(), 1);
    QCOMPARE(read[0].userid, QStringLiteral("12"));
    QCOMPARE(read[0].name, QStringLiteral("Tom"));
    QCOMPARE(read[0].password, QStringLiteral("9'; DROP TABLE Userinfo; --"));
    QCOMPARE(read[0].doorFlag, 0);
    QCOMPARE(read[0].department, 3);
}

void TestAttendanceDatabase::employeeReadConversions()
{
    const QString connection = freshDatabase();
    QSqlQuery query(raw());
    QVERIFY(query.exec(QStringLiteral("INSERT INTO Userinfo (Userid, Name, Pwd, MgFlag, Deptid) VALUES "
                                      "('9 \t', 'Li Lei  ', ' pw ', 1, 4), "
                                      "('10', NULL, NULL, 0, NULL), "
                                      "('', '  ', '', 2, 5)")));
    QList<EmployeeRecord> read;
    DatabaseError error;
    QVERIFY2(ReadEmployeeRecords(connection, [&](const EmployeeRecord &e) { read += e; }, &error),
             qPrintable(error.text));
    QCOMPARE(read.size(), 3);
    QCOMPARE(read[0].userid, QStringLiteral("9"));
    QCOMPARE(read[0].name, QStringLiteral("Li Lei"));
    QCOMPARE(read[0].password, QStringLiteral(" pw ")); // the password keeps its blanks
    QCOMPARE(read[0].doorFlag, 1);
    QCOMPARE(read[0].department, 4);
    QCOMPARE(read[1].name, QString());
    QCOMPARE(read[1].password, QString());
    QCOMPARE(read[1].department, 0);
    QCOMPARE(read[2].userid, QString());
    QCOMPARE(read[2].name, QString());
}

void TestAttendanceDatabase::employeeReadStopsAtBadDoorFlag()
{
    const QString connection = freshDatabase();
    QSqlQuery query(raw());
    QVERIFY(query.exec(QStringLiteral("INSERT INTO Userinfo (Userid, Name, Pwd, MgFlag, Deptid) VALUES "
                                      "('1', 'A', '', 0, 1), ('2', 'B', '', NULL, 1), ('3', 'C', '', 0, 1)")));
    QStringList read;
    DatabaseError error;
    QVERIFY(!ReadEmployeeRecords(connection, [&](const EmployeeRecord &e) { read += e.userid; }, &error));
    QCOMPARE(read, QStringList{QStringLiteral("1")});
    QVERIFY2(error.text.contains(u"MgFlag") && error.text.contains(u"\"2\""), qPrintable(error.text));
}

void TestAttendanceDatabase::missingTablesAreReported()
{
    const QString connection = freshDatabase(false);
    QSqlQuery query(raw());
    // A Userinfo of some other program, without the door permission column.
    QVERIFY(query.exec(QStringLiteral("CREATE TABLE Userinfo (Userid TEXT, Name TEXT, Pwd TEXT, Deptid INTEGER)")));
    QVERIFY(query.exec(QStringLiteral("INSERT INTO Userinfo VALUES ('1', 'A', '', 1)")));
    m_database->closeRaw();

    DatabaseError error;
    auto db = AttendanceDatabase::open(connection, &error);
    QVERIFY2(db, qPrintable(error.text));
    QVERIFY(!db->openClockRecords(&error));
    QVERIFY2(error.text.contains(u"checkinout", Qt::CaseInsensitive), qPrintable(error.text));
    QVERIFY(!db->clockRecordsOpen());
    int delivered = 0;
    error = {};
    QVERIFY(!db->readEmployees([&](const EmployeeRecord &) { ++delivered; }, &error));
    QCOMPARE(delivered, 0);
    QCOMPARE(error.text, QStringLiteral("The employee table Userinfo has no column \"MgFlag\"."));
}

void TestAttendanceDatabase::sqliteStoresCheckTimeAsText()
{
    m_database = std::make_unique<TestDatabase>();
    QString created;
    QVERIFY2(m_database->createSqlite(m_dir.filePath(QStringLiteral("text-time.db")), &created), qPrintable(created));
    DatabaseError error;
    auto db = AttendanceDatabase::open(m_database->connectionString(), &error);
    QVERIFY2(db && db->openClockRecords(&error), qPrintable(error.text));
    ClockRow leapDay = at(1, 7, 5, 9);
    leapDay.month = 2;
    leapDay.day = 29;
    QCOMPARE(add(*db, 3, leapDay, 'M'), QStringLiteral("added"));
    QSqlQuery read(m_database->raw());
    QVERIFY(read.exec(QStringLiteral("SELECT CheckTime, typeof(CheckTime), strftime('%H:%M', CheckTime), "
                                     "CheckType FROM Checkinout")));
    QVERIFY(read.next());
    QCOMPARE(read.value(0).toString(), QStringLiteral("2024-02-29 07:05:09"));
    QCOMPARE(read.value(1).toString(), QStringLiteral("text"));
    QCOMPARE(read.value(2).toString(), QStringLiteral("07:05"));
    QCOMPARE(read.value(3).toString(), QStringLiteral("M"));
}

void TestAttendanceDatabase::refusedRowIsNotQuoted()
{
    // PostgreSQL quotes a refused row on a detail line, an employee's
    // password with it; only the first line reaches the operator.
    QFETCH(QString, engine);
    Q_UNUSED(engine);
    const QString connection = freshDatabase();
    DatabaseError error;
    auto db = AttendanceDatabase::open(connection, &error);
    QVERIFY2(db, qPrintable(error.text));
    QVERIFY(!db->addEmployee({QString(), QStringLiteral("Ann"), QStringLiteral("Pin-4711"), 0, 1}, &error));
    QVERIFY2(!error.text.isEmpty() && !error.text.contains(u'\n'), qPrintable(error.text));
    QVERIFY2(!error.text.contains(QStringLiteral("Pin-4711")), qPrintable(error.text));
}

void TestAttendanceDatabase::refusedLoginHidesPassword()
{
    const QString wrongPassword = QStringLiteral("Wr0ng-pa55word");
    DatabaseError error;
    const auto db =
        AttendanceDatabase::open(m_postgres.connectionString(QStringLiteral("postgres"), wrongPassword), &error);
    QVERIFY(!db);
    QVERIFY2(error.text.contains(u"password authentication failed"), qPrintable(error.text));
    QVERIFY(!error.text.contains(wrongPassword));
}

void TestAttendanceDatabase::lostServerIsReported_data()
{
    QTest::addColumn<QString>("engine");
    QTest::newRow("postgresql") << QStringLiteral("postgresql");
}

void TestAttendanceDatabase::lostServerIsReported()
{
    const QString connection = freshDatabase();
    DatabaseError error;
    auto db = AttendanceDatabase::open(connection, &error);
    QVERIFY2(db && db->openClockRecords(&error), qPrintable(error.text));
    QVERIFY(db->beginTransaction(&error));
    QCOMPARE(add(*db, 1, at(4, 8, 0), 'I', &error), QStringLiteral("added"));

    QString failure;
    QVERIFY2(m_postgres.kill(&failure), qPrintable(failure));
    error = {};
    QCOMPARE(add(*db, 1, at(4, 9, 0), 'I', &error), QStringLiteral("refused"));
    QVERIFY(!error.text.isEmpty());
    QVERIFY(!db->commitTransaction(&error));
    QVERIFY2(m_postgres.restart(&failure), qPrintable(failure));

    db.reset();
    db = AttendanceDatabase::open(connection, &error);
    QVERIFY2(db, qPrintable(error.text));
    QCOMPARE(count(QStringLiteral("Checkinout")), 0);
}

QTEST_GUILESS_MAIN(TestAttendanceDatabase)
#include "tst_attendancedatabase.moc"
