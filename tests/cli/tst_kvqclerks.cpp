#include "PostgresCluster.h"
#include "PrivateKvq.h"
#include "TestDatabase.h"

#include <QProcess>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

// Several clerks on one database, each a kvq process of its own, started
// together: on SQLite and on a private PostgreSQL server, entries all stored
// once with the engine's numbers, one lock of two, one withdrawal of two, a
// withdrawal and a lock of its month one after the other,
// first use by four at once, and entries that wait out a busy database.
class TestKvqClerks : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void engines_data();
    void sixteenEntriesAtOnce();
    void sixteenEntriesAtOnce_data() { engines_data(); }
    void oneOfTwoLocksWins();
    void oneOfTwoLocksWins_data() { engines_data(); }
    void oneOfTwoWithdrawalsWins();
    void oneOfTwoWithdrawalsWins_data() { engines_data(); }
    void withdrawalAndLockOneAfterTheOther();
    void withdrawalAndLockOneAfterTheOther_data() { engines_data(); }
    void periodChangeAndLockOneAfterTheOther();
    void periodChangeAndLockOneAfterTheOther_data() { engines_data(); }
    void firstUseByFourAtOnce();
    void firstUseByFourAtOnce_data() { engines_data(); }
    void firstUseOfTheDefaultDatabaseAtOnce();
    void entriesWaitForABusyDatabase();
    void lockedMonthRefusesEntries();
    void listsShowTheServerRole();

private:
    struct Run
    {
        int status = -1;
        QString out;
        QString err;
    };
    // The clerks' commands, started one right after the other, then waited for.
    QList<Run> together(const QList<QStringList> &commands, const QString &connection) const;
    Run kvq(const QStringList &arguments, const QString &connection) const { return together({arguments}, connection)[0]; }
    // A new database (the attendance tables, three employees); with the
    // sheet's tables and rules unless only the attendance tables are asked.
    std::unique_ptr<TestDatabase> create(const QString &engine, bool sheetTables = true);
    int count(TestDatabase &database, const QString &sql);

    QTemporaryDir m_dir;
    PostgresCluster m_postgres;
    int m_made = 0;
};

namespace {

// Enough rounds that a race lost half the time is seen all but once in 250 runs.
constexpr int kRounds = 8;

QString rulesFile()
{
    return QStringLiteral(KVQ_SHEET_CASES "/rules.json");
}

// The same shift from the 26th: its periods have other lengths than the calendar months.
QString periodRulesFile()
{
    return QStringLiteral(KVQ_SHEET_CASES "/rules-period.json");
}

} // namespace

void TestKvqClerks::initTestCase()
{
    QVERIFY(QFile::exists(QStringLiteral(KVQ_BIN_DIR "/kvq")));
    QVERIFY(m_dir.isValid());
    QString error;
    QVERIFY2(m_postgres.start(&error), qPrintable(error));
}

void TestKvqClerks::engines_data()
{
    QTest::addColumn<QString>("engine");
    QTest::newRow("sqlite") << QStringLiteral("sqlite");
    QTest::newRow("postgresql") << QStringLiteral("postgresql");
}

QList<TestKvqClerks::Run> TestKvqClerks::together(const QList<QStringList> &commands, const QString &connection) const
{
    std::vector<std::unique_ptr<QProcess>> processes;
    for (const QStringList &arguments : commands) {
        processes.push_back(std::make_unique<QProcess>());
        processes.back()->start(QStringLiteral(KVQ_BIN_DIR "/kvq"), arguments + QStringList{QStringLiteral("--db"), connection});
    }
    QList<Run> runs;
    for (const auto &process : processes) {
        const bool finished = process->waitForFinished(60000);
        runs += Run{finished ? process->exitCode() : -1, QString::fromUtf8(process->readAllStandardOutput()),
                    QString::fromUtf8(process->readAllStandardError())};
    }
    return runs;
}

