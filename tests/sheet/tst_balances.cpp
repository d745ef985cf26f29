/*
 * Runs a JSON table of cases through the day calculation and then through the balance ledger, and
 * compares the resulting year with what each case expects. The days come out of ComputeDays, go
 * one by one into the ledger, and finish() turns them into the year that is checked as JSON and as
 * explanation lines. Qt Test calls initTestCase first, which fills the rules and the fixed "now"
 * shared by the cases. A second table checks the annual entitlement alone, without rules or
 * punches.
 */
#include "BalanceCases.h"
#include "SheetCaseLeave.h"

#include "core/BalanceWriters.h"
#include "core/DayCalculation.h"
#include "core/RulesFile.h"

#include <QTest>

// The table of balance cases, computed directly by the core: the days from
// the rules' first day counted, then the ledger.
class TestBalances : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void tableOfCases_data();
    void tableOfCases();
    void entitlementSteps_data();
    void entitlementSteps();

private:
    SheetRules m_rules;
    QDateTime m_now;
};

void TestBalances::initTestCase()
{
    QFile file(BalanceCases::rulesPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QList<RulesProblem> problems;
    const std::optional<SheetRules> rules = ReadRulesJson(file.readAll(), &problems);
    // QVERIFY2 returns from the function when the rules were refused, so the optional is
    // dereferenced below only when it holds a value.
    QVERIFY2(rules, qPrintable(RulesProblemsText(problems)));
    m_rules = *rules;
    // The time comes from the table, not from the clock, so the results do not change with the day
    // the test is run.
    m_now = SheetCases::timeOf(BalanceCases::table().value(QStringLiteral("now")).toString());
}

void TestBalances::tableOfCases_data()
{
    QTest::addColumn<QJsonObject>("balanceCase");
    for (const QJsonValue &value : BalanceCases::table().value(QStringLiteral("cases")).toArray())
        QTest::newRow(qPrintable(value[QStringLiteral("name")].toString())) << value.toObject();
}

void TestBalances::tableOfCases()
{
    QFETCH(QJsonObject, balanceCase);
    const QString userid = balanceCase.value(QStringLiteral("employee")).toString();
    const SheetEmployee employee{userid, QString(), 1, QString(), SheetCases::dateOf(balanceCase, QStringLiteral("hired")),
                                 SheetCases::dateOf(balanceCase, QStringLiteral("left"))};
    // A locked month's days are the ones computed before its late checks.
    QList<EmployeePunch> punches;
    for (const SheetCases::Punch &punch : SheetCases::punchesOf(balanceCase))
        punches += EmployeePunch{punch.time, punch.type, std::nullopt};
    // The same start and end go to ComputeDays and to the ledger, so the ledger is fed the days of
    // its own range.
    const QDate start = m_rules.balances.balancesFrom;
    const QDate until = BalanceCases::untilOf(balanceCase);
    const QList<DailyRow> days = ComputeDays(m_rules, employee, SheetCases::leaveOf(balanceCase, userid), punches, start, until, m_now);
    BalanceLedger ledger(m_rules,
                         BalanceEmployee{userid, QString(), employee.hired, employee.left,
                                         SheetCases::dateOf(balanceCase, QStringLiteral("workStart"))},
                         start, until);
    for (const DailyRow &day : days)
        ledger.add(day);
    const BalanceYear year = ledger.finish();
    const QString problems = BalanceCases::mismatch(BalanceJson(employee, year), balanceCase.value(QStringLiteral("expect")));
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
    const QStringList explanation = BalanceExplanation(year);
    // Only the listed lines must be present and further ones are allowed; a case without "explain"
    // checks nothing here.
    for (const QJsonValue &line : balanceCase.value(QStringLiteral("explain")).toArray())
        QVERIFY2(explanation.contains(line.toString()), qPrintable(explanation.join(u'\n')));
    for (const QJsonValue &want : balanceCase.value(QStringLiteral("days")).toArray()) {
        const QDate date = QDate::fromString(want[QStringLiteral("date")].toString(), Qt::ISODate);
        const auto day = std::find_if(days.cbegin(), days.cend(), [date](const DailyRow &row) { return row.date == date; });
        // Guards the reads below: a wanted date outside the computed range fails here instead of
        // dereferencing the end iterator.
        QVERIFY(day != days.cend());
        // toInt() gives 0 for an absent key, so a day that leaves out one of the two figures
        // expects 0 minutes for it.
        QCOMPARE(day->compEarnedMinutes, want[QStringLiteral("compEarnedMinutes")].toInt());
        QCOMPARE(day->compUsedMinutes, want[QStringLiteral("compUsedMinutes")].toInt());
    }
}

void TestBalances::entitlementSteps_data()
{
    QTest::addColumn<QDate>("workStart");
    QTest::addColumn<QDate>("hired");
    QTest::addColumn<QDate>("left");
    QTest::addColumn<int>("years");
    QTest::addColumn<int>("entitled");
    QTest::newRow("under a year") << QDate(2023, 6, 1) << QDate(2023, 6, 1) << QDate() << 0 << 0;
    QTest::newRow("one year on 1 January") << QDate(2023, 1, 1) << QDate(2023, 1, 1) << QDate() << 1 << 5;
    // The tenth year is complete only on 2 January 2024, so 1 January still counts 9 years and the
    // lower step of 5 days holds.
    QTest::newRow("one day short of 10 years") << QDate(2014, 1, 2) << QDate(2020, 1, 1) << QDate() << 9 << 5;
    QTest::newRow("10 years") << QDate(2014, 1, 1) << QDate(2020, 1, 1) << QDate() << 10 << 10;
    QTest::newRow("20 years") << QDate(2004, 1, 1) << QDate(2020, 1, 1) << QDate() << 20 << 15;
    // The fourth year would end on 29 February 2024, after 1 January, so 3 years count.
    QTest::newRow("born on 29 February") << QDate(2020, 2, 29) << QDate(2020, 2, 29) << QDate() << 3 << 5;
    QTest::newRow("no work-start date: the joining date") << QDate() << QDate(2012, 7, 1) << QDate() << 11 << 10;
    // 24 years give 15 days for a whole year. Employed from 1 July to 30 September is 92 of 366
    // days: 15 * 92 / 366 = 3.77, and the part of a day is dropped.
    QTest::newRow("joined and left in the year") << QDate(2000, 1, 1) << QDate(2024, 7, 1) << QDate(2024, 9, 30) << 24 << 3;
    // No day of 2024 is employed, so the years are expected as 0 too, although work began in 2000.
    QTest::newRow("left before the year") << QDate(2000, 1, 1) << QDate(2010, 1, 1) << QDate(2023, 12, 31) << 0 << 0;
}

void TestBalances::entitlementSteps()
{
    QFETCH(QDate, workStart);
    QFETCH(QDate, hired);
    QFETCH(QDate, left);
    QFETCH(int, years);
    QFETCH(int, entitled);
    const AnnualEntitlement entitlement = AnnualEntitlementFor(2024, workStart, hired, left);
    QCOMPARE(entitlement.yearsOfWork, years);
    QCOMPARE(entitlement.entitled, entitled);
}

QTEST_GUILESS_MAIN(TestBalances)
#include "tst_balances.moc"
