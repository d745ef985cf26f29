/*
 * Imports employee files into fresh databases and compares the stored rows and the reported lines.
 * Most tests go through import(), which creates an SQLite database, applies the test's SQL, writes
 * YGDATA.KVQ into a temporary folder, runs ImportEmployees and reads the Userinfo table back over
 * a second connection. The last test does these steps itself on PostgreSQL, since it runs the
 * import twice over the same database.
 */
#include "PostgresCluster.h"
#include "RecordingSinks.h"
#include "TestDatabase.h"
#include "core/ImportEmployees.h"
#include "database/AttendanceDatabase.h"
#include "text/AnsiText.h"
#include "text/LanguageFile.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

// The employee file of a terminal folder into a real SQLite database.
class TestImportEmployees : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void importsEmployees_data();
    void importsEmployees();
    void missingFileSaysNothing();
    void refusedEmployeesAreCounted();
    void oneRefusalStaysWithItsRecord();

private:
    struct Run
    {
        RecordingSinks sinks;
        QStringList rows; // Userid|Name|Pwd|MgFlag|Deptid
    };
    // A null file means that no YGDATA.KVQ is written; an empty array that is not null would give
    // an empty file.
    std::unique_ptr<Run> import(const QByteArray &file, const QStringList &setup = {});
};

namespace {
const LanguageFile kNoLanguageFile(QStringLiteral("/nonexistent/qetolvane.dat"));
}

std::unique_ptr<TestImportEmployees::Run> TestImportEmployees::import(const QByteArray &file, const QStringList &setup)
{
    // The folder and the database in it vanish when import() returns, so the rows are read before
    // that.
    QTemporaryDir dir;
    const QString dbPath = dir.filePath(QStringLiteral("attendance.db"));
    auto run = std::make_unique<Run>();
    {
        DatabaseError error;
        // Leaves a file of no bytes, which SQLite takes as an empty database.
        QFile(dbPath).open(QIODevice::WriteOnly);
        auto database = AttendanceDatabase::open(QStringLiteral("Provider=SQLite;Data Source=") + dbPath, &error);
        if (!database || !database->createSchema(&error))
            qFatal("cannot open the test database: %s", qPrintable(error.text));
        {
            // The inner block ends this handle before removeDatabase, which warns about a
            // connection that is still in use.
            QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("setup"));
            raw.setDatabaseName(dbPath);
            raw.open();
            // Runs after createSchema, so a setup can insert into Userinfo or put a trigger on it.
            for (const QString &sql : setup)
                QSqlQuery(raw).exec(sql);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("setup"));
        if (!file.isNull()) {
            // Closed at the end of its block, so the bytes are written out before the import reads
            // them.
            QFile out(dir.filePath(QStringLiteral("YGDATA.KVQ")));
            out.open(QIODevice::WriteOnly);
            out.write(file);
        }
        // The one RecordingSinks takes both the event lines and the progress.
        ImportContext context(kNoLanguageFile, run->sinks, run->sinks);
        context.database = database.get();
        context.terminalFolder = dir.path();
        ImportEmployees(context);
    }
    {
        // A new connection, opened after the import's own has gone, sees what was really stored.
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
        raw.setDatabaseName(dbPath);
        raw.open();
        QSqlQuery query(QStringLiteral("SELECT Userid, Name, Pwd, MgFlag, Deptid FROM Userinfo ORDER BY Userid"), raw);
        while (query.next()) {
            QStringList fields;
            // NULL is spelled out so that it differs from an empty text: the row 12||pw|1|3 has an
            // empty name, not a missing one.
            for (int i = 0; i < 5; ++i)
                fields += query.value(i).isNull() ? QStringLiteral("NULL") : query.value(i).toString();
            run->rows += fields.join(u'|');
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
    return run;
}

void TestImportEmployees::importsEmployees_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("countLine");

    QTest::newRow("new employee") << QByteArray("(ygdata,12,Tom,3,secret,0)") << QStringList()
                                  << QStringList{QStringLiteral("12|Tom|secret|0|3")} << QStringLiteral("共成功导入1名员工资料!");
    // Old, flag 1 and department 9 stay although the file says Tom, 0 and 3.
    QTest::newRow("known employee: only the password")
        << QByteArray("(ygdata,12,Tom,3,new,0)")
        << QStringList{QStringLiteral("INSERT INTO Userinfo (Userid, Name, Pwd, MgFlag, Deptid) VALUES ('12', 'Old', 'old', 1, 9)")}
        << QStringList{QStringLiteral("12|Old|new|1|9")} << QStringLiteral("共成功导入1名员工资料!");
    // 0012 is stored as 12, so zeros in the file do not make a second employee.
    QTest::newRow("leading zeros and an empty name")
        << QByteArray("(ygdata,0012,,3,pw,1)") << QStringList() << QStringList{QStringLiteral("12||pw|1|3")}
        << QStringLiteral("共成功导入1名员工资料!");
    QTest::newRow("GBK name") << QByteArray("(ygdata,7,\xD5\xC5\xC8\xFD,2,pw,0)") << QStringList()
                              << QStringList{QStringLiteral("7|张三|pw|0|2")} << QStringLiteral("共成功导入1名员工资料!");
    // The second record finds the employee that the first one added. It changes the password to
    // two but leaves A, 0 and 1, and it counts as well, hence 2.
    QTest::newRow("twice in one file: added, then its password replaced")
        << QByteArray("(ygdata,5,A,1,one,0)(ygdata,5,B,2,two,1)") << QStringList() << QStringList{QStringLiteral("5|A|two|0|1")}
        << QStringLiteral("共成功导入2名员工资料!");
    // An empty department, a lone number, no fields at all and a parenthesis in the number: four
    // records that cannot be used. They leave no line, yet the count line still comes, with 0.
    QTest::newRow("unusable records skipped without a word")
        << QByteArray("(ygdata,12,Tom,,pw,0)(ygdata,12)(ygdata,)(ygdata,1(,a,1,p,0)") << QStringList() << QStringList()
        << QStringLiteral("共成功导入0名员工资料!");
}

