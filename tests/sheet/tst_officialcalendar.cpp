#include "core/OfficialCalendar.h"

#include <QMap>
#include <QSet>
#include <QTest>

namespace {

QString kindWord(HolidayKind kind)
{
    return kind == HolidayKind::Rest ? QStringLiteral("rest") : QStringLiteral("statutory");
}

// What the calendar says of a day: its kind (or "workday") and name, or "-".
QString dayIn(const OfficialYear &year, QDate date)
{
    for (const NamedDate &day : year.holidays) {
        if (day.date == date)
            return kindWord(day.kind) + u' ' + day.name;
    }
    for (const NamedDate &day : year.workdays) {
        if (day.date == date)
            return QStringLiteral("workday ") + day.name;
    }
    return QStringLiteral("-");
}

// A notice's arrangement as it reads: each break's first and last day off
// and its make-up workdays, and the statutory days among them.
struct Notice
{
    struct Break
    {
        QString first, last;
        QStringList workdays;
    };
    QList<Break> breaks;
    QStringList statutory;
};

// "2024-02-10 statutory" for every day the notice names, in date order.
QStringList daysOf(int year, const Notice &notice)
{
    const auto date = [year](const QString &monthDay) { return QDate::fromString(QString::number(year) + u'-' + monthDay, Qt::ISODate); };
    QMap<QDate, QString> days;
    for (const Notice::Break &off : notice.breaks) {
        for (QDate day = date(off.first); day <= date(off.last); day = day.addDays(1))
            days.insert(day, notice.statutory.contains(day.toString(QStringLiteral("MM-dd"))) ? QStringLiteral("statutory") : QStringLiteral("rest"));
        for (const QString &workday : off.workdays)
            days.insert(date(workday), QStringLiteral("workday"));
    }
    QStringList lines;
    for (auto it = days.begin(); it != days.end(); ++it)
        lines += it.key().toString(Qt::ISODate) + u' ' + it.value();
    return lines;
}

QStringList daysOf(const OfficialYear &year)
{
    QMap<QDate, QString> days;
    for (const NamedDate &day : year.holidays)
        days.insert(day.date, kindWord(day.kind));
    for (const NamedDate &day : year.workdays)
        days.insert(day.date, QStringLiteral("workday"));
    QStringList lines;
    for (auto it = days.begin(); it != days.end(); ++it)
        lines += it.key().toString(Qt::ISODate) + u' ' + it.value();
    return lines;
}

} // namespace

Q_DECLARE_METATYPE(Notice)

class TestOfficialCalendar : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyYearIsWholeAndSourced();
    void springFestival2025_data();
    void springFestival2025();
    void yearAsTheNoticeReads_data();
    void yearAsTheNoticeReads();
    void unknownYearIsNothing();
};

void TestOfficialCalendar::everyYearIsWholeAndSourced()
{
    QVERIFY2(OfficialCalendarProblems().isEmpty(), qPrintable(OfficialCalendarProblems().join(u'\n')));
    const QList<int> years = OfficialCalendarYears();
    QVERIFY(!years.isEmpty());
    QCOMPARE(years.first(), 2008);
    QVERIFY(years.last() >= 2026);
    QCOMPARE(years.size(), years.last() - years.first() + 1); // no year left out between
    for (const int number : years) {
        const std::optional<OfficialYear> year = OfficialCalendar(number);
        QVERIFY(year);
        QCOMPARE(year->year, number);
        QVERIFY2(year->source.contains(QStringLiteral("国务院办公厅关于%1年部分节假日安排的通知").arg(number)),
                 qPrintable(year->source));
        QSet<QDate> seen;
        int statutory = 0;
        const auto check = [&](QDate date, const QString &name) {
            QVERIFY2(date.isValid() && date.year() == number, qPrintable(date.toString(Qt::ISODate)));
            QVERIFY2(!seen.contains(date), qPrintable(date.toString(Qt::ISODate)));
            QVERIFY(!name.trimmed().isEmpty());
            seen += date;
        };
        for (const NamedDate &day : year->holidays) {
            check(day.date, day.name);
            statutory += day.kind == HolidayKind::Statutory;
        }
        for (const NamedDate &day : year->workdays)
            check(day.date, day.name);
        // New Year's Day, the Spring Festival, National Day and the four
        // one-day festivals: at least ten statutory dates each year.
        QVERIFY2(statutory >= 10, qPrintable(QString::number(number)));
    }
}

void TestOfficialCalendar::springFestival2025_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("expected");
    QTest::newRow("make-up workday before") << QDate(2025, 1, 26) << QStringLiteral("workday 春节调休上班");
    QTest::newRow("ordinary day before") << QDate(2025, 1, 27) << QStringLiteral("-");
    for (int day = 28; day <= 31; ++day)
        QTest::addRow("statutory 01-%d", day) << QDate(2025, 1, day) << QStringLiteral("statutory 春节");
    for (int day = 1; day <= 4; ++day)
        QTest::addRow("rest 02-%02d", day) << QDate(2025, 2, day) << QStringLiteral("rest 春节");
    QTest::newRow("ordinary day after") << QDate(2025, 2, 5) << QStringLiteral("-");
    QTest::newRow("make-up workday after") << QDate(2025, 2, 8) << QStringLiteral("workday 春节调休上班");
}

void TestOfficialCalendar::springFestival2025()
{
    QFETCH(QDate, date);
    QFETCH(QString, expected);
    const std::optional<OfficialYear> year = OfficialCalendar(2025);
    QVERIFY(year);
    QCOMPARE(dayIn(*year, date), expected);
    QVERIFY(year->source.contains(QStringLiteral("国办发明电〔2024〕12号")));
}

void TestOfficialCalendar::yearAsTheNoticeReads_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<Notice>("notice");
    // 国办发明电〔2023〕7号
    QTest::newRow("2024") << 2024
        << Notice{{{"01-01", "01-01", {}}, {"02-10", "02-17", {"02-04", "02-18"}}, {"04-04", "04-06", {"04-07"}},
                   {"05-01", "05-05", {"04-28", "05-11"}}, {"06-10", "06-10", {}}, {"09-15", "09-17", {"09-14"}},
                   {"10-01", "10-07", {"09-29", "10-12"}}},
                  {"01-01", "02-10", "02-11", "02-12", "04-04", "05-01", "06-10", "09-17", "10-01", "10-02", "10-03"}};
    // 国办发明电〔2024〕12号, the first year of the regulations of November 2024
    QTest::newRow("2025") << 2025
        << Notice{{{"01-01", "01-01", {}}, {"01-28", "02-04", {"01-26", "02-08"}}, {"04-04", "04-06", {}},
                   {"05-01", "05-05", {"04-27"}}, {"05-31", "06-02", {}}, {"10-01", "10-08", {"09-28", "10-11"}}},
                  {"01-01", "01-28", "01-29", "01-30", "01-31", "04-04", "05-01", "05-02", "05-31", "10-01", "10-02",
                   "10-03", "10-06"}};
}

void TestOfficialCalendar::yearAsTheNoticeReads()
{
    QFETCH(int, year);
    QFETCH(Notice, notice);
    const std::optional<OfficialYear> official = OfficialCalendar(year);
    QVERIFY(official);
    QCOMPARE(daysOf(*official), daysOf(year, notice));
}

void TestOfficialCalendar::unknownYearIsNothing()
{
    QVERIFY(!OfficialCalendar(2007));
    QVERIFY(!OfficialCalendar(OfficialCalendarYears().last() + 1));
}

QTEST_GUILESS_MAIN(TestOfficialCalendar)
#include "tst_officialcalendar.moc"
