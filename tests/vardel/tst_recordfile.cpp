/*
 * Feeds record files held in memory to RecordFileReader and hand-made records to ReadClockRecord,
 * and compares what comes out with expected text. The reading tests wrap a byte array in a
 * QBuffer, read the header first and then take records until there are none. The conversion tests
 * build their records directly, so a failure there does not depend on the reader. In both data
 * tables a null expected string stands for refusal, and the test ends once the refusal is
 * confirmed. One more test checks how converted rows sort and whether they survive packing.
 */
#include "core/ImportRecordFile.h"
#include "core/RecordFileReader.h"
#include "text/AnsiText.h"

#include <QBuffer>
#include <QTest>

#include <limits>

// A Record travels from convertsRecords_data to convertsRecords as a QTest column, so its type
// must be known to Qt's metatype system.
Q_DECLARE_METATYPE(RecordFileReader::Record)

// How a record file is read: the header, the fields and what each record
// becomes in Checkinout.
class TestRecordFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readsHeaderAndFields_data();
    void readsHeaderAndFields();
    void readsAcrossTheWindow();
    void sortsInIndexOrder();
    void convertsRecords_data();
    void convertsRecords();
};

namespace {

// Every record as "employee|date|time|flag", or "cut off: text".
QStringList readRecords(RecordFileReader &reader)
{
    QStringList records;
    RecordFileReader::Record r;
    // One Record serves the whole loop, so the reader has to replace its fields each time;
    // anything left from the record before would show in the joined text.
    while (reader.nextRecord(&r)) {
        const auto text = [](const KeptBytes &bytes) { return AnsiText::decode(bytes.view()); };
        records += r.complete ? QStringList{text(r.employee), text(r.date), text(r.time), text(r.flag)}.join(u'|')
                              : QStringLiteral("cut off: ") + text(r.text);
    }
    return records;
}

// Builds a complete record without a reader. Each view ends at the C string's terminating zero, so
// "" gives an empty field.
RecordFileReader::Record fields(const char *employee, const char *date, const char *time, const char *flag)
{
    RecordFileReader::Record r;
    r.employee = QByteArrayView(employee);
    r.date = QByteArrayView(date);
    r.time = QByteArrayView(time);
    r.flag = QByteArrayView(flag);
    r.complete = true;
    return r;
}

} // namespace

