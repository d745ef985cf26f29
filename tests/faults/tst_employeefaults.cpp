/*
 * Imports one generated employee file twice into the same database, first with a fault in force
 * and then with it lifted, and compares the final table with rows computed alongside the file.
 * Each data row pairs an engine with a Fault; one switch sets the fault up before the first import
 * and a second switch undoes it, so a new Fault needs a branch in both. The rows share one
 * PostgreSQL cluster, so a row that stops the server has to start it again.
 */
#include "PostgresCluster.h"
#include "RunSinks.h"
#include "TestDatabase.h"
#include "core/ImportEmployees.h"
#include "database/AttendanceDatabase.h"
#include "text/LanguageFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The database refuses employees part-way through "YGDATA.KVQ": a trigger on
// a chosen employee, another program's lock, a PostgreSQL server that stops.
// The import reports it; the next import, with the fault gone, leaves every
// employee in Userinfo exactly once with the file's values.
class TestEmployeeFaults : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void refusedEmployeesAreRepaired_data();
    void refusedEmployeesAreRepaired();

private:
    PostgresCluster m_postgres;
    // Counts up across the data rows, which run on one test object, so that PostgreSQL rows get
    // databases of different names: employees1, then employees2.
    int m_databases = 0;
};

namespace {

enum class Fault { Trigger, Locked, ServerStopped };
constexpr int kEmployees = 400;

} // namespace

void TestEmployeeFaults::initTestCase()
{
    QString error;
    QVERIFY2(m_postgres.start(&error), qPrintable(error));
}

void TestEmployeeFaults::refusedEmployeesAreRepaired_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("reason"); // the database's words in the failure line
    QTest::newRow("sqlite: trigger on one employee") << QStringLiteral("sqlite") << Fault::Trigger
                                                     << QStringLiteral("employee 207 is locked");
    QTest::newRow("postgresql: trigger on one employee") << QStringLiteral("postgresql") << Fault::Trigger
                                                         << QStringLiteral("employee 207 is locked");
    QTest::newRow("sqlite: locked by another program") << QStringLiteral("sqlite") << Fault::Locked
                                                       << QStringLiteral("locked");
    QTest::newRow("postgresql: server stopped") << QStringLiteral("postgresql") << Fault::ServerStopped << QString();
}

void TestEmployeeFaults::refusedEmployeesAreRepaired()
{
    QFETCH(QString, engine);
    QFETCH(Fault, fault);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    TestDatabase database;
    QString error;
    if (engine == u"postgresql")
        QVERIFY2(database.createPostgres(m_postgres, QStringLiteral("employees%1").arg(++m_databases), &error), qPrintable(error));
    else
        QVERIFY2(database.createSqlite(dir.filePath(QStringLiteral("attendance.db")), &error), qPrintable(error));

    QByteArray file;
    QStringList expected;
    for (int i = 1; i <= kEmployees; ++i) {
        // For i = 207 this writes (ygdata,000207,E207,4,P621,1), since 207 % 7 = 4 and 207 * 3 =
        // 621. The matching expected row is "207 E207 P621 4 1": the zero padding is gone and the
        // P field comes before the 4.
        file += "(ygdata," + QByteArray::number(i).rightJustified(6, '0') + ",E" + QByteArray::number(i) + ','
                + QByteArray::number(i % 7) + ",P" + QByteArray::number(i * 3) + ',' + QByteArray::number(i % 2) + ")\r\n";
        expected += QStringLiteral("%1 E%1 P%2 %3 %4").arg(i).arg(i * 3).arg(i % 7).arg(i % 2);
    }
    // Sorting is by text, so "10 ..." comes before "2 ...". The stored rows must be sorted the
    // same way before the comparison.
    expected.sort();
    const QString terminal = dir.filePath(QStringLiteral("KVQ000"));
    QVERIFY(QDir().mkpath(terminal));
    QFile ygdata(terminal + QStringLiteral("/YGDATA.KVQ"));
    QVERIFY(ygdata.open(QIODevice::WriteOnly) && ygdata.write(file) == file.size());
    // Closing flushes what QFile still buffers; the import opens the file by its path and could
    // otherwise read a shortened one.
    ygdata.close();

    const LanguageFile language(QStringLiteral("/nonexistent/qetolvane.dat"));
    // Opens its own connection on each call, so the second import does not inherit one the fault
    // has broken. A failing QVERIFY2 in here returns from the lambda only, and the test function
    // runs on.
    const auto import = [&](RunSinks &sinks) {
        DatabaseError failure;
        const auto db = AttendanceDatabase::open(database.connectionString(), &failure);
        QVERIFY2(db, qPrintable(failure.text));
        ImportContext context(language, sinks, sinks);
        context.database = db.get();
        context.terminalFolder = terminal;
        ImportEmployees(context);
    };

    RunSinks sinks;
    switch (fault) {
    case Fault::Trigger:
        // The engines fail differently: RAISE(ABORT) in SQLite undoes the one statement and leaves
        // an open transaction usable, while an exception in PostgreSQL fails the surrounding
        // transaction until a rollback.
        QVERIFY(database.exec(database.isPostgres()
            ? QStringLiteral("CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN IF NEW.Userid = '207' THEN "
                             "RAISE EXCEPTION 'employee 207 is locked'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql; "
                             "CREATE TRIGGER refuse BEFORE INSERT ON Userinfo FOR EACH ROW EXECUTE FUNCTION refuse()")
            : QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Userinfo WHEN NEW.Userid = '207' "
                             "BEGIN SELECT RAISE(ABORT, 'employee 207 is locked'); END")));
        break;
    case Fault::Locked:
        // The lock lasts until the COMMIT below, which has to run on this same connection.
        QVERIFY(database.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        break;
    case Fault::ServerStopped:
        database.closeRaw();
        // The flag lives in the lambda and is set only when kill() succeeds, so a failed attempt
        // is repeated at the next progress call and a successful one is not.
        sinks.onProgress = [&, stopped = false](int, int percent) mutable {
            QString ignored;
            if (!stopped && percent >= 50)
                stopped = m_postgres.kill(&ignored);
        };
        break;
    }
    import(sinks);
    QVERIFY2(!sinks.failures.isEmpty(), "the refusal is reported");
    QVERIFY2(sinks.failures.last().contains(reason), qPrintable(sinks.failures.join(u'\n')));

    switch (fault) {
    case Fault::Trigger:
        // PostgreSQL names triggers per table and needs the ON clause; SQLite's DROP TRIGGER takes
        // none.
        QVERIFY(database.exec(database.isPostgres() ? QStringLiteral("DROP TRIGGER refuse ON Userinfo")
                                                    : QStringLiteral("DROP TRIGGER refuse")));
        break;
    case Fault::Locked:
        QVERIFY(database.exec(QStringLiteral("COMMIT")));
        break;
    case Fault::ServerStopped:
        QVERIFY2(m_postgres.restart(&error), qPrintable(error));
        break;
    }
    QStringList stored = database.employees();
    // Shows that the fault really left work undone; with all 400 stored, the second import would
    // prove nothing about repair.
    QVERIFY2(stored.size() < kEmployees, "some employee waits for the next import");

    // Fresh sinks keep the first run's failures, and the callback that kills the server, out of
    // the second run.
    RunSinks again;
    import(again);
    QVERIFY2(again.failures.isEmpty(), qPrintable(again.failures.join(u'\n')));
    stored = database.employees();
    stored.sort();
    QCOMPARE(stored, expected);
}

QTEST_GUILESS_MAIN(TestEmployeeFaults)
#include "tst_employeefaults.moc"
