/*
 * Pins down one mount and builds a byte string that tells it apart from others. The constructor
 * opens the mount point first, then gathers the mount table's fields, the names and sequence
 * number of the disk, and what statx reports on the open descriptor, and joins them into the
 * identity. Paths handed out by path() run through that descriptor, so the object must outlive
 * their use.
 */
#include "MountedRoot.h"

#include "text/FolderPath.h"
#include "text/VisibleText.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <utility>

// Linux 6.8: a mount id that is never given to another mount.
#ifndef STATX_MNT_ID_UNIQUE
#define STATX_MNT_ID_UNIQUE 0x00004000U
#endif

namespace {

// The names /dev/disk gives the file system on that device: by-uuid/...,
// by-label/... Block file systems carry the device's number as theirs.
QByteArray fileSystemNames(const QString &deviceNumber, const QString &diskLinks)
{
    // The number comes as "major:minor": "8:17" becomes major 8, minor 17. Text of another shape
    // gives no names.
    const QStringList numbers = deviceNumber.split(u':');
    if (numbers.size() != 2)
        return {};
    const dev_t device = makedev(numbers[0].toUInt(), numbers[1].toUInt());
    QByteArray names;
    for (const QString &kind : {QStringLiteral("by-uuid"), QStringLiteral("by-label")}) {
        const QDir folder(diskLinks + u'/' + kind);
        // Links to device nodes are listed only with QDir::System. QDir sorts by name, so the same
        // links give the same string each time.
        for (const QString &name : folder.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
            struct stat node {};
            // stat follows the link to the device node, whose st_rdev is the number to compare.
            if (::stat(QFile::encodeName(folder.filePath(name)).constData(), &node) == 0 && S_ISBLK(node.st_mode)
                && node.st_rdev == device)
                names += kind.toLatin1() + '=' + name.toUtf8() + ';';
        }
    }
    return names;
}

QByteArray number(quint64 value)
{
    return QByteArray::number(value);
}

} // namespace

// O_PATH asks for no read permission on the folder, and O_NOFOLLOW refuses a link as the last part
// of the mount point.
MountedRoot::MountedRoot(const LogicalDrive &drive, const MachineTables &tables)
    : m_fd(::open(drive.mountPoint.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC))
    , m_shownRoot(WithTrailingSeparator(VisibleFileName(drive.mountPoint)))
{
    QByteArrayList parts{drive.mountId.toLatin1(), drive.deviceNumber.toLatin1(), drive.mountPoint, drive.device.toUtf8(),
                         fileSystemNames(drive.deviceNumber, tables.diskLinks)};
    const QString disk = BlockDiskEntry(drive.device, tables);
    if (!disk.isEmpty())
        parts += "diskseq=" + ReadSmallFile(disk + QStringLiteral("/diskseq"));
    if (m_fd < 0) {
        m_error = qt_error_string(errno);
    } else {
        struct statx root {};
        // What the kernel holds already: no round trip to a network server.
        if (::statx(m_fd, "", AT_EMPTY_PATH | AT_STATX_DONT_SYNC, STATX_INO | STATX_BTIME | STATX_MNT_ID_UNIQUE, &root) == 0) {
            parts += number(root.stx_dev_major) + ':' + number(root.stx_dev_minor) + '/' + number(root.stx_ino);
            // A kernel that does not know a requested field leaves its mask bit clear, so the
            // field is tested before use.
            if (root.stx_mask & STATX_MNT_ID_UNIQUE)
                parts += "mount=" + number(root.stx_mnt_id);
            if (root.stx_mask & STATX_BTIME)
                parts += "born=" + number(quint64(root.stx_btime.tv_sec)) + '.' + number(root.stx_btime.tv_nsec);
        }
    }
    // No path can contain a NUL, so neighbouring parts cannot run together into another mount's
    // identity.
    m_identity = parts.join('\0');
}

MountedRoot::~MountedRoot()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

// The source is left with -1, so its destructor does not close the descriptor taken over here.
MountedRoot::MountedRoot(MountedRoot &&other) noexcept
    : m_fd(std::exchange(other.m_fd, -1))
    , m_error(std::move(other.m_error))
    , m_identity(std::move(other.m_identity))
    , m_shownRoot(std::move(other.m_shownRoot))
{
}

MountedRoot &MountedRoot::operator=(MountedRoot &&other) noexcept
{
    // The former descriptor goes to other and is closed by its destructor.
    std::swap(m_fd, other.m_fd);
    std::swap(m_error, other.m_error);
    std::swap(m_identity, other.m_identity);
    std::swap(m_shownRoot, other.m_shownRoot);
    return *this;
}

QString MountedRoot::path() const
{
    return QStringLiteral("/proc/self/fd/%1/").arg(m_fd);
}