void TestRecordFile::readsHeaderAndFields_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("count"); // null: no header
    QTest::addColumn<QStringList>("records");

    const QByteArray example = "(cmd,kqdata,ok,2)\r\n(kqdata,000015,060321,081503,0)\r\n(kqdata,000015,060321,173010,1)\r\n";
    const QStringList exampleRecords{QStringLiteral("000015|060321|081503|0"), QStringLiteral("000015|060321|173010|1")};
    QTest::newRow("all records") << example << QStringLiteral("2") << exampleRecords;
    // The replacement touches only the header: in the records "kqdata" is followed by a number,
    // not by ",ok".
    QTest::newRow("new records header") << QByteArray(example).replace("kqdata,ok", "kqnewdata,ok") << QStringLiteral("2") << exampleRecords;
    QTest::newRow("text before the header") << QByteArray("junk (kqdata,1,2,3,4)\r\n") + example << QStringLiteral("2") << exampleRecords;
    // The kqdata header comes first in the file, yet the count expected is 7, from the later
    // kqnewdata header, and reading goes on behind that one.
    QTest::newRow("the kqnewdata form wins") << QByteArray("(cmd,kqdata,ok,5)(cmd,kqnewdata,ok,7)(kqdata,1,060321,081503,0)")
                                            << QStringLiteral("7") << QStringList{QStringLiteral("1|060321|081503|0")};
    QTest::newRow("count as it stands") << QByteArray("(cmd,kqdata,ok, 12a)") << QStringLiteral(" 12a") << QStringList{};
    QTest::newRow("count in Chinese") << AnsiText::encode(u"(cmd,kqdata,ok,两条)") << QStringLiteral("两条") << QStringList{};
    QTest::newRow("no record") << QByteArray("(cmd,kqdata,ok,0)\r\n") << QStringLiteral("0") << QStringList{};
    // A null count, unlike the text "0" above, means that readHeader() must return false.
    QTest::newRow("wrong format") << QByteArray("(cmd,kqdata,err)") << QString() << QStringList{};
    QTest::newRow("empty file") << QByteArray() << QString() << QStringList{};
    // A run of commas and closing parentheses counts as one separator: "060321),081503" still
    // splits into date and time, and the record does not end at the first parenthesis.
    QTest::newRow("doubled separators are skipped")
        << QByteArray("(cmd,kqdata,ok,1)(kqdata,,15,,060321),081503,,0)") << QStringLiteral("1") << QStringList{QStringLiteral("15|060321|081503|0")};
    QTest::newRow("blanks belong to the field")
        << QByteArray("(cmd,kqdata,ok,1)(kqdata, 15 ,060321,081503,0 )") << QStringLiteral("1") << QStringList{QStringLiteral(" 15 |060321|081503|0 ")};
    QTest::newRow("five fields: the fifth is ignored")
        << QByteArray("(cmd,kqdata,ok,1)(kqdata,15,060321,081503,0,9)(kqdata,16,060321,081503,1)") << QStringLiteral("1")
        << QStringList{QStringLiteral("15|060321|081503|0"), QStringLiteral("16|060321|081503|1")};
    // The parenthesis after 081503 only ends the time here. The flag then takes the line break and
    // stops where the next "(kqdata," begins, so employee 16 is not lost.
    QTest::newRow("three fields: the flag stops at the next record, which is read")
        << QByteArray("(cmd,kqdata,ok,3)(kqdata,15,060321,081503)\r\n(kqdata,16,060321,081503,1)(kqdata,17,060321,081503,2)")
        << QStringLiteral("3")
        << QStringList{QStringLiteral("15|060321|081503|\r\n"), QStringLiteral("16|060321|081503|1"), QStringLiteral("17|060321|081503|2")};
    QTest::newRow("an empty record keeps the next one")
        << QByteArray("(cmd,kqdata,ok,2)(kqdata,)(kqdata,16,060321,081503,1)") << QStringLiteral("2")
        << QStringList{QStringLiteral("|||"), QStringLiteral("16|060321|081503|1")};
    // Only the start of a whole record ends a field early; a lone opening parenthesis is ordinary
    // text, so the flag is "(0".
    QTest::newRow("a parenthesis inside a field")
        << QByteArray("(cmd,kqdata,ok,1)(kqdata,15,060321,081503,(0)") << QStringLiteral("1")
        << QStringList{QStringLiteral("15|060321|081503|(0")};
    // Of the 100 digits the first 64 are kept. The rest is passed over, so the date behind them is
    // still found.
    QTest::newRow("a field longer than a number keeps its start")
        << QByteArray("(cmd,kqdata,ok,1)(kqdata,") + QByteArray(100, '7') + QByteArray(",060321,081503,0)")
        << QStringLiteral("1") << QStringList{QString(64, u'7') + QStringLiteral("|060321|081503|0")};
    QTest::newRow("record cut off at the end")
        << QByteArray("(cmd,kqdata,ok,2)(kqdata,15,060321,081503,0)(kqdata,16,0603") << QStringLiteral("2")
        << QStringList{QStringLiteral("15|060321|081503|0"), QStringLiteral("cut off: (kqdata,16,0603")};
    // All four values are there, but without the closing parenthesis the flag might have gone on,
    // so the record counts as cut off.
    QTest::newRow("last record without its closing parenthesis")
        << QByteArray("(cmd,kqdata,ok,1)(kqdata,15,060321,081503,0") << QStringLiteral("1") << QStringList{QStringLiteral("cut off: (kqdata,15,060321,081503,0")};
    QTest::newRow("records before the header are not read")
        << QByteArray("(kqdata,9,060321,081503,0)(cmd,kqdata,ok,1)(kqdata,15,060321,081503,0)") << QStringLiteral("1")
        << QStringList{QStringLiteral("15|060321|081503|0")};
    QTest::newRow("Chinese between records")
        << AnsiText::encode(u"(cmd,kqdata,ok,1)考勤(kqdata,15,060321,081503,0)记录") << QStringLiteral("1") << QStringList{QStringLiteral("15|060321|081503|0")};
}

void TestRecordFile::readsHeaderAndFields()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, count);
    QFETCH(QStringList, records);

    // QBuffer works on the array itself and does not copy it, so file has to outlive both buffer
    // and reader.
    QBuffer buffer(&file);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    RecordFileReader reader(&buffer);
    QCOMPARE(reader.readHeader(), !count.isNull());
    if (count.isNull())
        return;
    QCOMPARE(reader.countText(), count);
    QCOMPARE(readRecords(reader), records);
}

