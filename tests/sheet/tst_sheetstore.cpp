#include "PostgresCluster.h"
#include "SheetCases.h"
#include "TestDatabase.h"

#include "core/RulesFile.h"
#include "core/SheetJson.h"
#include "core/SheetRun.h"
#include "core/SheetStore.h"

#include <QSqlQuery>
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
    void lockAndUnlockAreDecidedAgainstTheLog();
    void lockAndUnlockAreDecidedAgainstTheLog_data() { engines_data(); }
    void entriesInALockedMonthAreRefused_data();
    void entriesInALockedMonthAreRefused();
    void rosterBatchIsDecidedWhole();
    void rosterBatchIsDecidedWhole_data() { engines_data(); }
    void overtimeApprovalsAddUpAndFollowTheLock();
    void overtimeApprovalsAddUpAndFollowTheLock_data() { engines_data(); }
    void serverRoleIsKeptBesideTheUser_data();
    void serverRoleIsKeptBesideTheUser();

private:
    std::unique_ptr<TestDatabase> create(const QString &engine);
    // A store on the database, its tables made and the table of cases' rules stored.
    struct Opened
    {
        std::unique_ptr<AttendanceDatabase> database;
        std::unique_ptr<SheetStore> store;
    };
    Opened openWithRules(const QString &connection);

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
    AddEngineRows();
}

