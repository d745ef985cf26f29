/*
 * Runs the attendance report on filled databases and compares the rows that reach a sink, and
 * checks how typed employee numbers and filters are read. initTestCase must come first: it creates
 * and fills one database per engine, and the report tests look these up by engine name. Such a
 * test opens its own AttendanceDatabase on the fixture's connection string, builds a ReportRequest
 * and passes a RowList to RunAttendanceReport, then compares the collected rows and the outcome.
 * The test that needs a damaged database makes a separate one.
 */
#include "PostgresCluster.h"
#include "ReportFixture.h"
#include "TestDatabase.h"
#include "core/AttendanceReport.h"
#include "core/ReportWriters.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <map>

// The report on each real engine (SQLite, PostgreSQL, SQLite behind unixODBC),
// over one fixture per engine that no test changes.
class TestAttendanceReport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();

    void reportsOneRowPerEmployeeAndDay_data();
    void reportsOneRowPerEmployeeAndDay();
    void sinkThatRefusesStopsTheReport();
    void databaseFailuresAreReported_data();
    void databaseFailuresAreReported();
    void employeeNumbers_data();
    void employeeNumbers();
    void employeeFilter_data();
    void employeeFilter();

private:
    // Members are destroyed in reverse order: the databases first, then the PostgreSQL cluster,
    // then the folder with the database files. Moving a declaration changes that order.
    QTemporaryDir m_dir;
    PostgresCluster m_postgres;
    std::map<QString, std::unique_ptr<TestDatabase>> m_fixtures; // by engine
};

namespace {

// Collects the rows as ReportRowTexts gives them, fields joined by "|".
class RowList : public ReportSink
{
public:
    // The parameter hides the member of the same name, hence this->. Returning true lets the
    // report go on to the days.
    bool begin(const QList<ReportEmployee> &employees) override
    {
        for (const ReportEmployee &employee : employees)
            this->employees += employee.userid;
        return true;
    }
    // The row is stored before the answer is given, so a refused row is still in the list.
    bool addDay(const ReportEmployee &employee, const ReportDay &day) override
    {
        rows += ReportRowTexts(employee, day).join(u'|');
        return rows.size() != refuseAt;
    }

    QStringList employees;
    QStringList rows;
    // The list has at least one row when it is compared with this, so -1 refuses nothing; 1
    // refuses the first row, 2 the second.
    qsizetype refuseAt = -1;
};

// The fixture's own range with no employees named and no department, which means everybody.
ReportRequest fixtureRange()
{
    return {QDate::fromString(ReportFixture::kFrom, Qt::ISODate), QDate::fromString(ReportFixture::kTo, Qt::ISODate),
            {}, std::nullopt};
}

} // namespace

// A failed check here makes Qt Test skip the test functions, so they can rely on all three
// fixtures.
void TestAttendanceReport::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QString error;
    QVERIFY2(m_postgres.start(&error), qPrintable(error));
    for (const QString &engine : {QStringLiteral("sqlite"), QStringLiteral("postgresql"), QStringLiteral("odbc")}) {
        auto database = std::make_unique<TestDatabase>();
        // Used by the two SQLite variants, which get separate files, sqlite.db and odbc.db; the
        // PostgreSQL database lives in the cluster.
        const QString file = m_dir.filePath(engine + QStringLiteral(".db"));
        const bool created = engine == u"postgresql" ? database->createPostgres(m_postgres, QStringLiteral("report"), &error)
                             : engine == u"odbc"     ? database->createSqliteOverOdbc(QStringLiteral("SQLite3"), file, &error)
                                                     : database->createSqlite(file, &error);
        QVERIFY2(created, qPrintable(error));
        QVERIFY2(ReportFixture::fill(database->connectionString(), &error), qPrintable(error));
        // Stored only after it was created and filled, so an entry in the map stands for a
        // complete fixture.
        m_fixtures[engine] = std::move(database);
    }
}