void TestRecordFile::readsAcrossTheWindow()
{
    // Far more than the reader holds at once, with records of varying length
    // so that every position of a record meets the edge of its window.
    QByteArray file = "(cmd,kqdata,ok,200000)\r\n";
    // Employee numbers grow from one digit to six, so a record takes 28 to 33 bytes with its line
    // break, and the file comes to about 6.5 million bytes.
    for (int i = 0; i < 200000; ++i)
        file += "(kqdata," + QByteArray::number(i) + ",060321,081503," + QByteArray::number(i % 7) + ")\r\n";
    QBuffer buffer(&file);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    RecordFileReader reader(&buffer);
    QVERIFY(reader.readHeader());
    RecordFileReader::Record r;
    int read = 0;
    while (reader.nextRecord(&r)) {
        QVERIFY(r.complete);
        // The running count is also the expected employee number, so a record lost, repeated or
        // out of order at a window edge fails at that very record.
        QCOMPARE(r.employee.view(), QByteArray::number(read));
        QCOMPARE(r.flag.view(), QByteArray::number(read % 7));
        ++read;
    }
    QCOMPARE(read, 200000);
    // The position stands just behind the last closing parenthesis: the search that found no
    // further record has not moved it over the final line break of two bytes.
    QCOMPARE(reader.position(), file.size() - 2);
}

void TestRecordFile::sortsInIndexOrder()
{
    // The unique index orders Userid as text: "-5", "1", "10", "100", "9";
    // two rows of one key keep the order they were given in.
    const auto row = [](int userid, int hour, char type) {
        ClockRow r;
        r.setUserid(userid);
        r.year = 2024;
        r.month = 3;
        r.day = 1;
        r.hour = quint8(hour);
        r.type = type;
        return r;
    };
    // Rows a and g share employee 9 and hour 8 and must stay in that order; f has hour 7 and must
    // move ahead of both.
    std::vector<ClockRow> rows{row(9, 8, 'a'), row(10, 8, 'b'), row(1, 9, 'c'), row(-5, 8, 'd'), row(100, 8, 'e'),
                               row(9, 7, 'f'), row(9, 8, 'g'), row(1, 8, 'h')};
    std::vector<ClockRow> scratch;
    SortInIndexOrder(rows, scratch);
    QString order;
    for (const ClockRow &r : rows)
        order += QString::fromLatin1(r.useridText()) + u':' + QString::number(r.hour) + QLatin1Char(r.type) + u' ';
    QCOMPARE(order, QStringLiteral("-5:8d 1:8h 1:9c 10:8b 100:8e 9:7f 9:8a 9:8g "));

    // A long file's runs are set aside packed; each row comes back whole.
    rows.push_back(row(std::numeric_limits<int>::min(), 23, 'w'));
    rows.push_back(row(std::numeric_limits<int>::max(), 0, 'M'));
    for (const ClockRow &r : rows) {
        const ClockRow back = ClockRow::unpacked(r.packed());
        // Text and type are compared on their own as well, so the check does not depend on which
        // members operator== looks at.
        QCOMPARE(back.useridText(), r.useridText());
        QCOMPARE(back.type, r.type);
        QVERIFY(back == r);
    }
}

