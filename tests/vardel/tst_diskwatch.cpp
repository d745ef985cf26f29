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
    // A disk as one look sees it: its root and what identifies the insertion.
    const auto disk = [](const char *root, const char *identity) {
        return SeenDisk{QString::fromLatin1(root), QByteArray(identity)};
    };
    const auto roots = [](const QList<SeenDisk> &disks) {
        QStringList list;
        for (const SeenDisk &d : disks)
            list += d.root;
        return list;
    };
    InsertedDisks disks;
    // At the start, what is mounted is new.
    QCOMPARE(roots(disks.newSince({disk("/media/a/", "a1")})), QStringList{QStringLiteral("/media/a/")});
    QCOMPARE(roots(disks.newSince({disk("/media/a/", "a1"), disk("/media/b/", "b1")})), QStringList{QStringLiteral("/media/b/")});
    QCOMPARE(disks.removed(), QStringList{});
    // Pulled and plugged in again, or swapped, between two looks: the same
    // root, a new identity (the kernel may even have given the same mount id).
    QCOMPARE(roots(disks.newSince({disk("/media/a/", "a2"), disk("/media/b/", "b1")})), QStringList{QStringLiteral("/media/a/")});
    QCOMPARE(disks.removed(), QStringList{QStringLiteral("/media/a/")});
    QCOMPARE(roots(disks.newSince({disk("/media/a/", "a2")})), QStringList{});
    QCOMPARE(disks.removed(), QStringList{QStringLiteral("/media/b/")});
}

void TestDiskWatch::unreadableMountTableEndsAtOnce()
{
    RecordingSinks sinks;
    DiskWatchSetup setup;
    setup.machine.mountTable = QStringLiteral("/nonexistent/mountinfo");
    QString error;
    QCOMPARE(WatchDisks(setup, sinks, sinks, -1, &error), WatchEnd::TableUnreadable);
    QCOMPARE(error, qt_error_string(ENOENT));
    QVERIFY(sinks.lines.isEmpty());
}

QTEST_GUILESS_MAIN(TestDiskWatch)
#include "tst_diskwatch.moc"
