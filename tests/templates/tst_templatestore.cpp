/*
 * Checks the template code against the stored form of a template: one frame decoded by
 * DecodeTemplateFrame, a block of exactly two frames judged by CheckTemplateBlock, and the store's
 * file names, lookup and export read. Most test slots take their rows from the _data slot of the
 * same name, which Qt Test runs first. The helpers build frames byte by byte, so an expected
 * result does not depend on the code under test. Tests that touch the disk work in temporary
 * folders that vanish with the test.
 */
#include "TestFiles.h"
#include "templates/TemplateBlock.h"
#include "templates/TemplateStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// Takes ints because a value such as 0xC0 in a list of char would be a narrowing conversion where
// char is signed. Zero bytes are kept, which a plain string literal passed as const char * would
// end at.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out += char(v);
    return out;
}

// A frame in stored form: payload, checksum high byte first, escaped, delimited.
QByteArray storedFrame(const QByteArray &payload, int checksumCorrection = 0)
{
    quint32 sum = checksumCorrection;
    // The cast to uchar matters where char is signed: 0xFF must add 255, not -1.
    for (char c : payload)
        sum += uchar(c);
    // The sum is taken over the payload before escaping and cut to 16 bits. A payload of 0x05
    // gives the checksum bytes 0x00 0x05.
    const QByteArray decoded = payload + char((sum >> 8) & 0xFF) + char(sum & 0xFF);
    QByteArray stored(1, char(0xC0));
    // The checksum bytes pass through the same escaping as the payload, so inside the frame 0xC0
    // cannot occur and stays free to mean a delimiter.
    for (char c : decoded) {
        if (c == char(0xC0))
            stored += bytes({0xDB, 0xDC});
        else if (c == char(0xDB))
            stored += bytes({0xDB, 0xDD});
        else
            stored += c;
    }
    return stored + char(0xC0);
}

// The payload whose checksum bytes are 0xC0 and 0xDB: 193 × 0xFF + 0x9C sums to 0xC0DB.
QByteArray payloadSummingToC0DB()
{
    // Neither payload byte needs an escape, so in the rows that use this payload only the checksum
    // bytes are escaped.
    return QByteArray(193, char(0xFF)) + char(0x9C);
}

} // namespace

class TestTemplateStore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void decodesFrames_data();
    void decodesFrames();
    void checksBlocks_data();
    void checksBlocks();
    void namesStoreFiles_data();
    void namesStoreFiles();
    void placesFoldersNextToTheProgram();
    void findsStoredTemplates_data();
    void findsStoredTemplates();
    void readsBlocksForExport_data();
    void readsBlocksForExport();
};

void TestTemplateStore::decodesFrames_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QByteArray>("decoded");

    // 0x01 + 0x02 + 0xFF is 0x0102, so the last two bytes are the checksum. Decoding leaves them
    // in the result; splitting them off and comparing them is a matter for the block check.
    QTest::newRow("both delimiters") << bytes({0xC0, 0x01, 0x02, 0xFF, 0x01, 0x02, 0xC0}) << true
                                     << bytes({0x01, 0x02, 0xFF, 0x01, 0x02});
    QTest::newRow("opening delimiter left out") << bytes({0x01, 0x02, 0xC0}) << true << bytes({0x01, 0x02});
    // A single 0xC0 counts as the closing delimiter of an empty frame, since the opening one may
    // be left out.
    QTest::newRow("opening delimiter alone") << bytes({0xC0}) << true << QByteArray();
    QTest::newRow("two delimiters") << bytes({0xC0, 0xC0}) << true << QByteArray();
    QTest::newRow("escaped delimiter and escape byte") << bytes({0xC0, 0xDB, 0xDC, 0xDB, 0xDD, 0xC0}) << true
                                                       << bytes({0xC0, 0xDB});
    // Only 0xDB 0xDC and 0xDB 0xDD are escapes; before any other byte, 0xDB is kept as data and
    // the byte after it too.
    QTest::newRow("escape byte before an ordinary byte stands alone")
        << bytes({0xC0, 0xDB, 0x41, 0xC0}) << true << bytes({0xDB, 0x41});
    QTest::newRow("escape byte before the closing delimiter") << bytes({0xDB, 0xC0}) << true << bytes({0xDB});
    QTest::newRow("empty range") << QByteArray() << false << QByteArray();
    QTest::newRow("no closing delimiter") << bytes({0xC0, 0x01, 0x02}) << false << QByteArray();
    QTest::newRow("escape byte at the end") << bytes({0xC0, 0x01, 0xDB}) << false << QByteArray();
    QTest::newRow("delimiter before the end") << bytes({0xC0, 0x01, 0xC0, 0x02}) << false << QByteArray();
    // The limit counts stored bytes with both delimiters: 1 + 398 + 1 = 400 is accepted, one more
    // is not.
    QTest::newRow("400 stored bytes") << char(0xC0) + QByteArray(398, 'a') + char(0xC0) << true << QByteArray(398, 'a');
    QTest::newRow("401 stored bytes") << char(0xC0) + QByteArray(399, 'a') + char(0xC0) << false << QByteArray();
}

