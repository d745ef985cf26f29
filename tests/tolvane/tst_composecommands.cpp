/*
 * Runs ComposeCommands on settings with chosen items ticked and compares the COMMAND.kvq it
 * delivers, or the message with which it stops. Each test builds a Workspace, a temporary root
 * holding a staging folder and a disk folder, points the drive text at it and records the prompts.
 * A success must give the exact file and no message; a stop must give exactly one message and no
 * delivered file. The rows start from base(), the smallest settings that are delivered, and change
 * only what they are about.
 */
#include "ChosenEntries.h"
#include "RecordingPrompts.h"
#include "TestFiles.h"

#include "core/ComposeCommands.h"
#include "text/AnsiText.h"
#include "text/LanguageFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

// Lets a test table hold whole settings as a column; addColumn and QFETCH need the type known to
// Qt's meta-type system.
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
    void driveTextMustNameAFolder_data();
    void driveTextMustNameAFolder();
};

namespace {

// A disk folder and a staging folder in one temporary directory.
struct Workspace
{
    // Removes the whole tree when the Workspace goes out of scope, so nothing carries over from
    // one row to the next.
    QTemporaryDir root;
    QString staging() const { return root.filePath(QStringLiteral("temp")); }
    QString drive() const { return root.filePath(QStringLiteral("disk/")); }
    // The constructor does not make the KVQ folder; a delivery has to create it on the disk.
    QString exchanged(const QString &name) const { return root.filePath(QStringLiteral("disk/KVQ/")) + name; }
    Workspace()
    {
        QDir().mkpath(staging());
        QDir().mkpath(drive());
    }
};

// A missing file reads as empty, which lets lineLimit count 0 lines when nothing was delivered.
QByteArray read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The login password is the one setting filled in here; with it empty, composing is refused.
ComposeSettings base()
{
    ComposeSettings s;
    s.loginPassword = QStringLiteral("003817");
    return s;
}

// Every line of the command file ends in CR LF, the last one too.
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

    // The frame around all other commands: the login comes first, saveinfo last.
    QTest::newRow("nothing ticked") << base() << lines({"(ID,password,003817)", "(ID,saveinfo)"});

    ComposeSettings s = base();
    s.loginPassword = QStringLiteral("42");
    QTest::newRow("login padded to six digits") << s << lines({"(ID,password,000042)", "(ID,saveinfo)"});

    s = base();
    s.unitNameFlag = true;
    // The four bytes expected below are the two Chinese characters in GBK. The brackets and the
    // comma of the name go out as they are, with no escaping.
    s.unitName = QStringLiteral("测试(1),a");
    QTest::newRow("unit name in GBK, unchanged")
        << s << lines({"(ID,password,003817)", "(ID,setname,\xB2\xE2\xCA\xD4(1),a)", "(ID,saveinfo)"});

    s = base();
    s.adminPasswordFlag = true;
    // The operator's five digits are written as a number, 01234 as 1234, while the login password
    // is padded instead.
    s.adminPassword = QStringLiteral("01234");
    QTest::newRow("admin password without leading zeros")
        << s << lines({"(ID,password,003817)", "(ID,setpassword,1234)", "(ID,saveinfo)"});

    // The correction is sent with 128 added, so that it is never negative: -60 gives 68, 0 gives
    // 128 and 60 gives 188.
    for (const auto &[value, expected] : {std::pair{-60, "68"}, {0, "128"}, {60, "188"}}) {
        // Starts afresh, so that a row does not inherit the items ticked for the one before it.
        s = base();
        s.clockCorrectionFlag = true;
        s.clockCorrection = value;
        QTest::addRow("clock correction %d", value)
            << s << lines({"(ID,password,003817)", (QByteArray("(ID,setproof,") + expected + ")").constData(), "(ID,saveinfo)"});
    }

    s = base();
    s.doorDelayFlag = true;
    // List positions count from 0 and the command from 1, so position 14 is written as 15. The
    // sleep time is a value, not a position, and goes out unchanged; its line comes before the
    // door delay whatever the order of assignment here.
    s.doorDelayIndex = 14;
    s.sleepTimeFlag = true;
    s.sleepTime = 240;
    QTest::newRow("door delay item 15, sleep 240")
        << s << lines({"(ID,password,003817)", "(ID,setsleepclock,240)", "(ID,setdoorclock,15)", "(ID,saveinfo)"});

