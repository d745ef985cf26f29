#include "core/TemplateDownload.h"

#include <QTest>

class TestTemplateDownload : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void findsRecordsAndBlocks_data();
    void findsRecordsAndBlocks();
};

namespace {

const QByteArray kHeader = "(cmd,gettemplet,start)xx";
// Payloads 0x05 and 0x07 with their checksums, frames separated by two delimiters.
const QByteArray kGood = QByteArray::fromHex("c0050005c0c0070007c0");
const QByteArray kSingleSeparator = QByteArray::fromHex("c0050005c0070007c0");
const QByteArray kBadChecksum = QByteArray::fromHex("c0050006c0c0070007c0");

QByteArray record(const QByteArray &number, const QByteArray &block)
{
    return "[" + number + "]" + kHeader + block;
}

} // namespace

void TestTemplateDownload::findsRecordsAndBlocks_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("filed"); // employee:block in hex
    QTest::addColumn<int>("failedCandidates");

    const QString good = QString::fromLatin1(kGood.toHex());
    QTest::newRow("one record") << record("15", kGood) << QStringList{QStringLiteral("15:") + good} << 0;
    QTest::newRow("ten bytes before it") << "0123456789" + record("15", kGood) << QStringList{QStringLiteral("15:") + good} << 0;
    QTest::newRow("the farther bracket wins") << "[9" + record("15", kGood) << QStringList{QStringLiteral("9:") + good} << 0;
    QTest::newRow("leading zeros") << record("00042", kGood) << QStringList{QStringLiteral("42:") + good} << 0;
    QTest::newRow("empty brackets") << record("", kGood) << QStringList{QStringLiteral("0:") + good} << 0;
    QTest::newRow("minus one is no record") << record("-1", kGood) << QStringList() << 0;
    QTest::newRow("brackets the wrong way round") << "]15[" + kHeader + kGood << QStringList() << 0;
    QTest::newRow("brackets too far away") << "[15]1234567" + kHeader + kGood << QStringList() << 0;
    QTest::newRow("no delimiter at offset 24") << "[15]" + kHeader + "x" + kGood << QStringList() << 0;
    QTest::newRow("header at the end") << "[15]" + kHeader << QStringList() << 0;
    QTest::newRow("single separator: the first candidate fails")
        << record("15", kSingleSeparator) << QStringList{QStringLiteral("15:") + QString::fromLatin1(kSingleSeparator.toHex())} << 1;
    QTest::newRow("wrong checksum") << record("15", kBadChecksum) << QStringList() << 1;
    QTest::newRow("a bad record does not swallow the next one")
        << record("15", kBadChecksum) + record("16", kGood) << QStringList{QStringLiteral("16:") + good} << 3;
    QTest::newRow("same employee twice")
        << record("15", kSingleSeparator) + record("15", kGood)
        << QStringList{QStringLiteral("15:") + QString::fromLatin1(kSingleSeparator.toHex()), QStringLiteral("15:") + good} << 1;
    QTest::newRow("escape byte between records")
        << record("1", kGood) + "\xDB" + record("2", kGood) << QStringList{QStringLiteral("1:") + good, QStringLiteral("2:") + good} << 0;
}

void TestTemplateDownload::findsRecordsAndBlocks()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, filed);
    QFETCH(int, failedCandidates);

    QStringList found;
    int failed = 0;
    qsizetype last = -1;
    TemplateScanEvents events;
    events.onBlock = [&](int employee, QByteArrayView block) {
        found += QString::number(employee) + u':' + QString::fromLatin1(block.toByteArray().toHex());
    };
    events.onFailedCandidate = [&](int) { ++failed; };
    events.onPosition = [&](qsizetype position) {
        QVERIFY(position >= last);
        last = position;
    };
    ScanTemplateDownload(file, events);
    QCOMPARE(found, filed);
    QCOMPARE(failed, failedCandidates);
    QCOMPARE(last, file.size());
}

QTEST_GUILESS_MAIN(TestTemplateDownload)
#include "tst_templatedownload.moc"
