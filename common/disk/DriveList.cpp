#include "DriveList.h"

#include "text/FolderPath.h"
#include "text/VisibleText.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QRegularExpression>

#include <optional>
#include <pwd.h>
#include <unistd.h>

namespace {

// The bytes of a name in which some were written as an escape: prefix and
// digits in base.
QByteArray unescapeBytes(const QByteArray &field, const QByteArray &prefix, int digits, int base)
{
    QByteArray out;
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field.mid(i, prefix.size()) == prefix && i + prefix.size() + digits <= field.size()) {
            bool ok = false;
            const int code = field.mid(i + prefix.size(), digits).toInt(&ok, base);
            if (ok && code >= 0 && code <= 0xFF) {
                out += char(code);
                i += prefix.size() + digits - 1;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

// The mount table escapes blanks and backslashes as octal ("\040").
QByteArray unescapeMountField(const QByteArray &field)
{
    return unescapeBytes(field, "\\", 3, 8);
}

// The name of a block device's node ("sdb1"), also for a device given by a
// link to it.
QString deviceNodeName(const QString &device)
{
    const QString node = QFileInfo(device).canonicalFilePath();
    return QFileInfo(node.isEmpty() ? device : node).fileName();
}

// Labels by device node name, from the links udev names after each file
// system's label, with unsafe bytes as "\x20".
QHash<QString, QString> readDiskLabels(const MachineTables &tables)
{
    QHash<QString, QString> labels;
    QDirIterator links(tables.diskLinks + QStringLiteral("/by-label"), QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    while (links.hasNext()) {
        const QFileInfo link = links.nextFileInfo();
        if (link.isSymLink())
            labels.insert(QFileInfo(link.symLinkTarget()).fileName(),
                          VisibleText(QString::fromUtf8(unescapeBytes(QFile::encodeName(link.fileName()), "\\x", 2, 16))));
    }
    return labels;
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
    const QString entry = QFileInfo(tables.blockClass + u'/' + deviceNodeName(device)).canonicalFilePath();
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
    const QHash<QString, QString> labels = readDiskLabels(tables);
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
        if (mount->device.startsWith(QStringLiteral("/dev/")))
            drive.label = labels.value(deviceNodeName(mount->device));
        byMountPoint.insert(mount->mountPoint, drive);
    }
    return byMountPoint.values();
}

QList<LogicalDrive> RemovableDrives(const MachineTables &tables)
{
    QList<LogicalDrive> drives = ListLogicalDrives(tables);
    drives.removeIf([](const LogicalDrive &drive) { return !drive.removable; });
    return drives;
}

QStringList RemovableDriveRoots(const MachineTables &tables)
{
    QStringList roots;
    for (const LogicalDrive &drive : RemovableDrives(tables))
        roots += drive.root;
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
