#pragma once

#include "ImportContext.h"
#include "ProcessDrive.h"
#include "database/AttendanceDatabase.h"
#include "disk/DriveFolder.h"
#include "disk/LocalFolder.h"
#include "disk/RunLock.h"
#include "text/ProgramLocations.h"

// The imports of each terminal folder, in their order.
QList<FolderImport> TerminalFolderImports();

// Everything a run needs besides its sinks; it opens its own database
// connection, so it can run on any thread.
struct ImportRunSetup
{
    QString driveText;
    QString connectionString; // the operator's (a command-line option); empty: the settings file's
    QString dataFolder;       // the default database, the template store, its staging folder, the lock
    QString languageFile;
    QString settingsFile = QString(); // VOVavov.dat, for a run without connectionString
    OperatorPrompts *replacePrompts = nullptr; // asked before a stored template is replaced
    // Says what the run would store and stores nothing (ImportContext::dryRun);
    // a built-in default database that is missing is not created either: the
    // run ends as DatabaseUnavailable.
    bool dryRun = false;
    QString driveName = QString(); // how lines and the log name the disk; empty: the drive text

    // A run on the program's files where the locations say.
    static ImportRunSetup at(const ProgramLocations &locations);
};

struct ImportRunResult
{
    enum Outcome {
        Done,
        NoDriveText,
        DriveUnusable,       // the drive text names no folder; message says which
        Busy,                // another run has the template store or the database; message says which
        Stopped,
        DatabaseUnavailable, // error says why
        FolderUnusable,      // the data folder is refused or its lock cannot be taken; message says why
    } outcome = Done;
    DatabaseError error;
    QString message;
    QString terminalFolder; // the last one found; empty when none was
};

// The data folder of a run and its lock, which keeps a second run away from
// the template store and the staging folder there.
struct HeldDataFolder
{
    std::unique_ptr<LocalFolder> folder;
    std::unique_ptr<RunLock> lock;
};
// Opens the data folder, refusing one that is not fit to keep files in, and
// takes its lock: result's outcome and message say why when it cannot.
HeldDataFolder HoldDataFolder(const QString &dataFolder, const LanguageFile &language, ImportRunResult *result);

// One processing run of a drive with a connection of its own. One run at a
// time works on a data folder and on an embedded database file. Its lines
// go to the events and, from the moment it has the data folder, to the
// month's import log there (ImportLogSink).
ImportRunResult RunImport(const ImportRunSetup &setup, EventSink &events, ProgressSink &progress,
                          std::function<bool()> stopRequested = {});
