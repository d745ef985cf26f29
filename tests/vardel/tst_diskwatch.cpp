#include "RecordingSinks.h"
#include "core/DiskWatch.h"

#include <QTest>

// Which disks count as inserted from one look at the mounts to the next.
class TestDiskWatch : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void eachMountIsOneInsertion();
    void unreadableMountTableEndsAtOnce();
};

void TestDiskWatch::eachMountIsOneInsertion()
{
    const auto drive = [](const char *root, const char *id, bool removable = true) {
        return LogicalDrive{QString::fromLatin1(root), QString::fromLatin1(id), removable};
    };
    InsertedDisks disks;
    // At the start, what is mounted is new; a fixed disk never is.
    QCOMPARE(disks.newSince({drive("/", "1", false), drive("/media/a/", "20")}), QStringList{QStringLiteral("/media/a/")});
    QCOMPARE(disks.newSince({drive("/", "1", false), drive("/media/a/", "20"), drive("/media/b/", "21")}),
             QStringList{QStringLiteral("/media/b/")});
    // Unmounted and mounted again between two looks: a new mount, a new insertion.
    QCOMPARE(disks.newSince({drive("/media/a/", "22"), drive("/media/b/", "21")}), QStringList{QStringLiteral("/media/a/")});
    QCOMPARE(disks.removed(), QStringList{QStringLiteral("/media/a/")});
    QCOMPARE(disks.newSince({drive("/media/a/", "22")}), QStringList{});
    QCOMPARE(disks.removed(), QStringList{QStringLiteral("/media/b/")});
    QCOMPARE(disks.newSince({drive("/media/a/", "22"), drive("/media/b/", "23")}), QStringList{QStringLiteral("/media/b/")});
    // From the older table, without ids, the mount point stands for the mount.
    InsertedDisks byRoot;
    QCOMPARE(byRoot.newSince({drive("/media/a/", "")}), QStringList{QStringLiteral("/media/a/")});
    QCOMPARE(byRoot.newSince({drive("/media/a/", "")}), QStringList{});
}

void TestDiskWatch::unreadableMountTableEndsAtOnce()
{
    RecordingSinks sinks;
    DiskWatchSetup setup;
    setup.machine.mountTable = QStringLiteral("/nonexistent/mountinfo");
    QString error;
    QVERIFY(!WatchDisks(setup, sinks, sinks, -1, &error));
    QCOMPARE(error, qt_error_string(ENOENT));
    QVERIFY(sinks.lines.isEmpty());
}

QTEST_GUILESS_MAIN(TestDiskWatch)
#include "tst_diskwatch.moc"
