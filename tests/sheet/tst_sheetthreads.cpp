/*
 * Builds one SQLite attendance database of made-up employees, then runs the same three-month sheet
 * over it with different thread counts, taking the run with KVQ_SHEET_THREADS at 0 as the
 * reference. The setup fills the data, imports the rules, locks February and adds one check
 * afterwards, and both tests depend on that state. One test compares the written bytes and the
 * outcome; the other records the employees handed to a sink and ends the run early, through an
 * impossible check time or the sink's refusal. The variable holds for the whole process, so the
 * tests set it before each sheet they run.
 */
#include "SheetCases.h"
#include "TestDatabase.h"

#include "core/RulesFile.h"
#include "core/SheetExport.h"
#include "core/SheetRun.h"
#include "core/SheetStore.h"

#include <QBuffer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

// The sheet computed on several threads is the sheet computed on one: the
// same bytes in the same employee order, the same notes, and a failure ends
// it at the same employee.
class TestSheetThreads : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void threadedSheetIsTheOneThreadSheet_data();
    void threadedSheetIsTheOneThreadSheet();
    void failureEndsTheRunAtTheSameEmployee_data();
    void failureEndsTheRunAtTheSameEmployee();

private:
    QTemporaryDir m_dir;
    TestDatabase m_fixture;
    // Members are destroyed in reverse order: the store goes before the database it was built on,
    // and the directory goes last, once nothing here holds the file in it open. Keep that order
    // when adding members.
    std::unique_ptr<AttendanceDatabase> m_database;
    std::unique_ptr<SheetStore> m_store;
};

namespace {

const QDateTime kNow(QDate(2024, 3, 20), QTime(12, 0), Qt::UTC); // the last days pending
constexpr int kEmployees = 240;
const QString kBroken = QStringLiteral("150"); // given a check time that is no time

// A sheet of January to March: the daily JSON as written, and the run's outcome in words.
struct Written
{
    QByteArray json;
    QStringList outcome;
};

Written writeSheet(AttendanceDatabase &database, SheetStore &store, int threads, bool changedOnly)
{
    qputenv("KVQ_SHEET_THREADS", QByteArray::number(threads));
    const SheetRequest request{QDate(2024, 1, 1), QDate(2024, 3, 31), {}, std::nullopt, changedOnly};
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const auto writer = MakeSheetWriter(&buffer, request, SheetFileForm{SheetFormat::Json, ReportEncoding::Utf8, true});
    const SheetOutcome outcome = RunSheet(database, store, request, kNow, *writer);
    writer->finish();
    // The test reads the first two entries by position, status and then employee count, so new
    // entries belong after them. The bytes are taken only after finish(), when the JSON is
    // complete.
    Written written{buffer.data(), {QString::number(outcome.status), QString::number(outcome.employees)}};
    written.outcome += outcome.lockedMonths;
    for (const LateChecks &late : outcome.lateChecks)
        written.outcome += QStringLiteral("late %1 %2 %3").arg(late.month, late.userid).arg(late.checks);
    for (const NoShiftEmployee &none : outcome.noShift)
        written.outcome += QStringLiteral("no shift %1 %2").arg(none.userid).arg(none.days);
    return written;
}

// Takes the employees it is told of, and stops the sheet at one of them.
class Employees : public SheetSink
{
public:
    explicit Employees(QString stopAt)
        : m_stopAt(std::move(stopAt))
    {
    }
    bool addEmployee(const SheetEmployee &employee, const QList<DailyRow> &, const MonthRow &) override
    {
        // The check comes before the append, so the employee who stops the sheet is missing from
        // userids. An empty stopAt matches none of the ids used here and lets the run go to its
        // end.
        if (employee.userid == m_stopAt)
            return false;
        userids += employee.userid;
        return true;
    }
    QStringList userids;

private:
    QString m_stopAt;
};

} // namespace

