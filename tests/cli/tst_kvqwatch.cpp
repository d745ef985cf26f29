#include "DiskMount.h"
#include "PostgresCluster.h"
#include "PrivateKvq.h"
#include "TestDatabase.h"
#include "TestFiles.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

// kvq watch with disks mounted during the test: a tmpfs filled beforehand,
// bind-mounted below the watched media folder as a desktop mounts a USB disk.
// Each insertion is imported once, a second insertion again (also one that
// comes while a run is busy, and one that reuses the mount id and the mount
// point), a disk without terminal folders is only named, a removal is said,
// and SIGTERM ends the watch within seconds, a busy file rolled back.
class TestKvqWatch : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void importsEachInsertionOnce();
    void insertionDuringABusyRunIsImportedAfterIt();
    void sigtermWhileBusyRollsTheFileBack();
    void sigtermEndsTheWatchWhenTheDatabaseHangs();
    void importLogThatIsAPipeDoesNotHoldTheWatch();
};

namespace {

const QByteArray kTwoRecords = "(cmd,kqdata,ok,2)\r\n(kqdata,15,060321,081503,0)\r\n(kqdata,15,060321,173010,1)\r\n";

// A record file that takes the slowed database a few seconds: more slices
// than one.
QByteArray manyRecords(int count)
{
    QByteArray file = "(cmd,kqdata,ok," + QByteArray::number(count) + ")\r\n";
    for (int i = 0; i < count; ++i) {
        const int second = i / 1000;
        file += QStringLiteral("(kqdata,%1,060321,%2%3%4,0)\r\n")
                    .arg(i % 1000 + 1)
                    .arg(second / 3600, 2, 10, QLatin1Char('0'))
                    .arg(second / 60 % 60, 2, 10, QLatin1Char('0'))
                    .arg(second % 60, 2, 10, QLatin1Char('0'))
                    .toLatin1();
    }
    return file;
}

// Every stored row costs the database some work: a slice of 65,536 rows
// takes about a second, so a run is busy long enough to be caught.
bool slowDown(TestDatabase &database)
{
    if (!database.exec(QStringLiteral("CREATE TABLE slow (x INTEGER)")))
        return false;
    for (int i = 0; i < 30; ++i) {
        if (!database.exec(QStringLiteral("INSERT INTO slow VALUES (%1)").arg(i)))
            return false;
    }
    const bool made = database.exec(QStringLiteral(
        "CREATE TRIGGER slowly BEFORE INSERT ON Checkinout BEGIN SELECT count(*) FROM slow a, slow b; END"));
    database.closeRaw();
    return made;
}

// A kvq of the test's own, a SQLite database and the media folder the watch
// is given, in a temporary folder of the test.
struct Setting
{
    PrivateKvq kvq;
    QTemporaryDir dir;
    TestDatabase database;
    QString media = dir.filePath(QStringLiteral("media"));

    // The database, slowed down or not; a failure fails the test.
    void prepare(bool slowed)
    {
        QVERIFY(kvq.isInstalled());
        QString error;
        QVERIFY2(database.createSqlite(dir.filePath(QStringLiteral("attendance.db")), &error), qPrintable(error));
        if (slowed)
            QVERIFY(slowDown(database));
        QVERIFY(QDir().mkpath(media));
    }
    QStringList arguments() const
    {
        return {QStringLiteral("--media-folder"), media, QStringLiteral("--db"), database.connectionString()};
    }
};

// kvq watch on a media folder, its standard output gathered as it comes.
class Watch
{
public:
    Watch(const PrivateKvq &kvq, const QStringList &arguments, const QString &workingFolder = QString())
    {
        m_process.setWorkingDirectory(workingFolder);
        m_process.start(kvq.program(), QStringList{QStringLiteral("watch")} + arguments);
    }
    ~Watch()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    // Reads until the output holds the text count times.
    bool waitFor(const QString &text, int count = 1)
    {
        const QDeadlineTimer deadline(60000);
        while (output.count(text) < count && !deadline.hasExpired()) {
            m_process.waitForReadyRead(100);
            output += QString::fromUtf8(m_process.readAllStandardOutput());
            if (m_process.state() == QProcess::NotRunning)
                break;
        }
        return output.count(text) >= count;
    }