    s = base();
    s.recordsFlag = true;
    // Position 1 selects all records, kqdata; position 0, used in the last row, selects the new
    // ones, kqnewdata. Direct opening runs the other way round: its position 1 is written as 0.
    s.recordsIndex = 1;
    s.directOpeningFlag = true;
    s.directOpeningIndex = 1;
    QTest::newRow("all records, no direct opening")
        << s << lines({"(ID,password,003817)", "(ID,setkqopendoor,0)", "(ID,kqdata)", "(ID,saveinfo)"});

    s = base();
    s.deleteFlag = true;
    // Only the number reaches the file, padded to six digits, so the comma in the name does no
    // harm. Number 0 is a valid employee here and becomes 000000.
    s.deleteList = {employeeEntry(QStringLiteral("123"), QStringLiteral("张三, Jr"), 1, QStringLiteral("pw")),
                    employeeEntry(QStringLiteral("0"))};
    s.downloadEmployeesFlag = true;
    QTest::newRow("delete lines then employee download")
        << s << lines({"(ID,password,003817)", "(ID,ygdel,000123)", "(ID,ygdel,000000)", "(ID,ygdata)", "(ID,saveinfo)"});

    s = base();
    s.noticeFlag = true;
    // Holds a lone LF, a lone CR and a CR LF pair; the pair must count as one break and not leave
    // an empty line.
    s.noticeText = QStringLiteral("a\nb\rc\r\nd");
    QTest::newRow("every line break of a notice goes out as CR LF")
        << s << lines({"(ID,password,003817)", "(ID,setnote,a", "b", "c", "d)", "(ID,saveinfo)"});

    s = base();
    s.unitNameFlag = true;
    s.unitName = QStringLiteral("A");
    s.adminPasswordFlag = true;
    s.adminPassword = QStringLiteral("09999");
    s.accuracyFlag = true;
    s.accuracyIndex = 2;
    // The correction, the sleep time and the direct opening are ticked but keep their default
    // values, which come out as 128, 1 and 1.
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
    s.deleteList = {employeeEntry(QStringLiteral("7"))};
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
    // The temporary folder exists only once the test runs, so the drive text cannot be part of the
    // row.
    settings.driveText = w.drive();
    RecordingPrompts prompts;
    QCOMPARE(ComposeCommands(settings, w.staging(), LanguageFile(QString()), prompts), ComposeOutcome::Delivered);
    QCOMPARE(prompts.messages, QStringList());
    QCOMPARE(read(w.exchanged(QStringLiteral("COMMAND.kvq"))), file);
    // COMMAND.kvq must be the only file delivered, with nothing left beside it from the work in
    // the staging folder.
    QCOMPARE(QDir(w.root.filePath(QStringLiteral("disk/KVQ"))).entryList(QDir::Files), QStringList{QStringLiteral("COMMAND.kvq")});
}

