#include "RecordingPrompts.h"

#include "core/ComposeCommands.h"
#include "text/AnsiText.h"
#include "text/LanguageFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(ComposeSettings)

class TestComposeCommands : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void writesCommandLines_data();
    void writesCommandLines();
    void refusesWithMessages_data();
    void refusesWithMessages();
    void lineLimit_data();
    void lineLimit();
    void staleFilesAreDeletedFirst();
    void emptyDriveKeepsFilesInStaging();
};

namespace {

// A disk folder and a staging folder in one temporary directory.
struct Workspace
{
    QTemporaryDir root;
    QString staging() const { return root.filePath(QStringLiteral("temp")); }
    QString drive() const { return root.filePath(QStringLiteral("disk/")); }
    QString exchanged(const QString &name) const { return root.filePath(QStringLiteral("disk/KVQ/")) + name; }
    Workspace()
    {
        QDir().mkpath(staging());
        QDir().mkpath(drive());
    }
};

QByteArray read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

ComposeSettings base()
{
    ComposeSettings s;
    s.loginPassword = QStringLiteral("003817");
    return s;
}

QByteArray lines(std::initializer_list<const char *> texts)
{
    QByteArray out;
    for (const char *text : texts)
        out += QByteArray(text) + "\r\n";
    return out;
}

} // namespace

void TestComposeCommands::writesCommandLines_data()
{
    QTest::addColumn<ComposeSettings>("settings");
    QTest::addColumn<QByteArray>("file");

    QTest::newRow("nothing ticked") << base() << lines({"(ID,password,003817)", "(ID,saveinfo)"});

    ComposeSettings s = base();
    s.loginPassword = QStringLiteral("42");
    QTest::newRow("login padded to six digits") << s << lines({"(ID,password,000042)", "(ID,saveinfo)"});

    s = base();
    s.unitNameFlag = true;
    s.unitName = QStringLiteral("测试(1),a");
    QTest::newRow("unit name in GBK, unchanged")
        << s << lines({"(ID,password,003817)", "(ID,setname,\xB2\xE2\xCA\xD4(1),a)", "(ID,saveinfo)"});

    s = base();
    s.unitNameFlag = true;
    QTest::newRow("empty unit name writes no line") << s << lines({"(ID,password,003817)", "(ID,saveinfo)"});

    s = base();
    s.adminPasswordFlag = true;
    s.adminPassword = QStringLiteral("01234");
    QTest::newRow("admin password without leading zeros")
        << s << lines({"(ID,password,003817)", "(ID,setpassword,1234)", "(ID,saveinfo)"});

    for (const auto &[value, expected] : {std::pair{-60, "68"}, {0, "128"}, {60, "188"}}) {
        s = base();
        s.clockCorrectionFlag = true;
        s.clockCorrection = value;
        QTest::addRow("clock correction %d", value)
            << s << lines({"(ID,password,003817)", (QByteArray("(ID,setproof,") + expected + ")").constData(), "(ID,saveinfo)"});
    }

    s = base();
    s.clockCorrectionFlag = true;
    s.clockCorrection = 60;
    s.clockCorrectionOutOfRange = true;
    s.sleepTimeFlag = true;
    s.sleepTime = 240;
    s.sleepTimeOutOfRange = true;
    QTest::newRow("out-of-range edits write nothing") << s << lines({"(ID,password,003817)", "(ID,saveinfo)"});

    s = base();
    s.doorDelayFlag = true;
    s.doorDelayIndex = 14;
    s.sleepTimeFlag = true;
    s.sleepTime = 240;
    QTest::newRow("door delay item 15, sleep 240")
        << s << lines({"(ID,password,003817)", "(ID,setsleepclock,240)", "(ID,setdoorclock,15)", "(ID,saveinfo)"});

    s = base();
    s.recordsFlag = true;
    QTest::newRow("records without a selection") << s << lines({"(ID,password,003817)", "(ID,saveinfo)"});

    s = base();
    s.recordsFlag = true;
    s.recordsIndex = 1;
    s.directOpeningFlag = true;
    s.directOpeningIndex = 1;
    QTest::newRow("all records, no direct opening")
        << s << lines({"(ID,password,003817)", "(ID,setkqopendoor,0)", "(ID,kqdata)", "(ID,saveinfo)"});

    s = base();
    s.deleteFlag = true;
    s.deleteList = QStringList{QStringLiteral("123,张三,1,pw,0"), QStringLiteral("张三,x")};
    s.downloadEmployeesFlag = true;
    QTest::newRow("delete lines then employee download")
        << s << lines({"(ID,password,003817)", "(ID,ygdel,000123)", "(ID,ygdel,000000)", "(ID,ygdata)", "(ID,saveinfo)"});

    s = base();
    s.unitNameFlag = true;
    s.unitName = QStringLiteral("A");
    s.adminPasswordFlag = true;
    s.adminPassword = QStringLiteral("09999");
    s.accuracyFlag = true;
    s.accuracyIndex = 2;
    s.clockCorrectionFlag = true;
    s.sleepTimeFlag = true;
    s.doorDelayFlag = true;
    s.doorDelayIndex = 0;
    s.directOpeningFlag = true;
    s.noticeFlag = true;
    s.noticeText = QStringLiteral("a\r\nb");
    s.recordsFlag = true;
    s.recordsIndex = 0;
    s.deleteFlag = true;
    s.deleteList = QStringList{QStringLiteral("7")};
    s.downloadEmployeesFlag = true;
    QTest::newRow("every setting in table order")
        << s
        << lines({"(ID,password,003817)", "(ID,setname,A)", "(ID,setpassword,9999)", "(ID,setomjd,2)", "(ID,setproof,128)",
                  "(ID,setsleepclock,1)", "(ID,setdoorclock,1)", "(ID,setkqopendoor,1)", "(ID,setnote,a\r\nb)",
                  "(ID,kqnewdata)", "(ID,ygdel,000007)", "(ID,ygdata)", "(ID,saveinfo)"});
}

