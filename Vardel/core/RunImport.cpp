#include "RunImport.h"

#include "DryRunRecords.h"
#include "ImportEmployees.h"
#include "ImportLog.h"
#include "ImportRecordFile.h"
#include "ImportTemplates.h"
#include "database/ConnectionString.h"
#include "disk/RunLock.h"
#include "text/LanguageFile.h"

#include <QFileInfo>

namespace {

// Takes the lock of a run; one that is busy or cannot be taken ends the run
// with the words for it.
std::unique_ptr<RunLock> lockFor(const LocalFolder &folder, const QString &name, const QString &what,
                                 const LanguageFile &language, ImportRunResult *result)
{
    bool busy = false;
    QString error;
    auto lock = RunLock::take(folder, name, &busy, &error);
    // Busy is asked before the null check, so that a lock held by another run is not reported as
    // one that failed with an error.
    if (busy) {
        result->outcome = ImportRunResult::Busy;
        result->message = language.message(Msg::Lad::ImportBusy, {what});
    } else if (!lock) {
        result->outcome = ImportRunResult::FolderUnusable;
        result->message = language.message(Msg::Lad::LockNotTaken, {what, error});
    }
    // Callers test this pointer, not the outcome, to decide whether to go on; a lock taken leaves
    // result untouched.
    return lock;
}

// The imports of a terminal folder with the files each reads. Record files
// are renamed once stored, so one still under its name waits for a run.
struct TerminalImport
{
    QStringList files;
    bool renamedWhenStored;
    FolderImport run;
};

// An entry's position is its import number: TerminalFolderImports keeps this order, and
// tellWhatStays compares stop.nextImport with the same positions.
const QList<TerminalImport> &terminalImports()
{
    static const QList<TerminalImport> imports{
        {{QStringLiteral("KQDATA.kvq")}, true,
         [](const ImportContext &context) { ImportRecordFile(context, QStringLiteral("KQDATA.kvq")); }},
        {{QStringLiteral("KQNEDATA.kvq")}, true,
         [](const ImportContext &context) { ImportRecordFile(context, QStringLiteral("KQNEDATA.kvq")); }},
        {{QStringLiteral("YGDATA.KVQ")}, false, ImportEmployees},
        {{QStringLiteral("GETTEPT0.kvq"), QStringLiteral("GETTEPT1.kvq")}, false, ImportTemplates},
    };
    return imports;
}

// After a stop: what of the folder in hand and which folders after it stay
// on the disk for the next run.
void tellWhatStays(const ImportContext &context, const QString &drive, const DriveStop &stop)
{
    QStringList files;
    // At 0 no import of the folder is behind the stop, so the folder is listed whole further down
    // instead of by its files.
    if (stop.nextImport > 0) {
        const QList<TerminalImport> &imports = terminalImports();
        for (int i = 0; i < imports.size(); ++i) {
            for (const QString &file : imports[i].files) {
                // With nextImport 2, YGDATA.KVQ and the GETTEPT files are listed because their
                // imports are still to come, the two record files only if they still bear their
                // names. With nextImport 3, YGDATA.KVQ drops out: it keeps its name after its
                // import, so finding it proves nothing.
                const QString found = FindEntryIgnoringCase(context.terminalFolder, file);
                if (!found.isEmpty() && (i >= stop.nextImport || imports[i].renamedWhenStored))
                    files += found;
            }
        }
    }
    QStringList folders;
    // A stop in folder 4 starts this list at 5 when nextImport is 2, but at 4 when it is 0.
    for (int n = stop.nextImport > 0 ? stop.folder + 1 : stop.folder; n < kTerminalFolders; ++n) {
        const QString name = FindEntryIgnoringCase(drive, TerminalFolderPath(QString(), n));
        if (!name.isEmpty() && EntryKindOf(drive + name) == EntryKind::Folder)
            folders += name;
    }
    context.addMessage(Msg::Lad::RunStopped, {}, true);
    // The last piece after a slash names the folder, so terminalFolder must not end in one.
    if (!files.isEmpty())
        context.addMessage(Msg::Lad::FilesStay, {context.terminalFolder.section(u'/', -1), files.join(u' ')});
    if (!folders.isEmpty())
        context.addMessage(Msg::Lad::FoldersStay, {folders.join(u' ')});
}

void addRunSummary(const ImportContext &context, const RunTally &t)
{
    context.addMessage(Msg::Lad::RunSummary,
                       {t.newRecords, t.knownRecords, t.recordsNotImported, t.employeesStored, t.employeesNotStored,
                        t.templatesStored, t.templatesKnown, t.templatesNotStored});
}

} // namespace

QList<FolderImport> TerminalFolderImports()
{
    QList<FolderImport> runs;
    for (const TerminalImport &import : terminalImports())
        runs += import.run;
    return runs;
}

