#include "RunImport.h"

#include "ImportEmployees.h"
#include "ImportRecordFile.h"
#include "ImportTemplates.h"
#include "text/LanguageFile.h"

QList<FolderImport> TerminalFolderImports()
{
    return {
        [](const ImportContext &context) { ImportRecordFile(context, QStringLiteral("KQDATA.kvq")); },
        [](const ImportContext &context) { ImportRecordFile(context, QStringLiteral("KQNEDATA.kvq")); },
        ImportEmployees,
        ImportTemplates,
    };
}

ImportRunResult RunImport(const ImportRunSetup &setup, EventSink &events, ProgressSink &progress,
                          std::function<bool()> stopRequested)
{
    ImportRunResult result;
    if (setup.driveText.isEmpty()) {
        result.outcome = ImportRunResult::NoDriveText;
        return result;
    }
    const std::unique_ptr<AttendanceDatabase> database = AttendanceDatabase::open(setup.connectionString, &result.error);
    if (!database) {
        result.outcome = ImportRunResult::DatabaseUnavailable;
        return result;
    }
    // Without the record source every record is refused, and each file's line
    // gives the database's reason.
    DatabaseError ignored;
    database->openClockRecords(&ignored);

    const LanguageFile language(setup.languageFile);
    ImportContext context(language, events, progress);
    context.database = database.get();
    context.programFolder = setup.programFolder;
    context.stopRequested = std::move(stopRequested);
    context.replacePrompts = setup.replacePrompts;
    const DriveOutcome outcome = ProcessDrive(setup.driveText, context, TerminalFolderImports());
    result.terminalFolder = context.terminalFolder;
    switch (outcome) {
    case DriveOutcome::Done:
        break;
    case DriveOutcome::NoDriveText:
        result.outcome = ImportRunResult::NoDriveText;
        break;
    case DriveOutcome::Stopped:
        result.outcome = ImportRunResult::Stopped;
        break;
    }
    return result;
}
