#include "core/HolidayList.h"
#include "disk/SmallFile.h"
#include "text/AnsiText.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray fixture(const QString &name)
{
    QFile file(QStringLiteral(KVQ_HOLIDAY_FIXTURES "/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList shown(const HolidayList &list)
{
    QStringList lines;
    for (const NamedDate &day : list.holidays)
        lines += day.date.toString(Qt::ISODate) + u' ' + day.name + (day.kind == HolidayKind::Rest ? QStringLiteral(" (rest)") : QString());
    for (const NamedDate &day : list.workdays)
        lines += day.date.toString(Qt::ISODate) + QStringLiteral(" workday ") + day.name;
    for (const HolidayLineProblem &problem : list.refused)
        lines += QStringLiteral("line %1: %2").arg(problem.line).arg(int(problem.fault));
    return lines;
}

QString refused(int line, HolidayLineFault fault)
{
    return QStringLiteral("line %1: %2").arg(line).arg(int(fault));
}

} // namespace

class TestHolidayList : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyLineIsTakenOrTold_data();
    void everyLineIsTakenOrTold();
    void gbkAndUtf8AreBothRead();
    void mergeKeepsWhatIsThere();
    void onlySmallRegularFilesAreRead();
};

void TestHolidayList::everyLineIsTakenOrTold_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("expected");
    using F = HolidayLineFault;
    QTest::newRow("csv with byte-order mark, heading and bad lines")
        << fixture(QStringLiteral("holidays.csv"))
        << QStringList{QStringLiteral("2024-10-01 国庆节"), QStringLiteral("2024-10-02 国庆节"),
                       QStringLiteral("2024-10-03 国庆,节"), refused(4, F::NotADate), refused(5, F::NotDateAndName),
                       refused(6, F::ListedTwice), refused(8, F::NotDateAndName), refused(9, F::NotDateAndName)};
    QStringList week;
    for (int day = 1; day <= 7; ++day)
        week += QStringLiteral("2024-10-0%1 国庆节").arg(day);
    QTest::newRow("icalendar: folded name, a week's range, bad events")
        << fixture(QStringLiteral("holidays.ics"))
        << week + QStringList{QStringLiteral("2024-01-01 元旦"), refused(14, F::NotAllDay), refused(17, F::NoSummary),
                              refused(22, F::EndBeforeStart), refused(27, F::Repeating), refused(31, F::ListedTwice),
                              refused(34, F::NotClosed)};
    QTest::newRow("csv with kinds and workdays")
        << QByteArray("date,name,kind\n2025-01-26,春节调休上班,workday\n2025-01-28,春节,statutory\n2025-02-01,春节,REST\n"
                      "2025-02-02,\"春节,休\",rest\n2025-02-03,春节\n2025-02-04,春节,休息\n2025-02-05,春节,rest,x\n"
                      "2025-01-28,again,workday\n2025-02-08,,workday\n")
        << QStringList{QStringLiteral("2025-01-28 春节"), QStringLiteral("2025-02-01 春节 (rest)"),
                       QStringLiteral("2025-02-02 春节,休 (rest)"), QStringLiteral("2025-02-03 春节"),
                       QStringLiteral("2025-01-26 workday 春节调休上班"), refused(7, F::NotDateAndName),
                       refused(8, F::NotDateAndName), refused(9, F::ListedTwice), refused(10, F::NotDateAndName)};
    QTest::newRow("icalendar: a range past the longest holiday")
        << QByteArray("BEGIN:VCALENDAR\nBEGIN:VEVENT\nDTSTART;VALUE=DATE:20240101\nDTEND;VALUE=DATE:20250101\n"
                      "SUMMARY:year\nEND:VEVENT\nEND:VCALENDAR\n")
        << QStringList{refused(4, F::TooLong)};
}

void TestHolidayList::everyLineIsTakenOrTold()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, expected);
    QVERIFY(!bytes.isEmpty());
    QCOMPARE(shown(ParseHolidayFile(bytes)), expected);
}

void TestHolidayList::gbkAndUtf8AreBothRead()
{
    const QString text = QStringLiteral("2025-01-01,元旦\r\n2025-05-01,劳动节\r\n");
    for (const QByteArray &bytes : {AnsiText::encode(text), text.toUtf8()}) {
        const HolidayList list = ParseHolidayCsv(bytes);
        QCOMPARE(shown(list), (QStringList{QStringLiteral("2025-01-01 元旦"), QStringLiteral("2025-05-01 劳动节")}));
    }
    // A control character in a refused line is shown as an escape.
    const HolidayList list = ParseHolidayCsv("x\x1b[2J,y\n");
    QCOMPARE(list.refused.value(0).text, QStringLiteral("x\\x1B[2J,y"));
}

void TestHolidayList::mergeKeepsWhatIsThere()
{
    SheetRules rules;
    rules.holidays = {{QDate(2024, 10, 1), QStringLiteral("国庆节")}};
    rules.workdays = {{QDate(2024, 10, 12), QStringLiteral("调休上班")}};
    HolidayList list;
    list.holidays = {{QDate(2024, 10, 1), QStringLiteral("again")}, {QDate(2024, 10, 12), QStringLiteral("x")},
                     {QDate(2024, 9, 15), QStringLiteral("中秋节")}};
    list.workdays = {{QDate(2024, 10, 1), QStringLiteral("on a holiday")}, {QDate(2024, 10, 12), QStringLiteral("again")},
                     {QDate(2024, 9, 29), QStringLiteral("国庆节调休上班")}};
    const HolidayMerge merge = MergeHolidays(rules, list);
    QCOMPARE(merge.added, 1);
    QCOMPARE(merge.workdaysAdded, 1);
    QCOMPARE(merge.listedAlready, 3);
    QCOMPARE(merge.workdays, 1);
    QCOMPARE(rules.holidays.size(), 2);
    QCOMPARE(rules.holidays[0].name, QStringLiteral("中秋节"));
    QCOMPARE(rules.holidays[1].name, QStringLiteral("国庆节"));
    QCOMPARE(rules.workdays.size(), 2);
    QCOMPARE(rules.workdays[0].name, QStringLiteral("国庆节调休上班"));
    QCOMPARE(rules.workdays[1].name, QStringLiteral("调休上班"));
}

void TestHolidayList::onlySmallRegularFilesAreRead()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("list.csv"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(QByteArray(kMaxHolidayFileBytes, ' '));
    out.close();
    QCOMPARE(ReadSmallRegularFile(file, kMaxHolidayFileBytes).outcome, SmallFile::Read);
    QCOMPARE(ReadSmallRegularFile(file, kMaxHolidayFileBytes - 1).outcome, SmallFile::TooLong);
    const QString link = dir.filePath(QStringLiteral("link.csv"));
    QVERIFY(QFile::link(file, link));
    const SmallFile linked = ReadSmallRegularFile(link, kMaxHolidayFileBytes);
    QCOMPARE(linked.outcome, SmallFile::NotRegular);
    QCOMPARE(linked.kind, EntryKind::Link);
    QCOMPARE(ReadSmallRegularFile(QStringLiteral("/dev/zero"), 10).outcome, SmallFile::NotRegular);
    QCOMPARE(ReadSmallRegularFile(dir.filePath(QStringLiteral("none")), 10).outcome, SmallFile::Missing);
}

QTEST_GUILESS_MAIN(TestHolidayList)
#include "tst_holidaylist.moc"
