#include "TestFiles.h"
#include "RecordingPrompts.h"

#include "disk/ExchangeFolder.h"
#include "disk/FolderMove.h"
#include "text/LanguageFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestFolderMove : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void asksBeforeReplacing_data();
    void asksBeforeReplacing();
    void createsMissingTarget();
    void uncreatableTargetKeepsFiles();
    void emptyDriveTextMovesNothing();
    void createExchangeFolder();
};

void TestFolderMove::asksBeforeReplacing_data()
{
    QTest::addColumn<QList<ReplaceAnswer>>("answers");
    QTest::addColumn<int>("questions");
    QTest::addColumn<QByteArray>("commandInTarget");
    QTest::addColumn<QByteArray>("ygidInTarget");
    QTest::addColumn<QStringList>("leftInStaging");

    // Staging holds COMMAND.kvq, YGADD.kvq and YGID.kvq; the target already has COMMAND.kvq and YGID.kvq.
    QTest::newRow("yes to each") << QList<ReplaceAnswer>{ReplaceAnswer::Yes} << 2 << QByteArray("new command")
                                 << QByteArray("new ygid") << QStringList();
    QTest::newRow("yes to all asks once") << QList<ReplaceAnswer>{ReplaceAnswer::YesToAll} << 1
                                          << QByteArray("new command") << QByteArray("new ygid") << QStringList();
    QTest::newRow("no keeps both sides") << QList<ReplaceAnswer>{ReplaceAnswer::No, ReplaceAnswer::Yes} << 2
                                         << QByteArray("old command") << QByteArray("new ygid")
                                         << QStringList{QStringLiteral("COMMAND.kvq")};
    QTest::newRow("cancel moves nothing") << QList<ReplaceAnswer>{ReplaceAnswer::Cancel} << 1
                                          << QByteArray("old command") << QByteArray("old ygid")
                                          << QStringList{QStringLiteral("COMMAND.kvq"), QStringLiteral("YGADD.kvq"),
                                                         QStringLiteral("YGID.kvq")};
}

void TestFolderMove::asksBeforeReplacing()
{
    QFETCH(QList<ReplaceAnswer>, answers);
    QFETCH(int, questions);
    QFETCH(QByteArray, commandInTarget);
    QFETCH(QByteArray, ygidInTarget);
    QFETCH(QStringList, leftInStaging);

    QTemporaryDir root;
    const QString staging = root.filePath(QStringLiteral("temp"));
    const QString target = root.filePath(QStringLiteral("KVQ"));
    QDir().mkpath(staging);
    QDir().mkpath(target);
    writeTestFile(staging + QStringLiteral("/COMMAND.kvq"), "new command");
    writeTestFile(staging + QStringLiteral("/YGADD.kvq"), "new ygadd");
    writeTestFile(staging + QStringLiteral("/YGID.kvq"), "new ygid");
    writeTestFile(target + QStringLiteral("/COMMAND.kvq"), "old command");
    writeTestFile(target + QStringLiteral("/YGID.kvq"), "old ygid");

    RecordingPrompts prompts(answers);
    const MoveReport report = MoveFolderContents(staging, target, prompts);

    QCOMPARE(prompts.questions.size(), questions);
    QVERIFY(prompts.messages.isEmpty());
    QCOMPARE(fileContent(target + QStringLiteral("/COMMAND.kvq")), commandInTarget);
    QCOMPARE(fileContent(target + QStringLiteral("/YGID.kvq")), ygidInTarget);
    QCOMPARE(QDir(staging).entryList(QDir::Files), leftInStaging);
    QCOMPARE(report.complete(), leftInStaging.isEmpty());
    // Nothing but final names in the exchange folder.
    for (const QString &name : QDir(target).entryList(QDir::Files | QDir::Hidden))
        QVERIFY2(name.endsWith(QStringLiteral(".kvq")), qPrintable(name));
}

void TestFolderMove::createsMissingTarget()
{
    QTemporaryDir root;
    const QString staging = root.filePath(QStringLiteral("temp"));
    QDir().mkpath(staging);
    writeTestFile(staging + QStringLiteral("/COMMAND.kvq"), "cmd");
    RecordingPrompts prompts;
    const MoveReport report = MoveToExchangeFolder(root.path() + u'/', staging, LanguageFile(QString()), prompts);
    QVERIFY(report.complete());
    QCOMPARE(report.moved, QStringList{QStringLiteral("COMMAND.kvq")});
    QCOMPARE(fileContent(root.filePath(QStringLiteral("KVQ/COMMAND.kvq"))), QByteArray("cmd"));
    QVERIFY(QDir(staging).isEmpty());
}

void TestFolderMove::uncreatableTargetKeepsFiles()
{
    QTemporaryDir root;
    const QString staging = root.filePath(QStringLiteral("temp"));
    QDir().mkpath(staging);
    writeTestFile(staging + QStringLiteral("/COMMAND.kvq"), "cmd");
    writeTestFile(root.filePath(QStringLiteral("blocked")), "a file where the drive folder should be");
    RecordingPrompts prompts;
    const MoveReport report = MoveToExchangeFolder(root.filePath(QStringLiteral("blocked/")), staging,
                                                   LanguageFile(QString()), prompts);
    QVERIFY(!report.complete());
    QCOMPARE(prompts.messages.size(), 1);
    QVERIFY(prompts.messages.first().contains(root.filePath(QStringLiteral("blocked/KVQ"))));
    QCOMPARE(fileContent(staging + QStringLiteral("/COMMAND.kvq")), QByteArray("cmd"));
}

void TestFolderMove::emptyDriveTextMovesNothing()
{
    QTemporaryDir root;
    writeTestFile(root.filePath(QStringLiteral("COMMAND.kvq")), "cmd");
    RecordingPrompts prompts;
    const MoveReport report = MoveToExchangeFolder(QString(), root.path(), LanguageFile(QString()), prompts);
    QCOMPARE(prompts.messages, QStringList{QStringLiteral("请选择U盘")});
    QCOMPARE(report.leftBehind, QStringList{QStringLiteral("COMMAND.kvq")});
    QVERIFY(QFile::exists(root.filePath(QStringLiteral("COMMAND.kvq"))));
}

void TestFolderMove::createExchangeFolder()
{
    QTemporaryDir root;
    const QString drive = root.path() + u'/';
    RecordingPrompts prompts;
    const LanguageFile language{QString()};
    QCOMPARE(CreateExchangeFolder(drive, language, prompts), drive + QStringLiteral("KVQ"));
    QVERIFY(prompts.messages.isEmpty());
    QCOMPARE(CreateExchangeFolder(drive, language, prompts), QString());
    QCOMPARE(prompts.messages, QStringList{QStringLiteral("创建文件夹错，如果 ") + drive + QStringLiteral(" 下面有'KVQ'目录请移走")});
    QCOMPARE(CreateExchangeFolder(QString(), language, prompts), QString());
    QCOMPARE(prompts.messages.last(), QStringLiteral("请选择U盘"));
}

QTEST_GUILESS_MAIN(TestFolderMove)
#include "tst_foldermove.moc"
