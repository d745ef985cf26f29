/*
 * Runs RunImport over a generated disk while a progress callback disturbs that disk, or with the
 * disk read-only from the start, then repairs the disk and runs the import again with the same
 * setup. The first run is judged by its failure lines and by the state it leaves behind, the
 * second by having no failures and no faults. GeneratedDisk::faults compares the database and the
 * files with what was generated: false accepts an import that is still incomplete, true demands a
 * finished one.
 */
#include "DiskMount.h"
#include "GeneratedDisk.h"
#include "RunSinks.h"
#include "TestDatabase.h"
#include "core/RunImport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The disk is pulled out in the middle of a run, a file on it vanishes or
// cannot be read, or the disk is write-protected: the run says so and goes
// on; once the disk is back, the next run stores every record exactly once.
class TestPulledDisk : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pulledDiskIsReportedAndResumed_data();
    void pulledDiskIsReportedAndResumed();
    void vanishingFilesAreReported_data();
    void vanishingFilesAreReported();
    void writeProtectedDiskKeepsFiles();
};

namespace {

// The tests look for 重命名 in failure lines produced with this path, so pointing it at a real
// language file could change the text they match.
const QString kNoLanguageFile = QStringLiteral("/nonexistent/qetolvane.dat");

} // namespace

void TestPulledDisk::pulledDiskIsReportedAndResumed_data()
{
    QTest::addColumn<int>("folder");
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("failures");
    // Folders count from 0 and the disk has four, so folder 3 is the last one.
    QTest::newRow("at the first file's start") << 0 << 0 << 1;
    QTest::newRow("half-way through a file") << 1 << 50 << 1;
    QTest::newRow("at the last file's end") << 3 << 99 << 1;
}

void TestPulledDisk::pulledDiskIsReportedAndResumed()
{
    QFETCH(int, folder);
    QFETCH(int, percent);
    QFETCH(int, failures);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The files stay in the source folder while the disk is out.
    const GeneratedDisk disk = GeneratedDisk::write(dir.path() + QStringLiteral("/usb/"), 4, 400);
    // The mount is declared after dir and so destroyed before it, which matters because both of
    // its folders lie inside dir.
    DiskMount mount = DiskMount::bind(dir.path() + QStringLiteral("/usb"), dir.path() + QStringLiteral("/media"));
    // Bind mounts need rights that a test machine may not grant, so the test is skipped there
    // instead of failing.
    if (!mount.isMounted())
        QSKIP(qPrintable(QStringLiteral("cannot bind-mount the disk: ") + mount.error()));
    TestDatabase database;
    QString error;
    QVERIFY2(database.createSqlite(dir.filePath(QStringLiteral("attendance.db")), &error), qPrintable(error));
    // The import goes through the mount, while the paths in disk point to the source folder. That
    // lets the checks below look at the files even while the mount is gone.
    const ImportRunSetup setup{mount.folder() + u'/', database.connectionString(), dir.path() + u'/', kNoLanguageFile};

    RunSinks sinks;
    sinks.onProgress = [&, pulled = false](int at, int now) mutable {
        // Progress can step over the exact figure, hence >=: going from 48 to 53 still triggers a
        // pull set for 50. The flag takes the result of pull(), so a failed pull is tried again at
        // the next call.
        if (!pulled && at == folder && now >= percent)
            pulled = mount.pull();
    };
    ImportRunResult result = RunImport(setup, sinks, sinks);
    QCOMPARE(result.outcome, ImportRunResult::Done);
    // The pull as a whole may cost one line: in the first row folders 1 to 3 are still to come,
    // yet they must add none of their own.
    QVERIFY2(sinks.failures.size() == failures, qPrintable(sinks.failures.join(u'\n')));
    QVERIFY2(sinks.failures.value(0).contains(QStringLiteral("重命名")), qPrintable(sinks.failures.value(0)));
    QStringList faults = disk.faults(database.rows(), false);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));

    // The disk has to return under the same folder, because setup still holds that path for the
    // second run.
    QVERIFY(mount.plugIn());
    RunSinks again;
    result = RunImport(setup, again, again);
    QVERIFY2(again.failures.isEmpty(), qPrintable(again.failures.join(u'\n')));
    faults = disk.faults(database.rows(), true);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void TestPulledDisk::vanishingFilesAreReported_data()
{
    QTest::addColumn<QString>("victim"); // relative to the disk, touched while folder 0 is imported
    QTest::addColumn<bool>("unreadable"); // a folder in the file's place instead of no file
    QTest::addColumn<int>("failures");
    // A file or folder that is gone before its turn adds no failure line. One that is present but
    // unreadable adds one, and so does a file lost while it is being imported.
    QTest::newRow("the next file vanishes") << QStringLiteral("KVQ001/KQDATA.kvq") << false << 0;
    QTest::newRow("the next file cannot be read") << QStringLiteral("KVQ001/KQDATA.kvq") << true << 1;
    QTest::newRow("the next folder vanishes") << QStringLiteral("KVQ001") << false << 0;
    QTest::newRow("the file being imported vanishes") << QStringLiteral("KVQ000/KQDATA.kvq") << false << 1;
}

