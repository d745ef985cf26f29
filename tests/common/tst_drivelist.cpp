#include "TestFiles.h"
#include "disk/DriveList.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestDriveList : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void listsRemovableMountsOnly();
    void missingMountTableGivesNoDrives();
};

namespace {

// A disk in the fake /sys: devices/<disk>[/<partition>], linked from class/block.
void addDisk(const QString &root, const QString &disk, const QByteArray &removable, const QStringList &partitions = {},
             const QByteArray &type = "0")
{
    writeTestFile(root + QStringLiteral("/devices/") + disk + QStringLiteral("/removable"), removable + '\n');
    writeTestFile(root + QStringLiteral("/devices/") + disk + QStringLiteral("/device/type"), type + '\n');
    QDir().mkpath(root + QStringLiteral("/class/block"));
    QFile::link(QStringLiteral("../../devices/") + disk, root + QStringLiteral("/class/block/") + disk);
    for (const QString &partition : partitions) {
        writeTestFile(root + QStringLiteral("/devices/") + disk + u'/' + partition + QStringLiteral("/partition"), "1\n");
        QFile::link(QStringLiteral("../../devices/") + disk + u'/' + partition,
                    root + QStringLiteral("/class/block/") + partition);
    }
}

} // namespace

void TestDriveList::listsRemovableMountsOnly()
{
    QTemporaryDir machine;
    const QString root = machine.path();
    addDisk(root, QStringLiteral("vda"), "0", {QStringLiteral("vda1")});
    addDisk(root, QStringLiteral("sdb"), "1", {QStringLiteral("sdb1")});
    addDisk(root, QStringLiteral("sdc"), "1");
    addDisk(root, QStringLiteral("sdd"), "0", {QStringLiteral("sdd1")});
    addDisk(root, QStringLiteral("sr0"), "1");
    addDisk(root, QStringLiteral("sde"), "1", {}, "5");
    writeTestFile(root + QStringLiteral("/mounts"),
              "/dev/vda1 / ext4 rw 0 0\n"
              "/dev/sdb1 /media/usb\\040stick vfat rw 0 0\n"
              "/dev/sdc /media/e vfat rw 0 0\n"
              "/dev/sdd1 /media/backup ext4 rw 0 0\n"
              "/dev/sr0 /media/cdrom iso9660 ro 0 0\n"
              "/dev/sde /media/dvd udf ro 0 0\n"
              "server:/share /mnt/net nfs4 rw 0 0\n"
              "tmpfs /tmp tmpfs rw 0 0\n");

    MachineTables tables;
    tables.mountTable = root + QStringLiteral("/mounts");
    tables.blockClass = root + QStringLiteral("/class/block");

    QCOMPARE(RemovableDriveRoots(tables), (QStringList{QStringLiteral("/media/e/"), QStringLiteral("/media/usb stick/")}));
    QStringList all;
    for (const LogicalDrive &drive : ListLogicalDrives(tables))
        all += drive.root;
    QCOMPARE(all.size(), 8);
    QVERIFY(std::is_sorted(all.begin(), all.end()));
}

void TestDriveList::missingMountTableGivesNoDrives()
{
    MachineTables tables;
    tables.mountTable = QStringLiteral("/nonexistent/mounts");
    QVERIFY(ListLogicalDrives(tables).isEmpty());
}

QTEST_GUILESS_MAIN(TestDriveList)
#include "tst_drivelist.moc"