void TestTemplateStore::decodesFrames()
{
    QFETCH(QByteArray, stored);
    QFETCH(bool, ok);
    QFETCH(QByteArray, decoded);
    // The old content shows that a successful decode replaces the output rather than appending to
    // it, also when the frame is empty. After a refusal the output is not looked at.
    QByteArray out("left over");
    QCOMPARE(DecodeTemplateFrame(stored, &out), ok);
    if (ok)
        QCOMPARE(out, decoded);
    // Without an output array the result is false, even for the rows whose frame is good.
    QVERIFY(!DecodeTemplateFrame(stored, nullptr));
}

void TestTemplateStore::checksBlocks_data()
{
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<bool>("passes");

    const QByteArray first = bytes({0xC0, 0x05, 0x00, 0x05, 0xC0});
    const QByteArray second = bytes({0xC0, 0x07, 0x00, 0x07, 0xC0});
    QTest::newRow("frames separated by two delimiters") << first + second << true;
    // Dropping the opening 0xC0 of the second frame leaves one delimiter that closes frame 1 and
    // opens frame 2.
    QTest::newRow("frames separated by one delimiter") << first + second.sliced(1) << true;
    QTest::newRow("wrong high checksum byte in frame 1") << bytes({0xC0, 0x05, 0x01, 0x05, 0xC0}) + second << false;
    QTest::newRow("wrong low checksum byte in frame 1") << bytes({0xC0, 0x05, 0x00, 0x06, 0xC0}) + second << false;
    QTest::newRow("wrong checksum in frame 2") << first + bytes({0xC0, 0x07, 0x00, 0x08, 0xC0}) << false;
    QTest::newRow("wrong checksum in frame 2 after one delimiter") << first + bytes({0x07, 0x00, 0x08, 0xC0}) << false;

    // 0xC0 + 0xDB is 0x019B, the sum of the decoded bytes.
    QTest::newRow("payload 0xC0 and 0xDB escaped, checksum on decoded values")
        << bytes({0xC0, 0xDB, 0xDC, 0xDB, 0xDD, 0x01, 0x9B, 0xC0}) + second << true;
    // 0xDB + 0xDC + 0xDB + 0xDD is 0x036F, the sum of the same payload as stored, which must not
    // be accepted.
    QTest::newRow("checksum on the escaped form is wrong")
        << bytes({0xC0, 0xDB, 0xDC, 0xDB, 0xDD, 0x03, 0x6F, 0xC0}) + second << false;
    QTest::newRow("checksum bytes 0xC0 0xDB escaped") << storedFrame(payloadSummingToC0DB()) + second << true;
    QTest::newRow("checksum bytes 0xC0 0xDB escaped in frame 2") << first + storedFrame(payloadSummingToC0DB()) << true;
    // The bare 0xC0 reads as a delimiter, so frame 1 ends before its own checksum.
    QTest::newRow("checksum byte 0xC0 left unescaped")
        << char(0xC0) + payloadSummingToC0DB() + bytes({0xC0, 0xDB, 0xDD, 0xC0}) + second << false;

    // The shortest frame that passes: no payload, and two checksum bytes of zero. One decoded
    // byte, as in the rows below, cannot hold a checksum.
    QTest::newRow("empty payloads") << bytes({0xC0, 0x00, 0x00, 0xC0, 0xC0, 0x00, 0x00, 0xC0}) << true;
    QTest::newRow("empty payload with a checksum of 1") << bytes({0xC0, 0x00, 0x01, 0xC0, 0xC0, 0x00, 0x00, 0xC0}) << false;
    QTest::newRow("frame 1 of one decoded byte") << bytes({0xC0, 0x05, 0xC0}) + second << false;
    QTest::newRow("frame 2 of one decoded byte") << first + bytes({0xC0, 0x05, 0xC0}) << false;

    // 396 payload bytes + 2 checksum bytes + 2 delimiters = 400 stored bytes.
    const QByteArray frame400 = storedFrame(QByteArray(396, char(0x01)));
    const QByteArray frame401 = storedFrame(QByteArray(397, char(0x01)));
    // Guards the rows below: if the helper came to escape or add a byte, they would no longer sit
    // on either side of the limit. The checksums, 0x018C and 0x018D, need no escape.
    QCOMPARE(frame400.size(), 400);
    QCOMPARE(frame401.size(), 401);
    QTest::newRow("frame 1 of 400 stored bytes") << frame400 + second << true;
    QTest::newRow("frame 1 of 401 stored bytes") << frame401 + second << false;
    QTest::newRow("frame 2 of 400 stored bytes") << first + frame400 << true;
    QTest::newRow("frame 2 of 401 stored bytes") << first + frame401 << false;
    QTest::newRow("frame 2 of 400 stored bytes after one delimiter") << first + frame400.sliced(1) << true;

    // Both payloads and checksums lie between one pair of delimiters, so this is a single frame,
    // and a block needs two.
    QTest::newRow("no delimiter between the frames") << bytes({0xC0, 0x05, 0x00, 0x05, 0x07, 0x00, 0x07, 0xC0}) << false;
    QTest::newRow("a third frame") << first + second + second << false;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("one delimiter") << bytes({0xC0}) << false;
    QTest::newRow("three delimiters") << bytes({0xC0, 0xC0, 0xC0}) << false;
    QTest::newRow("text") << QByteArray("(ygdata,1,2)") << false;
}

