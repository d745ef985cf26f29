/*
 * Checks how employee records are found in a byte stream and split into their five fields.
 * ParseEmployeeFields gets the text between the header and the closing parenthesis and gives
 * nothing when it cannot be used. ScanEmployeeFile looks for whole records in a device, hands the
 * fields of the usable ones to one callback and its position to another. The scan tests read from
 * a buffer in memory, so no file is needed.
 */
#include "core/EmployeeFile.h"

#include <QBuffer>
#include <QTest>

class TestEmployeeFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void parsesFields_data();
    void parsesFields();
    void findsRecords_data();
    void findsRecords();
};

void TestEmployeeFile::parsesFields_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("fields"); // empty: the record is skipped

    QTest::newRow("all five") << QStringLiteral("12,Tom,3,pw,0")
                              << QStringList{QStringLiteral("12"), QStringLiteral("Tom"), QStringLiteral("3"), QStringLiteral("pw"), QStringLiteral("0")};
    // The name is the one field that may be empty; the number keeps its leading zeros at this
    // stage.
    QTest::newRow("empty name") << QStringLiteral("0012,,3,pw,1")
                                << QStringList{QStringLiteral("0012"), QString(), QStringLiteral("3"), QStringLiteral("pw"), QStringLiteral("1")};
    QTest::newRow("sixth field ignored, blanks kept") << QStringLiteral("5, A ,1,p w,0,extra")
                                   << QStringList{QStringLiteral("5"), QStringLiteral(" A "), QStringLiteral("1"), QStringLiteral("p w"), QStringLiteral("0")};
    QTest::newRow("leading commas skipped before the number") << QStringLiteral(",,7,N,1,p,0")
                                   << QStringList{QStringLiteral("7"), QStringLiteral("N"), QStringLiteral("1"), QStringLiteral("p"), QStringLiteral("0")};
    // The empty place is skipped, so pw is taken for the department and 0 for the password. No
    // flag is left and the record is refused.
    QTest::newRow("empty department shifts the fields") << QStringLiteral("12,Tom,,pw,0") << QStringList();
    QTest::newRow("number only") << QStringLiteral("12") << QStringList();
    QTest::newRow("number and comma") << QStringLiteral("12,") << QStringList();
    QTest::newRow("nothing") << QString() << QStringList();
    QTest::newRow("parenthesis in the name") << QStringLiteral("12,T(m,3,pw,0") << QStringList();
    QTest::newRow("parenthesis in the number") << QStringLiteral("(12,Tom,3,pw,0") << QStringList();
    QTest::newRow("parenthesis in the flag") << QStringLiteral("12,Tom,3,pw,(") << QStringList();
    // As with the department: 0 moves up to the password's place and the flag is missing.
    QTest::newRow("empty password") << QStringLiteral("12,Tom,3,,0") << QStringList();
    QTest::newRow("missing flag") << QStringLiteral("12,Tom,3,pw") << QStringList();
}

void TestEmployeeFile::parsesFields()
{
    QFETCH(QString, text);
    QFETCH(QStringList, fields);
    const auto parsed = ParseEmployeeFields(text);
    // An accepted record has five fields, so an empty list can stand for a refusal.
    QCOMPARE(parsed.has_value(), !fields.isEmpty());
    if (parsed)
        QCOMPARE((QStringList{parsed->number, parsed->name, parsed->department, parsed->password, parsed->doorFlag}), fields);
}

void TestEmployeeFile::findsRecords_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("numbers");

    QTest::newRow("records between other bytes")
        << QByteArray("junk(ygdata,1,A,1,p,0)\r\n(ygdata,2,\xD5\xC5\xC8\xFD,1,p,0)tail") << QStringList{QStringLiteral("1"), QStringLiteral("2")};
    // 2 bytes for "3,", 41 for the name and 6 for ",1,p,0" make 49, the longest text still read.
    QTest::newRow("field text of 49 bytes is read")
        << QByteArray("(ygdata,3,") + QByteArray(41, 'n') + ",1,p,0)" << QStringList{QStringLiteral("3")};
    // One more byte in the name makes 50. The long record is dropped, but the record after it must
    // still be found.
    QTest::newRow("field text of 50 bytes is not a record, the scan goes on")
        << QByteArray("(ygdata,3,") + QByteArray(42, 'n') + ",1,p,0)(ygdata,4,B,1,p,0)" << QStringList{QStringLiteral("4")};
    QTest::newRow("cut off at the end") << QByteArray("(ygdata,5,A,1,p,0)(ygdata,6,A") << QStringList{QStringLiteral("5")};
    QTest::newRow("header at the very end") << QByteArray("xx(ygdata") << QStringList();
    QTest::newRow("empty file") << QByteArray() << QStringList();
}

void TestEmployeeFile::findsRecords()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, numbers);
    QStringList found;
    // Starts below 0 so that a first position of 0 is in order.
    qint64 last = -1;
    bool ordered = true;
    QBuffer buffer(&file);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    ScanEmployeeFile(
        &buffer, [&](const EmployeeFields &f) { found += f.number; },
        [&](qint64 position) {
            // Positions may repeat but must not go back or pass the end of the file.
            ordered = ordered && position >= last && position <= file.size();
            last = position;
        });
    QCOMPARE(found, numbers);
    QVERIFY(ordered);
    // The scan has to report the end, even for an empty file: without a call last would still be
    // -1, not 0.
    QCOMPARE(last, file.size());
}

QTEST_GUILESS_MAIN(TestEmployeeFile)
#include "tst_employeefile.moc"