void TestAttendanceReport::reportsOneRowPerEmployeeAndDay_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("employees");
    QTest::addColumn<int>("department"); // -1: any
    QTest::addColumn<QStringList>("rows");
    // Holds the employees asked for by number who have no rows, in the order of the request: 12,
    // 30, 15 gives 30, 15. Without such a request it stays empty, even though 15 has no checks.
    QTest::addColumn<QStringList>("withoutChecks");

    const QString from = ReportFixture::kFrom;
    const QString to = ReportFixture::kTo;
    // Takes rows from the fixture by index, in the order given, so the expected order is spelled
    // out in the call.
    const auto pick = [](const QList<int> &indexes) {
        QStringList rows;
        for (const int i : indexes)
            rows += ReportFixture::kReportRows[i];
        return rows;
    };
    for (const char *engine : {"sqlite", "postgresql", "odbc"}) {
        // Begins a table row with the engine already filled in, so the caller goes on with the
        // second column. The return type is written out because a deduced one would be a value,
        // and QTestData cannot be copied. The prefix keeps the row names of the engines apart.
        const auto row = [&](const char *name) -> QTestData & {
            return QTest::addRow("%s: %s", engine, name) << QString::fromLatin1(engine);
        };
        // Numeric order (7, 9, 12, 30, 100), not the stored texts' order.
        row("whole range") << from << to << QStringList{} << -1 << ReportFixture::kReportRows << QStringList{};
        // The widest range adds employee 9's checks at 23:59:59 on 2024-02-29 and at 00:00:00 on
        // 2024-03-03, and the summer time row. The first two are absent from the whole range
        // above, so a check one second beyond an end must not slip in. A day with a single check
        // shows its time as both the first and the last.
        row("the calendar's first to last day")
            << QStringLiteral("0001-01-01") << QStringLiteral("9999-12-31") << QStringList{} << -1
            << pick({0, 1}) + QStringList{QStringLiteral("9|李四|1|2024-02-29|23:59:59|23:59:59|1|23:59:59 I")}
                   + pick({2, 3}) + QStringList{QStringLiteral("9|李四|1|2024-03-03|00:00:00|00:00:00|1|00:00:00 O")}
                   + pick({4, 5}) + QStringList{ReportFixture::kSummerTimeRow} + pick({6, 7})
            << QStringList{};
        // The same date at both ends still reports that day, so both ends belong to the range.
        row("one day") << to << to << QStringList{} << -1 << pick({1, 3, 5, 6}) << QStringList{};
        // 30 is named before 7, but the rows follow the numbers and not the request.
        row("employees add up, in number order") << from << to << QStringList{QStringLiteral("30"), QStringLiteral("7")}
                                                 << -1 << pick({0, 1, 6}) << QStringList{};
        row("department") << from << to << QStringList{} << 1 << pick({0, 1, 2, 3}) << QStringList{};
        // 30 has no Userinfo row, so no department; 15 has no checks.
        row("department and employees")
            << from << to << QStringList{QStringLiteral("12"), QStringLiteral("30"), QStringLiteral("15")} << 2
            << pick({4, 5}) << QStringList{QStringLiteral("30"), QStringLiteral("15")};
        // An empty result is a finished report with 0 days, not a failure.
        row("a day without checks") << QStringLiteral("2024-03-04") << QStringLiteral("2024-03-04") << QStringList{}
                                    << -1 << QStringList{} << QStringList{};
        // The test runs in Europe/Berlin, where 2024-03-31 02:30 does not exist
        // as a local time; the stored time is reported as it is.
        row("hour that summer time skips") << ReportFixture::kSummerTimeDay << ReportFixture::kSummerTimeDay
                                           << QStringList{} << -1 << QStringList{ReportFixture::kSummerTimeRow}
                                           << QStringList{};
    }
}

