#pragma once

#include "DriveList.h"

#include <QByteArray>
#include <QString>

// The root folder of one mount, opened by the bytes of its mount point, so
// that a name in any encoding is reached and what is read is the file
// system that was identified, whatever is mounted there later.
class MountedRoot
{
public:
    // Opens the root and tells the mount apart from every other: the kernel's
    // mount id (reused for the very next mount), the device, the mount point,
    // the file system's UUID and label where /dev/disk names them, the disk's
    // sequence number (new at each insertion of a block device), and where the
    // kernel gives them the mount's own id that is never reused and the root's
    // birth time (a tmpfs is born at its mount). A root that cannot be opened
    // is told by what the mount table says; error() says why.
    MountedRoot(const LogicalDrive &drive, const MachineTables &tables);
    ~MountedRoot();
    MountedRoot(MountedRoot &&other) noexcept;
    MountedRoot(const MountedRoot &) = delete;
    MountedRoot &operator=(const MountedRoot &) = delete;
    MountedRoot &operator=(MountedRoot &&other) noexcept;

    bool isOpen() const { return m_fd >= 0; }
    const QString &error() const { return m_error; }
    // Equal for one insertion of a disk, different for any other.
    const QByteArray &identity() const { return m_identity; }
    // The mount point for lines: UTF-8, other bytes and control characters escaped.
    const QString &shownRoot() const { return m_shownRoot; }
    // The root as a path the file functions take, with its trailing "/": it
    // goes through the open folder, not through the mount point's name.
    QString path() const;

private:
    int m_fd = -1;
    QString m_error;
    QByteArray m_identity;
    QString m_shownRoot;
};
