#include "PostgresCluster.h"
#include "SheetCases.h"
#include "TestDatabase.h"

#include "core/RulesFile.h"
#include "core/SheetJson.h"
#include "core/SheetRun.h"
#include "core/SheetStore.h"

#include <QTemporaryDir>
#include <QTest>

// The sheets' tables and the month lock on each engine: SQLite, PostgreSQL,
// and both behind unixODBC.
class TestSheetStore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void engines_data();
    void entriesAreWithdrawnNeverDeleted();
    void entriesAreWithdrawnNeverDeleted_data() { engines_data(); }
    void lockedMonthKeepsItsDaysAndCountsLateChecks();
    void lockedMonthKeepsItsDaysAndCountsLateChecks_data() { engines_data(); }

private:
    std::unique_ptr<TestDatabase> create(const QString &engine);

    QTemporaryDir m_dir;
    PostgresCluster m_postgres;
    int m_created = 0;
};

namespace {

const QDateTime kNow(QDate(2030, 1, 1), QTime(0, 0), Qt::UTC);

class DayList : public SheetSink
{
public:
    bool addEmployee(const SheetEmployee &employee, const QList<DailyRow> &rows, const MonthRow &) override
    {
        for (const DailyRow &row : rows)
            days += employee.userid + u' ' + row.date.toString(Qt::ISODate) + u' ' + DayStatusWord(row.status);
        return true;
    }
    QStringList days;
};

} // namespace

void TestSheetStore::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QString error;
    QVERIFY2(m_postgres.start(&error), qPrintable(error));
}

void TestSheetStore::engines_data()
{
    QTest::addColumn<QString>("engine");
    for (const char *engine : {"sqlite", "postgresql", "odbc", "odbc-postgresql"})
        QTest::newRow(engine) << QString::fromLatin1(engine);
}

std::unique_ptr<TestDatabase> TestSheetStore::create(const QString &engine)
{
    auto database = std::make_unique<TestDatabase>();
    const QString name = QStringLiteral("sheet%1").arg(++m_created);
    const QString file = m_dir.filePath(name + QStringLiteral(".db"));
    QString error;
    const bool created = engine == u"postgresql"        ? database->createPostgres(m_postgres, name, &error)
                         : engine == u"odbc"            ? database->createSqliteOverOdbc(QStringLiteral("SQLite3"), file, &error)
                         : engine == u"odbc-postgresql" ? database->createPostgresOverOdbc(m_postgres, name, &error)
                                                        : database->createSqlite(file, &error);
    if (!created) {
        qWarning("%s", qPrintable(error));
        return nullptr;
    }
    return database;
}

