#pragma once

#include "DiskEntry.h"

#include <QByteArray>
#include <QString>

// A small file from outside (a rules file, a holiday list), read whole: only
// a regular file, never through a link, and never more than a bound, so a
// device or an endless file cannot hold the program.
struct SmallFile
{
    enum Outcome { Read, Missing, NotRegular, TooLong, Failed };

    Outcome outcome = Failed;
    EntryKind kind = EntryKind::Missing; // what stood there
    QString error;                       // why it failed
    QByteArray bytes;                    // while Read
};

SmallFile ReadSmallRegularFile(const QString &path, qint64 maxBytes);
