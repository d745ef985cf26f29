#pragma once

#include <QByteArray>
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
    QString diskLinks = QStringLiteral("/dev/disk"); // by-uuid/, by-label/: links to device nodes
};

struct LogicalDrive
{
    QString root;    // mount point with a trailing "/"
    QString mountId; // unique to this mount while the system runs (mountinfo); empty from the older format
    // A disk the operator carries: its block device is removable or on USB,
    // or it is mounted below a media folder; never an optical drive.
    bool removable = false;
    QByteArray mountPoint; // as the kernel names it: its bytes, in whatever encoding
    QString device;        // what is mounted: "/dev/sdb1", "tmpfs"
    QString deviceNumber;  // "major:minor" of the file system (mountinfo); empty from the older format
    QString label;         // the file system's label, control characters escaped; empty when it has none
};

// The block class entry (links resolved) of the whole disk that holds the
// device node: "/sys/devices/.../block/sdb" for "/dev/sdb1"; empty when the
// device is none (a network or virtual file system).
QString BlockDiskEntry(const QString &device, const MachineTables &tables);

// The first bytes of a small file of /sys, trimmed; empty when unreadable.
QByteArray ReadSmallFile(const QString &path);

// Every mounted volume, ordered by path.
QList<LogicalDrive> ListLogicalDrives(const MachineTables &tables = {});

// The drives that belong in a drive list: the removable ones.
QList<LogicalDrive> RemovableDrives(const MachineTables &tables = {});
QStringList RemovableDriveRoots(const MachineTables &tables = {});

// The drive text to offer first when a dialog starts: the one used last, when
// it is a listed root again or a folder that holds the exchange folder KVQ or
// a terminal folder (a folder chosen by hand); empty otherwise, so that a
// mount point left behind by a disk is never offered.
QString OfferedDrive(const QString &lastUsed, const QStringList &roots);