void TestAttendanceReport::reportsOneRowPerEmployeeAndDay()
{
    QFETCH(QString, engine);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, employees);
    QFETCH(int, department);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, withoutChecks);

    DatabaseError error;
    // The engine names must be those of initTestCase. For another name operator[] would insert a
    // null pointer, which is then dereferenced.
    const auto db = AttendanceDatabase::open(m_fixtures[engine]->connectionString(), &error);
    QVERIFY2(db, qPrintable(error.text));
    // The table's int column cannot be empty, so -1 stands for no department and becomes nullopt
    // here.
    ReportRequest request{QDate::fromString(from, Qt::ISODate), QDate::fromString(to, Qt::ISODate), employees,
                          department < 0 ? std::nullopt : std::optional<int>(department)};
    RowList list;
    const ReportOutcome outcome = RunAttendanceReport(*db, request, list);
    QCOMPARE(outcome.status, ReportOutcome::Done);
    QCOMPARE(list.rows, rows);
    // Days are counted one per row that the sink accepted.
    QCOMPARE(outcome.days, qint64(rows.size()));
    QCOMPARE(outcome.withoutChecks, withoutChecks);
}

void TestAttendanceReport::sinkThatRefusesStopsTheReport()
{
    DatabaseError error;
    const auto db = AttendanceDatabase::open(m_fixtures[QStringLiteral("sqlite")]->connectionString(), &error);
    QVERIFY2(db, qPrintable(error.text));
    // Refused in the middle of an employee and at an employee's last day.
    for (const qsizetype refuseAt : {1, 2}) {
        RowList list;
        list.refuseAt = refuseAt;
        const ReportOutcome outcome = RunAttendanceReport(*db, fixtureRange(), list);
        QCOMPARE(outcome.status, ReportOutcome::Stopped);
        // No further day is offered once the sink has refused one.
        QCOMPARE(list.rows.size(), refuseAt);
        // The refused day is not counted: with refuseAt 2 the list holds two rows, but days is 1.
        QCOMPARE(outcome.days, qint64(refuseAt - 1));
    }
}

// The setup is SQL that damages a freshly filled database; the words must then appear in the
// report's error text.
void TestAttendanceReport::databaseFailuresAreReported_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("words");
    QTest::newRow("no Checkinout table") << QStringLiteral("DROP TABLE Checkinout") << QStringLiteral("Checkinout");
    // The text begins like a valid time, so reading just its date would let it pass. The error has
    // to quote the stored text, by which the bad row can be found.
    QTest::newRow("a check time that is no time")
        << QStringLiteral("INSERT INTO Checkinout (Userid, CheckTime, CheckType) VALUES ('7', '2024-03-01 late', 'I')")
        << QStringLiteral("\"2024-03-01 late\", which is not a date and time");
}

void TestAttendanceReport::databaseFailuresAreReported()
{
    QFETCH(QString, setup);
    QFETCH(QString, words);
    // A database of its own, as the setup would spoil the shared fixtures for the other tests.
    TestDatabase database;
    QString created;
    QVERIFY2(database.createSqlite(m_dir.filePath(QStringLiteral("broken.db")), &created), qPrintable(created));
    QVERIFY2(ReportFixture::fill(database.connectionString(), &created), qPrintable(created));
    QVERIFY(database.exec(setup));
    // Ends the connection that ran the setup before the report opens the same file.
    database.closeRaw();

    DatabaseError error;
    const auto db = AttendanceDatabase::open(database.connectionString(), &error);
    QVERIFY2(db, qPrintable(error.text));
    RowList list;
    const ReportOutcome outcome = RunAttendanceReport(*db, fixtureRange(), list);
    QCOMPARE(outcome.status, ReportOutcome::DatabaseFailed);
    QVERIFY2(outcome.error.text.contains(words, Qt::CaseInsensitive), qPrintable(outcome.error.text));
    // Every row of the table uses the name broken.db, so the file has to go before the next row
    // creates it anew.
    QFile::remove(database.file());
}