std::unique_ptr<TestDatabase> TestKvqClerks::create(const QString &engine, bool sheetTables)
{
    auto database = std::make_unique<TestDatabase>();
    const QString name = QStringLiteral("clerks%1").arg(++m_made);
    QString error;
    const bool created = engine == u"postgresql" ? database->createPostgres(m_postgres, name, &error)
                                                 : database->createSqlite(m_dir.filePath(name + QStringLiteral(".db")), &error);
    if (!created) {
        qWarning("%s", qPrintable(error));
        return nullptr;
    }
    for (const char *employee : {"7", "8", "9"}) {
        if (!database->exec(QStringLiteral("INSERT INTO Userinfo (Userid, Name, Pwd, MgFlag, Deptid) VALUES ('%1', '员工', '', 0, 1)")
                                .arg(QLatin1String(employee))))
            return nullptr;
    }
    database->closeRaw();
    if (sheetTables) {
        const Run imported = kvq({QStringLiteral("rules"), QStringLiteral("import"), rulesFile()}, database->connectionString());
        if (imported.status != 0) {
            qWarning("%s", qPrintable(imported.err));
            return nullptr;
        }
    }
    return database;
}

int TestKvqClerks::count(TestDatabase &database, const QString &sql)
{
    QSqlQuery query(database.raw());
    if (!query.exec(sql) || !query.next()) {
        qWarning("%s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
        return -1;
    }
    const int counted = query.value(0).toInt();
    query.finish();
    database.closeRaw();
    return counted;
}

void TestKvqClerks::sixteenEntriesAtOnce()
{
    QFETCH(QString, engine);
    const auto database = create(engine);
    QVERIFY(database);
    QList<QStringList> clerks;
    for (int clerk = 1; clerk <= 16; ++clerk)
        clerks += QStringList{QStringLiteral("punch"), QStringLiteral("add"), QStringLiteral("7"),
                              QStringLiteral("2024-03-%1 09:00:00").arg(clerk, 2, 10, QLatin1Char('0')),
                              QStringLiteral("--reason"), QStringLiteral("clerk%1").arg(clerk)};
    const QList<Run> runs = together(clerks, database->connectionString());
    for (const Run &run : runs)
        QVERIFY2(run.status == 0, qPrintable(run.err));

    const Run listed = kvq({QStringLiteral("punch"), QStringLiteral("list")}, database->connectionString());
    QCOMPARE(listed.status, 0);
    const QStringList lines = listed.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 16);
    QSet<QString> ids, reasons;
    for (const QString &line : lines) {
        ids += line.section(QStringLiteral("  "), 0, 0);
        reasons += line.section(QStringLiteral("  "), 3, 3);
    }
    QCOMPARE(ids.size(), 16);
    QCOMPARE(reasons.size(), 16);
    QVERIFY(ids.contains(QStringLiteral("1")) && ids.contains(QStringLiteral("16")));
}

void TestKvqClerks::oneOfTwoLocksWins()
{
    QFETCH(QString, engine);
    const auto database = create(engine);
    QVERIFY(database);
    const QString connection = database->connectionString();
    const auto lockBy = [](const QString &action, const QString &reason) {
        return QStringList{QStringLiteral("sheet"), QStringLiteral("--month"), QStringLiteral("2024-03"), action,
                           QStringLiteral("--reason"), reason};
    };
    for (int round = 0; round < kRounds; ++round) {
        QList<Run> runs = together({lockBy(QStringLiteral("--lock"), QStringLiteral("clerk A")),
                                    lockBy(QStringLiteral("--lock"), QStringLiteral("clerk B"))},
                                   connection);
        QCOMPARE(runs[0].status + runs[1].status, 2); // one 0, one refused with 2
        const Run &lost = runs[0].status == 2 ? runs[0] : runs[1];
        const QString winner = runs[0].status == 0 ? QStringLiteral("clerk A") : QStringLiteral("clerk B");
        QVERIFY2(lost.err.contains(QStringLiteral("2024-03 is locked already (by ")) && lost.err.contains(winner),
                 qPrintable(lost.err));
        QCOMPARE(count(*database, QStringLiteral("SELECT COUNT(*) FROM SheetLockedDay")), 3 * 31);

        runs = together({lockBy(QStringLiteral("--unlock"), QStringLiteral("undo A")),
                         lockBy(QStringLiteral("--unlock"), QStringLiteral("undo B"))},
                        connection);
        QCOMPARE(runs[0].status + runs[1].status, 2);
        const Run &late = runs[0].status == 2 ? runs[0] : runs[1];
        QVERIFY2(late.err.contains(QStringLiteral("2024-03 is not locked (unlocked by ")), qPrintable(late.err));
    }
    // Every lock followed by one unlock, never two in a row.
    QCOMPARE(count(*database, QStringLiteral("SELECT COUNT(*) FROM SheetLockLog")), 2 * kRounds);
    QCOMPARE(count(*database, QStringLiteral("SELECT COUNT(*) FROM SheetLockLog a JOIN SheetLockLog b ON b.Id = "
                                             "(SELECT MIN(Id) FROM SheetLockLog c WHERE c.Id > a.Id) WHERE a.Locked = b.Locked")),
             0);
}

