#pragma once

#include "OperatorPrompts.h"

#include <QStringList>

struct MoveReport
{
    QStringList moved;     // file names now in the target folder
    QStringList leftBehind; // file names still in the source folder
    QStringList declined;   // of those, the ones the operator would not let replace a file
    bool cancelled = false;
    bool complete() const { return leftBehind.isEmpty() && !cancelled; }
};

// Names of the source folder's files that already exist in the target folder.
QStringList ExistingTargets(const QString &sourceFolder, const QString &targetFolder);

// Moves every file of the source folder into the target folder, creating the
// target when it is missing. Before anything moves the operator is asked about
// each file that would replace one of the same name (yes, yes to all, no,
// cancel; cancel moves nothing). Each file is copied under a temporary name in
// the target, flushed and renamed into place, and only then removed from the
// source, so a pulled disk never leaves a half file under a final name. A file
// that appears in the target during the move is not replaced. Every failure is
// told to the operator and leaves that file in the source.
MoveReport MoveFolderContents(const QString &sourceFolder, const QString &targetFolder, OperatorPrompts &prompts);

// The same for the named files of the source folder only.
MoveReport MoveFiles(const QString &sourceFolder, const QStringList &files, const QString &targetFolder,
                     OperatorPrompts &prompts);