// Fills in the file locations only; the drive text and the options keep their defaults until the
// caller sets them.
ImportRunSetup ImportRunSetup::at(const ProgramLocations &locations)
{
    ImportRunSetup setup;
    setup.settingsFile = locations.settingsFile;
    setup.dataFolder = locations.dataFolder;
    setup.languageFile = locations.languageFile;
    return setup;
}

HeldDataFolder HoldDataFolder(const QString &dataFolder, const LanguageFile &language, ImportRunResult *result)
{
    HeldDataFolder held;
    QString problem;
    held.folder = LocalFolder::open(dataFolder, LocalFolder::Trust::Kept, &problem);
    if (!held.folder) {
        result->outcome = ImportRunResult::FolderUnusable;
        result->message = language.message(Msg::Lad::DataFolderRefused, {problem});
        return held;
    }
    held.lock = lockFor(*held.folder, QStringLiteral("import.lock"), dataFolder, language, result);
    // Folder and lock are handed back both or neither, so testing the lock alone is enough.
    if (!held.lock)
        held.folder.reset();
    return held;
}

ImportRunResult RunImport(const ImportRunSetup &setup, EventSink &events, ProgressSink &progress,
                          std::function<bool()> stopRequested)
{
    ImportRunResult result;
    const LanguageFile language(setup.languageFile);
    const DriveFolder drive = CheckDriveFolder(setup.driveText);
    switch (drive.problem) {
    case DriveFolder::None:
        break;
    case DriveFolder::Empty:
        result.outcome = ImportRunResult::NoDriveText;
        return result;
    case DriveFolder::Missing:
    case DriveFolder::NotAFolder:
        result.outcome = ImportRunResult::DriveUnusable;
        result.message = language.message(drive.problem == DriveFolder::Missing ? Msg::Lad::DriveFolderMissing
                                                                                : Msg::Lad::DriveNotAFolder,
                                          {setup.driveText});
        return result;
    }

    const HeldDataFolder data = HoldDataFolder(setup.dataFolder, language, &result);
    if (!data.lock)
        return result;
    const DatabaseSetting setting = ResolveDatabaseSetting(setup.settingsFile, setup.dataFolder, setup.connectionString);
    // The log lies in the data folder, which the lock just taken guards:
    // the entries of two runs never mix.
    const QString driveName = setup.driveName.isEmpty() ? drive.path : setup.driveName;
    ImportLogSink log(events, *data.folder, language, ImportRunHeading(language, driveName, setting));
    const std::optional<DatabaseTarget> &target = setting.target;
    std::unique_ptr<RunLock> databaseLock;
    if (target && target->engine == DatabaseTarget::Engine::SQLite) {
        // A folder that cannot be opened holds no database either: its
        // opening below says why.
        QString problem;
        const QFileInfo file(target->file);
        if (const auto folder = LocalFolder::open(file.path(), LocalFolder::Trust::Any, &problem)) {
            databaseLock = lockFor(*folder, file.fileName() + QStringLiteral(".import-lock"), target->file, language, &result);
            if (!databaseLock) {
                log.addLogLine(result.message);
                return result;
            }
        }
    }
    std::unique_ptr<AttendanceDatabase> database;
    if (setup.dryRun && setting.builtInDefault && target && !QFileInfo::exists(target->file))
        result.error.text = QStringLiteral("The default database \"%1\" does not exist yet: a dry run does not create "
                                           "it, the first import does.").arg(target->file);
    else
        database = AttendanceDatabase::open(setting, &result.error);
    if (!database) {
        log.addLogLine(language.message(Msg::Lad::LogDatabaseUnavailable, {result.error.text}));
        result.outcome = ImportRunResult::DatabaseUnavailable;
        return result;
    }

    RunTally tally;
    ImportContext context(language, log, progress);
    context.database = database.get();
    context.dataFolder = setup.dataFolder;
    context.stopRequested = std::move(stopRequested);
    context.replacePrompts = setup.replacePrompts;
    context.tally = &tally;
    context.dryRun = setup.dryRun;
    DryRunRecords dryRunRecords;
    if (setup.dryRun)
        context.dryRunRecords = &dryRunRecords;
    context.driveName = driveName;
    if (setup.dryRun)
        context.addMessage(Msg::Lad::DryRunHeading);
    // Without the record source every record is refused, and each file's line
    // gives the database's reason.
    DatabaseError ignored;
    if (database->openClockRecords(&ignored) && database->clockIndexMissing())
        context.addMessage(Msg::Lad::ClockIndexMissing);
    MoveLeftoverTemplates(context);
    DriveStop stop;
    const DriveOutcome outcome = ProcessDrive(drive.path, context, TerminalFolderImports(), &stop);
    if (outcome == DriveOutcome::Stopped) {
        tellWhatStays(context, drive.path, stop);
        result.outcome = ImportRunResult::Stopped;
    }
    addRunSummary(context, tally);
    result.terminalFolder = context.terminalFolder;
    return result;
}