void TestSheetThreads::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QString message;
    QVERIFY2(m_fixture.createSqlite(m_dir.filePath(QStringLiteral("threads.db")), &message), qPrintable(message));
    // Employees of the departments and teams the cases' rules plan (day,
    // night and rotating shifts, candidates) and of none, clocking a
    // varying few times a day, so that days of every kind come out.
    {
        QSqlDatabase raw = m_fixture.raw();
        QVERIFY(raw.transaction());
        QSqlQuery employee(raw);
        QSqlQuery check(raw);
        QVERIFY(employee.prepare(QStringLiteral("INSERT INTO Userinfo (Userid, Name, Pwd, MgFlag, Deptid) VALUES (?, ?, '', 0, ?)")));
        QVERIFY(check.prepare(QStringLiteral("INSERT INTO Checkinout (Userid, CheckTime, CheckType) VALUES (?, ?, ?)")));
        const QTime times[] = {QTime(5, 50), QTime(8, 52), QTime(9, 7), QTime(12, 1), QTime(13, 2), QTime(14, 5),
                               QTime(17, 40), QTime(18, 3), QTime(21, 55), QTime(22, 20), QTime(23, 59)};
        for (int e = 1; e <= kEmployees; ++e) {
            const QString userid = QString::number(e);
            employee.addBindValue(userid);
            employee.addBindValue(QStringLiteral("员工%1").arg(e));
            employee.addBindValue(e % 4); // department 0 has no shift
            QVERIFY(employee.exec());
            for (QDate day(2024, 1, 1); day <= QDate(2024, 3, 20); day = day.addDays(1)) {
                // The seed, 0 to 96, picks the clockings by its shifted bits. Employee 1 on
                // January 1 gets (31 + 7) % 97 = 38: of 38, 19, 9, 4, 2, 1 and 0 only 9 and 0
                // divide by 3, so t = 2, 6 and 9 are kept, which are 09:07, 17:40 and 22:20, each
                // 38 seconds later. No randomness is used, so every run sees the same data.
                const int seed = (e * 31 + day.dayOfYear() * 7) % 97;
                for (int t = 0; t < int(std::size(times)); ++t) {
                    if ((seed >> (t % 7)) % 3 != 0)
                        continue;
                    check.addBindValue(userid);
                    // The seconds can cross midnight: a seed of 72 keeps t = 10, since 72 >> 3 is
                    // 9, and turns 23:59 into 00:00:12 of the next day.
                    check.addBindValue(QDateTime(day, times[t]).addSecs(seed).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
                    check.addBindValue(t % 2 ? QStringLiteral("O") : QStringLiteral("I"));
                    QVERIFY(check.exec());
                }
            }
        }
        QVERIFY(raw.commit());
    }
    m_fixture.closeRaw();

    DatabaseError error;
    m_database = AttendanceDatabase::open(m_fixture.connectionString(), &error);
    QVERIFY2(m_database, qPrintable(error.text));
    m_store = std::make_unique<SheetStore>(*m_database);
    QVERIFY2(m_store->open(&error), qPrintable(error.text));
    QList<RulesProblem> problems;
    const std::optional<SheetRules> rules = ReadRulesJson(SheetCases::rulesFile(), &problems);
    QVERIFY(rules);
    QVERIFY2(m_store->replaceRules(*rules, QStringLiteral("ann"), kNow, &error), qPrintable(error.text));
    // February locked, with a check come in after: its days are read from the lock.
    const LockOutcome locked = LockMonth(*m_database, *m_store, QStringLiteral("2024-02"), QStringLiteral("payroll"),
                                         QStringLiteral("ann"), kNow);
    QVERIFY2(locked.sheet.status == SheetOutcome::Done && !locked.refused, qPrintable(locked.sheet.error.text));
    // This must follow LockMonth(): a check that was there before the lock would not come out as
    // the "late 2024-02 7 1" expected below.
    QVERIFY(m_fixture.exec(QStringLiteral("INSERT INTO Checkinout (Userid, CheckTime, CheckType) VALUES ('7', '2024-02-07 12:30:00', 'I')")));
    m_fixture.closeRaw();
}

void TestSheetThreads::threadedSheetIsTheOneThreadSheet_data()
{
    QTest::addColumn<int>("threads");
    QTest::addColumn<bool>("changedOnly");
    QTest::newRow("one beside") << 1 << false;
    QTest::newRow("four beside") << 4 << false;
    QTest::newRow("changed days, four beside") << 4 << true;
}