void TestImportEmployees::importsEmployees()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, setup);
    QFETCH(QStringList, rows);
    QFETCH(QString, countLine);
    const auto run = import(file, setup);
    QCOMPARE(run->rows, rows);
    // The count line must be the only one, so a skipped record that was reported would show up
    // here.
    QCOMPARE(run->sinks.texts(), QStringList{countLine});
    QCOMPARE(run->sinks.progress.first(), 0);
}

// Without the file not even the count line or a first progress value is sent, unlike a file
// without usable records.
void TestImportEmployees::missingFileSaysNothing()
{
    const auto run = import(QByteArray());
    QVERIFY(run->sinks.lines.isEmpty());
    QVERIFY(run->sinks.progress.isEmpty());
}

// The trigger makes the insert fail with a known text, which must reach both the record's own line
// and the closing one.
void TestImportEmployees::refusedEmployeesAreCounted()
{
    // The database refuses employee 13; the others of the file are stored.
    const auto run = import(QByteArray("(ygdata,12,A,1,p,0)(ygdata,13,B,1,p,0)(ygdata,14,C,1,p,0)"),
                            {QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Userinfo WHEN NEW.Userid = '13' "
                                            "BEGIN SELECT RAISE(ABORT, 'employee 13 refused'); END")});
    QCOMPARE(run->rows, (QStringList{QStringLiteral("12|A|p|0|1"), QStringLiteral("14|C|p|0|1")}));
    QCOMPARE(run->sinks.texts().size(), 3);
    QVERIFY2(run->sinks.texts()[0].startsWith(QStringLiteral("YGDATA.KVQ中的员工13(B)未能存入数据库:employee 13 refused")),
             qPrintable(run->sinks.texts()[0]));
    QCOMPARE(run->sinks.texts()[1], QStringLiteral("共成功导入2名员工资料!"));
    QVERIFY2(run->sinks.texts().last().startsWith(QStringLiteral("YGDATA.KVQ中有1条员工资料未能存入数据库:")),
             qPrintable(run->sinks.texts().last()));
    QVERIFY(run->sinks.texts().last().contains(QStringLiteral("employee 13 refused")));
    // The refused record and the closing summary are marked as failures; the count between them is
    // not.
    QCOMPARE(run->sinks.failures(), (QList<bool>{true, false, true}));
}

void TestImportEmployees::oneRefusalStaysWithItsRecord()
{
    // PostgreSQL gives up a transaction at a refused row (a NUL byte in a
    // name is enough); the others of the file must still be stored, every run.
    PostgresCluster cluster;
    QString error;
    QVERIFY2(cluster.start(&error), qPrintable(error));
    TestDatabase database;
    QVERIFY2(database.createPostgres(cluster, QStringLiteral("employees"), &error), qPrintable(error));
    QTemporaryDir dir;
    QFile out(dir.filePath(QStringLiteral("YGDATA.KVQ")));
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(QByteArray("(ygdata,12,A,1,p,0)(ygdata,13,B\0B,1,p,0)(ygdata,14,C,1,p,0)", 62));
    out.close();
    // The first run inserts 12 and 14, the second finds them already there. Both must report the
    // same three lines and leave the same two employees.
    for (int run = 0; run < 2; ++run) {
        DatabaseError opened;
        const auto db = AttendanceDatabase::open(database.connectionString(), &opened);
        QVERIFY2(db, qPrintable(opened.text));
        // New for each run, as the lines of both runs would otherwise add up.
        RecordingSinks sinks;
        ImportContext context(kNoLanguageFile, sinks, sinks);
        context.database = db.get();
        context.terminalFolder = dir.path();
        ImportEmployees(context);
        QCOMPARE(sinks.texts().size(), 3);
        // The NUL byte appears in the line as the four visible characters \x00.
        QVERIFY2(sinks.texts()[0].startsWith(QStringLiteral("YGDATA.KVQ中的员工13(B\\x00B)未能存入数据库:")), qPrintable(sinks.texts()[0]));
        QCOMPARE(sinks.texts()[1], QStringLiteral("共成功导入2名员工资料!"));
        // The department comes before the flag here, the other way round from Run::rows: 1 is the
        // department and 0 the flag.
        QCOMPARE(database.employees(), (QStringList{QStringLiteral("12 A p 1 0"), QStringLiteral("14 C p 1 0")}));
    }
}

QTEST_GUILESS_MAIN(TestImportEmployees)
#include "tst_importemployees.moc"
