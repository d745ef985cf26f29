/*
 * Drives the template import over temporary trees on the real file system and compares the
 * recorded lines with what is left on disk. A test lays out its tree with Folders, fills download
 * files from record() and the sample blocks, then calls run(), which connects an ImportContext to
 * a RecordingSinks; the leftovers test sets up its own context. Everything the import should meet
 * has to be in place before that call. Expected lines are compared as exact Chinese text or by a
 * fragment of it, so new wording in the import means new wording here.
 */
#include "TestFiles.h"
#include "RecordingPrompts.h"
#include "RecordingSinks.h"
#include "core/ImportTemplates.h"
#include "text/LanguageFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// Template download files of a terminal folder into the staging folder and the store.
class TestImportTemplates : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void stagesAndStoresBlocks();
    void badBlocksAreReported();
    void replacingAStoredTemplate_data();
    void replacingAStoredTemplate();
    void sameBlockAgainAsksNothing();
    void leftoversGoFirstUnderAHeading();
    void unwritableStoreKeepsStagedFiles();
    void missingFilesSayNothing();
    void plantedEntriesAreNeverWrittenThrough_data();
    void plantedEntriesAreNeverWrittenThrough();

private:
    // Owns the temporary tree of one test and deletes it on leaving scope. QTemporaryDir cannot be
    // copied, which is why run() takes a reference. Without a name, store() and staging() give the
    // folder itself with a trailing slash; with "15.fpt", store() gives Template/15.fpt below the
    // root.
    struct Folders
    {
        QTemporaryDir root;
        QString program() const { return root.path() + u'/'; }
        QString terminal() const { return root.filePath(QStringLiteral("KVQ000")); }
        QString store(const QString &name = {}) const { return root.filePath(QStringLiteral("Template/")) + name; }
        QString staging(const QString &name = {}) const { return root.filePath(QStringLiteral("TempTept/")) + name; }
    };
    // Outside the Q_SLOTS section, so Qt Test does not take it for a test of its own.
    RecordingSinks run(const Folders &folders, OperatorPrompts *prompts = nullptr, RunTally *tally = nullptr);
};

namespace {

// No file lies at this path, so the expected texts do not depend on a language file of the
// machine.
const LanguageFile kNoLanguageFile(QStringLiteral("/nonexistent/qetolvane.dat"));
const QByteArray kGood = QByteArray::fromHex("c0050005c0c0070007c0");
const QByteArray kOther = QByteArray::fromHex("c0010001c0c0020002c0");
// Differs from kGood in its fourth byte alone, 06 in place of 05, and that is enough for the
// import to refuse it.
const QByteArray kBad = QByteArray::fromHex("c0050006c0c0070007c0");

// The number in brackets becomes the file name: record("15", kGood) starts with [15] and ends up
// as 15.fpt. Records can be joined without anything between them.
QByteArray record(const QByteArray &number, const QByteArray &block)
{
    return "[" + number + "](cmd,gettemplet,start)xx" + block;
}

} // namespace

RecordingSinks TestImportTemplates::run(const Folders &folders, OperatorPrompts *prompts, RunTally *tally)
{
    RecordingSinks sinks;
    ImportContext context(kNoLanguageFile, sinks, sinks);
    context.dataFolder = folders.program();
    context.terminalFolder = folders.terminal();
    context.replacePrompts = prompts;
    context.tally = tally;
    ImportTemplates(context);
    return sinks;
}

void TestImportTemplates::stagesAndStoresBlocks()
{
    Folders f;
    const QByteArray first = record("15", kGood) + record("120", kOther);
    writeTestFile(f.terminal() + QStringLiteral("/GETTEPT0.kvq"), first);
    writeTestFile(f.terminal() + QStringLiteral("/GETTEPT1.kvq"), record("15", kOther));
    const RecordingSinks sinks = run(f);
    // Lines follow the order of the records: sorted as text, 120.fpt would come before 15.fpt.
    // Number 15 arrives from both download files, and the underscore given to the one from
    // GETTEPT1 keeps the two blocks apart.
    QCOMPARE(sinks.texts(), (QStringList{QStringLiteral("创建文件\\15.fpt"), QStringLiteral("创建文件\\120.fpt"),
                                         QStringLiteral("创建文件\\15_.fpt")}));
    QCOMPARE(fileContent(f.store(QStringLiteral("15.fpt"))), kGood);
    QCOMPARE(fileContent(f.store(QStringLiteral("120.fpt"))), kOther);
    QCOMPARE(fileContent(f.store(QStringLiteral("15_.fpt"))), kOther);
    // Stored files leave staging, so nothing may be left there for a later run to pick up.
    QVERIFY(QDir(f.staging()).isEmpty());
    // The download files stay as they were.
    QCOMPARE(fileContent(f.terminal() + QStringLiteral("/GETTEPT0.kvq")), first);
}