void TestPulledDisk::vanishingFilesAreReported()
{
    QFETCH(QString, victim);
    QFETCH(bool, unreadable);
    QFETCH(int, failures);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const GeneratedDisk disk = GeneratedDisk::write(dir.path() + QStringLiteral("/usb/"), 3, 300);
    TestDatabase database;
    QString error;
    QVERIFY2(database.createSqlite(dir.filePath(QStringLiteral("attendance.db")), &error), qPrintable(error));
    const ImportRunSetup setup{disk.driveFolder, database.connectionString(), dir.path() + u'/', kNoLanguageFile};

    // Moved aside, to come back for the next run.
    const QString path = disk.driveFolder + victim;
    // Lies in the same temporary folder as the disk, so the move is a plain rename, which also
    // works for the row that moves a whole folder.
    const QString aside = dir.filePath(QStringLiteral("aside"));
    RunSinks sinks;
    sinks.onProgress = [&, done = false](int folder, int percent) mutable {
        // Waits for the middle of folder 0, when KVQ000 is in work and KVQ001 is still to come.
        if (done || folder != 0 || percent < 50)
            return;
        // The rename must come first, as it frees the name for the folder that mkdir puts in its
        // place.
        done = QFile::rename(path, aside) && (!unreadable || QDir().mkdir(path));
    };
    ImportRunResult result = RunImport(setup, sinks, sinks);
    QCOMPARE(result.outcome, ImportRunResult::Done);
    QVERIFY2(sinks.failures.size() == failures, qPrintable(sinks.failures.join(u'\n')));
    QStringList faults = disk.faults(database.rows(), false);
    // Only faults that begin with the victim's path are accepted. For the victim KVQ001 that
    // prefix also covers the KQDATA.kvq inside it.
    for (const QString &fault : std::as_const(faults)) // the victim itself is gone for now
        QVERIFY2(fault.startsWith(path) && fault.contains(QStringLiteral(" under neither")), qPrintable(faults.join(u'\n')));

    if (unreadable)
        QVERIFY(QDir(path).removeRecursively());
    // This also proves that the callback moved the victim: without the move there is nothing at
    // aside and the rename fails. The rows that expect no failure lines would otherwise pass with
    // an undisturbed disk.
    QVERIFY(QFile::rename(aside, path));
    RunSinks again;
    result = RunImport(setup, again, again);
    QVERIFY2(again.failures.isEmpty(), qPrintable(again.failures.join(u'\n')));
    faults = disk.faults(database.rows(), true);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void TestPulledDisk::writeProtectedDiskKeepsFiles()
{
    // The records are stored; no file can be renamed, and each says so. With
    // the switch back the next run renames them and doubles nothing.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const GeneratedDisk disk = GeneratedDisk::write(dir.path() + QStringLiteral("/usb/"), 2, 200);
    DiskMount mount = DiskMount::bind(dir.path() + QStringLiteral("/usb"), dir.path() + QStringLiteral("/media"));
    if (!mount.isMounted())
        QSKIP(qPrintable(QStringLiteral("cannot bind-mount the disk: ") + mount.error()));
    // Set after the disk was generated and before the run, so that the import meets the protection
    // from its first file.
    QVERIFY(mount.setReadOnly(true));
    TestDatabase database;
    QString error;
    QVERIFY2(database.createSqlite(dir.filePath(QStringLiteral("attendance.db")), &error), qPrintable(error));
    const ImportRunSetup setup{mount.folder() + u'/', database.connectionString(), dir.path() + u'/', kNoLanguageFile};

    RunSinks sinks;
    RunImport(setup, sinks, sinks);
    QCOMPARE(sinks.failures.size(), disk.files.size());
    for (const QString &failure : std::as_const(sinks.failures))
        QVERIFY2(failure.startsWith(QStringLiteral("重命名")), qPrintable(failure));
    // Failed renames must not cost any records. The next run meets the same files under their old
    // names and has to recognise their records as stored.
    QCOMPARE(database.rows().size(), disk.allRecords().size());

    QVERIFY(mount.setReadOnly(false));
    RunSinks again;
    RunImport(setup, again, again);
    QVERIFY2(again.failures.isEmpty(), qPrintable(again.failures.join(u'\n')));
    const QStringList faults = disk.faults(database.rows(), true);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

QTEST_GUILESS_MAIN(TestPulledDisk)
#include "tst_pulleddisk.moc"
