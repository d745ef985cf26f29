#include "RecordingSinks.h"
#include "core/ProcessDrive.h"
#include "core/RunImport.h"
#include "core/TerminalSerial.h"
#include "text/AnsiText.h"
#include "text/LanguageFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// The scan of a disk for terminal folders, with imports that only say where
// they ran, and the serial number each folder's first line shows.
class TestProcessDrive : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void scansTerminalFolders_data();
    void scansTerminalFolders();
    void usesTheDriveFolder();
    void runChecksTheDriveText_data();
    void runChecksTheDriveText();
    void stopsBetweenFiles();
    void readsSerial_data();
    void readsSerial();
    void unreadableSerialIsEmpty();
    void linesCarryTheTime();
};

namespace {

// Precedes the serial line of each folder that is imported.
const QString kSeparator(55, u'*');

// The serial is inserted as it stands; for a folder without one the expected text is 未知的.
QString serialLine(const QString &serial)
{
    return QStringLiteral("序列号为\"%1\"的考勤机数据").arg(serial);
}

// Creates folders ("KVQ003/") and files ("KVQ005", "KVQ003/SAVEINFO.LOG=text").
// "KVQ001->target" is a symbolic link, "KVQ001|" a named pipe.
void makeEntries(const QString &root, const QStringList &entries)
{
    // Entries are made in list order and opening a file creates no folders, so "KVQ003/" has to
    // come before "KVQ003/SAVEINFO.LOG=X1".
    for (const QString &entry : entries) {
        if (entry.endsWith(u'/')) {
            QDir().mkpath(root + u'/' + entry);
            continue;
        }
        // The target is taken relative to the root and made absolute: "KVQ001->elsewhere" puts a
        // link KVQ001 that points to the folder elsewhere on the same disk.
        if (entry.contains(QStringLiteral("->"))) {
            QFile::link(root + u'/' + entry.section(QStringLiteral("->"), 1), root + u'/' + entry.section(QStringLiteral("->"), 0, 0));
            continue;
        }
        if (entry.endsWith(u'|')) {
            ::mkfifo(QFile::encodeName(root + u'/' + entry.chopped(1)).constData(), 0644);
            continue;
        }
        // Splits at the first equals sign, so the text may contain more of them; without one, the
        // file is created empty.
        const QString name = entry.section(u'=', 0, 0);
        QFile file(root + u'/' + name);
        // In a helper, QVERIFY marks the test as failed but returns from the helper alone; the
        // calling test still goes on.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(AnsiText::encode(entry.section(u'=', 1)));
    }
}

// Everything one scan needs. The order of the members matters: context is initialised from
// language and sinks, so both must be declared before it.
struct Run
{
    RecordingSinks sinks;
    LanguageFile language{QStringLiteral("/nonexistent/qetolvane.dat")};
    ImportContext context{language, sinks, sinks};
    QStringList imported; // "name of the import: folder"

    // The returned functions hold a pointer to this Run, so it must outlive them and stay where it
    // is. Each call is noted twice: in imported with the folder's name, and as a line that shows
    // its place between the separators and serial lines.
    QList<FolderImport> imports()
    {
        const auto import = [this](const char *name) {
            return [this, name](const ImportContext &c) {
                imported += QString::fromLatin1(name) + QStringLiteral(": ") + QFileInfo(c.terminalFolder).fileName();
                c.addLine(QString::fromLatin1(name));
            };
        };
        return {import("records"), import("new records")};
    }
};

} // namespace

