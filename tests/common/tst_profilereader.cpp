/*
 * Checks the lookup of one value by section and key in settings text. Qt Test runs each test
 * function once for every row its _data function adds. The lookup rules are tried on bytes in
 * memory through readStringFromBytes, while the encodings and the missing file go through
 * readString with a path on disk. No row depends on another, since each one brings its own bytes
 * or its own temporary folder.
 */
#include "text/AnsiText.h"
#include "text/ProfileReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestProfileReader : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readsWithWindowsRules_data();
    void readsWithWindowsRules();
    void readsEveryEncoding_data();
    void readsEveryEncoding();
    void missingFileGivesEmptyText();
};

void TestProfileReader::readsWithWindowsRules_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("expected");

    // The value has an equals sign of its own, so the line must be split at the first one only:
    // the key is DBConnection and the rest, Provider=SQLite included, is the value.
    const QByteArray basic = "[SYSCONTROL]\r\nDBConnection=Provider=SQLite;Data Source=a.db\r\n";
    QTest::newRow("plain") << basic << QStringLiteral("SYSCONTROL") << QStringLiteral("DBConnection") << 199 << QStringLiteral("Provider=SQLite;Data Source=a.db");
    QTest::newRow("section and key without regard to case")
        << basic << QStringLiteral("syscontrol") << QStringLiteral("dbconnection") << 199 << QStringLiteral("Provider=SQLite;Data Source=a.db");
    QTest::newRow("blanks trimmed") << QByteArray("  [ S ]  \n  k  =   v w  \n") << QStringLiteral("S") << QStringLiteral("k") << 99 << QStringLiteral("v w");
    // Only the outer pair goes: ""v"" is read as "v", so a value can keep quotes by doubling them.
    QTest::newRow("one pair of double quotes removed") << QByteArray("[S]\nk=\"\"v\"\"\n") << QStringLiteral("S") << QStringLiteral("k") << 99 << QStringLiteral("\"v\"");
    QTest::newRow("single quotes removed") << QByteArray("[S]\nk='v'\n") << QStringLiteral("S") << QStringLiteral("k") << 99 << QStringLiteral("v");
    QTest::newRow("unpaired quote kept") << QByteArray("[S]\nk=\"v\n") << QStringLiteral("S") << QStringLiteral("k") << 99 << QStringLiteral("\"v");
    QTest::newRow("first key wins") << QByteArray("[S]\nk=1\nk=2\n") << QStringLiteral("S") << QStringLiteral("k") << 99 << QStringLiteral("1");
    // Sections of the same name are not merged. The search ends with the first [S], which holds
    // only a, so k=2 in the second one is not found.
    QTest::newRow("first section wins") << QByteArray("[S]\na=1\n[S]\nk=2\n") << QStringLiteral("S") << QStringLiteral("k") << 99 << QStringLiteral("");
    QTest::newRow("key of another section") << QByteArray("[A]\nk=1\n[B]\nx=2\n") << QStringLiteral("B") << QStringLiteral("k") << 99 << QStringLiteral("");
    // The limit counts the characters given back, with no place set aside for an end mark: 250 are
    // stored and exactly 199 return.
    QTest::newRow("cut at the limit") << QByteArray("[S]\nk=") + QByteArray(250, 'x') + "\n" << QStringLiteral("S") << QStringLiteral("k") << 199
                                      << QString(199, u'x');
    QTest::newRow("empty value") << QByteArray("[S]\nk=\n") << QStringLiteral("S") << QStringLiteral("k") << 99 << QStringLiteral("");
    QTest::newRow("line without equals sign") << QByteArray("[S]\nk\n") << QStringLiteral("S") << QStringLiteral("k") << 99 << QStringLiteral("");
    QTest::newRow("missing section") << basic << QStringLiteral("OTHER") << QStringLiteral("DBConnection") << 99 << QStringLiteral("");
    QTest::newRow("empty file") << QByteArray() << QStringLiteral("S") << QStringLiteral("k") << 99 << QStringLiteral("");
}

void TestProfileReader::readsWithWindowsRules()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(int, limit);
    QFETCH(QString, expected);
    // QCOMPARE takes a null and an empty QString as equal, so these rows do not tell a missing key
    // from an empty value.
    QCOMPARE(Profile::readStringFromBytes(file, section, key, limit), expected);
}

void TestProfileReader::readsEveryEncoding_data()
{
    QTest::addColumn<QByteArray>("file");
    const QString text = QStringLiteral("[LADMSG]\r\nmsg13=导入%d名员工\r\n");
    QTest::newRow("GBK") << AnsiText::encode(text);
    QByteArray le("\xFF\xFE");
    QByteArray be("\xFE\xFF");
    // Each UTF-16 unit is split by hand, so the result is the same on any processor. The bracket
    // U+005B becomes 5B 00 in le and 00 5B in be; appending single chars keeps those zero bytes.
    for (QChar c : text) {
        le += char(c.unicode() & 0xFF);
        le += char(c.unicode() >> 8);
        be += char(c.unicode() >> 8);
        be += char(c.unicode() & 0xFF);
    }
    QTest::newRow("UTF-16 LE with byte-order mark") << le;
    QTest::newRow("UTF-16 BE with byte-order mark") << be;
    QTest::newRow("UTF-8 with byte-order mark") << QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

void TestProfileReader::readsEveryEncoding()
{
    QFETCH(QByteArray, file);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("qetolvane.dat"));
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(file);
    // Closing writes out what QFile still buffers; readString opens the path separately and could
    // otherwise find an empty file.
    out.close();
    // Section and key are spelled in another case than in the file, so the case rule is checked on
    // decoded text too.
    QCOMPARE(Profile::readString(path, u"ladmsg", u"MSG13", 199), QStringLiteral("导入%d名员工"));
}

void TestProfileReader::missingFileGivesEmptyText()
{
    QTemporaryDir dir;
    QCOMPARE(Profile::readString(dir.filePath(QStringLiteral("none.dat")), u"S", u"k", 199), QString());
}

QTEST_GUILESS_MAIN(TestProfileReader)
#include "tst_profilereader.moc"