void TestKvqClerks::oneOfTwoWithdrawalsWins()
{
    QFETCH(QString, engine);
    const auto database = create(engine);
    QVERIFY(database);
    const QString connection = database->connectionString();
    for (int round = 1; round <= kRounds; ++round) {
        const Run added = kvq({QStringLiteral("leave"), QStringLiteral("add"), QStringLiteral("7"), QStringLiteral("2024-04-01"),
                               QStringLiteral("2024-04-02"), QStringLiteral("--kind"), QStringLiteral("事假")},
                              connection);
        QVERIFY2(added.status == 0, qPrintable(added.err));
        const QStringList withdraw{QStringLiteral("leave"), QStringLiteral("withdraw"), QString::number(round),
                                   QStringLiteral("--reason"), QStringLiteral("entered twice")};
        const QList<Run> runs = together({withdraw, withdraw}, connection);
        QCOMPARE(runs[0].status + runs[1].status, 2);
        const Run &second = runs[0].status == 2 ? runs[0] : runs[1];
        QVERIFY2(second.err.contains(QStringLiteral("entry %1 was withdrawn already by ").arg(round)), qPrintable(second.err));
    }
}

// A withdrawal and a lock of its month at once: either the withdrawal is
// stored first and the locked day is computed without the leave, or the lock
// is first and the withdrawal is refused, so the locked day and the leave
// always agree.
void TestKvqClerks::withdrawalAndLockOneAfterTheOther()
{
    QFETCH(QString, engine);
    const auto database = create(engine);
    QVERIFY(database);
    const QString connection = database->connectionString();
    int refused = 0;
    for (int round = 1; round <= kRounds; ++round) {
        const QString month = QDate(2024, round, 1).toString(QStringLiteral("yyyy-MM"));
        QDate day(2024, round, 8);
        while (day.dayOfWeek() != Qt::Wednesday)
            day = day.addDays(1);
        const Run added = kvq({QStringLiteral("leave"), QStringLiteral("add"), QStringLiteral("7"), day.toString(Qt::ISODate),
                               day.toString(Qt::ISODate), QStringLiteral("--kind"), QStringLiteral("事假")},
                              connection);
        QVERIFY2(added.status == 0, qPrintable(added.err));
        const QList<Run> runs = together({{QStringLiteral("sheet"), QStringLiteral("--month"), month, QStringLiteral("--lock"),
                                           QStringLiteral("--reason"), QStringLiteral("payroll")},
                                          {QStringLiteral("leave"), QStringLiteral("withdraw"), QString::number(round),
                                           QStringLiteral("--reason"), QStringLiteral("wrong day")}},
                                         connection);
        QVERIFY2(runs[0].status == 0, qPrintable(runs[0].err));
        const Run &withdrawal = runs[1];
        QVERIFY2(withdrawal.status == 0 || (withdrawal.status == 2 && withdrawal.err.contains(QStringLiteral("nothing is withdrawn"))),
                 qPrintable(withdrawal.err));
        refused += withdrawal.status == 2;
        const int leaveDays = count(*database, QStringLiteral("SELECT COUNT(*) FROM SheetLockedDay WHERE Userid = '7' AND Day = '%1' "
                                                              "AND Result LIKE '%\"status\":\"leave\"%'")
                                                   .arg(day.toString(Qt::ISODate)));
        QCOMPARE(leaveDays, withdrawal.status == 0 ? 0 : 1);
        QCOMPARE(count(*database, QStringLiteral("SELECT COUNT(*) FROM SheetLeave WHERE Id = %1 AND WithdrawnAt IS NULL").arg(round)),
                 withdrawal.status == 0 ? 0 : 1);
    }
    qInfo("%d of %d withdrawals came after the lock", refused, kRounds);
}

