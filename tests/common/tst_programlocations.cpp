/*
 * Builds a scratch folder tree, points the XDG variables into it and compares the paths that
 * ProgramLocations::of returns. Two further tests set the owner or mode of a data folder and check
 * whether a database or a work folder may be made there. The environment and the umask belong to
 * the whole process, so the variables are set before of is called, and the umask is put back right
 * after the call it is meant for.
 */
#include "FileOwners.h"
#include "TestFiles.h"
#include "database/AttendanceDatabase.h"
#include "text/ProgramLocations.h"

#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

// Where the files live: portable beside the program, or installed in the
// XDG folders (the user's before the system's), and the shared data folder a
// settings file names.
class TestProgramLocations : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void locations_data();
    void locations();
    void anotherUsersDataFolderGetsNoDatabase_data();
    void anotherUsersDataFolderGetsNoDatabase();
    void workFoldersOnlyInAFitDataFolder_data();
    void workFoldersOnlyInAFitDataFolder();
};

void TestProgramLocations::locations_data()
{
    // Paths are relative to a scratch root: the program runs from bin/ (or
    // link/, a link to bin/) and counts as installed when that is the
    // installed folder. XDG_CONFIG_HOME is home/config, XDG_CONFIG_DIRS
    // etc/xdg1:etc/xdg2, XDG_DATA_HOME home/data.
    QTest::addColumn<QString>("programFolder");
    QTest::addColumn<QString>("installedFolder");
    QTest::addColumn<QStringList>("files"); // "path=content", \n for line breaks
    QTest::addColumn<QString>("settingsFile");
    QTest::addColumn<QString>("languageFile");
    QTest::addColumn<QString>("dataFolder");
    QTest::addColumn<bool>("dataFolderMade"); // the user's own, created when missing

    const QString bin = QStringLiteral("bin");
    const QString other = QStringLiteral("usr/bin");
    const QString userSettings = QStringLiteral("home/config/kvq/VOVavov.dat");
    const QString userLanguage = QStringLiteral("home/config/kvq/qetolvane.dat");
    const QString systemSettings = QStringLiteral("etc/xdg1/kvq/VOVavov.dat");
    const QString systemLanguage = QStringLiteral("etc/xdg1/kvq/qetolvane.dat");
    const QString userData = QStringLiteral("home/data/kvq/");
    // The \n here is two characters and %1 is a placeholder. The rows are built before any scratch
    // folder exists, so locations() fills in both when it writes the file.
    const QString shared = QStringLiteral("[SYSCONTROL]\\nDataFolder=%1/share\\n");

    // A path followed by a bare equals sign makes an empty file. Its presence alone would decide
    // the lookup, yet a portable program must pass it by.
    QTest::newRow("portable: beside the program, whatever the XDG folders hold")
        << bin << other << QStringList{userSettings + u'=', systemSettings + u'=', systemLanguage + u'='}
        << "bin/VOVavov.dat" << "bin/qetolvane.dat" << "bin/" << false;
    QTest::newRow("portable: DataFolder names a shared folder")
        << bin << other << QStringList{QStringLiteral("bin/VOVavov.dat=") + shared}
        << "bin/VOVavov.dat" << "bin/qetolvane.dat" << "share/" << false;
    QTest::newRow("installed, nothing configured: the user's folders")
        << bin << bin << QStringList{} << userSettings << userLanguage << userData << true;
    // The settings file in bin is bait: an installed program must not pick up the one beside it.
    QTest::newRow("installed: the system's files when the user has none")
        << bin << bin << QStringList{systemSettings + u'=', systemLanguage + u'=', QStringLiteral("bin/VOVavov.dat=")}
        << systemSettings << systemLanguage << userData << true;
    // No language file exists anywhere in this row, so the answer falls back to the user's path,
    // where one could later be written.
    QTest::newRow("installed: the second system folder")
        << bin << bin << QStringList{QStringLiteral("etc/xdg2/kvq/VOVavov.dat=")}
        << "etc/xdg2/kvq/VOVavov.dat" << userLanguage << userData << true;
    QTest::newRow("installed: the user's files before the system's")
        << bin << bin
        << QStringList{userSettings + u'=', userLanguage + u'=', systemSettings + u'=', systemLanguage + u'='}
        << userSettings << userLanguage << userData << true;
    // Finding the user's settings file does not bind the language file to the same folder; that
    // one still comes from the system.
    QTest::newRow("installed: each file looked up on its own")
        << bin << bin << QStringList{userSettings + u'=', systemLanguage + u'='}
        << userSettings << systemLanguage << userData << true;
    QTest::newRow("installed: a shared folder for every user, never created")
        << bin << bin << QStringList{systemSettings + u'=' + shared}
        << systemSettings << userLanguage << "share/" << false;
    // The first settings file found is used alone, without filling its gaps from the next. The
    // user's file has no DataFolder, so the system's share is not seen and the user's own data
    // folder applies.
    QTest::newRow("installed: the user's settings file hides the system's DataFolder")
        << bin << bin << QStringList{userSettings + QStringLiteral("=[SYSCONTROL]\\nDBConnection=\\n"), systemSettings + u'=' + shared}
        << userSettings << userLanguage << userData << true;
    // The base is the folder of the settings file, not the current folder or bin: shared beside
    // etc/xdg1/kvq/VOVavov.dat becomes etc/xdg1/kvq/shared/. The odd case and the blanks also
    // check that this key follows the usual reading rules.
    QTest::newRow("installed: a relative DataFolder lies beside the settings file")
        << bin << bin << QStringList{systemSettings + QStringLiteral("=[sysControl]\\ndatafolder = shared\\n")}
        << systemSettings << userLanguage << "etc/xdg1/kvq/shared/" << false;
    // The texts link/ and bin differ, so this row passes only if the link is resolved before the
    // folders are compared.
    QTest::newRow("installed: run through a link to the installed folder")
        << "link" << bin << QStringList{} << userSettings << userLanguage << userData << true;
}

