#include "PostgresCluster.h"
#include "TestDatabase.h"

#include "core/RulesCounts.h"
#include "core/RulesFile.h"
#include "core/RulesHistory.h"
#include "core/SheetRun.h"
#include "core/SheetStore.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

// The rules history on each engine: every body stored is kept in the order
// stored with who and when, and an older database's one row comes in first.
class TestRulesHistory : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void engines_data();
    void everyVersionIsKeptInOrder();
    void everyVersionIsKeptInOrder_data() { engines_data(); }
    void storedRulesAreReadWithoutCheckingAgain();
    void periodStartDayStaysWhileMonthsAreLocked();
    void periodStartDayStaysWhileMonthsAreLocked_data() { engines_data(); }

private:
    std::unique_ptr<TestDatabase> create(const QString &engine);

    QTemporaryDir m_dir;
    PostgresCluster m_postgres;
    int m_created = 0;
};

namespace {

const QDateTime kMonday(QDate(2030, 1, 7), QTime(9, 0), Qt::UTC);

// Clerk A's rules: a shift, an assignment, a holiday, a make-up workday and a leave.
const QByteArray kWithLeave = R"({
    "shifts": [{"name": "白班", "start": "09:00", "end": "18:00", "checkInOpens": 120, "checkOutCloses": 240}],
    "assignments": [{"department": 1, "shift": "白班", "from": "2024-01-01", "to": null, "restDays": ["sat", "sun"]}],
    "holidays": [{"date": "2024-05-01", "name": "劳动节"}],
    "workdays": [{"date": "2024-04-28", "name": "调休"}],
    "leave": [{"employee": "15", "from": "2024-05-06", "to": "2024-05-06", "kind": "事假"}]
})";
// Clerk B's: the same shift and assignment without them.
const QByteArray kWithout = R"({
    "shifts": [{"name": "白班", "start": "09:00", "end": "18:00", "checkInOpens": 120, "checkOutCloses": 240}],
    "assignments": [{"department": 1, "shift": "白班", "from": "2024-01-01", "to": null, "restDays": ["sat", "sun"]}]
})";

SheetRules rulesOf(const QByteArray &json)
{
    QList<RulesProblem> problems;
    const std::optional<SheetRules> rules = ReadRulesJson(json, &problems);
    if (!rules)
        qFatal("%s", qPrintable(RulesProblemsText(problems)));
    return *rules;
}

QList<int> countsOf(const SheetRules &rules)
{
    const RulesCounts counts = CountRules(rules);
    return {counts.shifts, counts.assignments, counts.holidays, counts.workdays, counts.leave};
}

} // namespace

void TestRulesHistory::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QString error;
    QVERIFY2(m_postgres.start(&error), qPrintable(error));
}

void TestRulesHistory::engines_data()
{
    AddEngineRows();
}

std::unique_ptr<TestDatabase> TestRulesHistory::create(const QString &engine)
{
    return CreateTestDatabase(engine, m_postgres, m_dir.path(), QStringLiteral("history%1").arg(++m_created));
}

void TestRulesHistory::everyVersionIsKeptInOrder()
{
    QFETCH(QString, engine);
    const auto fixture = create(engine);
    QVERIFY(fixture);
    DatabaseError error;
    const auto db = AttendanceDatabase::open(fixture->connectionString(), &error);
    QVERIFY2(db, qPrintable(error.text));
    SheetStore store(*db);
    QVERIFY2(store.open(&error), qPrintable(error.text));
    RulesHistory history(*db);

    const SheetRules a = rulesOf(kWithLeave);
    const SheetRules b = rulesOf(kWithout);
    RulesHistory::Stored stored;
    QVERIFY2(history.store(a, QStringLiteral("ann"), kMonday, std::nullopt, &stored, &error), qPrintable(error.text));
    QCOMPARE(stored.version.number, 1);
    QVERIFY(!stored.replaced);
    QVERIFY2(history.store(b, QStringLiteral("bob"), kMonday.addSecs(60), 1, &stored, &error), qPrintable(error.text));
    QCOMPARE(stored.outcome, RulesHistory::Outcome::Stored);
    QCOMPARE(stored.version.number, 2);
    // What B replaced is counted from A's rules, read in the same transaction.
    QVERIFY(stored.replaced);
    QCOMPARE(countsOf(*stored.replaced), (QList<int>{1, 1, 1, 1, 1}));
    QCOMPARE(stored.replacedVersion->storedBy, QStringLiteral("ann"));
    QVERIFY2(store.replaceRules(a, QStringLiteral("cid"), kMonday.addSecs(120), &error), qPrintable(error.text));

    // A clerk shown version 2 stores nothing over version 3.
    QVERIFY2(history.store(b, QStringLiteral("dan"), kMonday.addSecs(180), 2, &stored, &error), qPrintable(error.text));
    QCOMPARE(stored.outcome, RulesHistory::Outcome::Changed);
    QCOMPARE(stored.version.number, 3);
    QCOMPARE(stored.version.storedBy, QStringLiteral("cid"));

    QList<RulesVersion> versions;
    QVERIFY2(history.list(&versions, &error), qPrintable(error.text));
    // The role the server authenticated; SQLite has none.
    const QString role = engine.contains(u"postgresql") ? m_postgres.user() : QString();
    QCOMPARE(versions.size(), 3);
    const QStringList who{QStringLiteral("ann"), QStringLiteral("bob"), QStringLiteral("cid")};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(versions[i].number, i + 1);
        QCOMPARE(versions[i].storedBy, who[i]);
        QCOMPARE(versions[i].role, role);
        QCOMPARE(versions[i].storedAt, kMonday.addSecs(60 * i));
    }
    std::optional<SheetRules> read;
    int number = 0;
    QVERIFY2(history.latest(&read, &number, &error), qPrintable(error.text));
    QCOMPARE(number, 3);
    QVERIFY2(store.loadRules(&read, &error), qPrintable(error.text));
    QCOMPARE(WriteRulesJson(*read), WriteRulesJson(a));
    for (const auto &[version, rules] : {std::pair{1, a}, std::pair{2, b}}) {
        QVERIFY2(history.version(version, &read, &error), qPrintable(error.text));
        QVERIFY(read);
        QCOMPARE(WriteRulesJson(*read), WriteRulesJson(rules));
    }
    for (int missing : {0, 4}) {
        QVERIFY2(history.version(missing, &read, &error), qPrintable(error.text));
        QVERIFY(!read);
    }
}

