#include "TestFiles.h"
#include "RecordingPrompts.h"
#include "RecordingSinks.h"
#include "core/ImportTemplates.h"
#include "text/LanguageFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Template download files of a terminal folder into the staging folder and the store.
class TestImportTemplates : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void stagesAndStoresBlocks();
    void badBlocksAreReported();
    void replacingAStoredTemplate_data();
    void replacingAStoredTemplate();
    void unwritableStoreKeepsStagedFiles();
    void missingFilesSayNothing();

private:
    struct Folders
    {
        QTemporaryDir root;
        QString program() const { return root.path() + u'/'; }
        QString terminal() const { return root.filePath(QStringLiteral("KVQ000")); }
        QString store(const QString &name = {}) const { return root.filePath(QStringLiteral("Template/")) + name; }
        QString staging(const QString &name = {}) const { return root.filePath(QStringLiteral("TempTept/")) + name; }
    };
    RecordingSinks run(const Folders &folders, OperatorPrompts *prompts = nullptr);
};

namespace {

const LanguageFile kNoLanguageFile(QStringLiteral("/nonexistent/qetolvane.dat"));
const QByteArray kGood = QByteArray::fromHex("c0050005c0c0070007c0");
const QByteArray kOther = QByteArray::fromHex("c0010001c0c0020002c0");
const QByteArray kBad = QByteArray::fromHex("c0050006c0c0070007c0");

QByteArray record(const QByteArray &number, const QByteArray &block)
{
    return "[" + number + "](cmd,gettemplet,start)xx" + block;
}

} // namespace

RecordingSinks TestImportTemplates::run(const Folders &folders, OperatorPrompts *prompts)
{
    RecordingSinks sinks;
    ImportContext context(kNoLanguageFile, sinks, sinks);
    context.programFolder = folders.program();
    context.terminalFolder = folders.terminal();
    context.replacePrompts = prompts;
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
    QCOMPARE(sinks.texts(), (QStringList{QStringLiteral("创建文件\\15.fpt"), QStringLiteral("创建文件\\120.fpt"),
                                         QStringLiteral("创建文件\\15_.fpt")}));
    QCOMPARE(fileContent(f.store(QStringLiteral("15.fpt"))), kGood);
    QCOMPARE(fileContent(f.store(QStringLiteral("120.fpt"))), kOther);
    QCOMPARE(fileContent(f.store(QStringLiteral("15_.fpt"))), kOther);
    QVERIFY(QDir(f.staging()).isEmpty());
    // The download files stay as they were.
    QCOMPARE(fileContent(f.terminal() + QStringLiteral("/GETTEPT0.kvq")), first);
}

void TestImportTemplates::badBlocksAreReported()
{
    Folders f;
    writeTestFile(f.terminal() + QStringLiteral("/GETTEPT0.kvq"), record("15", kBad) + record("16", kGood));
    const RecordingSinks sinks = run(f);
    QCOMPARE(sinks.texts(), (QStringList{QStringLiteral("文件\"\\15.fpt\"效验错!"), QStringLiteral("文件\"\\15.fpt\"效验错!"),
                                         QStringLiteral("文件\"\\15.fpt\"效验错!"), QStringLiteral("创建文件\\16.fpt")}));
    QCOMPARE(sinks.failures(), (QList<bool>{true, true, true, false}));
    QVERIFY(!QFile::exists(f.store(QStringLiteral("15.fpt"))));
    QCOMPARE(fileContent(f.store(QStringLiteral("16.fpt"))), kGood);
}

void TestImportTemplates::replacingAStoredTemplate_data()
{
    QTest::addColumn<int>("answer"); // -1: nobody to ask
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("lastLine");
    QTest::addColumn<bool>("waiting");

    QTest::newRow("nobody to ask keeps it") << -1 << kOther << QStringLiteral("模板库中已有\\15.fpt,未替换。") << true;
    QTest::newRow("no keeps it") << int(ReplaceAnswer::No) << kOther << QStringLiteral("模板库中已有\\15.fpt,未替换。") << true;
    QTest::newRow("yes replaces it") << int(ReplaceAnswer::Yes) << kGood << QStringLiteral("创建文件\\16.fpt") << false;
    QTest::newRow("cancel leaves both waiting")
        << int(ReplaceAnswer::Cancel) << kOther << QStringLiteral("2个模板文件留在临时文件夹中,下次处理时再移入模板库。") << true;
}

void TestImportTemplates::replacingAStoredTemplate()
{
    QFETCH(int, answer);
    QFETCH(QByteArray, stored);
    QFETCH(QString, lastLine);
    QFETCH(bool, waiting);
    Folders f;
    writeTestFile(f.store(QStringLiteral("15.fpt")), kOther);
    writeTestFile(f.terminal() + QStringLiteral("/GETTEPT0.kvq"), record("15", kGood) + record("16", kGood));
    RecordingPrompts prompts(answer < 0 ? QList<ReplaceAnswer>{} : QList<ReplaceAnswer>{ReplaceAnswer(answer)});
    const RecordingSinks sinks = run(f, answer < 0 ? nullptr : &prompts);
    QCOMPARE(sinks.texts().last(), lastLine);
    QCOMPARE(fileContent(f.store(QStringLiteral("15.fpt"))), stored);
    QCOMPARE(QFile::exists(f.staging(QStringLiteral("15.fpt"))), waiting);
    QCOMPARE(prompts.questions.size(), answer < 0 ? 0 : 1);
}

void TestImportTemplates::unwritableStoreKeepsStagedFiles()
{
    Folders f;
    writeTestFile(f.root.filePath(QStringLiteral("Template")), "a file where the store should be");
    writeTestFile(f.terminal() + QStringLiteral("/GETTEPT0.kvq"), record("15", kGood));
    const RecordingSinks sinks = run(f);
    QCOMPARE(sinks.texts().size(), 2);
    QVERIFY(sinks.failures().last());
    QCOMPARE(fileContent(f.staging(QStringLiteral("15.fpt"))), kGood);
}

void TestImportTemplates::missingFilesSayNothing()
{
    Folders f;
    QDir().mkpath(f.terminal());
    writeTestFile(f.terminal() + QStringLiteral("/GETTEPT1.kvq"), QByteArray());
    const RecordingSinks sinks = run(f);
    QVERIFY(sinks.lines.isEmpty());
}

QTEST_GUILESS_MAIN(TestImportTemplates)
#include "tst_importtemplates.moc"
