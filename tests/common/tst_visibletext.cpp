/*
 * Checks how text from outside is made fit to show, and how a drive folder is judged before use.
 * Text already decoded goes through VisibleText and raw file name bytes through VisibleFileName;
 * both write what cannot be shown as escapes. The folder test makes a real folder and a real file
 * and compares the problem reported for each path.
 */
#include "disk/DriveFolder.h"
#include "text/VisibleText.h"

#include <QTemporaryDir>
#include <QTest>

// Text from the disk on its way to a screen, and what a drive text names.
class TestVisibleText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void escapesControlCharacters_data();
    void escapesControlCharacters();
    void fileNamesInAnyEncoding_data();
    void fileNamesInAnyEncoding();
    void checksTheDriveFolder();
};

void TestVisibleText::escapesControlCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    QTest::newRow("plain and Chinese") << QStringLiteral("KV0815 序列号") << QStringLiteral("KV0815 序列号");
    QTest::newRow("escape sequence") << QStringLiteral("\x1b[2Kok") << QStringLiteral("\\x1B[2Kok");
    // A string handled as C text would end after the a; here the b must still follow the escape.
    QTest::newRow("NUL does not cut") << QString(QStringLiteral("a%1b")).arg(QChar(0)) << QStringLiteral("a\\x00b");
    QTest::newRow("line breaks and tab") << QStringLiteral("a\r\n\tb") << QStringLiteral("a\\x0D\\x0A\\x09b");
    QTest::newRow("DEL and C1") << QStringLiteral("a\x7f\u0085b") << QStringLiteral("a\\x7F\\x85b");
    QTest::newRow("bidi override") << QStringLiteral("a\u202Eb") << QStringLiteral("a\\u202Eb");
}

void TestVisibleText::escapesControlCharacters()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(VisibleText(text), shown);
}

void TestVisibleText::fileNamesInAnyEncoding_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("shown");

    QTest::newRow("UTF-8") << QByteArray("/media/op/U盘") << QStringLiteral("/media/op/U盘");
    QTest::newRow("Latin-1") << QByteArray("/media/disk\xE9") << QStringLiteral("/media/disk\\xE9");
    // D3 and C5 each announce a second byte in the range 80 to BF, but C5 or CC follows. No pair
    // is valid UTF-8, so each byte is escaped alone.
    QTest::newRow("GBK") << QByteArray("/media/\xD3\xC5\xC5\xCC") << QStringLiteral("/media/\\xD3\\xC5\\xC5\\xCC");
    // E7 opens a sequence of three bytes and the third is missing, so both bytes present are
    // escaped.
    QTest::newRow("cut-off sequence") << QByteArray("a\xE7\x9B") << QStringLiteral("a\\xE7\\x9B");
    // C0 AF is a slash spelled in two bytes, which UTF-8 forbids; it must not turn into a real
    // slash. The literal is split because b is a hex digit and would join the escape.
    QTest::newRow("overlong slash") << QByteArray("a\xC0\xAF" "b") << QStringLiteral("a\\xC0\\xAFb");
    // These bytes would decode to U+D800, half of a surrogate pair, which is not valid in UTF-8.
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << QStringLiteral("\\xED\\xA0\\x80");
    QTest::newRow("control characters") << QByteArray("a\x1B[2K\nb") << QStringLiteral("a\\x1B[2K\\x0Ab");
}

void TestVisibleText::fileNamesInAnyEncoding()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, shown);
    QCOMPARE(VisibleFileName(name), shown);
}

void TestVisibleText::checksTheDriveFolder()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("disk")));
    QFile file(dir.filePath(QStringLiteral("file")));
    // Opening for writing creates the file, which the NotAFolder check below needs.
    QVERIFY(file.open(QIODevice::WriteOnly));

    QCOMPARE(CheckDriveFolder(QString()).problem, DriveFolder::Empty);
    QCOMPARE(CheckDriveFolder(dir.filePath(QStringLiteral("nothing/"))).problem, DriveFolder::Missing);
    QCOMPARE(CheckDriveFolder(dir.filePath(QStringLiteral("file"))).problem, DriveFolder::NotAFolder);
    const DriveFolder withSlash = CheckDriveFolder(dir.filePath(QStringLiteral("disk/")));
    const DriveFolder without = CheckDriveFolder(dir.filePath(QStringLiteral("disk")));
    QVERIFY(withSlash.ok() && without.ok());
    // Both spellings give one path that ends in a slash, so a file name can be appended directly.
    QCOMPARE(without.path, withSlash.path);
    QCOMPARE(without.path, dir.filePath(QStringLiteral("disk/")));
}

QTEST_GUILESS_MAIN(TestVisibleText)
#include "tst_visibletext.moc"
