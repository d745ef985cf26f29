/*
 * Checks which folders LocalFolder agrees to work in, what it does with entries planted there, and
 * which modes it gives to what it makes. Each test sets up a real folder with the owner, mode or
 * entry in question and opens it with LocalFolder::open; files and subfolders are then reached
 * through that object. A refusal shows as a null result with the reason in a string, which is
 * compared in part or in full. RunLock is tested on the same planted entries, as it takes its lock
 * file from such a folder.
 */
#include "FileOwners.h"
#include "TestFiles.h"

#include "disk/LocalFolder.h"
#include "disk/RunLock.h"

#include <QTemporaryDir>
#include <QTest>


// The folders the programs keep their files in, and the files there: other
// users may be able to write to a shared one, so a folder is taken only when
// it is fit, and nothing planted in it is followed, opened or written through.
class TestLocalFolder : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void foldersFitToKeepFiles_data();
    void foldersFitToKeepFiles();
    void plantedEntriesAreRefused_data();
    void plantedEntriesAreRefused();
    void aMissingFolderIsNeverMade();
    void sharedFolderGivesItsGroupWhatItMakes_data();
    void sharedFolderGivesItsGroupWhatItMakes();
};

namespace {

// The expected refusal "uid 4242" spells this number out, so the two have to change together.
constexpr uid_t kStranger = 4242;

} // namespace

void TestLocalFolder::foldersFitToKeepFiles_data()
{
    QTest::addColumn<uint>("owner");
    QTest::addColumn<uint>("group");
    QTest::addColumn<uint>("mode");
    QTest::addColumn<QString>("refusal"); // a part of the words, empty when taken

    // The process's own group decides the setgid rows: a stranger's folder is accepted when it
    // belongs to this group and refused when it belongs to another.
    const uint ours = ::getegid();
    QTest::newRow("the user's own") << uint(::geteuid()) << ours << 0700u << QString();
    QTest::newRow("root's") << 0u << 0u << 0755u << QString();
    QTest::newRow("another user's") << uint(kStranger) << uint(kStranger) << 0755u << QStringLiteral("属于另一个用户(uid 4242)");
    QTest::newRow("shared: setgid, of the user's group") << uint(kStranger) << ours << 02770u << QString();
    // The folder is also writable by everyone, but the owner is the reason expected, so that has
    // to be the one reported.
    QTest::newRow("setgid of a group not the user's") << uint(kStranger) << uint(kStranger) << 02777u
                                                      << QStringLiteral("属于另一个用户");
    QTest::newRow("writable by everyone") << uint(::geteuid()) << ours << 0777u << QStringLiteral("chmod o-w");
    // With the sticky bit, users can't remove or rename each other's files in the folder, as in
    // /tmp; the same 0777 without it is refused in the row above.
    QTest::newRow("writable by everyone with the sticky bit") << uint(::geteuid()) << ours << 01777u << QString();
    // Belonging to the user's group settles only the question of the owner; write access for
    // everyone is still refused.
    QTest::newRow("shared, but writable by everyone") << uint(kStranger) << ours << 02777u << QStringLiteral("chmod o-w");
}

void TestLocalFolder::foldersFitToKeepFiles()
{
    QFETCH(uint, owner);
    QFETCH(uint, group);
    QFETCH(uint, mode);
    QFETCH(QString, refusal);
    // Without root, the rows with another owner are skipped, and those with the user's own folder
    // still run.
    if (::geteuid() != 0 && owner != ::geteuid())
        QSKIP("giving a folder to another user needs root");
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("data"));
    QVERIFY(QDir().mkdir(data));
    QVERIFY(QDir().mkdir(data + QStringLiteral("/Template")));
    QVERIFY(setOwnerAndMode(data + QStringLiteral("/Template"), owner, group, mode));

    // The data folder itself, and a folder in a data folder that is fit.
    QString problem;
    // Opened while data is still fit. Once it has the row's owner and mode, a refusal of data
    // itself would keep the test from ever reaching Template.
    const auto parent = LocalFolder::open(data, LocalFolder::Trust::Kept, &problem);
    QVERIFY2(parent, qPrintable(problem));
    const auto child = parent->subfolder(QStringLiteral("Template"), false, &problem);
    QVERIFY(setOwnerAndMode(data, owner, group, mode));
    QString rootProblem;
    const auto root = LocalFolder::open(data, LocalFolder::Trust::Kept, &rootProblem);
    // The same rule has to hold for a folder opened by its path and for one reached through its
    // parent, so both results go through the same checks.
    for (const auto &[folder, words] : {std::pair{child.get(), problem}, std::pair{root.get(), rootProblem}}) {
        QCOMPARE(folder != nullptr, refusal.isEmpty());
        // An empty refusal is contained in any text, so this line checks something only in the
        // rows that are refused.
        QVERIFY2(words.contains(refusal), qPrintable(words));
    }
    // The reason must name the subfolder at fault, not just the data folder it was reached
    // through.
    if (!refusal.isEmpty())
        QVERIFY2(problem.contains(data + QStringLiteral("/Template")), qPrintable(problem));
    // Someone else's folder (a configured database's) is not held to it.
    QVERIFY(LocalFolder::open(data, LocalFolder::Trust::Any, &problem));
}