void TestAttendanceReport::employeeNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("numbers"); // {"!", piece}: refused at piece

    QTest::newRow("list with blanks") << QStringLiteral(" 7, 12 ,30") << QStringList{QStringLiteral("7"), QStringLiteral("12"), QStringLiteral("30")};
    // Leading zeros go, but one digit stays: 000015 becomes 15 and 00 becomes 0. The two zeros
    // both remain, so duplicates are not removed.
    QTest::newRow("leading zeros as stored") << QStringLiteral("000015,0,00") << QStringList{QStringLiteral("15"), QStringLiteral("0"), QStringLiteral("0")};
    // A piece of nothing but blanks counts as empty too.
    QTest::newRow("empty pieces skipped") << QStringLiteral(",7,, ,") << QStringList{QStringLiteral("7")};
    QTest::newRow("nothing") << QString() << QStringList{};
    // One bad piece refuses the whole text, though the 7 before it is valid; the piece is handed
    // back as it was typed.
    QTest::newRow("sign") << QStringLiteral("7,-3") << QStringList{QStringLiteral("!"), QStringLiteral("-3")};
    QTest::newRow("letters") << QStringLiteral("12a") << QStringList{QStringLiteral("!"), QStringLiteral("12a")};
    // Blanks are trimmed around a number but do not separate numbers here, unlike in the employee
    // filter.
    QTest::newRow("blank inside") << QStringLiteral("1 2") << QStringList{QStringLiteral("!"), QStringLiteral("1 2")};
}

void TestAttendanceReport::employeeNumbers()
{
    QFETCH(QString, text);
    QFETCH(QStringList, numbers);
    QString notANumber;
    const std::optional<QStringList> parsed = ParseEmployeeNumbers(text, &notANumber);
    // value(0) gives an empty string for an empty list, so the row without numbers takes the other
    // branch; numbers[0] would read past the end.
    if (numbers.value(0) == u"!") {
        QVERIFY(!parsed);
        QCOMPARE(notANumber, numbers[1]);
    } else {
        QCOMPARE(parsed, std::optional<QStringList>(numbers));
    }
}

void TestAttendanceReport::employeeFilter_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("employees"); // with rows, in report order
    for (const char *engine : {"sqlite", "postgresql", "odbc"}) {
        const auto row = [&](const char *name) -> QTestData & {
            return QTest::addRow("%s: %s", engine, name) << QString::fromLatin1(engine);
        };
        // The full-width comma, the 、 and the blank all separate, 007 means 7, and the rows come
        // in number order.
        row("numbers apart by full-width commas, 、 and blanks") << QStringLiteral("100，007、 30") << QStringList{"7", "30", "100"};
        // 30-8 means 8 to 30, so 9, 12 and 30 are in it while 7 and 100 are out.
        row("range, either way round") << QStringLiteral("30-8 ") << QStringList{"9", "12", "30"};
        row("range by ~ and a number in it") << QStringLiteral("9~12,12") << QStringList{"9", "12"};
        row("part of a name, any case") << QStringLiteral("SMITH") << QStringList{"12"};
        // 李 finds employee 9 by name, 100 is a plain number, and 7－7 with a full-width hyphen is a
        // range of one.
        row("names, numbers and ranges add up") << QStringLiteral("李 100 7－7") << QStringList{"7", "9", "100"};
        // A filter that matches nobody must give an empty report and not fall back to all
        // employees.
        row("a name nobody has") << QStringLiteral("Zed") << QStringList{};
    }
}

void TestAttendanceReport::employeeFilter()
{
    QFETCH(QString, engine);
    QFETCH(QString, filter);
    QFETCH(QStringList, employees);
    DatabaseError error;
    const auto db = AttendanceDatabase::open(m_fixtures[engine]->connectionString(), &error);
    QVERIFY2(db, qPrintable(error.text));
    ReportRequest request;
    request.from = QDate::fromString(ReportFixture::kFrom, Qt::ISODate);
    request.to = QDate::fromString(ReportFixture::kTo, Qt::ISODate);
    // Adds the employees to a request that already has its dates.
    ParseEmployeeFilter(filter, &request);
    RowList list;
    QCOMPARE(RunAttendanceReport(*db, request, list).status, ReportOutcome::Done);
    QStringList reported;
    // An employee has a row for each day, so a number is taken at its first appearance only.
    // as_const keeps the loop from detaching the list.
    for (const QString &row : std::as_const(list.rows)) {
        if (!reported.contains(row.section(u'|', 0, 0)))
            reported += row.section(u'|', 0, 0);
    }
    QCOMPARE(reported, employees);
}

QTEST_GUILESS_MAIN(TestAttendanceReport)
#include "tst_attendancereport.moc"