// A "%1" in an expected line stands for the disk's path, which is not known until the test has
// made its temporary folder. In the row about case, Kvq007 and kVQ007 exist side by side and
// neither is the exact KVQ007; the folder is imported once, from Kvq007, as its serial 7a shows.
// That row needs a file system that tells the two names apart.
void TestProcessDrive::scansTerminalFolders_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("lines");

    // KVQ010 is created first but 5512, the serial of KVQ003, is expected first, so the order in
    // which the disk lists its folders must not show through.
    QTest::newRow("two folders in number order")
        << QStringList{QStringLiteral("KVQ010/"), QStringLiteral("KVQ003/"), QStringLiteral("KVQ003/SAVEINFO.LOG=X1,5512,x"),
                       QStringLiteral("KVQ010/SAVEINFO.LOG=X2,77")}
        << QStringList{kSeparator, serialLine(QStringLiteral("5512")), QStringLiteral("records"), QStringLiteral("new records"),
                       kSeparator, serialLine(QStringLiteral("77")), QStringLiteral("records"), QStringLiteral("new records")};
    // There is no SAVEINFO.LOG here; the folder is imported all the same.
    QTest::newRow("unknown serial")
        << QStringList{QStringLiteral("KVQ000/")}
        << QStringList{kSeparator, serialLine(QStringLiteral("未知的")), QStringLiteral("records"), QStringLiteral("new records")};
    // Of the five entries KVQ098 alone qualifies: 99 and 100 lie past the last number, KVQ03 has
    // two digits and KVQ005 is a file. The others are passed over without a line, unlike links and
    // pipes, which are named in one.
    QTest::newRow("folders out of range, a file and a short name are skipped")
        << QStringList{QStringLiteral("KVQ099/"), QStringLiteral("KVQ100/"), QStringLiteral("KVQ03/"), QStringLiteral("KVQ005=x"),
                       QStringLiteral("KVQ098/")}
        << QStringList{kSeparator, serialLine(QStringLiteral("未知的")), QStringLiteral("records"), QStringLiteral("new records")};
    // Copies from FAT disks change the case of names; the exact spelling wins.
    QTest::newRow("names regardless of case")
        << QStringList{QStringLiteral("kvq004/"), QStringLiteral("kvq004/saveinfo.log=X,4"), QStringLiteral("Kvq007/"),
                       QStringLiteral("kVQ007/"), QStringLiteral("Kvq007/SAVEINFO.LOG=X,7a"), QStringLiteral("kVQ007/SAVEINFO.LOG=X,7b")}
        << QStringList{kSeparator, serialLine(QStringLiteral("4")), QStringLiteral("records"), QStringLiteral("new records"),
                       kSeparator, serialLine(QStringLiteral("7a")), QStringLiteral("records"), QStringLiteral("new records")};
    QTest::newRow("an empty disk says so") << QStringList{}
        << QStringList{QStringLiteral("%1下没有考勤机文件夹(KVQ000~KVQ098),没有导入任何数据。")};
    // A link is never followed: it could lead anywhere on the PC.
    QTest::newRow("a link in a terminal folder's place")
        << QStringList{QStringLiteral("elsewhere/"), QStringLiteral("KVQ001->elsewhere"), QStringLiteral("KVQ002/")}
        << QStringList{QStringLiteral("KVQ001是符号链接,不是文件夹,未处理。"), kSeparator, serialLine(QStringLiteral("未知的")),
                       QStringLiteral("records"), QStringLiteral("new records")};
    // Two lines are expected: the pipe is reported, and as it does not count as a terminal folder,
    // the disk is then reported as having none.
    QTest::newRow("a pipe in a terminal folder's place")
        << QStringList{QStringLiteral("KVQ001|")}
        << QStringList{QStringLiteral("KVQ001是命名管道,不是文件夹,未处理。"),
                       QStringLiteral("%1下没有考勤机文件夹(KVQ000~KVQ098),没有导入任何数据。")};
}

