/*
 * Checks which mounts are reported as disks, under which labels, and which remembered disk is
 * offered again. For the listing, addDisk writes a block device tree below a temporary folder,
 * mountTable turns kMounts into one of two table formats, and a MachineTables points the code
 * under test at those paths. RemovableDriveRoots is held against a fixed list, ListLogicalDrives
 * against the full table. The other tests give OfferedDrive a real folder to look into and pass a
 * saved path between two application names.
 */
#include "TestFiles.h"
#include "disk/DriveList.h"
#include "disk/LastDrive.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

// The drive list from a fake mount table, a fake /sys and fake label links:
// the disks an operator carries, wherever they are mounted, their labels, and
// the disk offered first, and the disk used last shared by both programs.
class TestDriveList : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs a slot ending in _data first and then calls the slot of the same name without
    // it once per row, so the two names have to keep matching.
    void listsTheDisksAnOperatorCarries_data();
    void listsTheDisksAnOperatorCarries();
    void missingMountTableGivesNoDrives();
    void offersTheLastDiskWhenItIsThere_data();
    void offersTheLastDiskWhenItIsThere();
    void bothProgramsShareTheDiskUsedLast();
};

namespace {

// A disk in the fake /sys: devices/<bus path>/<disk>[/<partition>], linked
// from class/block as the kernel links it.
void addDisk(const QString &root, const QString &disk, const QByteArray &removable, const QStringList &partitions = {},
             const QByteArray &type = "0", const QString &busPath = QStringLiteral("pci0000:00/0000:00:1f.2/ata1"))
{
    const QString device = QStringLiteral("devices/") + busPath + u'/' + disk;
    writeTestFile(root + u'/' + device + QStringLiteral("/removable"), removable + '\n');
    writeTestFile(root + u'/' + device + QStringLiteral("/device/type"), type + '\n');
    QDir().mkpath(root + QStringLiteral("/class/block"));
    // The target comes first and the link's name second: class/block/sdb points at the device
    // folder, and the bus path shows only once the link is resolved.
    QFile::link(root + u'/' + device, root + QStringLiteral("/class/block/") + disk);
    for (const QString &partition : partitions) {
        // A partition lies inside its disk's folder and gets no removable or device/type file of
        // its own; for sdb1 they have to be found one level up, in sdb.
        writeTestFile(root + u'/' + device + u'/' + partition + QStringLiteral("/partition"), "1\n");
        QFile::link(root + u'/' + device + u'/' + partition, root + QStringLiteral("/class/block/") + partition);
    }
}

// One mount: device, mount point (escaped as the kernel does), type.
struct Mount
{
    // Both tables separate their fields by blanks, so none of these texts may hold one; a blank in
    // a mount point is written \040.
    const char *device;
    const char *point;
    const char *type;
};

// A row added here also changes the two counts of 11 in listsTheDisksAnOperatorCarries, and a row
// for a new disk goes with an addDisk call there.
const Mount kMounts[] = {
    {"/dev/vda1", "/", "ext4"},
    {"/dev/sdb1", "/mnt/usb\\040stick", "vfat"},    // removable, outside the media folders
    {"/dev/sdc", "/mnt/e", "vfat"},                 // a removable disk without partitions
    {"/dev/sdd1", "/srv/backup", "ext4"},           // a fixed disk
    {"/dev/sdf1", "/mnt/ssd", "exfat"},             // on USB, not flagged removable
    {"/dev/sdg1", "/media/op/DISK", "ext4"},        // mounted where removable media go
    {"/dev/sr0", "/media/op/cdrom", "iso9660"},     // optical: never
    {"/dev/sde", "/media/op/dvd", "udf"},
    {"server:/share", "/mnt/net", "nfs4"},
    {"tmpfs", "/tmp", "tmpfs"},
    {"tmpfs", "/run/media/op/stick", "tmpfs"},      // anything below a media folder
};

QByteArray mountTable(bool mountinfo)
{
    QByteArray table;
    // Raised before it is used, so the mountinfo rows get the ids 21 to 31, one for each mount.
    int id = 20;
    for (const Mount &m : kMounts) {
        // In mountinfo the type and then the device follow the lone dash; the older table starts
        // with the device and has no id. The 8:1 is the same in every row, so it cannot tell the
        // disks apart.
        if (mountinfo)
            table += QByteArray::number(++id) + " 1 8:1 / " + m.point + " rw,relatime shared:1 - " + m.type + ' ' + m.device + " rw\n";
        else
            table += QByteArray(m.device) + ' ' + m.point + ' ' + m.type + " rw 0 0\n";
    }
    return table;
}

} // namespace