void TestRecordFile::convertsRecords_data()
{
    QTest::addColumn<RecordFileReader::Record>("record");
    QTest::addColumn<QString>("userid"); // null: no real date and time
    QTest::addColumn<QDateTime>("checkTime");
    QTest::addColumn<QString>("checkType");

    // Expected times are in UTC, so the machine's time zone and its clock changes cannot shift or
    // invalidate them.
    const QDateTime example(QDate(2006, 3, 21), QTime(8, 15, 3), Qt::UTC);
    const auto row = [&](const char *name, RecordFileReader::Record r, const char *userid, QDateTime time, const char *type) {
        // A null userid pointer becomes a null QString, which marks a record that must be refused.
        QTest::newRow(name) << r << QString::fromLatin1(userid) << time << QString::fromLatin1(type);
    };
    row("example", fields("000015", "060321", "081503", "0"), "15", example, "I");
    // The flag is read as a whole number after blanks and a sign, up to the first other character:
    // " +5x" is 5 and gives "o". Text without a number reads as 0 and gives "I"; numbers outside 0
    // to 6 give "w", so "10" is not taken for 1.
    const char *flags[][2] = {{"1", "O"}, {"2", "0"}, {"3", "1"}, {"4", "i"}, {"5", "o"}, {"6", "M"}, {"7", "w"},
                              {"10", "w"}, {"-1", "w"}, {" +5x", "o"}, {"x", "I"}, {"", "I"}};
    for (const auto &flag : flags) {
        const QByteArray name = "flag '" + QByteArray(flag[0]) + "'";
        row(name.constData(), fields("15", "060321", "081503", flag[0]), "15", example, flag[1]);
    }
    row("employee 000123", fields("000123", "060321", "081503", "0"), "123", example, "I");
    row("employee of letters", fields("abc", "060321", "081503", "0"), "0", example, "I");
    row("employee with blanks and sign", fields("  -7x", "060321", "081503", "0"), "-7", example, "I");
    // Two-digit years turn at 30: 00 to 29 fall in the 2000s, 30 to 99 in the 1900s.
    row("year 29", fields("1", "290101", "000000", "0"), "1", QDateTime(QDate(2029, 1, 1), QTime(0, 0), Qt::UTC), "I");
    row("year 30", fields("1", "300101", "000000", "0"), "1", QDateTime(QDate(1930, 1, 1), QTime(0, 0), Qt::UTC), "I");
    row("year 00", fields("1", "000229", "235959", "0"), "1", QDateTime(QDate(2000, 2, 29), QTime(23, 59, 59), Qt::UTC), "I");
    row("year 99", fields("1", "991231", "120000", "0"), "1", QDateTime(QDate(1999, 12, 31), QTime(12, 0), Qt::UTC), "I");
    row("longer fields: six characters count", fields("1", "06032199", "0815039", "0"), "1", example, "I");
    row("month 13", fields("1", "061321", "081503", "0"), nullptr, {}, "");
    row("30 February", fields("1", "060230", "081503", "0"), nullptr, {}, "");
    row("29 February 2006", fields("1", "060229", "081503", "0"), nullptr, {}, "");
    row("day 00", fields("1", "060300", "081503", "0"), nullptr, {}, "");
    row("hour 25", fields("1", "060321", "251503", "0"), nullptr, {}, "");
    row("minute 60", fields("1", "060321", "086003", "0"), nullptr, {}, "");
    // The missing day reads as 0, which no month has, while in the next row missing minutes and
    // seconds read as 0 and make a valid 08:00:00.
    row("short date: empty day reads 0", fields("1", "0603", "081503", "0"), nullptr, {}, "");
    row("short time: empty pieces read 0", fields("1", "060321", "08", "0"), "1", QDateTime(QDate(2006, 3, 21), QTime(8, 0), Qt::UTC), "I");
    row("letters in the date", fields("1", "06ab21", "081503", "0"), nullptr, {}, "");
    row("negative year", fields("1", "-10321", "081503", "0"), nullptr, {}, "");
    // Counted in characters the pieces are "中0", "32" and "1", and there is no month 32. With a
    // two-byte character, counting bytes would find month 03 and day 21 and accept the date.
    static const QByteArray chineseDate = AnsiText::encode(u"中0321");
    row("characters, not bytes, are counted", fields("1", chineseDate.constData(), "081503", "0"), nullptr, {}, "");
    static const QByteArray chineseTime = AnsiText::encode(u"0815中");
    row("Chinese after the minutes", fields("1", "060321", chineseTime.constData(), "0"), "1",
        QDateTime(QDate(2006, 3, 21), QTime(8, 15), Qt::UTC), "I");
}

void TestRecordFile::convertsRecords()
{
    QFETCH(RecordFileReader::Record, record);
    QFETCH(QString, userid);
    QFETCH(QDateTime, checkTime);
    QFETCH(QString, checkType);

    const std::optional<ClockRow> clock = ReadClockRecord(record);
    QCOMPARE(clock.has_value(), !userid.isNull());
    if (!clock)
        return;
    // The buffer has exactly the length of the text and no room for a terminating zero, so the
    // length is passed along when it is turned into a QString.
    char time[ClockRow::kTimeLength];
    clock->formatTime(time);
    QCOMPARE(QString::fromLatin1(clock->useridText()), userid);
    QCOMPARE(QString::fromLatin1(time, ClockRow::kTimeLength), checkTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    QCOMPARE(QString(QLatin1Char(clock->type)), checkType);
}

// No window is needed, so this main creates only a core application. The moc output is included
// below because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestRecordFile)
#include "tst_recordfile.moc"