void TestLocalFolder::plantedEntriesAreRefused_data()
{
    QTest::addColumn<QString>("planted");
    QTest::addColumn<QString>("words");
    QTest::newRow("a link to another user's file") << QStringLiteral("link") << QStringLiteral("它是符号链接");
    QTest::newRow("a dangling link") << QStringLiteral("dangling") << QStringLiteral("它是符号链接");
    QTest::newRow("a named pipe") << QStringLiteral("pipe") << QStringLiteral("它是命名管道");
    QTest::newRow("a folder") << QStringLiteral("folder") << QStringLiteral("它是文件夹");
}

void TestLocalFolder::plantedEntriesAreRefused()
{
    QFETCH(QString, planted);
    QFETCH(QString, words);
    QTemporaryDir dir;
    const QString victim = dir.filePath(QStringLiteral("victim"));
    // The content is compared at the end, which would reveal a write through the link.
    writeTestFile(victim, "not yours");
    QVERIFY(QDir().mkdir(dir.filePath(QStringLiteral("data"))));
    QString problem;
    const auto folder = LocalFolder::open(dir.filePath(QStringLiteral("data")), LocalFolder::Trust::Kept, &problem);
    QVERIFY2(folder, qPrintable(problem));

    const QString name = QStringLiteral("import.lock");
    // The entry is planted only after the folder has been opened, so the refusal has to come from
    // opening the file, not from opening the folder.
    const QString path = folder->filePath(name);
    if (planted == u"link")
        QVERIFY(QFile::link(victim, path));
    else if (planted == u"dangling")
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("made-through-the-link")), path));
    else if (planted == u"pipe")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else
        QVERIFY(QDir().mkdir(path));

    // Each way of opening has to refuse by itself. For the pipe this also matters because a plain
    // open for writing waits until somebody reads from it, and nobody does here.
    for (const auto access : {LocalFolder::Access::Append, LocalFolder::Access::ReadWrite, LocalFolder::Access::CreateNew}) {
        QString error;
        QVERIFY(!folder->openFile(name, access, &error));
        // CreateNew fails on any name that is taken, whatever lies there, so only its refusal is
        // checked and not its words.
        if (access != LocalFolder::Access::CreateNew)
            QCOMPARE(error, words + QStringLiteral(",不是普通文件,未打开"));
    }
    // A lock planted so is no lock, and no busy one either: the run fails.
    bool busy = true;
    // busy starts as true above, so take() has to clear it. A caller can then tell a lock held by
    // another run from a lock file that cannot be used.
    QString error;
    QVERIFY(!RunLock::take(*folder, name, &busy, &error));
    QVERIFY(!busy);
    QVERIFY2(error.startsWith(u'"' + path + QStringLiteral("\":") + words), qPrintable(error));
    // A link in a subfolder's place is not entered either.
    if (planted == u"link" || planted == u"dangling") {
        // Asked to create the subfolder if need be, it must neither follow the link nor make the
        // folder the dangling one points to. The pipe and folder rows are left out of this check.
        QVERIFY(!folder->subfolder(name, true, &error));
        QVERIFY2(error.contains(QStringLiteral("符号链接")), qPrintable(error));
    }
    QCOMPARE(fileContent(victim), QByteArray("not yours"));
    // The dangling link's target must still be absent: opening such a link with leave to create
    // would have made the file there.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("made-through-the-link"))));
}

