#pragma once

#include "ImportContext.h"

#include <QList>

// One import run on each terminal folder, in order.
using FolderImport = std::function<void(const ImportContext &)>;

// Terminal folder n (0 to 98): the drive text, used verbatim, + "KVQ0" + two digits.
QString TerminalFolderPath(const QString &driveText, int n);
constexpr int kTerminalFolders = 99;

enum class DriveOutcome { Done, NoDriveText, Stopped };

// Looks for the folders KVQ000 to KVQ098 under the drive text; for each one
// found it adds the separator line and the serial line, then runs the imports.
// A stop request is honoured between files, never inside one.
DriveOutcome ProcessDrive(const QString &driveText, ImportContext &context, const QList<FolderImport> &imports);
