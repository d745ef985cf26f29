#include "core/OfficialMerge.h"

#include <QTest>

// The 2025 arrangement put into rules that already hold some of its days.
class TestOfficialMerge : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void addsChangesAndKeeps();
};

void TestOfficialMerge::addsChangesAndKeeps()
{
    const std::optional<OfficialYear> year = OfficialCalendar(2025);
    QVERIFY(year);
    SheetRules rules;
    rules.holidays = {
        {QDate(2024, 10, 1), QStringLiteral("国庆节")},                       // another year: untouched, not listed
        {QDate(2025, 1, 28), QStringLiteral("春节")},                         // already so: unchanged
        {QDate(2025, 2, 3), QStringLiteral("春节")},                          // statutory here, rest officially
        {QDate(2025, 2, 8), QStringLiteral("公司年会")},                      // a holiday on a make-up workday
        {QDate(2025, 6, 6), QStringLiteral("公司休假日")},                    // the company's own: kept
    };
    rules.workdays = {{QDate(2025, 7, 5), QStringLiteral("补班")}};          // kept too
    const int officialDays = int(year->holidays.size() + year->workdays.size());

    const OfficialMerge merge = MergeOfficialYear(rules, *year);

    QCOMPARE(merge.unchanged, 1);
    QMap<QDate, OfficialMergeDay> byDate;
    int added = 0;
    for (const OfficialMergeDay &day : merge.days) {
        byDate.insert(day.day.date, day);
        added += day.change == OfficialMergeDay::Change::Added;
    }
    QCOMPARE(added, officialDays - 1 - 2);
    QCOMPARE(byDate.value(QDate(2025, 2, 3)).change, OfficialMergeDay::Change::Changed);
    QCOMPARE(byDate.value(QDate(2025, 2, 3)).day.kind, HolidayKind::Rest);
    QCOMPARE(byDate.value(QDate(2025, 2, 8)).change, OfficialMergeDay::Change::Changed);
    QVERIFY(byDate.value(QDate(2025, 2, 8)).workday);
    QCOMPARE(byDate.value(QDate(2025, 2, 8)).was->name, QStringLiteral("公司年会"));
    QCOMPARE(byDate.value(QDate(2025, 6, 6)).change, OfficialMergeDay::Change::Kept);
    QCOMPARE(byDate.value(QDate(2025, 7, 5)).change, OfficialMergeDay::Change::Kept);
    QVERIFY(!byDate.contains(QDate(2024, 10, 1)));
    QVERIFY(std::is_sorted(merge.days.cbegin(), merge.days.cend(),
                           [](const auto &a, const auto &b) { return a.day.date < b.day.date; }));

    // The rules after: the official year plus the kept days, each date once.
    QVERIFY(rules.holidayOn(QDate(2024, 10, 1)));
    QCOMPARE(rules.holidayOn(QDate(2025, 2, 3))->kind, HolidayKind::Rest);
    QVERIFY(!rules.holidayOn(QDate(2025, 2, 8)));
    QVERIFY(rules.workdayOn(QDate(2025, 2, 8)));
    QVERIFY(rules.holidayOn(QDate(2025, 6, 6)));
    QCOMPARE(rules.holidays.size() + rules.workdays.size(), officialDays + 3);

    // Merging again changes nothing.
    const OfficialMerge again = MergeOfficialYear(rules, *year);
    QCOMPARE(again.unchanged, officialDays);
    QCOMPARE(again.days.size(), 2);
}

QTEST_GUILESS_MAIN(TestOfficialMerge)
#include "tst_officialmerge.moc"
