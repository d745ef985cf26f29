/*
 * Runs sample rows through CsvReportWriter and TextReportWriter into memory buffers and checks the
 * bytes that come out. The shared helper written() hands a writer its employees first and then its
 * days, and turns a refused step into a short message. CSV output is read back through
 * ReadReportCsv and compared field by field, while the text form is compared line by line.
 * Separate cases cover cells a spreadsheet would run as a formula, characters GBK lacks, and a
 * device that refuses a write.
 */
#include "CsvRead.h"
#include "core/ReportWriters.h"
#include "text/AnsiText.h"
#include "text/LanguageFile.h"

#include <QBuffer>
#include <QTest>

// The report's CSV and text forms, written into buffers from rows made here.
class TestReportWriters : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void csvReadsBackFieldByField_data();
    void csvReadsBackFieldByField();
    void csvCellsThatWouldStartAFormulaAreGuarded_data();
    void csvCellsThatWouldStartAFormulaAreGuarded();
    void gbkSaysWhatItCannotWrite();
    void textLinesUpWideNamesAndEscapesControls();
    void failedWriteStopsWithTheDevicesWords();
};

namespace {

// The language file path leads nowhere, so the titles are the built-in ones that the expected
// header lines below spell out.
const QStringList kTitles = ReportColumnTitles(LanguageFile(QStringLiteral("/nonexistent/qetolvane.dat")));

// One output line: written() passes the employee to begin() and then the pair to addDay().
struct Row
{
    ReportEmployee employee;
    ReportDay day;
};

// The date falls in March 2024, so dayOfMonth has to be 1 to 31 or the QDate is invalid.
ReportDay day(int dayOfMonth, const QList<ReportCheck> &checks)
{
    return {QDate(2024, 3, dayOfMonth), checks};
}

// Names a CSV reader trips over, and one of the database's control characters.
const QList<Row> kRows{
    {{QStringLiteral("7"), QStringLiteral("张三"), 1}, day(1, {{QTime(8, 0), QStringLiteral("I")}, {QTime(17, 30, 10), QStringLiteral("O")}})},
    {{QStringLiteral("12"), QStringLiteral("Smith, \"Jr\""), 2}, day(2, {{QTime(22, 0), QString()}})},
    {{QStringLiteral("13"), QStringLiteral("two\r\nlines"), std::nullopt}, day(2, {{QTime(6, 0, 1), QStringLiteral("0")}})},
    {{QStringLiteral("30"), QString(), std::nullopt}, day(3, {{QTime(7, 59, 59), QStringLiteral("M")}})},
};

// Returns an empty array on success and otherwise the name of the step that failed, so a QCOMPARE
// against QByteArray() prints where writing stopped.
QByteArray written(ReportFileWriter &writer, const QList<Row> &rows)
{
    // The employees are gathered before the first row because the text form's title line is
    // already padded to the widest name.
    QList<ReportEmployee> employees;
    for (const Row &row : rows)
        employees += row.employee;
    if (!writer.begin(employees))
        return "begin failed";
    for (const Row &row : rows) {
        if (!writer.addDay(row.employee, row.day))
            return "addDay failed";
    }
    return {};
}

// A device that takes only so many bytes, like a full disk.
class FullDevice : public QBuffer
{
public:
    // The device opens itself for writing, so a test can hand it to a writer straight away.
    explicit FullDevice(qint64 room)
        : m_room(room)
    {
        open(QIODevice::WriteOnly);
    }

protected:
    // A write that would pass the limit is refused whole. With room for 100 bytes and 87 held, 13
    // more still fit, but 14 return -1 and leave the 87 as they were.
    qint64 writeData(const char *data, qint64 length) override
    {
        if (size() + length > m_room) {
            // The writer has to pass this text on unchanged through errorString().
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        return QBuffer::writeData(data, length);
    }

private:
    qint64 m_room;
};

} // namespace

void TestReportWriters::csvReadsBackFieldByField_data()
{
    QTest::addColumn<bool>("gbk");
    QTest::newRow("utf-8 with byte-order mark") << false;
    QTest::newRow("gbk") << true;
}

void TestReportWriters::csvReadsBackFieldByField()
{
    QFETCH(bool, gbk);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CsvReportWriter writer(&buffer, kTitles, gbk ? ReportEncoding::Gbk : ReportEncoding::Utf8);
    QCOMPARE(written(writer, kRows), QByteArray());
    // GBK has a code for each character in kRows, so the count must be zero in both encodings.
    QCOMPARE(writer.linesWithUnencodable(), 0);

    QString problem;
    const QList<QStringList> records = ReadReportCsv(buffer.data(), gbk, &problem);
    // Checked before the records, so that malformed CSV is reported in the reader's own words and
    // not as a long list mismatch.
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // The first record is the titles. An absent department and an empty name both read back as
    // empty fields, and a day with one check shows that time as both first and last. A check
    // without a state is written as the bare time, without a trailing space.
    QCOMPARE(records, (QList<QStringList>{
        {QStringLiteral("工号"), QStringLiteral("姓名"), QStringLiteral("部门号"), QStringLiteral("日期"),
         QStringLiteral("首次打卡"), QStringLiteral("末次打卡"), QStringLiteral("打卡次数"), QStringLiteral("打卡记录")},
        {QStringLiteral("7"), QStringLiteral("张三"), QStringLiteral("1"), QStringLiteral("2024-03-01"),
         QStringLiteral("08:00:00"), QStringLiteral("17:30:10"), QStringLiteral("2"), QStringLiteral("08:00:00 I; 17:30:10 O")},
        {QStringLiteral("12"), QStringLiteral("Smith, \"Jr\""), QStringLiteral("2"), QStringLiteral("2024-03-02"),
         QStringLiteral("22:00:00"), QStringLiteral("22:00:00"), QStringLiteral("1"), QStringLiteral("22:00:00")},
        {QStringLiteral("13"), QStringLiteral("two\r\nlines"), QString(), QStringLiteral("2024-03-02"),
         QStringLiteral("06:00:01"), QStringLiteral("06:00:01"), QStringLiteral("1"), QStringLiteral("06:00:01 0")},
        {QStringLiteral("30"), QString(), QString(), QStringLiteral("2024-03-03"),
         QStringLiteral("07:59:59"), QStringLiteral("07:59:59"), QStringLiteral("1"), QStringLiteral("07:59:59 M")},
    }));
}

void TestReportWriters::csvCellsThatWouldStartAFormulaAreGuarded_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("cell"); // as a CSV reader gives it back
    QTest::addColumn<QString>("shown"); // in the text form: as stored