void TestRulesHistory::periodStartDayStaysWhileMonthsAreLocked()
{
    QFETCH(QString, engine);
    const auto fixture = create(engine);
    QVERIFY(fixture);
    DatabaseError error;
    const auto db = AttendanceDatabase::open(fixture->connectionString(), &error);
    QVERIFY2(db, qPrintable(error.text));
    SheetStore store(*db);
    QVERIFY2(store.open(&error), qPrintable(error.text));
    RulesHistory history(*db);
    SheetRules calendar = rulesOf(kWithout);
    SheetRules fromThe26th = calendar;
    fromThe26th.periodStartDay = 26;
    RulesHistory::Stored stored;
    QVERIFY2(history.store(fromThe26th, QStringLiteral("ann"), kMonday, std::nullopt, &stored, &error), qPrintable(error.text));
    // 2024-03 and 2024-05 stay locked; 2024-04 was locked and is not any more.
    std::optional<SheetStore::LockRefusal> refused;
    for (const QString month : {QStringLiteral("2024-03"), QStringLiteral("2024-04"), QStringLiteral("2024-05")})
        QCOMPARE(LockMonth(*db, store, month, QStringLiteral("payroll"), QStringLiteral("ann"), kMonday).sheet.status, SheetOutcome::Done);
    QVERIFY2(store.unlock(QStringLiteral("2024-04"), QStringLiteral("late disk"), QStringLiteral("ann"), kMonday, &refused, &error),
             qPrintable(error.text));

    QVERIFY2(history.store(calendar, QStringLiteral("bob"), kMonday, 1, &stored, &error), qPrintable(error.text));
    QCOMPARE(stored.outcome, RulesHistory::Outcome::PeriodsLocked);
    QCOMPARE(stored.lockedMonths, (QStringList{QStringLiteral("2024-03"), QStringLiteral("2024-05")}));
    QVERIFY(!store.replaceRules(calendar, QStringLiteral("bob"), kMonday, &error));
    QVERIFY2(error.text.contains(QStringLiteral("2024-03, 2024-05")), qPrintable(error.text));
    QList<RulesVersion> versions;
    QVERIFY2(history.list(&versions, &error), qPrintable(error.text));
    QCOMPARE(versions.size(), 1);
    // Other changes are stored, locked months or not; once unlocked, the start day may change.
    fromThe26th.holidays += NamedDate{QDate(2024, 10, 1), QStringLiteral("国庆节")};
    QVERIFY2(history.store(fromThe26th, QStringLiteral("bob"), kMonday, 1, &stored, &error), qPrintable(error.text));
    QCOMPARE(stored.outcome, RulesHistory::Outcome::Stored);
    for (const QString month : {QStringLiteral("2024-03"), QStringLiteral("2024-05")})
        QVERIFY2(store.unlock(month, QStringLiteral("new periods"), QStringLiteral("ann"), kMonday, &refused, &error), qPrintable(error.text));
    QVERIFY2(history.store(calendar, QStringLiteral("bob"), kMonday, 2, &stored, &error), qPrintable(error.text));
    QCOMPARE(stored.outcome, RulesHistory::Outcome::Stored);
}

void TestRulesHistory::storedRulesAreReadWithoutCheckingAgain()
{
    const auto fixture = create(QStringLiteral("sqlite"));
    QVERIFY(fixture);
    DatabaseError error;
    const auto db = AttendanceDatabase::open(fixture->connectionString(), &error);
    QVERIFY2(db, qPrintable(error.text));
    SheetStore store(*db);
    QVERIFY2(store.open(&error), qPrintable(error.text));
    // Sound in form, yet CheckRules would refuse it: an assignment to no
    // shift. Only a body stored without the check can hold it; it is read
    // as it is.
    QVERIFY(fixture->exec(QStringLiteral(
        "INSERT INTO SheetRulesVersion (Body, StoredBy, StoredRole, StoredAt) VALUES "
        "('{\"assignments\": [{\"department\": 1, \"shift\": \"夜班\", \"from\": \"2024-01-01\"}]}', 'ann', '', '2024-03-01 08:30:00')")));
    std::optional<SheetRules> rules;
    QVERIFY2(store.loadRules(&rules, &error), qPrintable(error.text));
    QVERIFY(rules);
    QCOMPARE(rules->assignments.size(), 1);
    // A body that is not even JSON is said, not taken for no rules.
    QVERIFY(fixture->exec(QStringLiteral(
        "INSERT INTO SheetRulesVersion (Body, StoredBy, StoredRole, StoredAt) VALUES ('{', 'ann', '', '2024-03-01 08:31:00')")));
    QVERIFY(!store.loadRules(&rules, &error));
    QVERIFY2(error.text.startsWith(QStringLiteral("The stored rules cannot be read")), qPrintable(error.text));
}

QTEST_GUILESS_MAIN(TestRulesHistory)
#include "tst_ruleshistory.moc"