    // SIGTERM, and how long the watch took to end (-1: not within 30 s).
    qint64 terminate()
    {
        QElapsedTimer clock;
        clock.start();
        m_process.terminate();
        if (!m_process.waitForFinished(30000))
            return -1;
        output += QString::fromUtf8(m_process.readAllStandardOutput());
        errors = QString::fromUtf8(m_process.readAllStandardError());
        return clock.elapsed();
    }

    int exitCode() const { return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1; }

    QString output;
    QString errors;

private:
    QProcess m_process;
};

QString summaryOf(int newRecords)
{
    return QStringLiteral("\t本次处理:考勤记录新增%1条,已有0条,未导入0条;").arg(newRecords);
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
    writeTestFile(source + QStringLiteral("/kvq001/KQDATA.kvq"), kTwoRecords);
    // A media folder with a comma in its name, given relative to the folder
    // the watch starts in; a mount point whose name is not UTF-8.
    const QString media = dir.filePath(QStringLiteral("media,1"));
    QVERIFY(QDir().mkpath(media + QStringLiteral("/other")));
    const QByteArray diskPath = QFile::encodeName(media) + "/disk\xE9";

    Watch watch(kvq, {QStringLiteral("--media-folder"), QStringLiteral("media,1"), QStringLiteral("--db"), database.connectionString()},
                dir.path());
    const QString disk = media + QStringLiteral("/disk\\xE9/");
    const QString heading = QStringLiteral("\t处理%1,数据库:%2\n").arg(disk, database.connectionString());

    DiskMount inserted = DiskMount::bind(source, diskPath);
    QVERIFY2(inserted.isMounted(), qPrintable(inserted.error()));
    QVERIFY2(watch.waitFor(summaryOf(2)), qPrintable(watch.output));

    // Another mount makes the watch look again: the disk still mounted is
    // not imported again; the one without terminal folders is only named.
    QTemporaryDir emptyFolder;
    DiskMount other = DiskMount::bind(emptyFolder.path(), media + QStringLiteral("/other"));
    QVERIFY(other.isMounted());
    QVERIFY2(watch.waitFor(QStringLiteral("\t%1/other/下没有考勤机文件夹").arg(media)), qPrintable(watch.output));
    QCOMPARE(watch.output.count(heading), 1);

    // Pulled, given a new file, and put in again: a new insertion, said
    // removed in between.
    QVERIFY(inserted.pull());
    QVERIFY2(watch.waitFor(QStringLiteral("\t%1已移除。").arg(disk)), qPrintable(watch.output));
    writeTestFile(source + QStringLiteral("/kvq001/KQNEDATA.kvq"), "(cmd,kqnewdata,ok,1)\r\n(kqdata,23,060321,075958,0)\r\n");
    QVERIFY(inserted.plugIn());
    QVERIFY2(watch.waitFor(summaryOf(1)), qPrintable(watch.output));
    QCOMPARE(watch.output.count(heading), 2);
    QVERIFY(QFile::exists(source + QStringLiteral("/kvq001/KQNEDATA.kvq.bak")));

    // Pulled and put in again at once, before the watch can look: the new
    // mount gets the old one's id and mount point, and is still new.
    writeTestFile(source + QStringLiteral("/kvq001/KQNEDATA.kvq"), "(cmd,kqnewdata,ok,1)\r\n(kqdata,31,060321,080112,0)\r\n");
    QVERIFY(inserted.pull());
    QVERIFY(inserted.plugIn());
    QVERIFY2(watch.waitFor(summaryOf(1), 2), qPrintable(watch.output));
    QCOMPARE(watch.output.count(heading), 3);
    QCOMPARE(database.rows().size(), 4);

    QVERIFY(watch.terminate() >= 0);
    QCOMPARE(watch.exitCode(), 0);
    QVERIFY(watch.errors.contains(QStringLiteral("kvq watch: --media-folder media,1 is taken as %1.").arg(media)));
    QVERIFY(watch.errors.endsWith(QStringLiteral("kvq watch: stopped.\n")));

    // Logged like any run: three runs on the disk.
    const QString log = QString::fromUtf8(
        fileContent(kvq.folder() + QStringLiteral("import-") + QDate::currentDate().toString(QStringLiteral("yyyy-MM")) + QStringLiteral(".log")));
    QCOMPARE(log.count(heading), 3);
    // Qt cannot name the folder to remove it with the rest.
    QVERIFY(inserted.pull());
    QCOMPARE(::rmdir(diskPath.constData()), 0);
}

void TestKvqWatch::insertionDuringABusyRunIsImportedAfterIt()
{
    Setting setting;
    setting.prepare(true);
    if (QTest::currentTestFailed())
        return;
    const QString busySource = setting.dir.filePath(QStringLiteral("busy"));
    DiskMount busy = DiskMount::tmpfs(busySource, 32 << 20);
    if (!busy.isMounted())
        QSKIP(qPrintable(QStringLiteral("cannot mount a tmpfs: ") + busy.error()));
    writeTestFile(busySource + QStringLiteral("/KVQ000/KQDATA.kvq"), manyRecords(150000));
    const QString nextSource = setting.dir.filePath(QStringLiteral("next"));
    DiskMount next = DiskMount::tmpfs(nextSource, 1 << 20);
    QVERIFY(next.isMounted());
    writeTestFile(nextSource + QStringLiteral("/KVQ000/KQDATA.kvq"), kTwoRecords);

    Watch watch(setting.kvq, setting.arguments());
    const QString disk = setting.media + QStringLiteral("/disk");
    DiskMount first = DiskMount::bind(busySource, disk);
    QVERIFY(first.isMounted());
    QVERIFY2(watch.waitFor(QStringLiteral("\t共有记录150000条")), qPrintable(watch.output));
    // While the run is busy, the disk is pulled and another one put in its
    // place, on the same mount point.
    QVERIFY(first.pull());
    DiskMount second = DiskMount::bind(nextSource, disk);
    QVERIFY(second.isMounted());
    QVERIFY2(watch.waitFor(summaryOf(150000)), qPrintable(watch.output));
    QVERIFY2(watch.waitFor(summaryOf(2)), qPrintable(watch.output));
    QVERIFY(watch.output.indexOf(QStringLiteral("\t%1/已移除。").arg(disk)) > watch.output.indexOf(summaryOf(150000)));
    QVERIFY(QFile::exists(nextSource + QStringLiteral("/KVQ000/KQDATA.kvq.bak")));
    QCOMPARE(setting.database.rows().size(), 150002);
    QVERIFY(watch.terminate() >= 0);
    QCOMPARE(watch.exitCode(), 0);
}

void TestKvqWatch::sigtermWhileBusyRollsTheFileBack()
{
    Setting setting;
    setting.prepare(true);
    if (QTest::currentTestFailed())
        return;
    const QString source = setting.dir.filePath(QStringLiteral("stick"));
    DiskMount stick = DiskMount::tmpfs(source, 32 << 20);
    if (!stick.isMounted())
        QSKIP(qPrintable(QStringLiteral("cannot mount a tmpfs: ") + stick.error()));
    writeTestFile(source + QStringLiteral("/KVQ000/KQDATA.kvq"), manyRecords(300000));
    writeTestFile(source + QStringLiteral("/KVQ001/KQDATA.kvq"), kTwoRecords);

    Watch watch(setting.kvq, setting.arguments());
    DiskMount inserted = DiskMount::bind(source, setting.media + QStringLiteral("/disk"));
    QVERIFY(inserted.isMounted());
    QVERIFY2(watch.waitFor(QStringLiteral("\t共有记录300000条")), qPrintable(watch.output));
    const qint64 took = watch.terminate();
    QVERIFY2(took >= 0 && took < 10000, qPrintable(QString::number(took)));
    QCOMPARE(watch.exitCode(), 1);
    QVERIFY2(watch.output.contains(QStringLiteral("\tKQDATA.kvq的导入已停止:本文件的记录都未存入(事务已回滚),文件未重命名,"
                                                  "下次处理时将再次导入。\n")),
             qPrintable(watch.output));
    QVERIFY(watch.output.contains(QStringLiteral("\t处理已停止,未处理完的文件没有重命名。\n")));
    QVERIFY(watch.errors.endsWith(QStringLiteral("kvq watch: stopped during a run; what it did not import waits on the disk.\n")));
    // Nothing of the file is stored, both files keep their names.
    QCOMPARE(setting.database.rows().size(), 0);
    QVERIFY(QFile::exists(source + QStringLiteral("/KVQ000/KQDATA.kvq")));
    QVERIFY(QFile::exists(source + QStringLiteral("/KVQ001/KQDATA.kvq")));
}

void TestKvqWatch::sigtermEndsTheWatchWhenTheDatabaseHangs()
{
    PrivateKvq kvq;
    QVERIFY(kvq.isInstalled());
    QTemporaryDir dir;
    PostgresCluster cluster;
    QString error;
    QVERIFY2(cluster.start(&error), qPrintable(error));
    TestDatabase database;
    QVERIFY2(database.createPostgres(cluster, QStringLiteral("watchhang"), &error), qPrintable(error));
    // Slow enough that the server is caught inside the file's transaction.
    QVERIFY(database.exec(QStringLiteral("CREATE FUNCTION slowly() RETURNS trigger AS $$ BEGIN PERFORM pg_sleep(0.0002); "
                                         "RETURN NEW; END $$ LANGUAGE plpgsql")));
    QVERIFY(database.exec(QStringLiteral("CREATE TRIGGER slowly BEFORE INSERT ON Checkinout FOR EACH ROW EXECUTE FUNCTION slowly()")));
    database.closeRaw();
    const QString source = dir.filePath(QStringLiteral("stick"));
    DiskMount stick = DiskMount::tmpfs(source, 16 << 20);
    if (!stick.isMounted())
        QSKIP(qPrintable(QStringLiteral("cannot mount a tmpfs: ") + stick.error()));
    writeTestFile(source + QStringLiteral("/KVQ000/KQDATA.kvq"), manyRecords(100000));
    const QString media = dir.filePath(QStringLiteral("media"));
    QVERIFY(QDir().mkpath(media));

    Watch watch(kvq, {QStringLiteral("--media-folder"), media, QStringLiteral("--db"), database.connectionString()});
    DiskMount inserted = DiskMount::bind(source, media + QStringLiteral("/disk"));
    QVERIFY(inserted.isMounted());
    QVERIFY2(watch.waitFor(QStringLiteral("\t共有记录100000条")), qPrintable(watch.output));
    QTest::qWait(1500);
    QVERIFY2(cluster.freeze(true, &error), qPrintable(error));
    const qint64 took = watch.terminate();
    QVERIFY2(cluster.freeze(false, &error), qPrintable(error));
    QVERIFY2(took >= 0 && took < 15000, qPrintable(QString::number(took)));
    QCOMPARE(watch.exitCode(), 1);
    QVERIFY2(watch.errors.contains(QStringLiteral("kvq watch: the run did not stop within 5 seconds")), qPrintable(watch.errors));
    // The server drops the transaction with the connection; the file keeps its name.
    QVERIFY(QFile::exists(source + QStringLiteral("/KVQ000/KQDATA.kvq")));
    QCOMPARE(database.rows().size(), 0);
}

void TestKvqWatch::importLogThatIsAPipeDoesNotHoldTheWatch()
{
    // A pipe with no reader at the log's name would block an open for writing
    // for good: the run says it cannot log and imports all the same.
    Setting setting;
    setting.prepare(false);
    if (QTest::currentTestFailed())
        return;
    const QString log = setting.kvq.folder() + QStringLiteral("import-") +
                        QDate::currentDate().toString(QStringLiteral("yyyy-MM")) + QStringLiteral(".log");
    QCOMPARE(::mkfifo(QFile::encodeName(log).constData(), 0600), 0);
    const QString source = setting.dir.filePath(QStringLiteral("stick"));
    DiskMount stick = DiskMount::tmpfs(source, 4 << 20);
    if (!stick.isMounted())
        QSKIP(qPrintable(QStringLiteral("cannot mount a tmpfs: ") + stick.error()));
    writeTestFile(source + QStringLiteral("/KVQ001/KQDATA.kvq"), kTwoRecords);

    Watch watch(setting.kvq, setting.arguments());
    DiskMount inserted = DiskMount::bind(source, setting.media + QStringLiteral("/disk"));
    QVERIFY(inserted.isMounted());
    QVERIFY2(watch.waitFor(summaryOf(2)), qPrintable(watch.output));
    QVERIFY2(watch.output.contains(QStringLiteral("无法写入导入日志%1").arg(log)), qPrintable(watch.output));
    QCOMPARE(setting.database.rows().size(), 2);
    const qint64 took = watch.terminate();
    QVERIFY2(took >= 0 && took < 10000, qPrintable(QString::number(took)));
    struct stat status {};
    QCOMPARE(::lstat(QFile::encodeName(log).constData(), &status), 0);
    QVERIFY(S_ISFIFO(status.st_mode));
}

QTEST_GUILESS_MAIN(TestKvqWatch)
#include "tst_kvqwatch.moc"