std::unique_ptr<TestDatabase> TestSheetStore::create(const QString &engine)
{
    return CreateTestDatabase(engine, m_postgres, m_dir.path(), QStringLiteral("sheet%1").arg(++m_created));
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
    SheetStore::Entry earlier;
    const QString why = QStringLiteral("补错了日期");
    QVERIFY(store.withdraw(SheetStore::Kind::Correction, first, why, QStringLiteral("bob"), kNow, &result, &refused, &error,
                           &earlier));
    QCOMPARE(result, SheetStore::Withdrawal::Done);
    QCOMPARE(earlier.withdrawnReason, why);
    QVERIFY(store.withdraw(SheetStore::Kind::Correction, first, QStringLiteral("again"), QStringLiteral("carol"), kNow.addDays(1),
                           &result, &refused, &error, &earlier));
    QCOMPARE(result, SheetStore::Withdrawal::AlreadyWithdrawn);
    QCOMPARE(earlier.withdrawnBy, QStringLiteral("bob")); // the first one's word stands
    QCOMPARE(earlier.withdrawnAt, kNow);
    QCOMPARE(earlier.withdrawnReason, why);
    QVERIFY(store.withdraw(SheetStore::Kind::Correction, 99, why, QStringLiteral("bob"), kNow, &result, &refused, &error));
    QCOMPARE(result, SheetStore::Withdrawal::NotFound);

    QList<SheetStore::Correction> corrections;
    QVERIFY2(store.listCorrections(QStringLiteral("7"), &corrections, &error), qPrintable(error.text));
    QCOMPARE(corrections.size(), 2);
    QCOMPARE(corrections[0].withdrawnBy, QStringLiteral("bob"));
    QCOMPARE(corrections[0].withdrawnReason, why);
    QCOMPARE(corrections[0].reason, QStringLiteral("忘记打卡"));
    QCOMPARE(corrections[1].withdrawnBy, QString());
    QCOMPARE(corrections[1].withdrawnReason, QString());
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
    QVERIFY(store.withdraw(SheetStore::Kind::Leave, leaveId, QStringLiteral("没有请假"), QStringLiteral("bob"), kNow, &result,
                           &refused, &error));
    QCOMPARE(result, SheetStore::Withdrawal::Done);
    QVERIFY2(store.standingLeave(&leave, &error), qPrintable(error.text));
    QVERIFY(leave.isEmpty());
    QList<SheetStore::Leave> listed;
    QVERIFY2(store.listLeave(QString(), &listed, &error), qPrintable(error.text));
    QCOMPARE(listed.size(), 1);
    QCOMPARE(listed[0].withdrawnReason, QStringLiteral("没有请假"));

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

TestSheetStore::Opened TestSheetStore::openWithRules(const QString &connection)
{
    Opened opened;
    DatabaseError error;
    opened.database = AttendanceDatabase::open(connection, &error);
    if (!opened.database) {
        qWarning("%s", qPrintable(error.text));
        return {};
    }
    opened.store = std::make_unique<SheetStore>(*opened.database);
    QList<RulesProblem> problems;
    if (!opened.store->open(&error)
        || !opened.store->replaceRules(*ReadRulesJson(SheetCases::rulesFile(), &problems), QStringLiteral("ann"), kNow, &error)) {
        qWarning("%s", qPrintable(error.text));
        return {};
    }
    return opened;
}

void TestSheetStore::lockAndUnlockAreDecidedAgainstTheLog()
{
    QFETCH(QString, engine);
    const auto fixture = create(engine);
    QVERIFY(fixture);
    const Opened opened = openWithRules(fixture->connectionString());
    QVERIFY(opened.store);
    SheetStore &store = *opened.store;
    const QString march = QStringLiteral("2024-03");
    DatabaseError error;
    std::optional<SheetStore::LockRefusal> refused;

    QVERIFY2(store.unlock(march, QStringLiteral("why"), QStringLiteral("bob"), kNow, &refused, &error), qPrintable(error.text));
    QVERIFY(refused && refused->month == march && !refused->standing); // never locked

    LockOutcome locked = LockMonth(*opened.database, store, march, QStringLiteral("payroll"), QStringLiteral("ann"), kNow);
    QVERIFY2(!locked.refused && locked.sheet.status == SheetOutcome::Done, qPrintable(locked.sheet.error.text));
    locked = LockMonth(*opened.database, store, march, QStringLiteral("again"), QStringLiteral("bob"), kNow.addSecs(60));
    QVERIFY2(locked.refused && locked.refused->standing, qPrintable(locked.sheet.error.text));
    const SheetStore::LockEvent &standing = *locked.refused->standing;
    QVERIFY(standing.locked);
    QCOMPARE(standing.by, QStringLiteral("ann"));
    QCOMPARE(standing.reason, QStringLiteral("payroll"));
    QCOMPARE(standing.at, kNow);

    QVERIFY2(store.unlock(march, QStringLiteral("late import"), QStringLiteral("bob"), kNow, &refused, &error),
             qPrintable(error.text));
    QVERIFY(!refused);
    QVERIFY2(store.unlock(march, QStringLiteral("twice"), QStringLiteral("carol"), kNow, &refused, &error),
             qPrintable(error.text));
    QVERIFY(refused && refused->standing && !refused->standing->locked);
    QCOMPARE(refused->standing->by, QStringLiteral("bob"));
    QCOMPARE(refused->standing->reason, QStringLiteral("late import"));

    // The log holds one lock and one unlock; the refused ones left nothing.
    QSqlQuery log(fixture->raw());
    QVERIFY(log.exec(QStringLiteral("SELECT Locked, ByUser FROM SheetLockLog ORDER BY Id")));
    QStringList events;
    while (log.next())
        events += log.value(0).toString() + u' ' + log.value(1).toString();
    QCOMPARE(events, (QStringList{QStringLiteral("1 ann"), QStringLiteral("0 bob")}));
}

void TestSheetStore::entriesInALockedMonthAreRefused_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("employee"); // 7 on the day shift, 15 on the night shift 22:00-06:00
    QTest::addColumn<QDateTime>("from");   // a correction's time, or the leave's first day
    QTest::addColumn<QDate>("to");         // invalid: a correction
    QTest::addColumn<QString>("refused");  // the locked month named, empty: stored
    struct Case
    {
        const char *name;
        const char *employee;
        QDateTime from;
        QDate to;
        const char *refused;
    };
    const auto at = [](int month, int day, int hour, int minute) {
        return QDateTime(QDate(2024, month, day), QTime(hour, minute), Qt::UTC);
    };
    const Case cases[] = {
        {"punch in the locked month", "7", at(3, 15, 9, 0), QDate(), "2024-03"},
        {"punch at noon of the first day after it", "7", at(4, 1, 12, 0), QDate(), ""},
        {"punch before dayStart on the first day after it: the last day's", "7", at(4, 1, 2, 0), QDate(), "2024-03"},
        {"night shift's morning check after it: the last night's", "15", at(4, 1, 6, 5), QDate(), "2024-03"},
        {"night shift's punch past that window", "15", at(4, 1, 12, 0), QDate(), ""},
        {"night shift's evening before it", "15", at(2, 29, 23, 0), QDate(), ""},
        {"leave inside it", "7", at(3, 4, 0, 0), QDate(2024, 3, 5), "2024-03"},
        {"leave from the month before through it", "7", at(2, 20, 0, 0), QDate(2024, 4, 10), "2024-03"},
        {"leave in the month before", "7", at(2, 1, 0, 0), QDate(2024, 2, 29), ""},
    };
    for (const char *engine : {"sqlite", "postgresql", "odbc", "odbc-postgresql"}) {
        for (const Case &row : cases)
            QTest::addRow("%s: %s", engine, row.name) << QString::fromLatin1(engine) << QString::fromLatin1(row.employee)
                                                      << row.from << row.to << QString::fromLatin1(row.refused);
    }
}

