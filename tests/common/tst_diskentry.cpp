/*
 * Runs the helpers that open, rename, create and look up disk entries, and the run lock, against
 * real files, links, pipes and folders. The open test works on entries its data function leaves in
 * the shared m_dir; the other tests fill a temporary folder of their own. Besides the returned
 * outcome, the rename and create tests look at the disk afterwards, so that a write through a link
 * would show at the link's target.
 */
#include "TestFiles.h"

#include "disk/DiskEntry.h"
#include "disk/LocalFolder.h"
#include "disk/RunLock.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// Entries of a hostile disk: only regular files are opened, links are never
// followed, renames never replace.
class TestDiskEntry : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void opensOnlyRegularFiles_data();
    void opensOnlyRegularFiles();
    void renamesWithoutReplacing();
    void renameReplacesAnEntryNeverThroughIt_data();
    void renameReplacesAnEntryNeverThroughIt();
    void newFilesNeverThroughALink();
    void findsNamesRegardlessOfCase();
    void oneRunAtATime();

private:
    // Filled by opensOnlyRegularFiles_data and read by each of its rows; as a member it outlives
    // the data function.
    QTemporaryDir m_dir;
};

void TestDiskEntry::opensOnlyRegularFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<int>("kind");

    const QString dir = m_dir.path() + u'/';
    writeTestFile(dir + QStringLiteral("file"), "bytes");
    QFile::link(dir + QStringLiteral("file"), dir + QStringLiteral("link"));
    QFile::link(dir + QStringLiteral("nowhere"), dir + QStringLiteral("dangling"));
    // Reading /dev/zero never reaches an end, so following this link and reading it whole would
    // not return.
    QFile::link(QStringLiteral("/dev/zero"), dir + QStringLiteral("endless"));
    ::mkfifo(QFile::encodeName(dir + QStringLiteral("pipe")).constData(), 0644);
    QDir(dir).mkdir(QStringLiteral("folder"));

    QTest::newRow("regular file") << QStringLiteral("file") << int(DiskFile::Opened) << int(EntryKind::File);
    QTest::newRow("missing") << QStringLiteral("absent") << int(DiskFile::Missing) << int(EntryKind::Missing);
    // The link itself is judged, not what it points to: even one to a readable regular file is
    // refused.
    QTest::newRow("link to a file") << QStringLiteral("link") << int(DiskFile::NotRegular) << int(EntryKind::Link);
    QTest::newRow("dangling link") << QStringLiteral("dangling") << int(DiskFile::NotRegular) << int(EntryKind::Link);
    QTest::newRow("link to an endless device") << QStringLiteral("endless") << int(DiskFile::NotRegular)
                                               << int(EntryKind::Link);
    // Opening a pipe for reading normally blocks until a writer comes, and this one has none, so
    // the row also shows that the call returns.
    QTest::newRow("named pipe") << QStringLiteral("pipe") << int(DiskFile::NotRegular) << int(EntryKind::Pipe);
    QTest::newRow("folder") << QStringLiteral("folder") << int(DiskFile::NotRegular) << int(EntryKind::Folder);
}

void TestDiskEntry::opensOnlyRegularFiles()
{
    QFETCH(QString, name);
    QFETCH(int, outcome);
    QFETCH(int, kind);
    const DiskFile file = OpenRegularFile(m_dir.filePath(name));
    QCOMPARE(int(file.outcome), outcome);
    QCOMPARE(int(file.kind), kind);
    // The file pointer is set exactly when the outcome is Opened; callers can test either.
    QCOMPARE(file.file != nullptr, outcome == DiskFile::Opened);
    if (file.file)
        QCOMPARE(file.file->readAll(), QByteArray("bytes"));
}