void TestTemplateStore::checksBlocks()
{
    QFETCH(QByteArray, block);
    QFETCH(bool, passes);
    QCOMPARE(CheckTemplateBlock(block), passes);
}

void TestTemplateStore::namesStoreFiles_data()
{
    QTest::addColumn<int>("employee");
    QTest::addColumn<int>("templateNumber");
    QTest::addColumn<QString>("fileName");
    // Template numbers count from 0: 0 gives the plain name, 1 the name with an underscore.
    QTest::newRow("7, second") << 7 << 1 << "7_.fpt";
    QTest::newRow("120, first") << 120 << 0 << "120.fpt";
    QTest::newRow("six digits, no padding") << 123456 << 0 << "123456.fpt";
}

void TestTemplateStore::namesStoreFiles()
{
    QFETCH(int, employee);
    QFETCH(int, templateNumber);
    QFETCH(QString, fileName);
    QCOMPARE(TemplateFileName(employee, templateNumber), fileName);
    // The overloads for a number and for its text must agree, or a file stored through one would
    // not be found through the other.
    QCOMPARE(TemplateFileName(QString::number(employee), templateNumber), fileName);
    QCOMPARE(TemplateFilePath(QStringLiteral("/opt/kvq/Template"), QString::number(employee), templateNumber),
             QStringLiteral("/opt/kvq/Template/") + fileName);
}

void TestTemplateStore::placesFoldersNextToTheProgram()
{
    // The program folder comes with a trailing slash and the result has none; TemplateFilePath
    // puts in its own.
    QCOMPARE(TemplateStoreFolder(QStringLiteral("/opt/kvq/")), QStringLiteral("/opt/kvq/Template"));
    QCOMPARE(TemporaryTemplateFolder(QStringLiteral("/opt/kvq/")), QStringLiteral("/opt/kvq/TempTept"));
}