void TestComposeCommands::writesCommandLines()
{
    QFETCH(ComposeSettings, settings);
    QFETCH(QByteArray, file);
    Workspace w;
    settings.driveText = w.drive();
    RecordingPrompts prompts;
    QCOMPARE(ComposeCommands(settings, w.staging(), LanguageFile(QString()), prompts), ComposeOutcome::Delivered);
    QCOMPARE(prompts.messages, QStringList());
    QCOMPARE(read(w.exchanged(QStringLiteral("COMMAND.kvq"))), file);
    QCOMPARE(QDir(w.root.filePath(QStringLiteral("disk/KVQ"))).entryList(QDir::Files), QStringList{QStringLiteral("COMMAND.kvq")});
}

void TestComposeCommands::refusesWithMessages_data()
{
    QTest::addColumn<ComposeSettings>("settings");
    QTest::addColumn<QString>("message");

    ComposeSettings s = base();
    s.loginPassword.clear();
    QTest::newRow("empty login password") << s << QStringLiteral("密码不能为空");
    for (const char *text : {"12345", "0123", "00000", "012345", ""}) {
        s = base();
        s.adminPasswordFlag = true;
        s.adminPassword = QString::fromLatin1(text);
        QTest::addRow("admin password '%s'", text) << s << QStringLiteral("请输入00001~09999间数字!");
    }
}

void TestComposeCommands::refusesWithMessages()
{
    QFETCH(ComposeSettings, settings);
    QFETCH(QString, message);
    Workspace w;
    settings.driveText = w.drive();
    RecordingPrompts prompts;
    QCOMPARE(ComposeCommands(settings, w.staging(), LanguageFile(QString()), prompts), ComposeOutcome::Stopped);
    QCOMPARE(prompts.messages, QStringList{message});
    QVERIFY(!QFile::exists(w.exchanged(QStringLiteral("COMMAND.kvq"))));
    QVERIFY(QDir(w.staging()).isEmpty());
}

void TestComposeCommands::lineLimit_data()
{
    QTest::addColumn<int>("deletions");
    QTest::addColumn<bool>("written");
    QTest::newRow("197 deletions make 199 lines") << 197 << true;
    QTest::newRow("198 deletions make 200 lines") << 198 << false;
}

void TestComposeCommands::lineLimit()
{
    QFETCH(int, deletions);
    QFETCH(bool, written);
    Workspace w;
    ComposeSettings s = base();
    s.driveText = w.drive();
    s.deleteFlag = true;
    for (int i = 1; i <= deletions; ++i)
        s.deleteList += QString::number(i);
    RecordingPrompts prompts;
    const ComposeOutcome outcome = ComposeCommands(s, w.staging(), LanguageFile(QString()), prompts);
    QCOMPARE(outcome, written ? ComposeOutcome::Delivered : ComposeOutcome::Stopped);
    QCOMPARE(prompts.messages, written ? QStringList() : QStringList{QStringLiteral("命令数不能超过200条,当前已经200条")});
    QCOMPARE(read(w.exchanged(QStringLiteral("COMMAND.kvq"))).count("\r\n"), written ? 199 : 0);
}

void TestComposeCommands::staleFilesAreDeletedFirst()
{
    Workspace w;
    for (const char *name : {"SNDTEPT0.kvq", "SNDTEPT1.kvq", "YGADD.kvq", "COMMAND.kvq"}) {
        QFile file(w.staging() + u'/' + QString::fromLatin1(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // A folder in the way of YGID.kvq cannot be deleted as a file.
    QDir().mkpath(w.staging() + QStringLiteral("/YGID.kvq/inner"));
    ComposeSettings s = base();
    s.driveText = w.drive();
    RecordingPrompts prompts;
    QCOMPARE(ComposeCommands(s, w.staging(), LanguageFile(QString()), prompts), ComposeOutcome::Stopped);
    QCOMPARE(prompts.messages, QStringList{QStringLiteral("del file 'YDID.kvq'err")});
    QCOMPARE(QDir(w.staging()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
             (QStringList{QStringLiteral("COMMAND.kvq"), QStringLiteral("YGADD.kvq"), QStringLiteral("YGID.kvq")}));

    // Without a staging folder the first deletion is the one that fails.
    RecordingPrompts missing;
    QCOMPARE(ComposeCommands(s, w.root.filePath(QStringLiteral("nowhere")), LanguageFile(QString()), missing),
             ComposeOutcome::Stopped);
    QCOMPARE(missing.messages, QStringList{QStringLiteral("del file 'SNDTEPT0.kvq'err")});
}

void TestComposeCommands::emptyDriveKeepsFilesInStaging()
{
    Workspace w;
    RecordingPrompts prompts;
    QCOMPARE(ComposeCommands(base(), w.staging(), LanguageFile(QString()), prompts), ComposeOutcome::NotDelivered);
    QCOMPARE(prompts.messages, QStringList{QStringLiteral("请选择U盘")});
    QCOMPARE(read(w.staging() + QStringLiteral("/COMMAND.kvq")), lines({"(ID,password,003817)", "(ID,saveinfo)"}));
}

QTEST_GUILESS_MAIN(TestComposeCommands)
#include "tst_composecommands.moc"