void TestDiskEntry::renamesWithoutReplacing()
{
    QTemporaryDir dir;
    const QString from = dir.filePath(QStringLiteral("KQDATA.kvq"));
    writeTestFile(from, "records");
    writeTestFile(dir.filePath(QStringLiteral("taken")), "old backup");
    QFile::link(QStringLiteral("/tmp/outside"), dir.filePath(QStringLiteral("dangling")));

    QString error;
    // Both refused renames must leave the source in place, since the last one below still moves it
    // and finds "records" in the backup.
    QVERIFY(!RenameWithoutReplacing(from, dir.filePath(QStringLiteral("taken")), &error));
    QCOMPARE(fileContent(dir.filePath(QStringLiteral("taken"))), QByteArray("old backup"));
    QVERIFY(!RenameWithoutReplacing(from, dir.filePath(QStringLiteral("dangling")), &error));
    // QFile::exists follows links and would call a dangling one absent, so the kind of the entry
    // itself is asked for.
    QCOMPARE(EntryKindOf(dir.filePath(QStringLiteral("dangling"))), EntryKind::Link);
    QVERIFY(!QFile::exists(QStringLiteral("/tmp/outside")));
    QVERIFY2(RenameWithoutReplacing(from, dir.filePath(QStringLiteral("KQDATA.kvq.bak")), &error), qPrintable(error));
    QCOMPARE(fileContent(dir.filePath(QStringLiteral("KQDATA.kvq.bak"))), QByteArray("records"));

}

void TestDiskEntry::renameReplacesAnEntryNeverThroughIt_data()
{
    QTest::addColumn<QString>("there"); // at the new name: "link", "dangling", "folder" or "nothing"
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("outcome");
    const int keep = int(RenameMode::KeepExisting);
    const int replace = int(RenameMode::ReplaceEntry);
    // In the replace rows the link gives way to the renamed file, while the file it pointed to
    // stays as it was.
    QTest::newRow("a link replaced itself") << "link" << replace << int(RenameOutcome::Renamed);
    QTest::newRow("a dangling link replaced itself") << "dangling" << replace << int(RenameOutcome::Renamed);
    // Replacing covers files and links only. A folder in the way gives Failed, not TargetExists,
    // although something is there.
    QTest::newRow("a folder is not replaced") << "folder" << replace << int(RenameOutcome::Failed);
    QTest::newRow("a link kept") << "link" << keep << int(RenameOutcome::TargetExists);
    QTest::newRow("a dangling link kept") << "dangling" << keep << int(RenameOutcome::TargetExists);
    QTest::newRow("a free name taken") << "nothing" << keep << int(RenameOutcome::Renamed);
}

void TestDiskEntry::renameReplacesAnEntryNeverThroughIt()
{
    QFETCH(QString, there);
    QFETCH(int, mode);
    QFETCH(int, outcome);
    QTemporaryDir dir;
    const QString from = dir.filePath(QStringLiteral("COMMAND.kvq.tmp"));
    const QString to = dir.filePath(QStringLiteral("COMMAND.kvq"));
    const QString victim = dir.filePath(QStringLiteral("victim"));
    writeTestFile(from, "new");
    writeTestFile(victim, "victim");
    if (there == u"link")
        QVERIFY(QFile::link(victim, to));
    if (there == u"dangling")
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("made")), to));
    if (there == u"folder")
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("COMMAND.kvq")));
    // Taken before the rename, as the expected kind at the new name when the rename is refused.
    const EntryKind before = EntryKindOf(to);

    QString error;
    QCOMPARE(int(RenameEntry(from, to, RenameMode(mode), &error)), outcome);
    // An error text comes with both Failed and TargetExists, and none with success.
    QCOMPARE(error.isEmpty(), outcome == int(RenameOutcome::Renamed));
    // The first check catches a write through the link to an existing file, the second one through
    // the dangling link, which would create "made".
    QCOMPARE(fileContent(victim), QByteArray("victim"));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("made"))));
    QCOMPARE(EntryKindOf(to), outcome == int(RenameOutcome::Renamed) ? EntryKind::File : before);
    // The new bytes must be at exactly the name the outcome implies: moved on success, still at
    // the old name otherwise, so a refusal loses nothing.
    QCOMPARE(fileContent(outcome == int(RenameOutcome::Renamed) ? to : from), QByteArray("new"));
}