void TestTemplateStore::findsStoredTemplates_data()
{
    // The last character of a name tells the test what to create: "/" a folder, "@" a link, "|" a
    // named pipe, anything else an ordinary file.
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("first");
    QTest::addColumn<bool>("second");
    QTest::newRow("none") << QStringList() << "7" << false << false;
    QTest::newRow("first only") << QStringList{"7.fpt"} << "7" << true << false;
    QTest::newRow("second only") << QStringList{"7_.fpt"} << "7" << false << true;
    QTest::newRow("both") << QStringList{"7.fpt", "7_.fpt"} << "7" << true << true;
    // The whole name must match: 70.fpt begins like 7.fpt, and 17_.fpt ends like 7_.fpt.
    QTest::newRow("another employee's files") << QStringList{"70.fpt", "17_.fpt"} << "7" << false << false;
    QTest::newRow("number text taken as it is") << QStringList{"7.fpt"} << "007" << false << false;
    QTest::newRow("a folder of that name") << QStringList{"7.fpt/"} << "7" << false << false;
    // Planted in a shared store: never followed, never waited on.
    QTest::newRow("a link to another user's file") << QStringList{"7.fpt@", "7_.fpt"} << "7" << false << true;
    QTest::newRow("a named pipe") << QStringList{"7.fpt|"} << "7" << false << false;
}

void TestTemplateStore::findsStoredTemplates()
{
    QFETCH(QStringList, files);
    QFETCH(QString, number);
    QFETCH(bool, first);
    QFETCH(bool, second);
    QTemporaryDir dir;
    // The link's target lies outside the store and is a readable file, so following the link would
    // report a template as present.
    QTemporaryDir elsewhere;
    const QString victim = elsewhere.filePath(QStringLiteral("victim"));
    writeTestFile(victim, "not yours");
    for (const QString &name : files) {
        // The name without its marker; an ordinary file has no marker and uses the full name
        // below.
        const QString path = dir.filePath(name.chopped(1));
        if (name.endsWith(u'/'))
            QVERIFY(QDir(dir.path()).mkdir(name));
        else if (name.endsWith(u'@'))
            QVERIFY(QFile::link(victim, path));
        else if (name.endsWith(u'|'))
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else
            writeTestFile(dir.filePath(name), "x");
    }
    const TemplatePresence found = FindStoredTemplates(dir.path(), number);
    QCOMPARE(found.first, first);
    QCOMPARE(found.second, second);
    // What counts as absent is not sent either.
    QByteArray block;
    // In the pipe row nobody ever writes to the pipe, so an open that waits for a writer would
    // hang the test here.
    if (!first)
        QCOMPARE(ReadTemplateForExport(TemplateFilePath(dir.path(), number, 0), &block), ExportRead::CannotOpen);
}

void TestTemplateStore::readsBlocksForExport_data()
{
    QTest::addColumn<int>("size"); // -1: no file
    QTest::addColumn<ExportRead>("result");
    QTest::newRow("empty file") << 0 << ExportRead::Read;
    // The export read stops one byte earlier than the frame limit above: 399 bytes are read, 400
    // are already too large.
    QTest::newRow("399 bytes") << 399 << ExportRead::Read;
    QTest::newRow("400 bytes") << 400 << ExportRead::TooLarge;
    QTest::newRow("800 bytes") << 800 << ExportRead::TooLarge;
    QTest::newRow("missing") << -1 << ExportRead::CannotOpen;
}

void TestTemplateStore::readsBlocksForExport()
{
    QFETCH(int, size);
    QFETCH(ExportRead, result);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("7.fpt"));
    QByteArray content;
    // Steps of 7, cut to a byte, run through all 256 values before repeating, so the 399-byte file
    // holds zeros and line breaks that a text-mode read could alter. For size -1 the loop does not
    // run.
    for (int i = 0; i < size; ++i)
        content += char(i * 7);
    if (size >= 0)
        writeTestFile(path, content);
    QByteArray block;
    QCOMPARE(ReadTemplateForExport(path, &block), result);
    if (result == ExportRead::Read)
        QCOMPARE(block, content);
}


// Runs the slots without a GUI. The moc output is included below because the Q_OBJECT class is
// declared in this source file.
QTEST_GUILESS_MAIN(TestTemplateStore)
#include "tst_templatestore.moc"
