/*
 * Checks how files get from a staging folder into the exchange folder KVQ on a disk, with real
 * files in temporary folders. MoveFolderContents is tested for its questions and for what it
 * leaves behind, MoveToExchangeFolder for the checks on the drive that come before a move, and
 * CreateExchangeFolder for making the folder alone. RecordingPrompts takes the operator's place:
 * it gives prepared answers and keeps the questions and messages. These are compared along with
 * the MoveReport and with what lies in the folders afterwards.
 */
#include "MoveThreats.h"
#include "RecordingPrompts.h"
#include "TestFiles.h"

#include "disk/DiskEntry.h"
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
    void neverThroughALink_data();
    void neverThroughALink();
    void nothingToMoveCreatesNothing();
    void createsOnlyTheExchangeFolder_data();
    void createsOnlyTheExchangeFolder();
    void refusesWhatIsNoFolder_data();
    void refusesWhatIsNoFolder();
    void createExchangeFolder();
};

void TestFolderMove::asksBeforeReplacing_data()
{
    // The answers may be fewer than the questions: in the first row a single Yes has to serve both
    // of them.
    QTest::addColumn<QList<ReplaceAnswer>>("answers");
    QTest::addColumn<int>("questions");
    QTest::addColumn<QByteArray>("commandInTarget");
    QTest::addColumn<QByteArray>("ygidInTarget");
    QTest::addColumn<QStringList>("leftInStaging");
    QTest::addColumn<QStringList>("replaced");

    // Staging holds COMMAND.kvq, YGADD.kvq and YGID.kvq; the target already has COMMAND.kvq and YGID.kvq.
    const QStringList both{QStringLiteral("COMMAND.kvq"), QStringLiteral("YGID.kvq")};
    // Only the two names present on both sides lead to a question; YGADD.kvq has nothing to
    // replace and is moved without one.
    QTest::newRow("yes to each") << QList<ReplaceAnswer>{ReplaceAnswer::Yes} << 2 << QByteArray("new command")
                                 << QByteArray("new ygid") << QStringList() << both;
    QTest::newRow("yes to all asks once") << QList<ReplaceAnswer>{ReplaceAnswer::YesToAll} << 1
                                          << QByteArray("new command") << QByteArray("new ygid") << QStringList() << both;
    // A No concerns one file only. COMMAND.kvq stays in staging and the old one in the target,
    // while the next question still gets its own answer.
    QTest::newRow("no keeps both sides") << QList<ReplaceAnswer>{ReplaceAnswer::No, ReplaceAnswer::Yes} << 2
                                         << QByteArray("old command") << QByteArray("new ygid")
                                         << QStringList{QStringLiteral("COMMAND.kvq")} << QStringList{QStringLiteral("YGID.kvq")};
    // Cancel stops the whole move, not just the file asked about: YGADD.kvq stays in staging too,
    // although nothing was in its way.
    QTest::newRow("cancel moves nothing") << QList<ReplaceAnswer>{ReplaceAnswer::Cancel} << 1
                                          << QByteArray("old command") << QByteArray("old ygid")
                                          << QStringList{QStringLiteral("COMMAND.kvq"), QStringLiteral("YGADD.kvq"),
                                                         QStringLiteral("YGID.kvq")}
                                          << QStringList();
}

void TestFolderMove::asksBeforeReplacing()
{
    QFETCH(QList<ReplaceAnswer>, answers);
    QFETCH(int, questions);
    QFETCH(QByteArray, commandInTarget);
    QFETCH(QByteArray, ygidInTarget);
    QFETCH(QStringList, leftInStaging);
    QFETCH(QStringList, replaced);

    QTemporaryDir root;
    const QString staging = root.filePath(QStringLiteral("temp"));
    const QString target = root.filePath(QStringLiteral("KVQ"));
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
    // entryList sorts by name unless told otherwise, so the expected lists in the rows have to be
    // in that order.
    QCOMPARE(QDir(staging).entryList(QDir::Files), leftInStaging);
    // A file kept back by the operator's own No also makes the move incomplete; complete() means
    // that staging has been emptied.
    QCOMPARE(report.complete(), leftInStaging.isEmpty());
    // The hidden files are listed below as well, so a temporary file with a leading dot left in
    // the target would fail the test.
    QCOMPARE(report.replaced, replaced);
    // Nothing but final names in the exchange folder.
    for (const QString &name : QDir(target).entryList(QDir::Files | QDir::Hidden))
        QVERIFY2(name.endsWith(QStringLiteral(".kvq")), qPrintable(name));
}

void TestFolderMove::neverThroughALink_data()
{
    // Both the rows and the checks live in MoveThreats; this test only chooses where the folders
    // lie.
    MoveThreats::addRows();
}