void TestProgramLocations::locations()
{
    QFETCH(QString, programFolder);
    QFETCH(QString, installedFolder);
    QFETCH(QStringList, files);
    QFETCH(QString, settingsFile);
    QFETCH(QString, languageFile);
    QFETCH(QString, dataFolder);
    QFETCH(bool, dataFolderMade);

    QTemporaryDir dir;
    const QString root = dir.path() + u'/';
    QVERIFY(QDir(root).mkpath(QStringLiteral("bin")));
    QVERIFY(QFile::link(root + QStringLiteral("bin"), root + QStringLiteral("link")));
    for (const QString &file : files) {
        // Everything after the first equals sign is content, so later ones, as in
        // DataFolder=%1/share, stay in the text. The path is the part before it.
        QString content = file.section(u'=', 1).replace(QStringLiteral("\\n"), QStringLiteral("\n"));
        content.replace(QStringLiteral("%1"), dir.path());
        writeTestFile(root + file.section(u'=', 0, 0), content.toUtf8());
    }
    qputenv("XDG_CONFIG_HOME", (root + QStringLiteral("home/config")).toLocal8Bit());
    qputenv("XDG_CONFIG_DIRS", (root + QStringLiteral("etc/xdg1:") + root + QStringLiteral("etc/xdg2")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (root + QStringLiteral("home/data")).toLocal8Bit());
    // Taken before the call, so that anything the program writes into its own folder shows up as a
    // difference below.
    const QStringList besideBefore = QDir(root + QStringLiteral("bin")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    // Under umask 000 a folder made with the default mode is everyone's.
    const mode_t umaskBefore = ::umask(0);
    // The first installed folder never matches, so the search has to go on to the second. The
    // program folder ends in a slash and the installed one does not, which must not matter either.
    const ProgramLocations locations =
        ProgramLocations::of(root + programFolder + u'/', {QStringLiteral("/nowhere"), root + installedFolder});
    ::umask(umaskBefore);

    const QString bin = QStringLiteral("bin");
    QCOMPARE(locations.installed, installedFolder == bin);
    QCOMPARE(locations.settingsFile, root + settingsFile);
    QCOMPARE(locations.languageFile, root + languageFile);
    QCOMPARE(locations.dataFolder, root + dataFolder);
    // The portable data folder is bin, which the test made itself. A folder named by DataFolder
    // must still be missing: if a shared folder is not there, none is put in its place.
    QCOMPARE(QFileInfo(locations.dataFolder).isDir(), dataFolderMade || dataFolder.startsWith(bin));
    // The user's alone, and so is each missing folder made above it.
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    if (dataFolderMade) {
        // With umask 0 a plain mkdir would leave 0777, so these bits are clear only if the mode
        // was set on purpose.
        QCOMPARE(QFile::permissions(locations.dataFolder) & others, QFile::Permissions());
        QCOMPARE(QFile::permissions(root + QStringLiteral("home/data")) & others, QFile::Permissions());
    }
    // An installed program leaves its own folder alone.
    QCOMPARE(QDir(root + QStringLiteral("bin")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), besideBefore);
    // Without DBConnection the default database lies in the data folder.
    QCOMPARE(ResolveConnectionString(locations.settingsFile, locations.dataFolder),
             QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1Clockbook.mdb;Persist Security Info=False")
                 .arg(locations.dataFolder));
}

void TestProgramLocations::anotherUsersDataFolderGetsNoDatabase_data()
{
    QTest::addColumn<uint>("owner");
    QTest::addColumn<uint>("mode");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("made by another user, open to all") << 4242u << 0777u << QStringLiteral("属于另一个用户(uid 4242)");
    QTest::newRow("the user's own, open to all") << uint(::geteuid()) << 0777u << QStringLiteral("chmod o-w");
    // The sticky bit keeps others from deleting or renaming the user's files, but not from adding
    // new ones. SQLite looks for its journal beside the database, so such a folder is refused as
    // well.
    QTest::newRow("the user's own, open to all with the sticky bit: SQLite's journal")
        << uint(::geteuid()) << 01777u << QStringLiteral("日志文件");
}

void TestProgramLocations::anotherUsersDataFolderGetsNoDatabase()
{
    // The default database holds the employees' passwords: it is never made
    // in a data folder someone else can read or replace.
    QFETCH(uint, owner);
    QFETCH(uint, mode);
    QFETCH(QString, refusal);
    // Only the row with the foreign owner is skipped without root; the others give the folder to
    // the account that already has it.
    if (::geteuid() != 0 && owner != ::geteuid())
        QSKIP("giving a folder to another user needs root");
    QTemporaryDir dir;
    // This is the place of() derives from XDG_DATA_HOME below, so it meets a folder that is
    // already there.
    const QString planted = dir.filePath(QStringLiteral("data/kvq"));
    QVERIFY(QDir().mkpath(planted));
    QVERIFY(setOwnerAndMode(planted, owner, owner, mode));
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_CONFIG_DIRS", dir.filePath(QStringLiteral("xdg")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toLocal8Bit());

    const ProgramLocations locations = ProgramLocations::of(dir.path(), {dir.path()});
    // Finding the locations does not refuse the folder; the refusal comes when the database is
    // opened.
    QCOMPARE(locations.dataFolder, planted + u'/');
    DatabaseError error;
    QVERIFY(!AttendanceDatabase::open(ResolveDatabaseSetting(locations.settingsFile, locations.dataFolder), &error));
    // The message must give both the reason and the folder, so that the user knows what to change.
    QVERIFY2(error.text.contains(refusal) && error.text.contains(planted), qPrintable(error.text));
    // The refusal has to come before anything is created, so not even an empty database file may
    // remain.
    QCOMPARE(QDir(planted).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void TestProgramLocations::workFoldersOnlyInAFitDataFolder_data()
{
    QTest::addColumn<uint>("folderMode");
    QTest::addColumn<uint>("madeMode"); // 0: not made
    // With the umask of 022 set below, 0755 is what 0777 leaves.
    QTest::newRow("the user's own") << 0700u << 0755u;
    // The leading 2 is the set-group-ID bit, which passes the folder's group on to what is made in
    // it. The umask of 022 would cut 0775 down to 0755, so group write has to be set after the
    // folder is made.
    QTest::newRow("shared: the group may write, whatever the umask") << 02770u << 02775u;
    QTest::newRow("writable by everyone: nothing made") << 0777u << 0u;
}

void TestProgramLocations::workFoldersOnlyInAFitDataFolder()
{
    QFETCH(uint, folderMode);
    QFETCH(uint, madeMode);
    QTemporaryDir dir;
    QVERIFY(setOwnerAndMode(dir.path(), ::geteuid(), ::getegid(), folderMode));
    // A fixed umask keeps the expected modes the same for whichever account runs the test.
    const mode_t umaskBefore = ::umask(022);
    CreateWorkFolder(dir.path() + u'/', kTemplateStagingFolder);
    ::umask(umaskBefore);
    // Compared as octal text, so a failure prints 2775 and not 1533.
    QCOMPARE(QString::number(modeOf(dir.filePath(QStringLiteral("TempTept"))), 8), QString::number(madeMode, 8));
    // A missing data folder stays missing.
    CreateWorkFolder(dir.filePath(QStringLiteral("share/")), kTemplateStagingFolder);
    // The parent must not be made along the way either.
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("share"))));
}

QTEST_GUILESS_MAIN(TestProgramLocations)
#include "tst_programlocations.moc"