void TestDriveList::listsTheDisksAnOperatorCarries_data()
{
    QTest::addColumn<bool>("mountinfo");
    QTest::newRow("mountinfo") << true;
    QTest::newRow("the older mounts table") << false;
}

void TestDriveList::listsTheDisksAnOperatorCarries()
{
    QFETCH(bool, mountinfo);
    QTemporaryDir machine;
    const QString root = machine.path();
    addDisk(root, QStringLiteral("vda"), "0", {QStringLiteral("vda1")});
    addDisk(root, QStringLiteral("sdb"), "1", {QStringLiteral("sdb1")});
    addDisk(root, QStringLiteral("sdc"), "1");
    addDisk(root, QStringLiteral("sdd"), "0", {QStringLiteral("sdd1")});
    // The removable flag is 0, as for sdd, which is not expected in the list. In the fake /sys
    // only the bus path with usb2 in it sets this disk apart.
    addDisk(root, QStringLiteral("sdf"), "0", {QStringLiteral("sdf1")}, "0",
            QStringLiteral("pci0000:00/0000:00:14.0/usb2/2-1/2-1:1.0/host6/target6:0:0/6:0:0:0/block"));
    // Neither the flag nor the bus path speaks for sdg; its mount point below /media, one of the
    // mediaFolders, does.
    addDisk(root, QStringLiteral("sdg"), "0", {QStringLiteral("sdg1")});
    addDisk(root, QStringLiteral("sr0"), "1");
    // Flagged removable and mounted below /media, yet not expected among the roots: its type 5 and
    // the udf file system are what mark it.
    addDisk(root, QStringLiteral("sde"), "1", {}, "5");
    writeTestFile(root + QStringLiteral("/mounts"), mountTable(mountinfo));
    // Labels as udev names its links: unsafe bytes escaped.
    const QString labels = root + QStringLiteral("/disk/by-label");
    QVERIFY(QDir().mkpath(labels));
    // The target leads to sdb1 directly below the temporary folder, where nothing exists, so the
    // label has to be matched by the name in the link and not by opening what it points to.
    QVERIFY(QFile::link(QStringLiteral("../../sdb1"), labels + QStringLiteral("/考勤\\x20U盘")));
    // This label must not bring a control byte into the list: \x1b comes back as the visible text
    // \x1B, while the \x20 in the label above becomes a plain blank.
    QVERIFY(QFile::link(QStringLiteral("../../sdc"), labels + QStringLiteral("/\\x1b[31mRED")));
    QVERIFY(QFile::link(QStringLiteral("../../sdd1"), labels + QStringLiteral("/BACKUP")));

    MachineTables tables;
    tables.mountTable = root + QStringLiteral("/mounts");
    tables.blockClass = root + QStringLiteral("/class/block");
    tables.diskLinks = root + QStringLiteral("/disk");
    tables.mediaFolders = {QStringLiteral("/media"), QStringLiteral("/run/media/op")};

    // The roots are expected sorted, not in table order, each with a closing slash and with
    // escapes undone: /mnt/usb\040stick becomes "/mnt/usb stick/".
    QCOMPARE(RemovableDriveRoots(tables),
             (QStringList{QStringLiteral("/media/op/DISK/"), QStringLiteral("/mnt/e/"), QStringLiteral("/mnt/ssd/"),
                          QStringLiteral("/mnt/usb stick/"), QStringLiteral("/run/media/op/stick/")}));
    const QList<LogicalDrive> all = ListLogicalDrives(tables);
    // The full list drops nothing: optical disks, the network share and the system disk count too.
    QCOMPARE(all.size(), 11);
    QStringList ids;
    QMap<QString, QString> labelled;
    for (const LogicalDrive &drive : all) {
        ids += drive.mountId;
        if (!drive.label.isEmpty())
            labelled.insert(drive.root, drive.label);
    }
    const QMap<QString, QString> expectedLabels{{QStringLiteral("/mnt/usb stick/"), QStringLiteral("考勤 U盘")},
                                                {QStringLiteral("/mnt/e/"), QStringLiteral("\\x1B[31mRED")},
                                                {QStringLiteral("/srv/backup/"), QStringLiteral("BACKUP")}};
    QCOMPARE(labelled, expectedLabels);
    ids.removeDuplicates();
    // With mountinfo the 11 ids stay distinct. The older table has none to give, so all drives
    // share one value and a single entry is left.
    QCOMPARE(ids.size(), mountinfo ? 11 : 1);
}