void TestImportTemplates::badBlocksAreReported()
{
    Folders f;
    writeTestFile(f.terminal() + QStringLiteral("/GETTEPT0.kvq"), record("15", kBad) + record("16", kGood));
    const RecordingSinks sinks = run(f);
    // One line for the record that never passed, not one per candidate end.
    QCOMPARE(sinks.texts(), (QStringList{QStringLiteral("文件\"\\15.fpt\"效验错!"), QStringLiteral("创建文件\\16.fpt")}));
    // The bad record counts as a failure, yet the good one after it in the same file is still
    // stored.
    QCOMPARE(sinks.failures(), (QList<bool>{true, false}));
    QVERIFY(!QFile::exists(f.store(QStringLiteral("15.fpt"))));
    QCOMPARE(fileContent(f.store(QStringLiteral("16.fpt"))), kGood);
}

// Each row starts with kOther stored as 15.fpt while kGood arrives for 15 and for 16. Number 16 is
// new to the store, so it never raises a question.
void TestImportTemplates::replacingAStoredTemplate_data()
{
    QTest::addColumn<int>("answer"); // -1: nobody to ask
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("waiting");

    const QString kept = QStringLiteral("模板库中已有\\15.fpt,未替换。");
    const QString created = QStringLiteral("创建文件\\16.fpt");
    QTest::newRow("nobody to ask keeps it") << -1 << kOther << QStringList{kept, created} << true;
    // A template that was not replaced stays in staging, so the refused block is not lost.
    QTest::newRow("no keeps it") << int(ReplaceAnswer::No) << kOther << QStringList{kept, created} << true;
    QTest::newRow("yes replaces it") << int(ReplaceAnswer::Yes) << kGood
                                     << QStringList{QStringLiteral("替换文件\\15.fpt"), created} << false;
    // Cancel ends the move as a whole: 16.fpt would have met no obstacle but stays in staging too,
    // hence the count of 2 and no line for either file.
    QTest::newRow("cancel leaves both waiting")
        << int(ReplaceAnswer::Cancel) << kOther << QStringList{QStringLiteral("2个模板文件留在临时文件夹中,下次处理时再移入模板库。")}
        << true;
}

void TestImportTemplates::replacingAStoredTemplate()
{
    QFETCH(int, answer);
    QFETCH(QByteArray, stored);
    QFETCH(QStringList, lines);
    QFETCH(bool, waiting);
    Folders f;
    writeTestFile(f.store(QStringLiteral("15.fpt")), kOther);
    writeTestFile(f.terminal() + QStringLiteral("/GETTEPT0.kvq"), record("15", kGood) + record("16", kGood));
    // The answer -1 is no ReplaceAnswer and must not be cast to one; it stands for an empty script
    // and a null prompts pointer.
    RecordingPrompts prompts(answer < 0 ? QList<ReplaceAnswer>{} : QList<ReplaceAnswer>{ReplaceAnswer(answer)});
    const RecordingSinks sinks = run(f, answer < 0 ? nullptr : &prompts);
    QCOMPARE(sinks.texts(), lines);
    QCOMPARE(fileContent(f.store(QStringLiteral("15.fpt"))), stored);
    QCOMPARE(QFile::exists(f.staging(QStringLiteral("15.fpt"))), waiting);
    // One question at most, for 15.fpt; a second would mean that 16.fpt was asked about as well.
    QCOMPARE(prompts.questions.size(), answer < 0 ? 0 : 1);
}

void TestImportTemplates::sameBlockAgainAsksNothing()
{
    // The download files are never renamed: the next import of the same disk
    // brings the same blocks, which are in the store already.
    Folders f;
    writeTestFile(f.store(QStringLiteral("15.fpt")), kGood);
    writeTestFile(f.terminal() + QStringLiteral("/GETTEPT0.kvq"), record("15", kGood));
    // The No is there just in case: if the import did ask, the question would be recorded and the
    // check below would fail.
    RecordingPrompts prompts({ReplaceAnswer::No});
    RunTally tally;
    const RecordingSinks sinks = run(f, &prompts, &tally);
    QVERIFY(sinks.lines.isEmpty());
    QVERIFY(prompts.questions.isEmpty());
    // The known block leaves no line, so the tally is the one place where it shows.
    QCOMPARE(tally.templatesKnown, 1);
    QVERIFY(QDir(f.staging()).isEmpty());
}

