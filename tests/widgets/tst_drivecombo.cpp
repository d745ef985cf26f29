/*
 * Checks the text shown for one drive, then a whole combo box filled from made-up disks. The table
 * test passes a mount point and a label straight to DriveItemText. The other test writes a mount
 * table and label links into a temporary folder and hands their paths over in a MachineTables. One
 * box goes through both passes, filled first and refreshed second, so the refresh works on what
 * the fill left behind.
 */
#include "TestFiles.h"
#include "widgets/DriveCombo.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QTemporaryDir>
#include <QTest>

// The drive box as an operator sees it: whole mount points, a disk's label
// beside its mount point, a list as wide as its longest item; the drive text
// taken from it is the plain mount point.
class TestDriveCombo : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void itemText_data();
    void itemText();
    void listShowsWholeItemsAndGivesPlainDriveText();
};

void TestDriveCombo::itemText_data()
{
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("shown");
    QTest::newRow("no label") << "/mnt/usb/" << "" << "/mnt/usb/";
    QTest::newRow("label") << "/mnt/usb/" << "考勤 U盘" << "/mnt/usb/ (考勤 U盘)";
    // The last folder of the mount point already is the label, so the label is not repeated.
    QTest::newRow("mounted under its label") << "/media/op/KINGSTON/" << "KINGSTON" << "/media/op/KINGSTON/";
    // MYKINGSTON only ends in KINGSTON, so the label still appears: the whole folder name has to
    // match, not its tail.
    QTest::newRow("label a folder name ends in") << "/media/op/MYKINGSTON/" << "KINGSTON"
                                                 << "/media/op/MYKINGSTON/ (KINGSTON)";
    // The root holds one real newline, code 0x0A; the expected text holds the four characters \x0A
    // in its place.
    QTest::newRow("control characters") << "/media/op/a\nb/" << "" << "/media/op/a\\x0Ab/";
}

void TestDriveCombo::itemText()
{
    QFETCH(QString, root);
    QFETCH(QString, label);
    QFETCH(QString, shown);
    QCOMPARE(DriveItemText(root, label), shown);
}

void TestDriveCombo::listShowsWholeItemsAndGivesPlainDriveText()
{
    QTemporaryDir machine;
    const QString longPoint = QStringLiteral("/media/operator/a-rather-long-mount-point-of-the-second-disk");
    writeTestFile(machine.filePath(QStringLiteral("mounts")),
                  "/dev/sdb1 /media/operator/KINGSTON vfat rw 0 0\n/dev/sdc1 " + longPoint.toUtf8() + " vfat rw 0 0\n");
    QVERIFY(QDir().mkpath(machine.filePath(QStringLiteral("disk/by-label"))));
    // The link's name is the label and the end of its target names the device, so sdb1 pairs with
    // /dev/sdb1 in the mount table.
    QVERIFY(QFile::link(QStringLiteral("../../sdb1"), machine.filePath(QStringLiteral("disk/by-label/KINGSTON"))));
    QVERIFY(QFile::link(QStringLiteral("../../sdc1"), machine.filePath(QStringLiteral("disk/by-label/考勤机"))));
    MachineTables tables;
    tables.mountTable = machine.filePath(QStringLiteral("mounts"));
    tables.blockClass = machine.filePath(QStringLiteral("none"));
    tables.diskLinks = machine.filePath(QStringLiteral("disk"));
    tables.mediaFolders = {QStringLiteral("/media")};

    QComboBox box;
    box.setEditable(true);
    // Far narrower than the long item, so a list that merely took the box's width would fail
    // below.
    box.resize(80, box.sizeHint().height());
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    for (const bool refresh : {false, true}) {
        if (refresh)
            RefreshDriveList(&box, tables);
        else
            FillDriveList(&box, tables, longPoint + u'/');
        QCOMPARE(box.count(), 2);
        // The long mount point comes first after the fill, which was given it as an argument, and
        // second after the refresh, as in the mount table.
        QCOMPARE(box.itemText(refresh ? 1 : 0), longPoint + u'/');

        box.showPopup();
        QWidget *popup = box.view()->window();
        QTRY_VERIFY(popup->isVisible());
        const QString longest = longPoint + QStringLiteral("/ (考勤机)");
        // The viewport leaves out the frame and any scroll bar, so this is the room an item's text
        // really has.
        QVERIFY2(box.view()->viewport()->width() >= box.view()->fontMetrics().horizontalAdvance(longest),
                 qPrintable(QString::number(box.view()->viewport()->width())));
        box.hidePopup();

        box.setCurrentIndex(refresh ? 1 : 0);
        QCOMPARE(box.currentText(), longPoint + u'/');
    }
}

QTEST_MAIN(TestDriveCombo)
#include "tst_drivecombo.moc"
