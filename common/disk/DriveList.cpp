#include "DriveList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

namespace {

// The mount table escapes blanks and backslashes as octal ("\040").
QString unescapeMountField(const QByteArray &field)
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
    return QString::fromUtf8(out);
}

QByteArray readSmallFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(64).trimmed();
}

bool isRemovableBlockDevice(const QString &device, const MachineTables &tables)
{
    if (!device.startsWith(QStringLiteral("/dev/")))
        return false; // network and virtual file systems
    // /dev/disk/by-label/... and the like are links to the device node.
    const QString node = QFileInfo(device).canonicalFilePath();
    const QString name = QFileInfo(node.isEmpty() ? device : node).fileName();
    QString entry = QFileInfo(tables.blockClass + u'/' + name).canonicalFilePath();
    if (entry.isEmpty())
        return false;
    if (QFileInfo::exists(entry + QStringLiteral("/partition")))
        entry = QFileInfo(entry).path(); // the disk the partition belongs to
    const QString disk = QFileInfo(entry).fileName();
    const bool optical = disk.startsWith(QStringLiteral("sr"))
                         || readSmallFile(entry + QStringLiteral("/device/type")) == "5";
    return !optical && readSmallFile(entry + QStringLiteral("/removable")) == "1";
}

} // namespace

QList<LogicalDrive> ListLogicalDrives(const MachineTables &tables)
{
    QFile file(tables.mountTable);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A later mount on the same point hides the earlier one.
    QMap<QString, LogicalDrive> byMountPoint;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray &line : lines) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 3)
            continue;
        const QString device = unescapeMountField(fields[0]);
        const QString mountPoint = unescapeMountField(fields[1]);
        const QByteArray type = fields[2];
        LogicalDrive drive;
        drive.root = mountPoint.endsWith(u'/') ? mountPoint : mountPoint + u'/';
        drive.removable = type != "iso9660" && type != "udf" && isRemovableBlockDevice(device, tables);
        byMountPoint.insert(mountPoint, drive);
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