// A lock and a rules import that moves the periods' start day, at once:
// either the lock is first and the import is refused, or the import is
// first and the lock stores the new period's days; never a lock of one cut
// under rules of the other.
void TestKvqClerks::periodChangeAndLockOneAfterTheOther()
{
    QFETCH(QString, engine);
    const auto database = create(engine);
    QVERIFY(database);
    const QString connection = database->connectionString();
    int refused = 0;
    int startDay = 1;
    // Months whose period from the 26th is not as long as the calendar month.
    const QList<int> months{2, 3, 4, 5, 6, 7, 9, 10};
    for (int round = 0; round < kRounds; ++round) {
        const QDate first(2024, months[round % months.size()], 1);
        const QString month = first.toString(QStringLiteral("yyyy-MM"));
        const int otherDay = startDay == 1 ? 26 : 1;
        const QList<Run> runs = together({{QStringLiteral("sheet"), QStringLiteral("--month"), month, QStringLiteral("--lock"),
                                           QStringLiteral("--reason"), QStringLiteral("payroll")},
                                          {QStringLiteral("rules"), QStringLiteral("import"), otherDay == 1 ? rulesFile() : periodRulesFile()}},
                                         connection);
        QVERIFY2(runs[0].status == 0, qPrintable(runs[0].err));
        const Run &imported = runs[1];
        QVERIFY2(imported.status == 0 || (imported.status == 2 && imported.err.contains(QStringLiteral("while months are locked (%1)").arg(month))),
                 qPrintable(imported.err));
        refused += imported.status == 2;
        if (imported.status == 0)
            startDay = otherDay;
        const int days = startDay == 1 ? first.daysInMonth() : first.addMonths(-1).daysInMonth();
        QCOMPARE(count(*database, QStringLiteral("SELECT COUNT(*) FROM SheetLockedDay WHERE Userid = '7' AND Month = '%1'").arg(month)), days);
        QCOMPARE(kvq({QStringLiteral("sheet"), QStringLiteral("--month"), month, QStringLiteral("--unlock"), QStringLiteral("--reason"),
                      QStringLiteral("next round")}, connection).status, 0);
    }
    qInfo("%d of %d imports came after the lock", refused, kRounds);
}

void TestKvqClerks::firstUseByFourAtOnce()
{
    QFETCH(QString, engine);
    for (int round = 0; round < kRounds / 2; ++round) {
        const auto database = create(engine, false);
        QVERIFY(database);
        const QStringList list{QStringLiteral("leave"), QStringLiteral("list")};
        const QList<Run> runs = together({list, list, list, list}, database->connectionString());
        for (const Run &run : runs)
            QVERIFY2(run.status == 0, qPrintable(run.err));
        QCOMPARE(count(*database, QStringLiteral("SELECT COUNT(*) FROM SheetSchema")), 1);
    }
}

// Six clerks start kvq at once beside no database yet: one makes the default
// database, the others use it as made.
void TestKvqClerks::firstUseOfTheDefaultDatabaseAtOnce()
{
    for (int round = 0; round < kRounds; ++round) {
        PrivateKvq folder;
        QVERIFY(folder.isInstalled());
        std::vector<std::unique_ptr<QProcess>> processes;
        for (int clerk = 0; clerk < 6; ++clerk) {
            processes.push_back(std::make_unique<QProcess>());
            processes.back()->start(folder.program(), {QStringLiteral("leave"), QStringLiteral("list")});
        }
        for (const auto &process : processes) {
            QVERIFY(process->waitForFinished(60000));
            QVERIFY2(process->exitCode() == 0, process->readAllStandardError().constData());
        }
        QCOMPARE(folder.run({QStringLiteral("punch"), QStringLiteral("list")}).status, 0);
    }
}