    // The guard is an apostrophe put before the cell. It is part of the data a CSV reader returns,
    // so the cell column expects it, whereas the text form shows the name without it.
    QTest::newRow("=") << QStringLiteral("=HYPERLINK(\"http://x\")") << QStringLiteral("'=HYPERLINK(\"http://x\")")
                       << QStringLiteral("=HYPERLINK(\"http://x\")");
    QTest::newRow("+") << QStringLiteral("+1+cmd|' /C calc'!A0") << QStringLiteral("'+1+cmd|' /C calc'!A0")
                       << QStringLiteral("+1+cmd|' /C calc'!A0");
    QTest::newRow("-") << QStringLiteral("-2+3") << QStringLiteral("'-2+3") << QStringLiteral("-2+3");
    QTest::newRow("@") << QStringLiteral("@SUM(A1)") << QStringLiteral("'@SUM(A1)") << QStringLiteral("@SUM(A1)");
    // The text form writes a control character as \x and two hex digits, so the tab becomes \x09.
    QTest::newRow("tab") << QStringLiteral("\t=1") << QStringLiteral("'\t=1") << QStringLiteral("\\x09=1");
    // The comma and the carriage return also force quotes around the cell. The apostrophe has to
    // be inside them to come back as the cell's first character.
    QTest::newRow("carriage return, quoted") << QStringLiteral("\r=1,2") << QStringLiteral("'\r=1,2") << QStringLiteral("\\x0D=1,2");
    // Only the first character decides: an equals sign further in leaves the cell unchanged.
    QTest::newRow("inside, not first") << QStringLiteral("a=b") << QStringLiteral("a=b") << QStringLiteral("a=b");
}

