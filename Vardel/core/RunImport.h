#pragma once

#include "ImportContext.h"
#include "ProcessDrive.h"
#include "database/AttendanceDatabase.h"

// The imports of each terminal folder, in their order.
QList<FolderImport> TerminalFolderImports();

// Everything a run needs besides its sinks; it opens its own database
// connection, so it can run on any thread.
struct ImportRunSetup
{
    QString driveText;
    QString connectionString;
    QString programFolder;
    QString languageFile;
    OperatorPrompts *replacePrompts = nullptr; // asked before a stored template is replaced
};

struct ImportRunResult
{
    enum Outcome { Done, NoDriveText, Stopped, DatabaseUnavailable } outcome = Done;
    DatabaseError error;    // why the database could not be opened
    QString terminalFolder; // the last one found; empty when none was
};

// One processing run of a drive with a connection of its own.
ImportRunResult RunImport(const ImportRunSetup &setup, EventSink &events, ProgressSink &progress,
                          std::function<bool()> stopRequested = {});