// An import holds the file's write lock for longer than a second: entries
// wait for it, as a withdrawal or a lock does, and are stored after it.
void TestKvqClerks::entriesWaitForABusyDatabase()
{
    const auto database = create(QStringLiteral("sqlite"));
    QVERIFY(database);
    const QString connection = database->connectionString();
    const QList<QStringList> clerks{
        {QStringLiteral("punch"), QStringLiteral("add"), QStringLiteral("7"), QStringLiteral("2024-03-04 18:00:00"),
         QStringLiteral("--reason"), QStringLiteral("忘记打卡")},
        {QStringLiteral("leave"), QStringLiteral("add"), QStringLiteral("8"), QStringLiteral("2024-03-05"),
         QStringLiteral("2024-03-05"), QStringLiteral("--kind"), QStringLiteral("病假")},
    };
    std::vector<std::unique_ptr<QProcess>> processes;
    {
        QSqlQuery query(database->raw());
        QVERIFY(query.exec(QStringLiteral("BEGIN IMMEDIATE")));
        QVERIFY(query.exec(
            QStringLiteral("INSERT INTO Checkinout (Userid, CheckTime, CheckType) VALUES ('7', '2024-03-04 08:55:00', 'I')")));
        for (const QStringList &arguments : clerks) {
            processes.push_back(std::make_unique<QProcess>());
            processes.back()->start(QStringLiteral(KVQ_BIN_DIR "/kvq"), arguments + QStringList{QStringLiteral("--db"), connection});
        }
        QTest::qWait(1800);
        for (const auto &process : processes)
            QCOMPARE(process->state(), QProcess::Running); // still waiting
        QVERIFY(query.exec(QStringLiteral("COMMIT")));
    }
    database->closeRaw();
    for (const auto &process : processes) {
        QVERIFY(process->waitForFinished(10000));
        QVERIFY2(process->exitCode() == 0, process->readAllStandardError().constData());
    }
    QCOMPARE(count(*database, QStringLiteral("SELECT COUNT(*) FROM SheetCorrection")), 1);
    QCOMPARE(count(*database, QStringLiteral("SELECT COUNT(*) FROM SheetLeave")), 1);
}

// kvq's words for an entry in a locked month, and for withdrawing one there
// (entered before the lock), and its exit status. A correction of the next
// month's first hours that the rules give to the locked month's last day is
// refused as well: the night shift's morning check, a punch before dayStart.
void TestKvqClerks::lockedMonthRefusesEntries()
{
    const auto database = create(QStringLiteral("sqlite"));
    QVERIFY(database);
    const QString connection = database->connectionString();
    const QList<QStringList> entries{
        {QStringLiteral("punch"), QStringLiteral("add"), QStringLiteral("7"), QStringLiteral("2024-03-04 18:00:00"),
         QStringLiteral("--reason"), QStringLiteral("忘记打卡")},
        {QStringLiteral("leave"), QStringLiteral("add"), QStringLiteral("8"), QStringLiteral("2024-02-28"),
         QStringLiteral("2024-03-01"), QStringLiteral("--kind"), QStringLiteral("病假")},
    };
    for (const QStringList &entry : entries) {
        const Run run = kvq(entry, connection);
        QVERIFY2(run.status == 0, qPrintable(run.err));
    }
    QCOMPARE(kvq({QStringLiteral("sheet"), QStringLiteral("--month"), QStringLiteral("2024-03"), QStringLiteral("--lock"),
                  QStringLiteral("--reason"), QStringLiteral("payroll")},
                 connection)
                 .status,
             0);
    const QList<QStringList> withdrawals{
        {QStringLiteral("punch"), QStringLiteral("withdraw"), QStringLiteral("1"), QStringLiteral("--reason"), QStringLiteral("wrong")},
        {QStringLiteral("leave"), QStringLiteral("withdraw"), QStringLiteral("1"), QStringLiteral("--reason"), QStringLiteral("wrong")},
    };
    const auto refusedAsLocked = [](const Run &run, const QString &nothing) {
        return run.status == 2 && run.err.contains(QStringLiteral("2024-03 is locked (by ")) && run.err.contains(QStringLiteral(": payroll)"))
            && run.err.contains(nothing);
    };
    const auto correction = [](const char *employee, const char *time) {
        return QStringList{QStringLiteral("punch"), QStringLiteral("add"), QString::fromLatin1(employee),
                           QString::fromLatin1(time), QStringLiteral("--reason"), QStringLiteral("忘记打卡")};
    };
    const QList<QStringList> lastDays{correction("15", "2024-04-01 06:05:00"), correction("7", "2024-04-01 02:00:00")};
    for (const Run &run : together(entries + lastDays, connection))
        QVERIFY2(refusedAsLocked(run, QStringLiteral("nothing is entered")), qPrintable(run.err));
    const Run april = kvq(correction("15", "2024-04-01 12:00:00"), connection);
    QVERIFY2(april.status == 0 && april.out.contains(QStringLiteral("employee 15 at 2024-04-01 12:00:00")), qPrintable(april.err));
    for (const Run &run : together(withdrawals, connection))
        QVERIFY2(refusedAsLocked(run, QStringLiteral("nothing is withdrawn")), qPrintable(run.err));
    QCOMPARE(count(*database, QStringLiteral("SELECT COUNT(*) FROM SheetCorrection WHERE WithdrawnAt IS NULL")), 2);
    QCOMPARE(count(*database, QStringLiteral("SELECT COUNT(*) FROM SheetLeave WHERE WithdrawnAt IS NULL")), 1);
    QCOMPARE(count(*database, QStringLiteral("SELECT COUNT(*) FROM SheetCorrection")) + count(*database, QStringLiteral("SELECT COUNT(*) FROM SheetLeave")), 3);
}

