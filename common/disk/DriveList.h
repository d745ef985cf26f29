#pragma once

#include <QList>
#include <QString>

// Where the machine's mounts and block devices are described. Tests give a
// fake machine by pointing these at files of their own.
struct MachineTables
{
    QString mountTable = QStringLiteral("/proc/self/mounts");
    QString blockClass = QStringLiteral("/sys/class/block");
};

struct LogicalDrive
{
    QString root; // mount point with a trailing "/"
    bool removable = false;
};

// Every mounted volume, ordered by path. Removable means a block device whose
// disk reports itself removable, optical drives excepted.
QList<LogicalDrive> ListLogicalDrives(const MachineTables &tables = {});

// The roots that belong in a drive list: the removable ones.
QStringList RemovableDriveRoots(const MachineTables &tables = {});
