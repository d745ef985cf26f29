/*
 * Checks that a translated message is used only when its placeholders fit the arguments, and that
 * the built-in text is shown otherwise. The first test passes translations straight to
 * MessageFormat::formatTranslated; the second writes a language file and reads it back through
 * LanguageFile, so that lookup and formatting are tested together.
 */
#include "text/AnsiText.h"
#include "text/LanguageFile.h"
#include "text/MessageFormat.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestLanguage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void formatsTranslationsSafely_data();
    void formatsTranslationsSafely();
    void looksUpMessagesInTheFile();
};

void TestLanguage::formatsTranslationsSafely_data()
{
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QString>("expected");

    // Built-in "重命名%s文件,为%s文件。" with the arguments "A" and "A.bak".
    QTest::newRow("matching placeholders") << QStringLiteral("renamed %s to %s") << QStringLiteral("renamed A to A.bak");
    // A doubled percent sign comes out as one and takes no argument, so the two %s still match A
    // and A.bak.
    QTest::newRow("escaped percent") << QStringLiteral("100%% %s -> %s") << QStringLiteral("100% A -> A.bak");
    QTest::newRow("empty translation") << QString() << QStringLiteral("重命名A文件,为A.bak文件。");
    // One unfit placeholder rejects the whole translation; it is not filled in part, as the second
    // file name would be lost without notice.
    QTest::newRow("one placeholder short") << QStringLiteral("renamed %s") << QStringLiteral("重命名A文件,为A.bak文件。");
    QTest::newRow("one placeholder too many") << QStringLiteral("%s %s %s") << QStringLiteral("重命名A文件,为A.bak文件。");
    QTest::newRow("wrong kind") << QStringLiteral("%d to %s") << QStringLiteral("重命名A文件,为A.bak文件。");
    QTest::newRow("unknown directive") << QStringLiteral("%s to %n%s") << QStringLiteral("重命名A文件,为A.bak文件。");
    // A width is ordinary in printf, but here only the plain placeholder is accepted.
    QTest::newRow("width flag") << QStringLiteral("%5s to %s") << QStringLiteral("重命名A文件,为A.bak文件。");
    QTest::newRow("lone percent at the end") << QStringLiteral("%s to %s %") << QStringLiteral("重命名A文件,为A.bak文件。");
}

void TestLanguage::formatsTranslationsSafely()
{
    QFETCH(QString, translation);
    QFETCH(QString, expected);
    QCOMPARE(MessageFormat::formatTranslated(translation, Msg::Lad::Renamed.builtin,
                                             {QStringLiteral("A"), QStringLiteral("A.bak")}),
             expected);
}

void TestLanguage::looksUpMessagesInTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("qetolvane.dat"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(AnsiText::encode(QStringLiteral("[UCDMSG]\r\nmsg1=\r\nmsg4=at most 199, now %d\r\n"
                                               "[LADMSG]\r\nmsg13=imported %d employees\r\nmsg9=%d records\r\n"
                                               "msg7=made 100%\r\n")));
    // Closed before LanguageFile reads it, since written text may still be in the buffer until
    // then.
    file.close();
    const LanguageFile language(path);

    // The file has msg1 with nothing after the equals sign; an empty entry counts as untranslated.
    QCOMPARE(language.lookupMessage(Msg::Ucd::LoginPasswordEmpty), QStringLiteral("密码不能为空"));
    // The number takes the place of %d in msg4, giving "now 200"; the 199 is part of the
    // translation and shows that the file's text was used.
    QCOMPARE(language.message(Msg::Ucd::TooManyCommands, {200}), QStringLiteral("at most 199, now 200"));
    QCOMPARE(language.message(Msg::Lad::EmployeesImported, {3}), QStringLiteral("imported 3 employees"));
    // msg9 takes the count text as it stands: a "%d" translation cannot read it.
    QCOMPARE(language.message(Msg::Lad::RecordCount, {QStringLiteral("2")}), QStringLiteral("共有记录2条"));
    // A text that is not a pattern is shown as the file gives it.
    QCOMPARE(language.message(Msg::Lad::FileCreated), QStringLiteral("made 100%"));
    // This file was never written. A missing language file is no error: the built-in text appears
    // with its number filled in.
    QCOMPARE(LanguageFile(dir.filePath(QStringLiteral("none.dat"))).message(Msg::Ucd::TooManyCommands, {200}),
             QStringLiteral("命令数不能超过200条,当前已经200条"));
}

QTEST_GUILESS_MAIN(TestLanguage)
#include "tst_language.moc"