void TestSheetStore::entriesAreWithdrawnNeverDeleted()
{
    QFETCH(QString, engine);
    const auto fixture = create(engine);
    QVERIFY(fixture);
    DatabaseError error;
    const auto db = AttendanceDatabase::open(fixture->connectionString(), &error);
    QVERIFY2(db, qPrintable(error.text));
    SheetStore store(*db);
    QVERIFY2(store.open(&error), qPrintable(error.text));
    QVERIFY2(store.open(&error), qPrintable(error.text)); // made once, found after

    QList<RulesProblem> problems;
    const std::optional<SheetRules> rules = ReadRulesJson(SheetCases::rulesFile(), &problems);
    QVERIFY(rules);
    std::optional<SheetRules> stored;
    QVERIFY2(store.loadRules(&stored, &error), qPrintable(error.text));
    QVERIFY(!stored);
    QVERIFY2(store.replaceRules(*rules, QStringLiteral("ann"), kNow, &error), qPrintable(error.text));
    QVERIFY2(store.replaceRules(*rules, QStringLiteral("ann"), kNow, &error), qPrintable(error.text));
    QVERIFY2(store.loadRules(&stored, &error), qPrintable(error.text));
    QCOMPARE(WriteRulesJson(*stored), WriteRulesJson(*rules));

    const QDateTime punch(QDate(2024, 3, 4), QTime(18, 0), Qt::UTC);
    qint64 first = 0, second = 0;
    std::optional<SheetStore::LockRefusal> refused;
    QVERIFY2(store.addCorrection(QStringLiteral("7"), punch, QStringLiteral("忘记打卡"), QStringLiteral("ann"), kNow, &first, &refused, &error),
             qPrintable(error.text));
    QVERIFY2(store.addCorrection(QStringLiteral("7"), punch.addSecs(60), QStringLiteral("again"), QStringLiteral("ann"), kNow, &second, &refused, &error),
             qPrintable(error.text));
    QCOMPARE(second, first + 1);
    SheetStore::Withdrawal result;
    QVERIFY(store.withdraw(SheetStore::Kind::Correction, first, QStringLiteral("bob"), kNow, &result, &error));
    QCOMPARE(result, SheetStore::Withdrawal::Done);
    QVERIFY(store.withdraw(SheetStore::Kind::Correction, first, QStringLiteral("bob"), kNow, &result, &error));
    QCOMPARE(result, SheetStore::Withdrawal::AlreadyWithdrawn);
    QVERIFY(store.withdraw(SheetStore::Kind::Correction, 99, QStringLiteral("bob"), kNow, &result, &error));
    QCOMPARE(result, SheetStore::Withdrawal::NotFound);

    QList<SheetStore::Correction> corrections;
    QVERIFY2(store.listCorrections(QStringLiteral("7"), &corrections, &error), qPrintable(error.text));
    QCOMPARE(corrections.size(), 2);
    QCOMPARE(corrections[0].withdrawnBy, QStringLiteral("bob"));
    QCOMPARE(corrections[0].reason, QStringLiteral("忘记打卡"));
    QCOMPARE(corrections[1].withdrawnBy, QString());
    QList<EmployeePunch> punches;
    QVERIFY2(store.correctionPunches(QStringLiteral("7"), PunchSpanFor(punch.date(), punch.date()), &punches, &error),
             qPrintable(error.text));
    QCOMPARE(punches.size(), 1); // the withdrawn one no longer counts
    QCOMPARE(punches[0].correction->id, second);

    qint64 leaveId = 0;
    QVERIFY2(store.addLeave(LeaveEntry{QStringLiteral("7"), QDate(2024, 3, 5), QDate(2024, 3, 5), QStringLiteral("事假"), HalfDay::Afternoon},
                            QStringLiteral("ann"), kNow, &leaveId, &refused, &error),
             qPrintable(error.text));
    QList<LeaveEntry> leave;
    QVERIFY2(store.standingLeave(&leave, &error), qPrintable(error.text));
    QCOMPARE(leave.size(), 1);
    QCOMPARE(leave[0].half, std::optional<HalfDay>(HalfDay::Afternoon));
    QVERIFY(store.withdraw(SheetStore::Kind::Leave, leaveId, QStringLiteral("bob"), kNow, &result, &error));
    QVERIFY2(store.standingLeave(&leave, &error), qPrintable(error.text));
    QVERIFY(leave.isEmpty());
    QList<SheetStore::Leave> listed;
    QVERIFY2(store.listLeave(QString(), &listed, &error), qPrintable(error.text));
    QCOMPARE(listed.size(), 1);

    // The attendance tables stay as they were.
    QCOMPARE(fixture->rows(), QStringList());
    QCOMPARE(fixture->employees(), QStringList());
}