void TestSheetStore::entriesInALockedMonthAreRefused()
{
    QFETCH(QString, engine);
    QFETCH(QString, employee);
    QFETCH(QDateTime, from);
    QFETCH(QDate, to);
    QFETCH(QString, refused);
    const auto fixture = create(engine);
    QVERIFY(fixture);
    const Opened opened = openWithRules(fixture->connectionString());
    QVERIFY(opened.store);
    SheetStore &store = *opened.store;
    const SheetStore::Kind kind = to.isValid() ? SheetStore::Kind::Leave : SheetStore::Kind::Correction;
    const auto add = [&](qint64 *id, std::optional<SheetStore::LockRefusal> *refusal, DatabaseError *error) {
        return kind == SheetStore::Kind::Leave
            ? store.addLeave(LeaveEntry{employee, from.date(), to, QStringLiteral("事假"), std::nullopt}, QStringLiteral("bob"),
                             kNow, id, refusal, error)
            : store.addCorrection(employee, from, QStringLiteral("忘记打卡"), QStringLiteral("bob"), kNow, id, refusal, error);
    };
    const auto standing = [&] {
        QList<SheetStore::Correction> corrections;
        QList<SheetStore::Leave> leave;
        DatabaseError error;
        if (!store.listCorrections(QString(), &corrections, &error) || !store.listLeave(QString(), &leave, &error))
            qFatal("%s", qPrintable(error.text));
        int count = 0;
        for (const SheetStore::Entry &entry : corrections)
            count += entry.withdrawnBy.isEmpty();
        for (const SheetStore::Entry &entry : leave)
            count += entry.withdrawnBy.isEmpty();
        return count;
    };
    const auto refusedBy = [](const std::optional<SheetStore::LockRefusal> &refusal) {
        return refusal && refusal->standing && refusal->standing->locked && refusal->standing->by == u"ann"
            && refusal->standing->reason == u"payroll";
    };
    // One entered before the lock, to be withdrawn after it.
    qint64 before = 0;
    std::optional<SheetStore::LockRefusal> refusal;
    DatabaseError error;
    QVERIFY2(add(&before, &refusal, &error) && !refusal, qPrintable(error.text));
    QVERIFY(!LockMonth(*opened.database, store, QStringLiteral("2024-03"), QStringLiteral("payroll"), QStringLiteral("ann"), kNow)
                 .refused);

    qint64 id = 0;
    QVERIFY2(add(&id, &refusal, &error), qPrintable(error.text));
    QCOMPARE(refusal ? refusal->month : QString(), refused);
    QCOMPARE(standing(), refused.isEmpty() ? 2 : 1);
    if (refusal) {
        QCOMPARE(id, 0);
        QVERIFY(refusedBy(refusal));
    } else {
        QCOMPARE(id, before + 1);
    }

    // Withdrawing changes the locked month's days as much: refused the same way.
    SheetStore::Withdrawal result = SheetStore::Withdrawal::Done;
    SheetStore::Entry entry;
    QVERIFY2(store.withdraw(kind, before, QStringLiteral("entered twice"), QStringLiteral("carol"), kNow, &result, &refusal,
                            &error, &entry),
             qPrintable(error.text));
    QCOMPARE(refusal ? refusal->month : QString(), refused);
    QCOMPARE(standing(), 1); // the refused one stands, or the second one is left
    if (refusal) {
        QCOMPARE(result, SheetStore::Withdrawal::Refused);
        QVERIFY(refusedBy(refusal));
        QVERIFY(entry.withdrawnBy.isEmpty());
    } else {
        QCOMPARE(result, SheetStore::Withdrawal::Done);
        QCOMPARE(entry.withdrawnBy, QStringLiteral("carol"));
    }
}

