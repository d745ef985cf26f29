#pragma once

#include "RunImport.h"
#include "disk/DriveList.h"

#include <QMap>

// The disks that came since the last look, each mount once: a disk that
// stays mounted is not new again, and one unmounted and mounted again is.
class InsertedDisks
{
public:
    // The roots of the removable drives among the mounted ones that were not
    // there at the last look.
    QStringList newSince(const QList<LogicalDrive> &mounted);
    // The roots of those there at the look before and gone at the last one.
    const QStringList &removed() const { return m_removed; }

private:
    QMap<QString, QString> m_present; // root by mount id (by root where the table has none)
    QStringList m_removed;
};

struct DiskWatchSetup
{
    MachineTables machine; // the mount table, the block devices, the media folders
    ImportRunSetup run;    // the drive text is each new disk's root
    int lookEveryMs = 5000;
};

// Imports every disk that holds terminal folders as it is mounted, once per
// insertion, with RunImport (so each run is logged like any other); the
// disks mounted at the start count as inserted then. Each run's lines go to
// events, under a line naming the disk and the database; a disk without
// terminal folders, or a run that could not start, is said in a line. Ends
// when stopFd becomes readable, a run in hand after the file it is on. False
// at once, with the reason, when the mount table cannot be read.
bool WatchDisks(const DiskWatchSetup &setup, EventSink &events, ProgressSink &progress, int stopFd, QString *error);