void TestSheetThreads::threadedSheetIsTheOneThreadSheet()
{
    QFETCH(int, threads);
    QFETCH(bool, changedOnly);
    const Written alone = writeSheet(*m_database, *m_store, 0, changedOnly);
    QCOMPARE(alone.outcome.first(), QString::number(SheetOutcome::Done));
    QCOMPARE(alone.outcome.at(1), QString::number(kEmployees));
    QVERIFY(alone.outcome.contains(QStringLiteral("2024-02")));
    QVERIFY(alone.outcome.contains(QStringLiteral("late 2024-02 7 1")));
    // Employee 4 falls in department 0 (4 % 4), and 31 + 29 + 31 days make the 91.
    QVERIFY(alone.outcome.contains(QStringLiteral("no shift 4 91")));
    QVERIFY(alone.json.size() > 1000);
    // Twice, because threads may interleave differently from one run to the next.
    for (int run = 0; run < 2; ++run) {
        const Written threaded = writeSheet(*m_database, *m_store, threads, changedOnly);
        QCOMPARE(threaded.outcome, alone.outcome);
        QVERIFY(threaded.json == alone.json);
    }
}

void TestSheetThreads::failureEndsTheRunAtTheSameEmployee_data()
{
    QTest::addColumn<int>("threads");
    QTest::addColumn<bool>("databaseFails");
    QTest::newRow("database, alone") << 0 << true;
    QTest::newRow("database, four beside") << 4 << true;
    QTest::newRow("sink, alone") << 0 << false;
    QTest::newRow("sink, four beside") << 4 << false;
}

void TestSheetThreads::failureEndsTheRunAtTheSameEmployee()
{
    QFETCH(int, threads);
    QFETCH(bool, databaseFails);
    const SheetRequest request{QDate(2024, 1, 1), QDate(2024, 3, 31), {}, std::nullopt, false};
    qputenv("KVQ_SHEET_THREADS", "0");
    Employees everyone{QString()};
    QCOMPARE(RunSheet(*m_database, *m_store, request, kNow, everyone).status, SheetOutcome::Done);
    QVERIFY(everyone.userids.contains(kBroken));
    const QStringList before = everyone.userids.mid(0, everyone.userids.indexOf(kBroken));
    // In number order 149 employees come before 150, in text order only 57 would. The bound also
    // leaves the threads plenty of work ahead of the failure.
    QVERIFY(before.size() > 100);

    if (databaseFails) {
        QVERIFY(m_fixture.exec(QStringLiteral("INSERT INTO Checkinout (Userid, CheckTime, CheckType) VALUES ('%1', '2024-02-30 08:00:00', 'I')")
                                   .arg(kBroken)));
        m_fixture.closeRaw();
    }
    qputenv("KVQ_SHEET_THREADS", QByteArray::number(threads));
    Employees sink(databaseFails ? QString() : kBroken);
    const SheetOutcome outcome = RunSheet(*m_database, *m_store, request, kNow, sink);
    if (databaseFails) {
        // The row goes before anything is compared, because a failed QCOMPARE returns at once and
        // would leave it in the database that the next data rows share.
        QVERIFY(m_fixture.exec(QStringLiteral("DELETE FROM Checkinout WHERE CheckTime = '2024-02-30 08:00:00'")));
        m_fixture.closeRaw();
    }
    QCOMPARE(outcome.status, databaseFails ? SheetOutcome::DatabaseFailed : SheetOutcome::Stopped);
    if (databaseFails)
        QVERIFY2(outcome.error.text.contains(u"2024-02-30"), qPrintable(outcome.error.text));
    // Everyone before the broken one, in order, and nobody after.
    QCOMPARE(sink.userids, before);
    // The count covers employees the sink accepted; the one it refused, or whose checks could not
    // be read, is not in it.
    QCOMPARE(outcome.employees, before.size());
}

QTEST_GUILESS_MAIN(TestSheetThreads)
#include "tst_sheetthreads.moc"