// On one file system: each file is renamed.
void TestFolderMove::neverThroughALink()
{
    QTemporaryDir root;
    // All three paths are below one temporary folder, which keeps staging and target on the same
    // file system. The last one is a place outside both folders.
    MoveThreats::run(root.filePath(QStringLiteral("temp")), root.filePath(QStringLiteral("disk/KVQ")),
                     root.filePath(QStringLiteral("outside")));
}

void TestFolderMove::nothingToMoveCreatesNothing()
{
    QTemporaryDir root;
    const QString staging = root.filePath(QStringLiteral("temp"));
    QVERIFY(QDir().mkpath(staging));
    // The link's target does not exist, so staging has an entry but no file that could be moved.
    QVERIFY(QFile::link(root.filePath(QStringLiteral("nowhere")), staging + QStringLiteral("/COMMAND.kvq")));
    RecordingPrompts prompts;
    const MoveReport report = MoveFolderContents(staging, root.filePath(QStringLiteral("KVQ")), prompts);
    // The link is reported by name and with one message instead of being skipped silently, and the
    // target folder is not made for it.
    QCOMPARE(report.leftBehind, QStringList{QStringLiteral("COMMAND.kvq")});
    QCOMPARE(prompts.messages.size(), 1);
    QCOMPARE(EntryKindOf(root.filePath(QStringLiteral("KVQ"))), EntryKind::Missing);
}

void TestFolderMove::createsOnlyTheExchangeFolder_data()
{
    QTest::addColumn<QString>("drive"); // below the temporary folder
    QTest::newRow("with its trailing separator") << QStringLiteral("disk/");
    QTest::newRow("without: the same folder") << QStringLiteral("disk");
}

void TestFolderMove::createsOnlyTheExchangeFolder()
{
    QFETCH(QString, drive);
    QTemporaryDir root;
    const QString staging = root.filePath(QStringLiteral("temp"));
    writeTestFile(staging + QStringLiteral("/COMMAND.kvq"), "cmd");
    // The disk's folder has to exist beforehand, since a missing drive folder is refused; only KVQ
    // below it may be made.
    QVERIFY(QDir(root.path()).mkdir(QStringLiteral("disk")));
    RecordingPrompts prompts;
    const MoveReport report = MoveToExchangeFolder(root.filePath(drive), staging, LanguageFile(QString()), prompts);
    QVERIFY(report.complete());
    QCOMPARE(report.moved, QStringList{QStringLiteral("COMMAND.kvq")});
    QCOMPARE(fileContent(root.filePath(QStringLiteral("disk/KVQ/COMMAND.kvq"))), QByteArray("cmd"));
    // Joining "disk" and "KVQ" without a separator would make a folder "diskKVQ" next to disk, and
    // this list would show it.
    QCOMPARE(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             (QStringList{QStringLiteral("disk"), QStringLiteral("temp")}));
    QVERIFY(QDir(staging).isEmpty());
}

using Setup = std::function<void(const QString &root)>;
// A column of test data holds its values through Qt's meta-type system, so the function type has
// to be known there.
Q_DECLARE_METATYPE(Setup)

void TestFolderMove::refusesWhatIsNoFolder_data()
{
    QTest::addColumn<QString>("drive"); // "ROOT/" stands for the temporary folder
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("message");

    // Typed as Setup and not left as a lambda, because a value streamed into a row must have
    // exactly the type of its column.
    const Setup nothing = [](const QString &) {};
    QTest::newRow("empty drive text") << QString() << nothing << QStringLiteral("请选择U盘");
    // The path is absent as when no disk is mounted. Making it would put the files on the PC's own
    // disk, so the missing folder is an error.
    QTest::newRow("drive folder missing: no folder made on the PC")
        << QStringLiteral("ROOT/usb/") << nothing << QStringLiteral("文件夹\"ROOT/usb/\"不存在,请检查U盘是否已插好。");
    QTest::newRow("drive text names a file")
        << QStringLiteral("ROOT/blocked/")
        << Setup([](const QString &root) { writeTestFile(root + QStringLiteral("/blocked"), "a file"); })
        << QStringLiteral("\"ROOT/blocked/\"不是文件夹,请选择U盘。");
    QTest::newRow("exchange folder a link to a folder elsewhere")
        << QStringLiteral("ROOT/disk/") << Setup([](const QString &root) {
               QDir().mkpath(root + QStringLiteral("/disk"));
               QFile::link(root + QStringLiteral("/outside"), root + QStringLiteral("/disk/KVQ"));
           })
        << QStringLiteral("\"ROOT/disk/KVQ\"是符号链接,不是文件夹,未写入任何文件。");
    // The link points to a name not yet there inside the outside folder. Creating KVQ through it
    // would make that folder, which the last check of the test would notice.
    QTest::newRow("exchange folder a dangling link")
        << QStringLiteral("ROOT/disk") << Setup([](const QString &root) {
               QDir().mkpath(root + QStringLiteral("/disk"));
               QFile::link(root + QStringLiteral("/outside/made"), root + QStringLiteral("/disk/KVQ"));
           })
        << QStringLiteral("\"ROOT/disk/KVQ\"是符号链接,不是文件夹,未写入任何文件。");
    // A pipe is neither a folder nor a link; the message has to name the kind of entry that was
    // found.
    QTest::newRow("exchange folder a named pipe")
        << QStringLiteral("ROOT/disk/") << Setup([](const QString &root) {
               QDir().mkpath(root + QStringLiteral("/disk"));
               ::mkfifo(QFile::encodeName(root + QStringLiteral("/disk/KVQ")).constData(), 0644);
           })
        << QStringLiteral("\"ROOT/disk/KVQ\"是命名管道,不是文件夹,未写入任何文件。");
}