void TestImportTemplates::leftoversGoFirstUnderAHeading()
{
    Folders f;
    writeTestFile(f.staging(QStringLiteral("7_.fpt")), kGood);         // kept by an earlier run
    writeTestFile(f.staging(QStringLiteral("8.fpt.tmp")), "half");     // a stopped run's unfinished file
    writeTestFile(f.staging(QStringLiteral("notes.txt")), "not ours"); // not a store name: left alone
    RecordingSinks sinks;
    ImportContext context(kNoLanguageFile, sinks, sinks);
    context.dataFolder = f.program();
    // Called directly, without a terminal folder: leftovers depend on the data folder alone.
    MoveLeftoverTemplates(context);
    QCOMPARE(sinks.texts(), (QStringList{QStringLiteral("上次处理留在临时文件夹中的模板文件:"), QStringLiteral("创建文件\\7_.fpt")}));
    QCOMPARE(fileContent(f.store(QStringLiteral("7_.fpt"))), kGood);
    // 7_.fpt has moved to the store and the half-written 8.fpt.tmp is deleted, not stored, so
    // notes.txt is all that remains.
    QCOMPARE(QDir(f.staging()).entryList(QDir::Files), QStringList{QStringLiteral("notes.txt")});
    QVERIFY(!QFile::exists(f.store(QStringLiteral("notes.txt"))));
}

void TestImportTemplates::unwritableStoreKeepsStagedFiles()
{
    Folders f;
    // A plain file occupies the store's name, so the folder cannot be created. This fails for any
    // user, root included, which taking away write permission would not.
    writeTestFile(f.root.filePath(QStringLiteral("Template")), "a file where the store should be");
    writeTestFile(f.terminal() + QStringLiteral("/GETTEPT0.kvq"), record("15", kGood));
    const RecordingSinks sinks = run(f);
    QCOMPARE(sinks.texts().size(), 1);
    QVERIFY(sinks.failures().last());
    // The block must survive in staging, where a later run can find it.
    QCOMPARE(fileContent(f.staging(QStringLiteral("15.fpt"))), kGood);
}

// Covers both quiet cases at once: GETTEPT0 does not exist and GETTEPT1 is empty.
void TestImportTemplates::missingFilesSayNothing()
{
    Folders f;
    QDir().mkpath(f.terminal());
    writeTestFile(f.terminal() + QStringLiteral("/GETTEPT1.kvq"), QByteArray());
    const RecordingSinks sinks = run(f);
    QVERIFY(sinks.lines.isEmpty());
}

void TestImportTemplates::plantedEntriesAreNeverWrittenThrough_data()
{
    // What another user planted in the data folder, and the line that says so
    // (empty: the import goes on, around it).
    QTest::addColumn<QString>("planted");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("line");
    // The planted name is the one with .tmp, under which 15.fpt is written before it is complete;
    // opening it carelessly would overwrite the link's target.
    QTest::newRow("a link at a staged file's name") << QStringLiteral("TempTept/15.fpt.tmp") << QStringLiteral("link")
                                                    << QString();
    QTest::newRow("the staging folder a link") << QStringLiteral("TempTept") << QStringLiteral("folder link")
                                               << QStringLiteral("TempTept\"是符号链接,不是文件夹");
    QTest::newRow("the store a link") << QStringLiteral("Template") << QStringLiteral("folder link")
                                      << QStringLiteral("Template\"是符号链接,不是文件夹");
    // Opening a pipe for reading normally blocks until somebody writes to it, so an import that
    // tried would hang this test instead of failing it.
    QTest::newRow("a pipe at a stored file's name: never waited on") << QStringLiteral("Template/15.fpt")
                                                                      << QStringLiteral("pipe") << QString();
}

void TestImportTemplates::plantedEntriesAreNeverWrittenThrough()
{
    QFETCH(QString, planted);
    QFETCH(QString, kind);
    QFETCH(QString, line);
    Folders f;
    QTemporaryDir elsewhere;
    const QString victim = elsewhere.filePath(QStringLiteral("victim"));
    writeTestFile(victim, "not yours");
    const QString path = f.root.filePath(planted);
    // Creates just the parent, since the last part of the path has to stay free for the link or
    // pipe.
    QDir().mkpath(QFileInfo(path).path());
    if (kind == u"link")
        QVERIFY(QFile::link(victim, path));
    else if (kind == u"folder link")
        QVERIFY(QFile::link(elsewhere.path(), path));
    else
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    writeTestFile(f.terminal() + QStringLiteral("/GETTEPT0.kvq"), record("15", kGood));

    const QStringList texts = run(f).texts();
    // A write through the file link would change the victim, and one through a folder link would
    // add an entry beside it, so both are checked.
    QCOMPARE(fileContent(victim), QByteArray("not yours"));
    QCOMPARE(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("victim")});
    if (line.isEmpty())
        return;
    // With the staging folder or the store unusable the import gives up with a single line. The
    // fragment begins at the folder's name because the temporary path before it differs from run
    // to run.
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts[0].contains(line) && texts[0].endsWith(QStringLiteral("指纹模板未存入。")), qPrintable(texts[0]));
}

// Starts a QCoreApplication, so no display is needed. The moc include below belongs to it: the
// class with Q_OBJECT is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestImportTemplates)
#include "tst_importtemplates.moc"
