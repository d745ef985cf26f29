/*
 * Feeds small hand-built files to ScanTemplateDownload and checks what it reports through its
 * callbacks. A record is an employee number in brackets, a header and a block of frames delimited
 * by 0xC0. The data rows vary the brackets, the distance to the header, the frame separators, the
 * checksums and the end of the file. The test gathers filed blocks and failures in two lists,
 * compares both with the row, and also follows the reported position to the end of the file.
 */
#include "core/TemplateDownload.h"

#include <QBuffer>
#include <QTest>

class TestTemplateDownload : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void findsRecordsAndBlocks_data();
    void findsRecordsAndBlocks();
};

namespace {

// The header is 24 bytes long with its two filler characters, so the block's first delimiter is
// expected at offset 24 from the opening parenthesis.
const QByteArray kHeader = "(cmd,gettemplet,start)xx";
// Payloads 0x05 and 0x07 with their checksums, frames separated by two delimiters.
const QByteArray kGood = QByteArray::fromHex("c0050005c0c0070007c0");
// One delimiter both ends the first frame and starts the second, which makes the block nine bytes
// long instead of ten.
const QByteArray kSingleSeparator = QByteArray::fromHex("c0050005c0070007c0");
// The first frame carries 00 06 where payload 0x05 needs 00 05; the second frame is correct.
const QByteArray kBadChecksum = QByteArray::fromHex("c0050006c0c0070007c0");

// The number goes in as raw text, so a row can pass leading zeros, a minus sign or nothing.
QByteArray record(const QByteArray &number, const QByteArray &block)
{
    return "[" + number + "]" + kHeader + block;
}

} // namespace

void TestTemplateDownload::findsRecordsAndBlocks_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("filed"); // employee:block in hex
    QTest::addColumn<QStringList>("unfiled"); // "checksum:employee" or "cut off:employee"

    const QString good = QString::fromLatin1(kGood.toHex());
    const QStringList none;
    QTest::newRow("one record") << record("15", kGood) << QStringList{QStringLiteral("15:") + good} << none;
    QTest::newRow("ten bytes before it") << "0123456789" + record("15", kGood) << QStringList{QStringLiteral("15:") + good} << none;
    // The bytes before the header are "[9[15]". Reading starts at the farther bracket and stops at
    // the first character that is no digit, which gives 9.
    QTest::newRow("the farther bracket wins") << "[9" + record("15", kGood) << QStringList{QStringLiteral("9:") + good} << none;
    QTest::newRow("leading zeros") << record("00042", kGood) << QStringList{QStringLiteral("42:") + good} << none;
    // No digits between the brackets count as employee 0, which is still filed, while -1 is
    // dropped without a failure being reported.
    QTest::newRow("empty brackets") << record("", kGood) << QStringList{QStringLiteral("0:") + good} << none;
    QTest::newRow("minus one is no record") << record("-1", kGood) << QStringList() << none;
    QTest::newRow("brackets the wrong way round") << "]15[" + kHeader + kGood << QStringList() << none;
    // The opening bracket is eleven bytes ahead of the header, which is out of reach.
    QTest::newRow("brackets too far away") << "[15]1234567" + kHeader + kGood << QStringList() << none;
    // The extra byte moves the first delimiter to offset 25, so nothing is filed or reported.
    QTest::newRow("no delimiter at offset 24") << "[15]" + kHeader + "x" + kGood << QStringList() << none;
    QTest::newRow("header at the end") << "[15]" + kHeader << QStringList() << none;
    // The failed first candidate of a block that is filed later is no failure.
    QTest::newRow("single separator: filed at its second candidate")
        << record("15", kSingleSeparator) << QStringList{QStringLiteral("15:") + QString::fromLatin1(kSingleSeparator.toHex())} << none;
    QTest::newRow("wrong checksum") << record("15", kBadChecksum) << QStringList() << QStringList{QStringLiteral("checksum:15")};
    // A block that starts but finds no closing delimiter in 1200 bytes counts as a checksum
    // failure, not as one cut off.
    QTest::newRow("no end within the window")
        << record("15", QByteArray(1, '\xC0') + QByteArray(1200, 'x')) << QStringList() << QStringList{QStringLiteral("checksum:15")};
    QTest::newRow("a bad record does not swallow the next one")
        << record("15", kBadChecksum) + record("16", kGood) << QStringList{QStringLiteral("16:") + good}
        << QStringList{QStringLiteral("checksum:15")};
    // Both blocks are reported, in file order; the scan does not merge or replace blocks of one
    // employee.
    QTest::newRow("same employee twice")
        << record("15", kSingleSeparator) + record("15", kGood)
        << QStringList{QStringLiteral("15:") + QString::fromLatin1(kSingleSeparator.toHex()), QStringLiteral("15:") + good} << none;
    QTest::newRow("escape byte between records")
        << record("1", kGood) + "\xDB" + record("2", kGood) << QStringList{QStringLiteral("1:") + good, QStringLiteral("2:") + good} << none;
    // Back to back: the brackets of the next record are looked for only after
    // the block before it, whose last bytes may hold a "[".
    const QByteArray bracketInPayload = QByteArray::fromHex("c05b005bc0c0070007c0"); // payload "[" = 0x5b
    // The first block's checksum ends in 0x5b, exactly ten bytes ahead of the second header. A
    // search reaching back into that block would take it for the farther bracket and miss employee
    // 8.
    QTest::newRow("back to back, a bracket at the end of the block before")
        << record("7", bracketInPayload) + "[8]" + kHeader + kGood
        << QStringList{QStringLiteral("7:") + QString::fromLatin1(bracketInPayload.toHex()), QStringLiteral("8:") + good} << none;
    // The file ends after six bytes of the block, just behind the second frame's opening
    // delimiter. That is told apart from a bad checksum.
    QTest::newRow("a record cut off at the end of the file")
        << record("1", kGood) + record("2", kGood.first(6)) << QStringList{QStringLiteral("1:") + good}
        << QStringList{QStringLiteral("cut off:2")};
}

void TestTemplateDownload::findsRecordsAndBlocks()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, filed);
    QFETCH(QStringList, unfiled);

    QStringList found;
    QStringList failed;
    // Starting below zero lets a first reported position of 0 pass.
    qint64 last = -1;
    TemplateScanEvents events;
    events.onBlock = [&](int employee, QByteArrayView block) {
        // The block arrives as a view, so its bytes are turned into text inside the callback and
        // the view is not kept.
        found += QString::number(employee) + u':' + QString::fromLatin1(block.toByteArray().toHex());
    };
    events.onUnfiled = [&](int employee) { failed += QStringLiteral("checksum:%1").arg(employee); };
    events.onCutOff = [&](int employee) { failed += QStringLiteral("cut off:%1").arg(employee); };
    events.onPosition = [&](qint64 position) {
        // A failing QVERIFY leaves only this callback; the scan goes on, but the test is marked as
        // failed.
        QVERIFY(position >= last);
        last = position;
    };
    QBuffer buffer(&file);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    ScanTemplateDownload(&buffer, events);
    QCOMPARE(found, filed);
    QCOMPARE(failed, unfiled);
    // The last position must equal the file size even when no record was found, so that a progress
    // display reaches its end.
    QCOMPARE(last, file.size());
}

QTEST_GUILESS_MAIN(TestTemplateDownload)
#include "tst_templatedownload.moc"
