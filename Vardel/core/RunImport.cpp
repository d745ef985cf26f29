#include "RunImport.h"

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
    if (busy) {
        result->outcome = ImportRunResult::Busy;
        result->message = language.message(Msg::Lad::ImportBusy, {what});
    } else if (!lock) {
        result->outcome = ImportRunResult::FolderUnusable;
        result->message = language.message(Msg::Lad::LockNotTaken, {what, error});
    }
    return lock;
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
    return {
        [](const ImportContext &context) { ImportRecordFile(context, QStringLiteral("KQDATA.kvq")); },
        [](const ImportContext &context) { ImportRecordFile(context, QStringLiteral("KQNEDATA.kvq")); },
        ImportEmployees,
        ImportTemplates,
    };
}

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
    ImportLogSink log(events, *data.folder, language, ImportRunHeading(language, drive.path, setting));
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
    if (setup.dryRun)
        context.addMessage(Msg::Lad::DryRunHeading);
    // Without the record source every record is refused, and each file's line
    // gives the database's reason.
    DatabaseError ignored;
    if (database->openClockRecords(&ignored) && database->clockIndexMissing())
        context.addMessage(Msg::Lad::ClockIndexMissing);
    MoveLeftoverTemplates(context);
    const DriveOutcome outcome = ProcessDrive(drive.path, context, TerminalFolderImports());
    addRunSummary(context, tally);
    result.terminalFolder = context.terminalFolder;
    if (outcome == DriveOutcome::Stopped)
        result.outcome = ImportRunResult::Stopped;
    return result;
}