void TestReportWriters::csvCellsThatWouldStartAFormulaAreGuarded()
{
    QFETCH(QString, name);
    QFETCH(QString, cell);
    QFETCH(QString, shown);
    const QList<Row> rows{{{QStringLiteral("8"), name, 1}, day(1, {{QTime(8, 0), QStringLiteral("I")}})}};
    QBuffer csv;
    csv.open(QIODevice::WriteOnly);
    CsvReportWriter csvWriter(&csv, kTitles, ReportEncoding::Utf8);
    QCOMPARE(written(csvWriter, rows), QByteArray());
    QString problem;
    const QList<QStringList> records = ReadReportCsv(csv.data(), false, &problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // Record 0 is the titles and field 1 the name. value() yields an empty string when either is
    // missing, so a short result fails the comparison without an out-of-range access.
    QCOMPARE(records.value(1).value(1), cell);

    QBuffer text;
    text.open(QIODevice::WriteOnly);
    TextReportWriter textWriter(&text, kTitles, ReportEncoding::Utf8);
    QCOMPARE(written(textWriter, rows), QByteArray());
    // The number column is six wide: four for its two-character title and two as the gap. The name
    // must follow at once, so an apostrophe in front of it would break the match.
    QVERIFY(QString::fromUtf8(text.data()).contains(QStringLiteral("8     ") + shown));
}

// The emoji has no GBK code and is two UTF-16 units long, yet it must come out as a single
// question mark. The second row can be written in full, so the count is one.
void TestReportWriters::gbkSaysWhatItCannotWrite()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CsvReportWriter writer(&buffer, kTitles, ReportEncoding::Gbk);
    const QList<Row> rows{
        {{QStringLiteral("1"), QStringLiteral("王五😀"), 1}, day(1, {{QTime(8, 0), QStringLiteral("I")}})},
        {{QStringLiteral("2"), QStringLiteral("赵六"), 1}, day(1, {{QTime(8, 0), QStringLiteral("I")}})},
    };
    QCOMPARE(written(writer, rows), QByteArray());
    QCOMPARE(writer.linesWithUnencodable(), 1);
    // The leading line break ties the match to the start of a row, and the rest of the name must
    // survive around the replaced character.
    QVERIFY(AnsiText::decode(buffer.data()).contains(QStringLiteral("\r\n1,王五?,1,")));
}

// Columns are padded by display width and parted by two spaces, so the 16-wide name column takes
// 18 places. In the row for 30, name and department are both empty and leave their 18 and 8 places
// blank.
void TestReportWriters::textLinesUpWideNamesAndEscapesControls()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TextReportWriter writer(&buffer, kTitles, ReportEncoding::Utf8);
    QCOMPARE(written(writer, kRows), QByteArray());
    // The name column is as wide as "two\r\nlines" once escaped (16); Chinese
    // characters take two columns each.
    QCOMPARE(QString::fromUtf8(buffer.data()).split(u'\n'), (QStringList{
        QStringLiteral("工号  姓名              部门号  日期        首次打卡  末次打卡  打卡次数  打卡记录"),
        QStringLiteral("7     张三              1       2024-03-01  08:00:00  17:30:10  2         08:00:00 I; 17:30:10 O"),
        QStringLiteral("12    Smith, \"Jr\"       2       2024-03-02  22:00:00  22:00:00  1         22:00:00"),
        QStringLiteral("13    two\\x0D\\x0Alines          2024-03-02  06:00:01  06:00:01  1         06:00:01 0"),
        QStringLiteral("30                              2024-03-03  07:59:59  07:59:59  1         07:59:59 M"),
        QString()}));
}

// The mark takes 3 bytes and the title line with its line break 84, which makes 87 of the 100. The
// first row needs 66 more, so begin() succeeds and the first addDay() fails.
void TestReportWriters::failedWriteStopsWithTheDevicesWords()
{
    // Room for the byte-order mark and the titles, not for the first row.
    FullDevice device(100);
    CsvReportWriter writer(&device, kTitles, ReportEncoding::Utf8);
    QCOMPARE(written(writer, kRows), QByteArray("addDay failed"));
    QCOMPARE(writer.errorString(), QStringLiteral("No space left on device"));
}

QTEST_GUILESS_MAIN(TestReportWriters)
#include "tst_reportwriters.moc"
