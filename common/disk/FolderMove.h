#pragma once

#include "OperatorPrompts.h"

#include <QStringList>

struct MoveReport
{
    QStringList moved;      // file names now in the target folder
    QStringList replaced;   // of those, the ones that replaced an entry that was there
    QStringList leftBehind; // file names still in the source folder
    QStringList declined;   // of those, the ones the operator would not let replace a file
    bool cancelled = false;
    bool complete() const { return leftBehind.isEmpty() && !cancelled; }
};

// Names of the source folder's files for which the target folder already
// holds an entry of the same name (a link counts, even a dangling one).
QStringList ExistingTargets(const QString &sourceFolder, const QString &targetFolder);

// Moves every regular file of the source folder into the target folder,
// creating the target (not the folders above it) when it is missing. A link
// or special file in the source is told and stays. Before anything moves the
// operator is asked about each file that would replace an entry of the same
// name (yes, yes to all, no, cancel; cancel moves nothing). Nothing follows a
// link: an agreed replacement replaces the entry itself, and a name that was
// free is only ever taken while it is still free, so an entry that appears
// meanwhile is never replaced. On one file system a file is renamed; across
// file systems it is copied under a temporary name in the target, synced and
// renamed into place, and only then removed from the source, so a pulled disk
// never leaves a half file under a final name. Every failure is told to the
// operator and leaves that file in the source.
MoveReport MoveFolderContents(const QString &sourceFolder, const QString &targetFolder, OperatorPrompts &prompts);

// The same for the named files of the source folder only.
MoveReport MoveFiles(const QString &sourceFolder, const QStringList &files, const QString &targetFolder,
                     OperatorPrompts &prompts);