void TestDriveList::missingMountTableGivesNoDrives()
{
    MachineTables tables;
    tables.mountTable = QStringLiteral("/nonexistent/mounts");
    QVERIFY(ListLogicalDrives(tables).isEmpty());
}

void TestDriveList::offersTheLastDiskWhenItIsThere_data()
{
    QTest::addColumn<QStringList>("entries"); // of the folder used last; "name/" a folder, "name->" a link to one
    QTest::addColumn<bool>("listed");
    QTest::addColumn<bool>("offered");

    // Being listed is enough by itself: the folder is empty in this row and is offered all the
    // same.
    QTest::newRow("a listed drive") << QStringList{} << true << true;
    QTest::newRow("a folder with a terminal folder") << QStringList{QStringLiteral("kvq003/")} << false << true;
    QTest::newRow("a folder with the exchange folder") << QStringList{QStringLiteral("KVQ/")} << false << true;
    QTest::newRow("an empty mount point") << QStringList{} << false << false;
    // A name that merely begins with KVQ does not count as the exchange folder.
    QTest::newRow("other folders only") << QStringList{QStringLiteral("KVQ100/"), QStringLiteral("photos/")} << false << false;
    QTest::newRow("a link named KVQ") << QStringList{QStringLiteral("KVQ->")} << false << false;
}

void TestDriveList::offersTheLastDiskWhenItIsThere()
{
    QFETCH(QStringList, entries);
    QFETCH(bool, listed);
    QFETCH(bool, offered);
    QTemporaryDir dir;
    // The closing slash gives the path the same form as the entries in roots, which it is compared
    // with.
    const QString lastUsed = dir.filePath(QStringLiteral("disk")) + u'/';
    QVERIFY(QDir().mkpath(lastUsed));
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("elsewhere"))));
    for (const QString &entry : entries) {
        // The two marker characters are cut off, so "KVQ->" makes a link named KVQ. It leads to a
        // real folder and still must not count as one.
        if (entry.endsWith(QStringLiteral("->")))
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("elsewhere")), lastUsed + entry.chopped(2)));
        else
            QVERIFY(QDir().mkpath(lastUsed + entry));
    }
    const QStringList roots = listed ? QStringList{QStringLiteral("/media/a/"), lastUsed} : QStringList{QStringLiteral("/media/a/")};
    QCOMPARE(OfferedDrive(lastUsed, roots), offered ? lastUsed : QString());
    QCOMPARE(OfferedDrive(QString(), roots), QString());
    QCOMPARE(OfferedDrive(dir.filePath(QStringLiteral("gone/")), roots), QString());
}

void TestDriveList::bothProgramsShareTheDiskUsedLast()
{
    // The application name is all that differs between the two programs here, so the saved path
    // must not depend on it. The second half goes the other way round and shows that a later save
    // replaces the earlier one.
    QCoreApplication::setApplicationName(QStringLiteral("tolvane"));
    SaveLastDrive(QStringLiteral("/media/clerk/KQ-DISK/"));
    QCoreApplication::setApplicationName(QStringLiteral("Vardel"));
    QCOMPARE(LoadLastDrive(), QStringLiteral("/media/clerk/KQ-DISK/"));
    SaveLastDrive(QStringLiteral("/media/clerk/OTHER/"));
    QCoreApplication::setApplicationName(QStringLiteral("tolvane"));
    QCOMPARE(LoadLastDrive(), QStringLiteral("/media/clerk/OTHER/"));
}

QTEST_GUILESS_MAIN(TestDriveList)
#include "tst_drivelist.moc"
