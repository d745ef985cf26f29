#include "core/PayPeriod.h"

#include <QTest>

// A pay period is named by the month it ends in and runs from the rules'
// start day of the month before; with 1 it is the calendar month.
class TestPayPeriod : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void namedPeriodsDays_data();
    void namedPeriodsDays();
    void dateFallsInItsPeriod_data();
    void dateFallsInItsPeriod();
    void periodsFollowEachOtherWithoutGaps_data();
    void periodsFollowEachOtherWithoutGaps();
    void namesOfARange();
    void namesThatAreNoMonth();
};

void TestPayPeriod::namedPeriodsDays_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("startDay");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::newRow("calendar March") << "2024-03" << 1 << QDate(2024, 3, 1) << QDate(2024, 3, 31);
    QTest::newRow("calendar February of a leap year") << "2024-02" << 1 << QDate(2024, 2, 1) << QDate(2024, 2, 29);
    QTest::newRow("26th: March across February's end") << "2024-03" << 26 << QDate(2024, 2, 26) << QDate(2024, 3, 25);
    QTest::newRow("26th: January from December") << "2024-01" << 26 << QDate(2023, 12, 26) << QDate(2024, 1, 25);
    QTest::newRow("26th: December") << "2024-12" << 26 << QDate(2024, 11, 26) << QDate(2024, 12, 25);
    QTest::newRow("28th: March of a leap year") << "2024-03" << 28 << QDate(2024, 2, 28) << QDate(2024, 3, 27);
    QTest::newRow("28th: March of a common year") << "2023-03" << 28 << QDate(2023, 2, 28) << QDate(2023, 3, 27);
    QTest::newRow("28th: February, 31 days") << "2023-02" << 28 << QDate(2023, 1, 28) << QDate(2023, 2, 27);
}

void TestPayPeriod::namedPeriodsDays()
{
    QFETCH(QString, name);
    QFETCH(int, startDay);
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    const std::optional<PayPeriod> period = PayPeriod::named(name, startDay);
    QVERIFY(period);
    QCOMPARE(period->first(), first);
    QCOMPARE(period->last(), last);
    QCOMPARE(period->days(), int(first.daysTo(last)) + 1);
    QCOMPARE(period->name(), name);
    QCOMPARE(period->isCalendarMonth(), startDay == 1);
}

void TestPayPeriod::dateFallsInItsPeriod_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("startDay");
    QTest::addColumn<QString>("name");
    QTest::newRow("calendar: last day of the year") << QDate(2024, 12, 31) << 1 << "2024-12";
    QTest::newRow("calendar: first day of the year") << QDate(2025, 1, 1) << 1 << "2025-01";
    QTest::newRow("26th: the day before the start") << QDate(2024, 2, 25) << 26 << "2024-02";
    QTest::newRow("26th: the start day") << QDate(2024, 2, 26) << 26 << "2024-03";
    QTest::newRow("26th: 02-29 of a leap year") << QDate(2024, 2, 29) << 26 << "2024-03";
    QTest::newRow("26th: December's end is next year's January") << QDate(2024, 12, 31) << 26 << "2025-01";
    QTest::newRow("26th: January's start") << QDate(2025, 1, 1) << 26 << "2025-01";
    QTest::newRow("28th: 02-27") << QDate(2023, 2, 27) << 28 << "2023-02";
    QTest::newRow("28th: 02-28 of a common year") << QDate(2023, 2, 28) << 28 << "2023-03";
}

void TestPayPeriod::dateFallsInItsPeriod()
{
    QFETCH(QDate, date);
    QFETCH(int, startDay);
    QFETCH(QString, name);
    const PayPeriod period = PayPeriod::of(date, startDay);
    QCOMPARE(period.name(), name);
    QVERIFY(period.first() <= date && date <= period.last());
}

void TestPayPeriod::periodsFollowEachOtherWithoutGaps_data()
{
    QTest::addColumn<int>("startDay");
    for (int day : {1, 26, 28})
        QTest::newRow(qPrintable(QStringLiteral("start day %1").arg(day))) << day;
}

void TestPayPeriod::periodsFollowEachOtherWithoutGaps()
{
    // Every day of two years, a leap year's February among them, lies in
    // exactly one period, and next and previous walk them day by day.
    QFETCH(int, startDay);
    PayPeriod period = PayPeriod::of(QDate(2023, 12, 1), startDay);
    for (QDate date = period.first(); date < QDate(2026, 1, 1); date = date.addDays(1)) {
        if (date > period.last()) {
            QCOMPARE(period.next().previous(), period);
            period = period.next();
            QCOMPARE(period.first(), date);
        }
        QCOMPARE(PayPeriod::of(date, startDay), period);
    }
}

void TestPayPeriod::namesOfARange()
{
    QCOMPARE(PeriodNamesOf(QDate(2024, 2, 25), QDate(2024, 2, 26), 26), (QStringList{"2024-02", "2024-03"}));
    QCOMPARE(PeriodNamesOf(QDate(2024, 2, 26), QDate(2024, 3, 25), 26), QStringList{"2024-03"});
    QCOMPARE(PeriodNamesOf(QDate(2024, 12, 20), QDate(2025, 1, 2), 26), (QStringList{"2024-12", "2025-01"}));
    QCOMPARE(PeriodNamesOf(QDate(2024, 2, 26), QDate(2024, 3, 25), 1), (QStringList{"2024-02", "2024-03"}));
}

void TestPayPeriod::namesThatAreNoMonth()
{
    for (const char *name : {"2024-13", "2024-3", "24-03", "2024-03-01", "", "２０２４-03"})
        QVERIFY2(!PayPeriod::named(QString::fromUtf8(name), 26), name);
}

QTEST_GUILESS_MAIN(TestPayPeriod)
#include "tst_payperiod.moc"
