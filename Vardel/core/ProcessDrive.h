#pragma once

#include "ImportContext.h"

#include <QList>

// One import run on each terminal folder, in order.
using FolderImport = std::function<void(const ImportContext &)>;

// Terminal folder n (0 to 98): the drive folder + "KVQ0" + two digits.
QString TerminalFolderPath(const QString &driveFolder, int n);
constexpr int kTerminalFolders = 99;

// Whether the drive folder holds a terminal folder (in any case of its name).
bool HoldsTerminalFolder(const QString &driveFolder);

enum class DriveOutcome { Done, Stopped };

// Where a stopped run left off: the terminal folder it was at and the first
// of its imports that did not run (0: the folder was not begun).
struct DriveStop
{
    int folder = 0;
    int nextImport = 0;
};

// Looks for the folders KVQ000 to KVQ098 in the drive folder (with its
// trailing separator), regardless of the case of their names; for each one
// found it adds the separator line and the serial line, then runs the
// imports. A link or special file in a terminal folder's place is named in a
// line and left alone; a disk without any terminal folder says so. A stop
// request is honoured between files (and by the record import inside one, between slices); *stop then says where.
DriveOutcome ProcessDrive(const QString &driveFolder, ImportContext &context, const QList<FolderImport> &imports,
                          DriveStop *stop = nullptr);