void TestFolderMove::refusesWhatIsNoFolder()
{
    QFETCH(QString, drive);
    QFETCH(Setup, setup);
    QFETCH(QString, message);
    QTemporaryDir root;
    const QString staging = root.filePath(QStringLiteral("temp"));
    writeTestFile(staging + QStringLiteral("/COMMAND.kvq"), "cmd");
    QVERIFY(QDir(root.path()).mkdir(QStringLiteral("outside")));
    // Runs after staging and outside exist, so that a row can add its obstacle next to them or
    // link to them.
    setup(root.path());
    // Taken after the setup, so the row's own entries are part of it and only what the refused
    // move adds or removes, such as a new usb folder, makes a difference.
    const QStringList before = QDir(root.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);

    RecordingPrompts prompts;
    // replace() changes the string it is called on, hence the copy. With a temporary folder
    // /tmp/t, "ROOT/usb/" becomes "/tmp/t/usb/", and the expected message is filled in the same
    // way.
    const MoveReport report = MoveToExchangeFolder(QString(drive).replace(QStringLiteral("ROOT"), root.path()), staging,
                                                   LanguageFile(QString()), prompts);
    QCOMPARE(prompts.messages, QStringList{QString(message).replace(QStringLiteral("ROOT"), root.path())});
    // A refusal still accounts for the files: each one waiting in staging is reported as left
    // behind, and its content is untouched.
    QCOMPARE(report.leftBehind, QStringList{QStringLiteral("COMMAND.kvq")});
    QVERIFY(report.moved.isEmpty());
    QCOMPARE(fileContent(staging + QStringLiteral("/COMMAND.kvq")), QByteArray("cmd"));
    QCOMPARE(QDir(root.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot), before);
    QVERIFY(QDir(root.filePath(QStringLiteral("outside"))).isEmpty());
}

void TestFolderMove::createExchangeFolder()
{
    QTemporaryDir root;
    const QString drive = root.path() + u'/';
    RecordingPrompts prompts;
    // The braces matter: with round brackets around QString() this line would declare a function
    // instead of an object.
    const LanguageFile language{QString()};
    // The drive is given without its closing slash here and with it in the next call; both mean
    // the same folder.
    QCOMPARE(CreateExchangeFolder(root.path(), language, prompts), drive + QStringLiteral("KVQ"));
    QVERIFY(prompts.messages.isEmpty());
    // Depends on the call before it, which made KVQ: a folder already there is an error here,
    // answered with an empty path and one message.
    QCOMPARE(CreateExchangeFolder(drive, language, prompts), QString());
    QCOMPARE(prompts.messages, QStringList{QStringLiteral("创建文件夹错，如果 ") + drive + QStringLiteral(" 下面有'KVQ'目录请移走")});
    QCOMPARE(CreateExchangeFolder(QString(), language, prompts), QString());
    // The messages add up over the calls, so from here on only the newest one is looked at.
    QCOMPARE(prompts.messages.last(), QStringLiteral("请选择U盘"));
    // Not where no disk is mounted.
    QCOMPARE(CreateExchangeFolder(drive + QStringLiteral("usb/"), language, prompts), QString());
    QCOMPARE(prompts.messages.last(), QStringLiteral("文件夹\"%1usb/\"不存在,请检查U盘是否已插好。").arg(drive));
    QVERIFY(!QFile::exists(drive + QStringLiteral("usb")));
}

QTEST_GUILESS_MAIN(TestFolderMove)
#include "tst_foldermove.moc"