void TestProcessDrive::scansTerminalFolders()
{
    QFETCH(QStringList, entries);
    QFETCH(QStringList, lines);
    QTemporaryDir disk;
    makeEntries(disk.path(), entries);

    Run run;
    // Even a disk without terminal folders gives Done; the line it adds tells the user, not the
    // outcome.
    QCOMPARE(ProcessDrive(disk.path() + u'/', run.context, run.imports()), DriveOutcome::Done);
    // QString::arg prints a warning when there is no marker to replace, so lines without "%1" are
    // left alone.
    for (QString &line : lines)
        line = line.contains(u"%1") ? line.arg(disk.path() + u'/') : line;
    QCOMPARE(run.sinks.texts(), lines);
    // Only the lines about what could not be used are failures.
    for (const EventLine &line : run.sinks.lines)
        QCOMPARE(line.failure, line.text.contains(u"没有") || line.text.contains(u"不是"));
}

// The same folder name exists at the root and below backup. The full path checked at the end
// proves that the one below backup was used, since the names in imported would be equal for both.
void TestProcessDrive::usesTheDriveFolder()
{
    QTemporaryDir disk;
    makeEntries(disk.path(), {QStringLiteral("backup/KVQ001/"), QStringLiteral("KVQ001/")});
    Run run;
    ProcessDrive(disk.path() + QStringLiteral("/backup/"), run.context, run.imports());
    QCOMPARE(run.imported, (QStringList{QStringLiteral("records: KVQ001"), QStringLiteral("new records: KVQ001")}));
    // The context keeps the last folder processed after the scan has ended.
    QCOMPARE(run.context.terminalFolder, disk.path() + QStringLiteral("/backup/KVQ001"));
}

// The outcomes travel as int, which a test data column can hold without further registration.
void TestProcessDrive::runChecksTheDriveText_data()
{
    QTest::addColumn<QString>("driveText"); // %1: the temporary folder
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("message");
    // An empty text has an outcome of its own and no message, unlike a folder that cannot be used.
    QTest::newRow("empty") << QString() << int(ImportRunResult::NoDriveText) << QString();
    QTest::newRow("missing folder") << QStringLiteral("%1/nothing/") << int(ImportRunResult::DriveUnusable)
                                    << QStringLiteral("文件夹\"%1/nothing/\"不存在,请检查U盘是否已插好。");
    QTest::newRow("a file") << QStringLiteral("%1/file") << int(ImportRunResult::DriveUnusable)
                            << QStringLiteral("\"%1/file\"不是文件夹,请选择U盘。");
    // This row and the next must end in the same terminal folder, so a missing separator has to be
    // added before folder names are appended: "disk" and "KVQ002" must not become "diskKVQ002".
    QTest::newRow("folder without separator") << QStringLiteral("%1/disk") << int(ImportRunResult::Done) << QString();
    QTest::newRow("folder with separator") << QStringLiteral("%1/disk/") << int(ImportRunResult::Done) << QString();
}

void TestProcessDrive::runChecksTheDriveText()
{
    QFETCH(QString, driveText);
    QFETCH(int, outcome);
    QFETCH(QString, message);
    QTemporaryDir dir;
    makeEntries(dir.path(), {QStringLiteral("disk/KVQ002/"), QStringLiteral("file=x"), QStringLiteral("program/")});
    ImportRunSetup setup;
    setup.driveText = driveText.contains(u"%1") ? driveText.arg(dir.path()) : driveText;
    setup.dataFolder = dir.filePath(QStringLiteral("program/"));
    setup.languageFile = QStringLiteral("/nonexistent/qetolvane.dat");
    RecordingSinks sinks;
    // RunImport is given no list of imports, so its own ones run here, on a KVQ002 that is empty.
    const ImportRunResult result = RunImport(setup, sinks, sinks);
    QCOMPARE(int(result.outcome), outcome);
    QCOMPARE(result.message, message.contains(u"%1") ? message.arg(dir.path()) : message);
    if (outcome != ImportRunResult::Done) {
        // A refused drive is explained in the result's message alone. No line is written, and the
        // missing folder must not be created by looking for it.
        QVERIFY(sinks.lines.isEmpty());
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("nothing"))));
        return;
    }
    QCOMPARE(result.terminalFolder, dir.filePath(QStringLiteral("disk/KVQ002")));
}

