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

// Takes the lock of a run; a busy lock ends the run with the words for it.
bool lockFor(const QString &lockFile, const QString &what, const LanguageFile &language,
             std::vector<std::unique_ptr<RunLock>> &locks, ImportRunResult &result)
{
    bool busy = false;
    QString error;
    auto lock = RunLock::take(lockFile, &busy, &error);
    if (busy) {
        result.outcome = ImportRunResult::Busy;
        result.message = language.message(Msg::Lad::ImportBusy, {what});
        return false;
    }
    // A lock file that cannot be made (a read-only folder) guards nothing
    // there: what the run cannot write it does not touch either.
    if (lock)
        locks.push_back(std::move(lock));
    return true;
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

QString ImportLockFile(const QString &dataFolder)
{
    return dataFolder + QStringLiteral("import.lock");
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

    std::vector<std::unique_ptr<RunLock>> locks;
    if (!lockFor(ImportLockFile(setup.dataFolder), setup.dataFolder, language, locks, result))
        return result;
    const DatabaseSetting setting = ResolveDatabaseSetting(setup.settingsFile, setup.dataFolder, setup.connectionString);
    // The log lies in the data folder, which the lock just taken guards:
    // the entries of two runs never mix.
    const QString driveName = setup.driveName.isEmpty() ? drive.path : setup.driveName;
    ImportLogSink log(events, setup.dataFolder, language, ImportRunHeading(language, driveName, setting));
    const std::optional<DatabaseTarget> &target = setting.target;
    if (target && target->engine == DatabaseTarget::Engine::SQLite
        && !lockFor(target->file + QStringLiteral(".import-lock"), target->file, language, locks, result)) {
        log.addLogLine(result.message);
        return result;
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
    context.driveName = driveName;
    if (setup.dryRun)
        context.addMessage(Msg::Lad::DryRunHeading);
    // Without the record source every record is refused, and each file's line
    // gives the database's reason.
    DatabaseError ignored;
    if (database->openClockRecords(&ignored) && database->clockIndexMissing())
        context.addMessage(Msg::Lad::ClockIndexMissing);
    MoveLeftoverTemplates(context);
    const DriveOutcome outcome = ProcessDrive(drive.path, context, TerminalFolderImports());
    if (outcome == DriveOutcome::Stopped) {
        context.addMessage(Msg::Lad::RunStopped, {}, true);
        result.outcome = ImportRunResult::Stopped;
    }
    addRunSummary(context, tally);
    result.terminalFolder = context.terminalFolder;
    return result;
}