void TestSheetStore::lockedMonthKeepsItsDaysAndCountsLateChecks()
{
    QFETCH(QString, engine);
    const auto fixture = create(engine);
    QVERIFY(fixture);
    QVERIFY(fixture->exec(QStringLiteral("INSERT INTO Userinfo (Userid, Name, Pwd, MgFlag, Deptid) VALUES ('7', '张三', '', 0, 1)")));
    QVERIFY(fixture->exec(QStringLiteral("INSERT INTO Checkinout (Userid, CheckTime, CheckType) VALUES ('7', '2024-03-04 08:55:00', 'I')")));
    QVERIFY(fixture->exec(QStringLiteral("INSERT INTO Checkinout (Userid, CheckTime, CheckType) VALUES ('7', '2024-03-04 18:05:00', 'O')")));
    fixture->closeRaw();
    DatabaseError error;
    const auto db = AttendanceDatabase::open(fixture->connectionString(), &error);
    QVERIFY2(db, qPrintable(error.text));
    SheetStore store(*db);
    QVERIFY2(store.open(&error), qPrintable(error.text));
    QList<RulesProblem> problems;
    QVERIFY2(store.replaceRules(*ReadRulesJson(SheetCases::rulesFile(), &problems), QStringLiteral("ann"), kNow, &error),
             qPrintable(error.text));

    const LockOutcome locked = LockMonth(*db, store, QStringLiteral("2024-03"), QStringLiteral("payroll"), QStringLiteral("ann"), kNow);
    QVERIFY2(locked.sheet.status == SheetOutcome::Done && !locked.refused, qPrintable(locked.sheet.error.text));
    QCOMPARE(locked.sheet.employees, 1);

    // A late import: the 5th gets its checks after the lock.
    QVERIFY(fixture->exec(QStringLiteral("INSERT INTO Checkinout (Userid, CheckTime, CheckType) VALUES ('7', '2024-03-05 08:58:00', 'I')")));
    QVERIFY(fixture->exec(QStringLiteral("INSERT INTO Checkinout (Userid, CheckTime, CheckType) VALUES ('7', '2024-03-05 18:00:00', 'O')")));
    fixture->closeRaw();
    const SheetRequest request{QDate(2024, 3, 4), QDate(2024, 3, 5), {}, std::nullopt, false};
    DayList shown;
    SheetOutcome outcome = RunSheet(*db, store, request, kNow, shown);
    QVERIFY2(outcome.status == SheetOutcome::Done, qPrintable(outcome.error.text));
    QCOMPARE(shown.days, (QStringList{QStringLiteral("7 2024-03-04 present"), QStringLiteral("7 2024-03-05 absent")}));
    QCOMPARE(outcome.lockedMonths, QStringList{QStringLiteral("2024-03")});
    QCOMPARE(outcome.lateChecks.size(), 1);
    QCOMPARE(outcome.lateChecks[0].checks, 2);

    // --changed: the day the late checks changed, against the lock.
    DayList changed;
    SheetRequest changedOnly = request;
    changedOnly.changedOnly = true;
    outcome = RunSheet(*db, store, changedOnly, kNow, changed);
    QCOMPARE(changed.days, QStringList{QStringLiteral("7 2024-03-05 present")});

    // Unlocked, the month is computed from the checks again; the log keeps both.
    std::optional<SheetStore::LockRefusal> refused;
    QVERIFY2(store.unlock(QStringLiteral("2024-03"), QStringLiteral("late import"), QStringLiteral("bob"), kNow, &refused, &error),
             qPrintable(error.text));
    QVERIFY(!refused);
    DayList recomputed;
    outcome = RunSheet(*db, store, request, kNow, recomputed);
    QCOMPARE(recomputed.days, (QStringList{QStringLiteral("7 2024-03-04 present"), QStringLiteral("7 2024-03-05 present")}));
    QVERIFY(outcome.lateChecks.isEmpty());
    std::optional<SheetStore::LockEvent> last;
    QVERIFY2(store.lockState(QStringLiteral("2024-03"), &last, &error), qPrintable(error.text));
    QVERIFY(last && !last->locked);
    QCOMPARE(last->by, QStringLiteral("bob"));
    QCOMPARE(last->reason, QStringLiteral("late import"));
}

QTEST_GUILESS_MAIN(TestSheetStore)
#include "tst_sheetstore.moc"