void TestSheetStore::rosterBatchIsDecidedWhole()
{
    QFETCH(QString, engine);
    const auto fixture = create(engine);
    QVERIFY(fixture);
    const Opened opened = openWithRules(fixture->connectionString());
    QVERIFY(opened.store);
    SheetStore &store = *opened.store;
    using Change = SheetStore::RosterChange;
    const QString seven = QStringLiteral("7");
    const auto march = [](int day) { return QDate(2024, 3, day); };
    const auto daysOf = [&](QDate from, QDate to) {
        QMap<QDate, std::optional<QString>> days;
        DatabaseError error;
        if (!store.rosterDays(seven, from, to, &days, &error))
            qFatal("%s", qPrintable(error.text));
        QStringList shown;
        for (auto it = days.cbegin(); it != days.cend(); ++it)
            shown += it.key().toString(Qt::ISODate) + u' ' + it.value().value_or(QStringLiteral("rest"));
        return shown;
    };
    QList<qint64> ids;
    QList<SheetStore::LockRefusal> refused;
    DatabaseError error;
    int withdrawn = -1;
    // Applied in order: the clear withdraws the shift entered before it in the same batch.
    QVERIFY2(store.changeRoster({Change{seven, march(4), Change::Shift, QStringLiteral("夜班")}, Change{seven, march(5), Change::Rest, {}},
                                 Change{seven, march(4), Change::Clear, {}}, Change{seven, march(6), Change::Clear, {}}},
                                QStringLiteral("ann"), kNow, &ids, &refused, &error, &withdrawn),
             qPrintable(error.text));
    QVERIFY(refused.isEmpty());
    QCOMPARE(ids, (QList<qint64>{1, 2, 0, 0}));
    QCOMPARE(withdrawn, 1);
    QCOMPARE(daysOf(march(1), march(31)), QStringList{QStringLiteral("2024-03-05 rest")});

    // Two of its three months locked: refused whole, both named, no number taken.
    for (const QString &month : {QStringLiteral("2024-03"), QStringLiteral("2024-05")})
        QVERIFY(!LockMonth(*opened.database, store, month, QStringLiteral("payroll"), QStringLiteral("ann"), kNow).refused);
    QVERIFY2(store.changeRoster({Change{seven, QDate(2024, 5, 1), Change::Rest, {}}, Change{seven, QDate(2024, 4, 2), Change::Shift, QStringLiteral("白班")},
                                 Change{seven, march(5), Change::Clear, {}}},
                                QStringLiteral("bob"), kNow, &ids, &refused, &error, &withdrawn),
             qPrintable(error.text));
    QStringList months;
    for (const SheetStore::LockRefusal &refusal : std::as_const(refused))
        months += refusal.month + u' ' + (refusal.standing ? refusal.standing->by : QString());
    QCOMPARE(months, (QStringList{QStringLiteral("2024-03 ann"), QStringLiteral("2024-05 ann")}));
    QVERIFY(ids.isEmpty());
    QCOMPARE(withdrawn, 0);
    QCOMPARE(daysOf(march(1), QDate(2024, 5, 31)), QStringList{QStringLiteral("2024-03-05 rest")});
    QVERIFY2(store.changeRoster({Change{seven, QDate(2024, 4, 2), Change::Shift, QStringLiteral("白班")}}, QStringLiteral("bob"), kNow,
                                &ids, &refused, &error),
             qPrintable(error.text));
    QVERIFY(refused.isEmpty());
    QCOMPARE(ids, QList<qint64>{3});
}

