#pragma once

#include "RunImport.h"
#include "disk/DriveList.h"

#include <QByteArray>
#include <QList>

// A removable disk seen at one look at the mounts.
struct SeenDisk
{
    QString root;        // as lines show it
    QByteArray identity; // MountedRoot::identity(): equal for one insertion only
};

// The disks that came since the last look, each insertion once: a disk that
// stays mounted is not new again; one pulled and plugged in again, or
// another put in its place, is, even where the kernel gives the new mount
// the old one's id and mount point.
class InsertedDisks
{
public:
    // The disks among the mounted ones that were not there at the last look.
    QList<SeenDisk> newSince(const QList<SeenDisk> &mounted);
    // The roots of those there at the look before and gone at the last one.
    const QStringList &removed() const { return m_removed; }

private:
    QList<SeenDisk> m_present;
    QStringList m_removed;
};

struct DiskWatchSetup
{
    MachineTables machine; // the mount table, the block devices, the media folders
    ImportRunSetup run;    // the drive text is each new disk's root
    int lookEveryMs = 5000;
};

enum class WatchEnd {
    Stopped,       // stopFd became readable while no run was in hand
    RunStopped,    // ... during a run, which stopped at a safe point and said what stays on the disk
    TableUnreadable, // at once: the mount table cannot be read
};

// Imports every disk that holds terminal folders as it is mounted, once per
// insertion, with RunImport (so each run is logged like any other); the
// disks mounted at the start count as inserted then. A disk is read through
// its root folder opened at the look that found it, so a name in any
// encoding works and a disk put in its place meanwhile is not taken for it.
// Each run's lines go to events, under a line naming the disk and the
// database; a disk without terminal folders, one that cannot be opened, a
// run that could not start and a disk taken out are said in a line. Ends
// when stopFd becomes readable; a run in hand stops between two slices of
// the file it is on, its transaction rolled back and its name kept.
// TableUnreadable with the reason in error.
WatchEnd WatchDisks(const DiskWatchSetup &setup, EventSink &events, ProgressSink &progress, int stopFd, QString *error);