// One OS account under a database role of its own: kvq's lists and the lock
// refusal name both.
void TestKvqClerks::listsShowTheServerRole()
{
    const auto database = create(QStringLiteral("postgresql"));
    QVERIFY(database);
    database->exec(QStringLiteral("DROP ROLE IF EXISTS clerk_c"));
    QVERIFY(database->exec(QStringLiteral("CREATE ROLE clerk_c LOGIN SUPERUSER PASSWORD 'pw-clerk-c'")));
    database->closeRaw();
    QString connection = database->connectionString();
    connection.replace(QStringLiteral("User ID=postgres"), QStringLiteral("User ID=clerk_c"))
        .replace(QStringLiteral("Password=") + m_postgres.password(), QStringLiteral("Password=pw-clerk-c"));
    const QString role = QStringLiteral(" (server role clerk_c)");
    QCOMPARE(kvq({QStringLiteral("punch"), QStringLiteral("add"), QStringLiteral("7"), QStringLiteral("2024-04-04 18:00:00"),
                  QStringLiteral("--reason"), QStringLiteral("r")},
                 connection)
                 .status,
             0);
    QCOMPARE(kvq({QStringLiteral("leave"), QStringLiteral("add"), QStringLiteral("7"), QStringLiteral("2024-04-05"),
                  QStringLiteral("2024-04-05"), QStringLiteral("--kind"), QStringLiteral("事假")},
                 connection)
                 .status,
             0);
    QCOMPARE(kvq({QStringLiteral("leave"), QStringLiteral("withdraw"), QStringLiteral("1"), QStringLiteral("--reason"),
                  QStringLiteral("r")},
                 connection)
                 .status,
             0);
    const Run punches = kvq({QStringLiteral("punch"), QStringLiteral("list")}, connection);
    QVERIFY2(punches.out.contains(role + QStringLiteral(" at ")), qPrintable(punches.out));
    const Run leave = kvq({QStringLiteral("leave"), QStringLiteral("list")}, connection);
    QCOMPARE(leave.out.count(role), 2); // entered and withdrawn
    QCOMPARE(kvq({QStringLiteral("sheet"), QStringLiteral("--month"), QStringLiteral("2024-03"), QStringLiteral("--lock"),
                  QStringLiteral("--reason"), QStringLiteral("payroll")},
                 connection)
                 .status,
             0);
    const Run refused = kvq({QStringLiteral("punch"), QStringLiteral("add"), QStringLiteral("7"),
                             QStringLiteral("2024-03-04 18:00:00"), QStringLiteral("--reason"), QStringLiteral("r")},
                            database->connectionString());
    QCOMPARE(refused.status, 2);
    QVERIFY2(refused.err.contains(role + QStringLiteral(" at ")), qPrintable(refused.err));
}

QTEST_GUILESS_MAIN(TestKvqClerks)
#include "tst_kvqclerks.moc"
