#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The folders below which desktops mount removable media: /media and
// /run/media/<the user>.
QStringList DefaultMediaFolders();

// Where the machine's mounts and block devices are described. Tests give a
// fake machine by pointing these at files and folders of their own.
struct MachineTables
{
    // The kernel's mount table, as mountinfo (with each mount's id) or in the
    // older format of /proc/self/mounts.
    QString mountTable = QStringLiteral("/proc/self/mountinfo");
    QString blockClass = QStringLiteral("/sys/class/block");
    QStringList mediaFolders = DefaultMediaFolders();
};

struct LogicalDrive
{
    QString root;    // mount point with a trailing "/"
    QString mountId; // unique to this mount while the system runs (mountinfo); empty from the older format
    // A disk the operator carries: its block device is removable or on USB,
    // or it is mounted below a media folder; never an optical drive.
    bool removable = false;
};

// Every mounted volume, ordered by path.
QList<LogicalDrive> ListLogicalDrives(const MachineTables &tables = {});

// The roots that belong in a drive list: the removable ones.
QStringList RemovableDriveRoots(const MachineTables &tables = {});

// The drive text to offer first when a dialog starts: the one used last, when
// it is a listed root again or a folder that holds the exchange folder KVQ or
// a terminal folder (a folder chosen by hand); empty otherwise, so that a
// mount point left behind by a disk is never offered.
QString OfferedDrive(const QString &lastUsed, const QStringList &roots);
