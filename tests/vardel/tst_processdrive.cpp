#include "RecordingSinks.h"
#include "core/ProcessDrive.h"
#include "core/TerminalSerial.h"
#include "text/AnsiText.h"
#include "text/LanguageFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// The scan of a disk for terminal folders, with imports that only say where
// they ran, and the serial number each folder's first line shows.
class TestProcessDrive : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void scansTerminalFolders_data();
    void scansTerminalFolders();
    void usesDriveTextVerbatim_data();
    void usesDriveTextVerbatim();
    void emptyDriveTextAddsNoLine();
    void stopsBetweenFiles();
    void readsSerial_data();
    void readsSerial();
    void unreadableSerialIsEmpty();
    void linesCarryTheTime();
};

namespace {

const QString kSeparator(55, u'*');

QString serialLine(const QString &serial)
{
    return QStringLiteral("序列号为\"%1\"的考勤机数据").arg(serial);
}

// Creates folders ("KVQ003/") and files ("KVQ005", "KVQ003/SAVEINFO.LOG=text").
void makeEntries(const QString &root, const QStringList &entries)
{
    for (const QString &entry : entries) {
        if (entry.endsWith(u'/')) {
            QDir().mkpath(root + u'/' + entry);
            continue;
        }
        const QString name = entry.section(u'=', 0, 0);
        QFile file(root + u'/' + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(AnsiText::encode(entry.section(u'=', 1)));
    }
}

struct Run
{
    RecordingSinks sinks;
    LanguageFile language{QStringLiteral("/nonexistent/qetolvane.dat")};
    ImportContext context{language, sinks, sinks};
    QStringList imported; // "name of the import: folder"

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

void TestProcessDrive::scansTerminalFolders_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("two folders in number order")
        << QStringList{QStringLiteral("KVQ010/"), QStringLiteral("KVQ003/"), QStringLiteral("KVQ003/SAVEINFO.LOG=X1,5512,x"),
                       QStringLiteral("KVQ010/SAVEINFO.LOG=X2,77")}
        << QStringList{kSeparator, serialLine(QStringLiteral("5512")), QStringLiteral("records"), QStringLiteral("new records"),
                       kSeparator, serialLine(QStringLiteral("77")), QStringLiteral("records"), QStringLiteral("new records")};
    QTest::newRow("unknown serial")
        << QStringList{QStringLiteral("KVQ000/")}
        << QStringList{kSeparator, serialLine(QStringLiteral("未知的")), QStringLiteral("records"), QStringLiteral("new records")};
    QTest::newRow("folders out of range, a file and a short name are skipped")
        << QStringList{QStringLiteral("KVQ099/"), QStringLiteral("KVQ100/"), QStringLiteral("KVQ03/"), QStringLiteral("KVQ005=x"),
                       QStringLiteral("kvq004/"), QStringLiteral("KVQ098/")}
        << QStringList{kSeparator, serialLine(QStringLiteral("未知的")), QStringLiteral("records"), QStringLiteral("new records")};
    QTest::newRow("an empty disk") << QStringList{} << QStringList{};
}

void TestProcessDrive::scansTerminalFolders()
{
    QFETCH(QStringList, entries);
    QFETCH(QStringList, lines);
    QTemporaryDir disk;
    makeEntries(disk.path(), entries);

    Run run;
    QCOMPARE(ProcessDrive(disk.path() + u'/', run.context, run.imports()), DriveOutcome::Done);
    QCOMPARE(run.sinks.texts(), lines);
    QVERIFY(!run.sinks.failures().contains(true));
}

void TestProcessDrive::usesDriveTextVerbatim_data()
{
    QTest::addColumn<QString>("driveText");
    QTest::addColumn<QString>("folder");
    QTest::newRow("a folder as the drive") << QStringLiteral("backup/") << QStringLiteral("backup/KVQ001");
    QTest::newRow("nothing added after the drive text") << QStringLiteral("E") << QStringLiteral("EKVQ001");
}

void TestProcessDrive::usesDriveTextVerbatim()
{
    QFETCH(QString, driveText);
    QFETCH(QString, folder);
    QTemporaryDir disk;
    makeEntries(disk.path(), {folder + u'/', QStringLiteral("KVQ001/")});

    Run run;
    ProcessDrive(disk.path() + u'/' + driveText, run.context, run.imports());
    QCOMPARE(run.imported, (QStringList{QStringLiteral("records: ") + QFileInfo(folder).fileName(),
                                        QStringLiteral("new records: ") + QFileInfo(folder).fileName()}));
    QCOMPARE(run.context.terminalFolder, disk.path() + u'/' + folder);
}

void TestProcessDrive::emptyDriveTextAddsNoLine()
{
    Run run;
    QCOMPARE(ProcessDrive(QString(), run.context, run.imports()), DriveOutcome::NoDriveText);
    QVERIFY(run.sinks.lines.isEmpty());
}

void TestProcessDrive::stopsBetweenFiles()
{
    QTemporaryDir disk;
    makeEntries(disk.path(), {QStringLiteral("KVQ001/"), QStringLiteral("KVQ002/")});
    Run run;
    run.context.stopRequested = [&run] { return !run.imported.isEmpty(); };
    QCOMPARE(ProcessDrive(disk.path() + u'/', run.context, run.imports()), DriveOutcome::Stopped);
    QCOMPARE(run.imported, QStringList{QStringLiteral("records: KVQ001")});
}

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
    QTest::newRow("GBK") << AnsiText::encode(u"考勤机,编号甲3,x") << QStringLiteral("编号甲3");
}

void TestProcessDrive::readsSerial()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, serial);
    QTemporaryDir folder;
    QFile info(folder.filePath(QStringLiteral("SAVEINFO.LOG")));
    QVERIFY(info.open(QIODevice::WriteOnly));
    info.write(file);
    info.close();
    QCOMPARE(ReadTerminalSerial(folder.path()), serial);
}

void TestProcessDrive::unreadableSerialIsEmpty()
{
    QTemporaryDir folder;
    QCOMPARE(ReadTerminalSerial(folder.path()), QString()); // missing file
    QDir(folder.path()).mkdir(QStringLiteral("SAVEINFO.LOG"));
    QCOMPARE(ReadTerminalSerial(folder.path()), QString()); // a folder of that name
}

void TestProcessDrive::linesCarryTheTime()
{
    Run run;
    run.context.addLine(QStringLiteral("x"));
    QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(run.sinks.lines.value(0).time).hasMatch());
}

QTEST_GUILESS_MAIN(TestProcessDrive)
#include "tst_processdrive.moc"