void TestSheetStore::overtimeApprovalsAddUpAndFollowTheLock()
{
    QFETCH(QString, engine);
    const auto fixture = create(engine);
    QVERIFY(fixture);
    const Opened opened = openWithRules(fixture->connectionString());
    QVERIFY(opened.store);
    SheetStore &store = *opened.store;
    const QString employee = QStringLiteral("72");
    qint64 first = 0, second = 0, april = 0, id = 0;
    std::optional<SheetStore::LockRefusal> refused;
    DatabaseError error;
    QVERIFY2(store.approveOvertime(employee, QDate(2024, 3, 4), 60, QStringLiteral("盘点"), QStringLiteral("ann"), kNow, &first,
                                   &refused, &error),
             qPrintable(error.text));
    QVERIFY2(store.approveOvertime(employee, QDate(2024, 3, 4), 30, QStringLiteral("加急"), QStringLiteral("ann"), kNow, &second,
                                   &refused, &error),
             qPrintable(error.text));
    QVERIFY2(store.approveOvertime(employee, QDate(2024, 4, 1), 45, QStringLiteral("盘点"), QStringLiteral("ann"), kNow, &april,
                                   &refused, &error),
             qPrintable(error.text));
    QVERIFY(!refused);
    QCOMPARE(second, first + 1);
    // A day's standing approvals add up; another employee's and another range's are not asked.
    QMap<QDate, int> minutes;
    QVERIFY2(store.approvedOvertime(employee, QDate(2024, 3, 1), QDate(2024, 3, 31), &minutes, &error), qPrintable(error.text));
    QCOMPARE(minutes, (QMap<QDate, int>{{QDate(2024, 3, 4), 90}}));
    QVERIFY2(store.approvedOvertime(QStringLiteral("7"), QDate(2024, 3, 1), QDate(2024, 4, 30), &minutes, &error), qPrintable(error.text));
    QVERIFY(minutes.isEmpty());

    // A locked month refuses a new approval and a withdrawal alike; the month after does not.
    QVERIFY(!LockMonth(*opened.database, store, QStringLiteral("2024-03"), QStringLiteral("payroll"), QStringLiteral("ann"), kNow)
                 .refused);
    QVERIFY2(store.approveOvertime(employee, QDate(2024, 3, 5), 30, QStringLiteral("late"), QStringLiteral("bob"), kNow, &id,
                                   &refused, &error),
             qPrintable(error.text));
    QVERIFY(refused && refused->month == u"2024-03");
    QCOMPARE(id, 0);
    SheetStore::Withdrawal result = SheetStore::Withdrawal::Done;
    QVERIFY2(store.withdraw(SheetStore::Kind::Overtime, first, QStringLiteral("wrong"), QStringLiteral("bob"), kNow, &result, &refused,
                            &error),
             qPrintable(error.text));
    QCOMPARE(result, SheetStore::Withdrawal::Refused);
    QVERIFY2(store.withdraw(SheetStore::Kind::Overtime, april, QStringLiteral("不需要"), QStringLiteral("bob"), kNow, &result,
                            &refused, &error),
             qPrintable(error.text));
    QCOMPARE(result, SheetStore::Withdrawal::Done);
    QVERIFY2(store.approvedOvertime(employee, QDate(2024, 3, 1), QDate(2024, 4, 30), &minutes, &error), qPrintable(error.text));
    QCOMPARE(minutes, (QMap<QDate, int>{{QDate(2024, 3, 4), 90}}));

    // Listed with what was entered, the withdrawn one too.
    QList<SheetStore::OvertimeApproval> listed;
    QVERIFY2(store.listOvertime(employee, &listed, &error), qPrintable(error.text));
    QCOMPARE(listed.size(), 3);
    QCOMPARE(listed[1].minutes, 30);
    QCOMPARE(listed[1].reason, QStringLiteral("加急"));
    QCOMPARE(listed[1].date, QDate(2024, 3, 4));
    QCOMPARE(listed[1].enteredBy, QStringLiteral("ann"));
    QCOMPARE(listed[2].withdrawnBy, QStringLiteral("bob"));
    QCOMPARE(listed[2].withdrawnReason, QStringLiteral("不需要"));
    QVERIFY2(store.listOvertime(QStringLiteral("7"), &listed, &error), qPrintable(error.text));
    QVERIFY(listed.isEmpty());
}