void TestProcessDrive::stopsBetweenFiles()
{
    QTemporaryDir disk;
    makeEntries(disk.path(), {QStringLiteral("KVQ001/"), QStringLiteral("KVQ002/")});
    Run run;
    // Turns true as soon as one import has run, so the stop request arrives in the middle of
    // KVQ001.
    run.context.stopRequested = [&run] { return !run.imported.isEmpty(); };
    QCOMPARE(ProcessDrive(disk.path() + u'/', run.context, run.imports()), DriveOutcome::Stopped);
    // Neither the second import of KVQ001 nor anything in KVQ002 may run, so the request has to be
    // looked at between imports and not just between folders.
    QCOMPARE(run.imported, QStringList{QStringLiteral("records: KVQ001")});
}

// The serial is the second field that is not empty: ",,X1,,5512" gives 5512, because leading and
// doubled commas count as no field. Nothing is trimmed, so blanks and line breaks stay part of it.
void TestProcessDrive::readsSerial_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("serial");
    QTest::newRow("second field") << QByteArray("X1,5512,x") << QStringLiteral("5512");
    QTest::newRow("leading and doubled commas") << QByteArray(",,X1,,5512") << QStringLiteral("5512");
    QTest::newRow("one field") << QByteArray("X1") << QString();
    QTest::newRow("empty file") << QByteArray() << QString();
    QTest::newRow("commas only") << QByteArray(",,,") << QString();
    QTest::newRow("line break kept") << QByteArray("X1,5512\r\n") << QStringLiteral("5512\r\n");
    QTest::newRow("blanks kept") << QByteArray("X1, 55 12 ,") << QStringLiteral(" 55 12 ");
    // The bytes must be decoded as well as split; the comma here follows characters of two bytes
    // each.
    QTest::newRow("GBK") << AnsiText::encode(u"考勤机,编号甲3,x") << QStringLiteral("编号甲3");
    // A serial is shown inside a line, so 10000 digits are cut to the first 64 and three dots.
    QTest::newRow("cut to fit a line") << "X1," + QByteArray(10000, '9') << QString(64, u'9') + QStringLiteral("...");
}

void TestProcessDrive::readsSerial()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, serial);
    QTemporaryDir folder;
    QFile info(folder.filePath(QStringLiteral("SAVEINFO.LOG")));
    QVERIFY(info.open(QIODevice::WriteOnly));
    info.write(file);
    // Closing writes out what QFile still buffers; without it the reader could find the file
    // empty.
    info.close();
    Run run;
    run.context.terminalFolder = folder.path();
    QCOMPARE(ReadTerminalSerial(run.context), serial);
}

// Both cases give an empty serial, but a missing file is normal and stays silent, while a folder
// in its place is reported.
void TestProcessDrive::unreadableSerialIsEmpty()
{
    QTemporaryDir folder;
    Run run;
    run.context.terminalFolder = folder.path();
    QCOMPARE(ReadTerminalSerial(run.context), QString()); // missing file
    QVERIFY(run.sinks.lines.isEmpty());
    QDir(folder.path()).mkdir(QStringLiteral("SAVEINFO.LOG"));
    QCOMPARE(ReadTerminalSerial(run.context), QString()); // a folder of that name, said in a line
    // Both reads share one Run, so this single line comes from the second.
    QCOMPARE(run.sinks.texts(), QStringList{QStringLiteral("SAVEINFO.LOG是文件夹,不是普通文件,未读取。")});
}

void TestProcessDrive::linesCarryTheTime()
{
    Run run;
    run.context.addLine(QStringLiteral("x"));
    // Checks the form and not the value, so the result does not depend on the clock. With no line
    // recorded, value(0) gives an empty one and the match fails instead of reading past the end of
    // the list.
    QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(run.sinks.lines.value(0).time).hasMatch());
}

QTEST_GUILESS_MAIN(TestProcessDrive)
#include "tst_processdrive.moc"