void TestComposeCommands::refusesWithMessages_data()
{
    QTest::addColumn<ComposeSettings>("settings");
    QTest::addColumn<QString>("message");

    ComposeSettings s = base();
    s.loginPassword.clear();
    QTest::newRow("empty login password") << s << QStringLiteral("密码不能为空");
    // Accepted are five digits from 00001 to 09999. The texts miss this by being too large, too
    // short, zero, too long, empty and not numeric.
    for (const char *text : {"12345", "0123", "00000", "012345", "", "01a23"}) {
        s = base();
        s.adminPasswordFlag = true;
        s.adminPassword = QString::fromLatin1(text);
        QTest::addRow("admin password '%s'", text) << s << QStringLiteral("请输入00001~09999间数字!");
    }
    // A break inside the name would split the setname command over two lines of the file. The name
    // that is only CR LF gets this message too, not the one for an empty name.
    for (const auto &[row, name] : {std::pair{"LF", "A\nB"}, {"CR", "A\rB"}, {"CR LF alone", "\r\n"}}) {
        s = base();
        s.unitNameFlag = true;
        s.unitName = QString::fromLatin1(name);
        QTest::addRow("unit name with %s", row) << s << QStringLiteral("用户单位名称不能包含换行。");
    }
    // A ticked item that cannot be written is refused, never left out; one
    // message names them all.
    const QString refused = QStringLiteral("以下勾选的项目无法写入,未写入任何文件:\n");
    // Neither item has a choice made for it. Both appear in one message, a line each, below the
    // common heading.
    s = base();
    s.recordsFlag = true;
    s.downloadFingerprintsFlag = true;
    QTest::newRow("records without a choice, fingerprints of nobody")
        << s << refused + QStringLiteral("从考勤机下载考勤信息:未选择新记录或全部记录\n从考勤机下载员工指纹:未选择员工");
    s = base();
    s.clockCorrectionFlag = true;
    s.clockCorrection = 60;
    // The value 60 alone would be in range, so only this flag can cause the refusal.
    s.clockCorrectionOutOfRange = true; // 99 typed, the position held at 60
    s.sleepTimeFlag = true;
    s.sleepTime = 500; // as a caller without the edit may give it
    QTest::newRow("values out of range")
        << s << refused + QStringLiteral("考勤机时间误差:不在-60~60秒之间\n休眠时间:不在1~240分钟之间");
    s = base();
    s.unitNameFlag = true;
    QTest::newRow("empty unit name") << s << refused + QStringLiteral("用户单位名称:未填写");
    // The name flag is still set from the row above. Sixteen Chinese characters take 32 bytes in
    // GBK, over the limit of 30.
    s.unitName = QStringLiteral("一二三四五六七八九十一二三四五六");
    QTest::newRow("unit name of 16 Chinese characters")
        << s << refused + QStringLiteral("用户单位名称:超过15个汉字(30个字母或数字)");
    s = base();
    s.addEmployeesFlag = true;
    s.addFingerprintsFlag = true;
    s.deleteFlag = true;
    s.doorDelayFlag = true;
    // Position 15 would be written as 16, beyond the last delay. The message lists the items in a
    // fixed order, not in the order they are ticked here.
    s.doorDelayIndex = 15;
    QTest::newRow("empty lists and a door delay beyond 15")
        << s << refused + QStringLiteral("控制电锁打开后的延时时间:未选择1~15\n删除考勤机上的员工资料:未选择员工\n"
                                         "添加员工资料到考勤机:未选择员工\n添加员工指纹到考勤机:未选择有指纹模板的员工");
    // Read as 0, the terminal would delete employee 000000.
    s = base();
    s.deleteFlag = true;
    // One entry that is no number stops the whole composition; the valid entry 12 is not written
    // on its own.
    s.deleteList = {employeeEntry(QStringLiteral("12")), employeeEntry(QStringLiteral("张三"), QStringLiteral("x"))};
    QTest::newRow("delete entry without a number")
        << s << QStringLiteral("Employee 张三 (x): the terminal takes employee numbers from 0 to 999999 only; nothing was written.");
}

void TestComposeCommands::refusesWithMessages()
{
    QFETCH(ComposeSettings, settings);
    QFETCH(QString, message);
    Workspace w;
    settings.driveText = w.drive();
    RecordingPrompts prompts;
    QCOMPARE(ComposeCommands(settings, w.staging(), LanguageFile(QString()), prompts), ComposeOutcome::Stopped);
    // Comparing the whole list also catches a second message after the first.
    QCOMPARE(prompts.messages, QStringList{message});
    QVERIFY(!QFile::exists(w.exchanged(QStringLiteral("COMMAND.kvq"))));
    // A refusal must leave no half-made files in the staging folder either.
    QVERIFY(QDir(w.staging()).isEmpty());
}

