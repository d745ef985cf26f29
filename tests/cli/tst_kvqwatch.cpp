#include "DiskMount.h"
#include "PrivateKvq.h"
#include "TestDatabase.h"
#include "TestFiles.h"

#include <QDeadlineTimer>
#include <QTest>

// kvq watch with disks mounted during the test: a tmpfs filled beforehand,
// bind-mounted below the watched media folder as a desktop mounts a USB disk.
// Each insertion is imported once, a second insertion again, a disk without
// terminal folders is only named, and SIGTERM ends the watch cleanly.
class TestKvqWatch : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void importsEachInsertionOnce();
};

namespace {

// Reads the watch's standard output until it holds the text count times.
bool waitForOutput(QProcess &watch, QString &output, const QString &text, int count = 1)
{
    const QDeadlineTimer deadline(30000);
    while (output.count(text) < count && !deadline.hasExpired()) {
        watch.waitForReadyRead(100);
        output += QString::fromUtf8(watch.readAllStandardOutput());
        if (watch.state() == QProcess::NotRunning)
            return false;
    }
    return output.count(text) >= count;
}

} // namespace

void TestKvqWatch::importsEachInsertionOnce()
{
    PrivateKvq kvq;
    QVERIFY(kvq.isInstalled());
    QTemporaryDir dir;
    TestDatabase database;
    QString error;
    QVERIFY2(database.createSqlite(dir.filePath(QStringLiteral("attendance.db")), &error), qPrintable(error));
    const QString source = dir.filePath(QStringLiteral("stick"));
    DiskMount stick = DiskMount::tmpfs(source, 4 << 20);
    if (!stick.isMounted())
        QSKIP(qPrintable(QStringLiteral("cannot mount a tmpfs: ") + stick.error()));
    writeTestFile(source + QStringLiteral("/kvq001/SAVEINFO.LOG"), "KVQ,6120,x");
    writeTestFile(source + QStringLiteral("/kvq001/KQDATA.kvq"),
                  "(cmd,kqdata,ok,2)\r\n(kqdata,15,060321,081503,0)\r\n(kqdata,15,060321,173010,1)\r\n");
    const QString media = dir.filePath(QStringLiteral("media"));
    QVERIFY(QDir().mkpath(media + QStringLiteral("/other")));

    QProcess watch;
    watch.start(kvq.program(), {QStringLiteral("watch"), QStringLiteral("--media-folder"), media, QStringLiteral("--db"),
                                database.connectionString()});
    QVERIFY(watch.waitForStarted());
    const QString disk = media + QStringLiteral("/disk/");
    const QString heading = QStringLiteral("\t处理%1,数据库:%2\n").arg(disk, database.connectionString());
    const QString summary = QStringLiteral("\t本次处理:考勤记录新增%1条,已有0条,未导入0条;");
    QString output;

    DiskMount inserted = DiskMount::bind(source, media + QStringLiteral("/disk"));
    QVERIFY2(inserted.isMounted(), qPrintable(inserted.error()));
    QVERIFY2(waitForOutput(watch, output, summary.arg(2)), qPrintable(output));

    // Another mount makes the watch look again: the disk still mounted is
    // not imported again; the one without terminal folders is only named.
    QTemporaryDir emptyFolder;
    DiskMount other = DiskMount::bind(emptyFolder.path(), media + QStringLiteral("/other"));
    QVERIFY(other.isMounted());
    QVERIFY2(waitForOutput(watch, output, QStringLiteral("\t%1/other/下没有考勤机文件夹").arg(media)), qPrintable(output));
    QCOMPARE(output.count(heading), 1);

    // Pulled, given a new file, and put in again: a new insertion. The kernel
    // may give the new mount the old one's id: a disk pulled and put in again
    // between two looks at the table looks as if it had stayed.
    QVERIFY(inserted.pull());
    QVERIFY2(waitForOutput(watch, output, QStringLiteral("\t%1已移除。").arg(disk)), qPrintable(output));
    writeTestFile(source + QStringLiteral("/kvq001/KQNEDATA.kvq"), "(cmd,kqnewdata,ok,1)\r\n(kqdata,23,060321,075958,0)\r\n");
    QVERIFY(inserted.plugIn());
    QVERIFY2(waitForOutput(watch, output, summary.arg(1)), qPrintable(output));
    QCOMPARE(output.count(heading), 2);
    QCOMPARE(database.rows().size(), 3);
    QVERIFY(QFile::exists(source + QStringLiteral("/kvq001/KQNEDATA.kvq.bak")));

    watch.terminate();
    QVERIFY(watch.waitForFinished(10000));
    QCOMPARE(watch.exitStatus(), QProcess::NormalExit);
    QCOMPARE(watch.exitCode(), 0);
    QVERIFY(QString::fromUtf8(watch.readAllStandardError()).endsWith(QStringLiteral("kvq watch: stopped.\n")));

    // Logged like any run: two runs on the disk.
    const QString log = QString::fromUtf8(
        fileContent(kvq.folder() + QStringLiteral("import-") + QDate::currentDate().toString(QStringLiteral("yyyy-MM")) + QStringLiteral(".log")));
    QCOMPARE(log.count(heading), 2);
}

QTEST_GUILESS_MAIN(TestKvqWatch)
#include "tst_kvqwatch.moc"
