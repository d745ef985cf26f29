#include "DriveList.h"

#include "text/FolderPath.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>

#include <optional>
#include <pwd.h>
#include <unistd.h>

namespace {

// The mount table escapes blanks and backslashes as octal ("\040").
QByteArray unescapeMountField(const QByteArray &field)
{
    QByteArray out;
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                out += char(code);
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}


// A disk that says it is removable, or one on USB: many USB hard disks, SSD
// enclosures and card readers do not say so. Optical drives never.
bool isCarriedBlockDevice(const QString &device, const MachineTables &tables)
{
    // The class entry links to the device's place in the bus tree, which
    // names the USB port a disk hangs on.
    const QString entry = BlockDiskEntry(device, tables);
    if (entry.isEmpty())
        return false;
    const QString disk = QFileInfo(entry).fileName();
    const bool optical = disk.startsWith(QStringLiteral("sr"))
                         || ReadSmallFile(entry + QStringLiteral("/device/type")) == "5";
    static const QRegularExpression onUsb(QStringLiteral("/usb[0-9]+/"));
    return !optical && (ReadSmallFile(entry + QStringLiteral("/removable")) == "1" || onUsb.match(entry).hasMatch());
}

bool isBelowMediaFolder(const QString &mountPoint, const QStringList &mediaFolders)
{
    for (const QString &folder : mediaFolders) {
        const QString prefix = WithTrailingSeparator(folder);
        if (mountPoint.startsWith(prefix) && mountPoint.size() > prefix.size())
            return true;
    }
    return false;
}

struct MountEntry
{
    QString id;
    QString deviceNumber;
    QString device;
    QByteArray mountPoint;
    QByteArray type;
};

// A line of mountinfo ("36 35 98:0 / /media/usb rw - vfat /dev/sdb1 rw") or
// of the older table ("/dev/sdb1 /media/usb vfat rw 0 0").
std::optional<MountEntry> parseMountLine(const QByteArray &line)
{
    const QList<QByteArray> fields = line.simplified().split(' ');
    const qsizetype separator = fields.indexOf("-");
    if (separator >= 6 && separator + 2 < fields.size())
        return MountEntry{QString::fromLatin1(fields[0]), QString::fromLatin1(fields[2]),
                          QString::fromUtf8(unescapeMountField(fields[separator + 2])), unescapeMountField(fields[4]),
                          fields[separator + 1]};
    if (fields.size() >= 3)
        return MountEntry{QString(), QString(), QString::fromUtf8(unescapeMountField(fields[0])),
                          unescapeMountField(fields[1]), fields[2]};
    return std::nullopt;
}

} // namespace

QByteArray ReadSmallFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(64).trimmed();
}

QString BlockDiskEntry(const QString &device, const MachineTables &tables)
{
    if (!device.startsWith(QStringLiteral("/dev/")))
        return QString(); // network and virtual file systems
    // /dev/disk/by-label/... and the like are links to the device node.
    const QString node = QFileInfo(device).canonicalFilePath();
    const QString name = QFileInfo(node.isEmpty() ? device : node).fileName();
    const QString entry = QFileInfo(tables.blockClass + u'/' + name).canonicalFilePath();
    if (!entry.isEmpty() && QFileInfo::exists(entry + QStringLiteral("/partition")))
        return QFileInfo(entry).path(); // the disk the partition belongs to
    return entry;
}

QStringList DefaultMediaFolders()
{
    // From the password database: a service's environment may lack USER.
    const passwd *user = ::getpwuid(::geteuid());
    QStringList folders{QStringLiteral("/media")};
    if (user && user->pw_name)
        folders += QStringLiteral("/run/media/") + QFile::decodeName(user->pw_name);
    return folders;
}

QList<LogicalDrive> ListLogicalDrives(const MachineTables &tables)
{
    QFile file(tables.mountTable);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A later mount on the same point hides the earlier one.
    QMap<QByteArray, LogicalDrive> byMountPoint;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray &line : lines) {
        const std::optional<MountEntry> mount = parseMountLine(line);
        if (!mount)
            continue;
        const QString mountPoint = QString::fromUtf8(mount->mountPoint);
        LogicalDrive drive;
        drive.root = WithTrailingSeparator(mountPoint);
        drive.mountId = mount->id;
        drive.removable = mount->type != "iso9660" && mount->type != "udf"
                          && (isCarriedBlockDevice(mount->device, tables)
                              || isBelowMediaFolder(mountPoint, tables.mediaFolders));
        drive.mountPoint = mount->mountPoint;
        drive.device = mount->device;
        drive.deviceNumber = mount->deviceNumber;
        byMountPoint.insert(mount->mountPoint, drive);
    }
    return byMountPoint.values();
}

QStringList RemovableDriveRoots(const MachineTables &tables)
{
    QStringList roots;
    for (const LogicalDrive &drive : ListLogicalDrives(tables)) {
        if (drive.removable)
            roots += drive.root;
    }
    return roots;
}

QString OfferedDrive(const QString &lastUsed, const QStringList &roots)
{
    if (lastUsed.isEmpty() || roots.contains(lastUsed))
        return lastUsed;
    static const QRegularExpression exchangeName(QStringLiteral("^kvq(0[0-9][0-9])?$"),
                                                 QRegularExpression::CaseInsensitiveOption);
    QDirIterator entries(lastUsed, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks);
    while (entries.hasNext()) {
        if (exchangeName.match(entries.next().section(u'/', -1)).hasMatch())
            return lastUsed;
    }
    return QString();
}