void TestComposeCommands::lineLimit_data()
{
    QTest::addColumn<int>("deletions");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<int>("written"); // lines in COMMAND.kvq, or 0
    QTest::addColumn<QString>("message");
    // The login and saveinfo lines count too: 197 + 2 = 199, the most that is accepted. The next
    // row reaches 200 and is refused.
    QTest::newRow("197 deletions make 199 lines") << 197 << QString() << 199 << QString();
    QTest::newRow("198 deletions make 200 lines")
        << 198 << QString() << 0 << QStringLiteral("命令数不能超过200条,当前已经200条");
    // The notice's lines are lines of the file as much as commands are.
    QTest::newRow("a notice of three lines and 194 deletions make 199 lines")
        << 194 << QStringLiteral("a\nb\nc") << 199 << QString();
    // The three kinds of line break are mixed, and CR LF counts once: 3 notice lines, 195
    // deletions and 2 fixed lines make 200.
    QTest::newRow("a notice of three lines and 195 deletions make 200 lines")
        << 195 << QStringLiteral("a\r\nb\rc") << 0 << QStringLiteral("命令数不能超过200条,当前已经200条");
}

void TestComposeCommands::lineLimit()
{
    QFETCH(int, deletions);
    QFETCH(QString, notice);
    QFETCH(int, written);
    QFETCH(QString, message);
    Workspace w;
    ComposeSettings s = base();
    s.driveText = w.drive();
    // An empty text in the row means that the notice is not ticked at all.
    s.noticeFlag = !notice.isEmpty();
    s.noticeText = notice;
    s.deleteFlag = true;
    for (int i = 1; i <= deletions; ++i)
        s.deleteList += employeeEntry(QString::number(i));
    RecordingPrompts prompts;
    const ComposeOutcome outcome = ComposeCommands(s, w.staging(), LanguageFile(QString()), prompts);
    // The expected line count also tells the outcome, since 0 stands for a refused composition.
    QCOMPARE(outcome, written ? ComposeOutcome::Delivered : ComposeOutcome::Stopped);
    QCOMPARE(prompts.messages, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(read(w.exchanged(QStringLiteral("COMMAND.kvq"))).count("\r\n"), written);
}

void TestComposeCommands::staleFilesAreDeletedFirst()
{
    Workspace w;
    // Leftovers of an earlier run, empty because only their presence matters.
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
    // Deletion stops at the first failure: both SNDTEPT files are gone, while YGADD.kvq and
    // COMMAND.kvq, whose turn had not come, remain. QDir lists by name, hence the order expected.
    // The brackets around the list keep its commas from splitting the macro's arguments.
    QCOMPARE(QDir(w.staging()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
             (QStringList{QStringLiteral("COMMAND.kvq"), QStringLiteral("YGADD.kvq"), QStringLiteral("YGID.kvq")}));

    // Without a staging folder the first deletion is the one that fails.
    RecordingPrompts missing;
    QCOMPARE(ComposeCommands(s, w.root.filePath(QStringLiteral("nowhere")), LanguageFile(QString()), missing),
             ComposeOutcome::Stopped);
    QCOMPARE(missing.messages, QStringList{QStringLiteral("del file 'SNDTEPT0.kvq'err")});

    // A link in its place is no staging folder: nothing is deleted or written where it points.
    const QString linked = w.root.filePath(QStringLiteral("linked"));
    QVERIFY(QFile::link(w.staging(), linked));
    RecordingPrompts link;
    QCOMPARE(ComposeCommands(s, linked, LanguageFile(QString()), link), ComposeOutcome::Stopped);
    QCOMPARE(link.messages, QStringList{QStringLiteral("del file 'SNDTEPT0.kvq'err")});
    // The same three entries as before show that nothing was deleted through the link.
    QCOMPARE(QDir(w.staging()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
             (QStringList{QStringLiteral("COMMAND.kvq"), QStringLiteral("YGADD.kvq"), QStringLiteral("YGID.kvq")}));
}

using Setup = std::function<void(const QString &root)>;
// Lets each row carry its own function for preparing the disk.
Q_DECLARE_METATYPE(Setup)

void TestComposeCommands::driveTextMustNameAFolder_data()
{
    QTest::addColumn<QString>("driveText"); // "ROOT/" stands for the temporary folder
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("message");   // none: the files arrive in ROOT/disk/KVQ

    // Declared as Setup, and the lambdas below are wrapped in Setup, because a row's value must
    // have exactly the type of its column; a bare lambda has a type of its own.
    const Setup nothing = [](const QString &) {};
    QTest::newRow("empty") << QString() << nothing << QStringLiteral("请选择U盘");
    QTest::newRow("missing folder: nothing made on the PC's own disk")
        << QStringLiteral("ROOT/usb/") << nothing << QStringLiteral("文件夹\"ROOT/usb/\"不存在,请检查U盘是否已插好。");
    QTest::newRow("a file") << QStringLiteral("ROOT/disk/file") << Setup([](const QString &root) {
        writeTestFile(root + QStringLiteral("/disk/file"), "x");
    }) << QStringLiteral("\"ROOT/disk/file\"不是文件夹,请选择U盘。");
    // The link leads to a real folder, so writing through it would succeed and put the files
    // somewhere else.
    QTest::newRow("exchange folder is a link") << QStringLiteral("ROOT/disk/") << Setup([](const QString &root) {
        QDir().mkpath(root + QStringLiteral("/elsewhere"));
        QFile::link(root + QStringLiteral("/elsewhere"), root + QStringLiteral("/disk/KVQ"));
    }) << QStringLiteral("\"ROOT/disk/KVQ\"是符号链接,不是文件夹,未写入任何文件。");
    // Here the target does not exist. An existence check follows the link and reports nothing
    // there, so the link itself has to be looked for.
    QTest::newRow("exchange folder is a dangling link") << QStringLiteral("ROOT/disk/") << Setup([](const QString &root) {
        QFile::link(root + QStringLiteral("/elsewhere"), root + QStringLiteral("/disk/KVQ"));
    }) << QStringLiteral("\"ROOT/disk/KVQ\"是符号链接,不是文件夹,未写入任何文件。");
    QTest::newRow("exchange folder is a file") << QStringLiteral("ROOT/disk/") << Setup([](const QString &root) {
        writeTestFile(root + QStringLiteral("/disk/KVQ"), "x");
    }) << QStringLiteral("\"ROOT/disk/KVQ\"是文件,不是文件夹,未写入任何文件。");
    // The separator is supplied when missing: the files go to ROOT/disk/KVQ, not to ROOT/diskKVQ.
    QTest::newRow("no trailing separator: that folder") << QStringLiteral("ROOT/disk") << nothing << QString();
}

void TestComposeCommands::driveTextMustNameAFolder()
{
    QFETCH(QString, driveText);
    QFETCH(Setup, setup);
    QFETCH(QString, message);
    Workspace w;
    // Has to run before the listing below, so that what the row itself creates is not taken for
    // something composing made.
    setup(w.root.path());
    const QStringList before = QDir(w.root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    ComposeSettings s = base();
    s.driveText = QString(driveText).replace(QStringLiteral("ROOT"), w.root.path());
    RecordingPrompts prompts;
    const ComposeOutcome outcome = ComposeCommands(s, w.staging(), LanguageFile(QString()), prompts);

    const QString file = w.exchanged(QStringLiteral("COMMAND.kvq"));
    // A row without a message is one that must be delivered.
    if (message.isEmpty()) {
        QCOMPARE(outcome, ComposeOutcome::Delivered);
        QCOMPARE(prompts.messages, QStringList());
        QCOMPARE(read(file), lines({"(ID,password,003817)", "(ID,saveinfo)"}));
        return;
    }
    QCOMPARE(outcome, ComposeOutcome::Stopped);
    QCOMPARE(prompts.messages, QStringList{QString(message).replace(QStringLiteral("ROOT"), w.root.path())});
    QVERIFY(QDir(w.staging()).isEmpty());
    // No new entry may appear in the root, such as the missing folder usb created on the way.
    QCOMPARE(QDir(w.root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    // Shows that nothing was written through the link. In rows without this folder the check holds
    // as well, because QDir reports a missing folder as empty.
    QVERIFY(QDir(w.root.filePath(QStringLiteral("elsewhere"))).isEmpty());
}

// Runs the slots without a GUI; the prompts are recorded, so no window is needed.
QTEST_GUILESS_MAIN(TestComposeCommands)
#include "tst_composecommands.moc"