void TestLocalFolder::aMissingFolderIsNeverMade()
{
    // A shared folder that is not mounted must not turn into a local one.
    QTemporaryDir dir;
    const QString share = dir.filePath(QStringLiteral("share"));
    QString problem;
    // Even with a path that could be created, open() only reports the missing folder, naming it in
    // the reason.
    QVERIFY(!LocalFolder::open(share, LocalFolder::Trust::Kept, &problem));
    QVERIFY2(problem.contains(share) && problem.contains(QStringLiteral("不存在")), qPrintable(problem));
    QVERIFY(!QFileInfo::exists(share));

    const auto data = LocalFolder::open(dir.path(), LocalFolder::Trust::Kept, &problem);
    // missing starts as false and has to be set by the call, which separates an absent subfolder
    // from one that is there but refused.
    bool missing = false;
    QVERIFY(!data->subfolder(QStringLiteral("Template"), false, &problem, &missing));
    QVERIFY(missing);
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("Template"))));
}

void TestLocalFolder::sharedFolderGivesItsGroupWhatItMakes_data()
{
    QTest::addColumn<uint>("folderMode");
    QTest::addColumn<uint>("umask");
    QTest::addColumn<uint>("fileMode");
    QTest::addColumn<uint>("subfolderMode");
    // New files start from 0666 and folders from 0777, less the umask: 022 gives 0644 and 0755. In
    // a shared folder the group then gets the owner's rights, making 0664 and 0775, and subfolders
    // carry the setgid bit on, hence 02775.
    QTest::newRow("shared, umask 022") << 02770u << 022u << 0664u << 02775u;
    QTest::newRow("shared, umask 002") << 02770u << 002u << 0664u << 02775u;
    // The umask still decides about everyone else: 077 leaves them nothing, while the group gets
    // its access in spite of it.
    QTest::newRow("shared, umask 077") << 02770u << 077u << 0660u << 02770u;
    QTest::newRow("the user's own, umask 022") << 0700u << 022u << 0644u << 0755u;
    QTest::newRow("the user's own, umask 077") << 0700u << 077u << 0600u << 0700u;
}

void TestLocalFolder::sharedFolderGivesItsGroupWhatItMakes()
{
    QFETCH(uint, folderMode);
    QFETCH(uint, umask);
    QFETCH(uint, fileMode);
    QFETCH(uint, subfolderMode);
    QTemporaryDir dir;
    QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), folderMode) == 0);
    // The umask belongs to the whole process. A failing QVERIFY returns at once, so none stands
    // between here and the line that restores it; the results are collected first and checked
    // afterwards.
    const mode_t before = ::umask(umask);
    QString problem;
    const auto folder = LocalFolder::open(dir.path(), LocalFolder::Trust::Kept, &problem);
    std::unique_ptr<QFile> file, log;
    std::unique_ptr<LocalFolder> store;
    if (folder) {
        file = folder->openFile(QStringLiteral("Clockbook.mdb"), LocalFolder::Access::CreateNew, &problem);
        log = folder->openFile(QStringLiteral("import-2026-12.log"), LocalFolder::Access::Append, &problem);
        store = folder->subfolder(QStringLiteral("Template"), true, &problem);
    }
    ::umask(before);
    QVERIFY2(file && log && store, qPrintable(problem));
    // In these rows the setgid bit is what makes the folder a shared one; 0700 lacks it.
    QCOMPARE(folder->isShared(), folderMode == 02770u);
    // Compared as octal text so that a failure shows the modes in the form used in the rows.
    QCOMPARE(QString::number(modeOf(folder->filePath(QStringLiteral("Clockbook.mdb"))), 8), QString::number(fileMode, 8));
    QCOMPARE(QString::number(modeOf(folder->filePath(QStringLiteral("import-2026-12.log"))), 8),
             QString::number(fileMode, 8));
    QCOMPARE(QString::number(modeOf(store->path()), 8), QString::number(subfolderMode, 8));
    // A file that is there already keeps its mode; a new one is new only once.
    QVERIFY(folder->openFile(QStringLiteral("import-2026-12.log"), LocalFolder::Access::Append, &problem));
    // The file made above is still there, so a second CreateNew has to fail instead of opening or
    // emptying it.
    QVERIFY(!folder->openFile(QStringLiteral("Clockbook.mdb"), LocalFolder::Access::CreateNew, &problem));
}

QTEST_GUILESS_MAIN(TestLocalFolder)
#include "tst_localfolder.moc"