void TestDiskEntry::newFilesNeverThroughALink()
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("COMMAND.kvq"));
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("made")), name));
    QString error;

    // An unnamed file shows nowhere until it is named, and never over an entry.
    std::unique_ptr<QFile> unnamed = CreateUnnamedFile(dir.path(), &error);
    QVERIFY2(unnamed, qPrintable(error));
    QCOMPARE(unnamed->write("whole"), 5);
    // Written and synced before it gets a name, so whoever finds the name finds the whole content.
    QVERIFY(SyncFile(*unnamed, &error));
    // QDir::System is needed to list the dangling link; without it the list would be empty even
    // though the entry is there.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot), QStringList{"COMMAND.kvq"});
    QCOMPARE(NameUnnamedFile(*unnamed, name, &error), RenameOutcome::TargetExists);
    // The refusal just before does not use the file up: the same open file can still be given a
    // free name.
    QCOMPARE(NameUnnamedFile(*unnamed, dir.filePath(QStringLiteral("YGID.kvq")), &error), RenameOutcome::Renamed);
    // Closes the file; from here on only its new name keeps the content reachable.
    unnamed.reset();
    QCOMPARE(fileContent(dir.filePath(QStringLiteral("YGID.kvq"))), QByteArray("whole"));

    // A unique name is taken only where nothing is; the link stays untouched.
    QString path;
    std::unique_ptr<QFile> unique = CreateUniqueFile(name + u'.', &path, &error);
    QVERIFY2(unique, qPrintable(error));
    // Seven characters more than the name: the dot passed in and six added by the call.
    // COMMAND.kvq has 11, so the unique name has 18.
    QVERIFY(path.startsWith(name + u'.') && path.size() == name.size() + 7);
    QCOMPARE(EntryKindOf(path), EntryKind::File);
    // Masking with both bits and expecting one checks two things: others may read the file, and
    // they may not write it.
    QCOMPARE(QFileInfo(path).permissions() & (QFile::ReadOther | QFile::WriteOther), QFile::ReadOther);
    QCOMPARE(EntryKindOf(name), EntryKind::Link);
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("made"))));
}

void TestDiskEntry::findsNamesRegardlessOfCase()
{
    QTemporaryDir dir;
    // This name and the next differ only in case, so the test needs a file system that tells them
    // apart.
    writeTestFile(dir.filePath(QStringLiteral("kqdata.KVQ")), "a");
    writeTestFile(dir.filePath(QStringLiteral("Kqdata.kvq")), "b");
    writeTestFile(dir.filePath(QStringLiteral("YGDATA.KVQ")), "c");
    // Two entries match and neither is spelled as asked. The answer must be Kqdata.kvq, though it
    // was created second; by byte value it sorts first (K is 0x4B, k is 0x6B).
    QCOMPARE(FindEntryIgnoringCase(dir.path(), QStringLiteral("KQDATA.kvq")), QStringLiteral("Kqdata.kvq"));
    QCOMPARE(FindEntryIgnoringCase(dir.path(), QStringLiteral("YGDATA.KVQ")), QStringLiteral("YGDATA.KVQ"));
    // No match gives an empty string, not the name asked for.
    QCOMPARE(FindEntryIgnoringCase(dir.path(), QStringLiteral("GETTEPT0.kvq")), QString());
}

void TestDiskEntry::oneRunAtATime()
{
    QTemporaryDir dir;
    QString error;
    const auto folder = LocalFolder::open(dir.path(), LocalFolder::Trust::Kept, &error);
    QVERIFY2(folder, qPrintable(error));
    const QString name = QStringLiteral("import.lock");
    bool busy = false;
    // The returned object is the lock: it is held for as long as the object lives.
    auto first = RunLock::take(*folder, name, &busy, &error);
    QVERIFY2(first, qPrintable(error));
    // The second attempt comes from the same process and must still be refused, so a lock that
    // only keeps other processes out would not do. The busy flag tells a lock already held from a
    // failure to take one.
    QVERIFY(!RunLock::take(*folder, name, &busy, &error));
    QVERIFY(busy);
    // Destroying the holder releases the lock, and the next attempt succeeds at once.
    first.reset();
    QVERIFY(RunLock::take(*folder, name, &busy, &error));
}

QTEST_GUILESS_MAIN(TestDiskEntry)
#include "tst_diskentry.moc"