void TestSheetStore::serverRoleIsKeptBesideTheUser_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("role"); // what the server authenticated; empty: none
    QTest::newRow("sqlite") << QStringLiteral("sqlite") << QString();
    QTest::newRow("odbc") << QStringLiteral("odbc") << QString();
    QTest::newRow("postgresql as clerk_a") << QStringLiteral("postgresql") << QStringLiteral("clerk_a");
    QTest::newRow("postgresql as clerk_b") << QStringLiteral("postgresql") << QStringLiteral("clerk_b");
}

// One OS account, two database roles: each entry, withdrawal and lock keeps
// the role that did it.
void TestSheetStore::serverRoleIsKeptBesideTheUser()
{
    QFETCH(QString, engine);
    QFETCH(QString, role);
    const auto fixture = create(engine);
    QVERIFY(fixture);
    QString connection = fixture->connectionString();
    if (!role.isEmpty()) {
        fixture->exec(QStringLiteral("DROP ROLE IF EXISTS %1").arg(role));
        QVERIFY(fixture->exec(QStringLiteral("CREATE ROLE %1 LOGIN SUPERUSER PASSWORD 'pw-%1'").arg(role)));
        fixture->closeRaw();
        connection.replace(QStringLiteral("User ID=postgres"), QStringLiteral("User ID=") + role);
        connection.replace(QStringLiteral("Password=") + m_postgres.password(), QStringLiteral("Password=pw-") + role);
    }
    const Opened opened = openWithRules(connection);
    QVERIFY(opened.store);
    SheetStore &store = *opened.store;
    qint64 id = 0;
    std::optional<SheetStore::LockRefusal> refused;
    DatabaseError error;
    QVERIFY2(store.addCorrection(QStringLiteral("7"), QDateTime(QDate(2024, 4, 2), QTime(9, 0), Qt::UTC), QStringLiteral("r"),
                                 QStringLiteral("root"), kNow, &id, &refused, &error),
             qPrintable(error.text));
    SheetStore::Withdrawal result;
    QVERIFY(store.withdraw(SheetStore::Kind::Correction, id, QStringLiteral("r"), QStringLiteral("root"), kNow, &result, &refused,
                           &error));
    QVERIFY(!LockMonth(*opened.database, store, QStringLiteral("2024-03"), QStringLiteral("payroll"), QStringLiteral("root"), kNow)
                 .refused);
    QList<SheetStore::Correction> corrections;
    QVERIFY(store.listCorrections(QString(), &corrections, &error));
    QCOMPARE(corrections.value(0).enteredRole, role);
    QCOMPARE(corrections.value(0).withdrawnRole, role);
    QCOMPARE(corrections.value(0).enteredBy, QStringLiteral("root"));
    std::optional<SheetStore::LockEvent> lock;
    QVERIFY(store.lockState(QStringLiteral("2024-03"), &lock, &error));
    QVERIFY(lock);
    QCOMPARE(lock->role, role);
    QCOMPARE(lock->by, QStringLiteral("root"));
}

QTEST_GUILESS_MAIN(TestSheetStore)
#include "tst_sheetstore.moc"
