#include "widgets/QtTranslations.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

// Run under LANG=C and LC_ALL=C (CTest's environment): the windows are
// Chinese all the same, in what Qt's widgets take from the locale.
class TestChineseLocale : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void calendarsStartOnMonday();
    void fileDialogWritesChineseSizesAndDates();
    void dialogShowsItsWholeTitle();
};

void TestChineseLocale::initTestCase()
{
    QCOMPARE(QLocale::system().name(), QStringLiteral("C"));
    UseChineseForQtTexts(qApp);
    QCOMPARE(QLocale().name(), QStringLiteral("zh_CN"));
}

void TestChineseLocale::calendarsStartOnMonday()
{
    QCalendarWidget calendar;
    calendar.show();
    QCOMPARE(calendar.firstDayOfWeek(), Qt::Monday);

    // The calendar that a date box pops up is made only when it opens.
    QDateEdit date(QDate(2024, 3, 1));
    date.setCalendarPopup(true);
    date.show();
    QVERIFY(QTest::qWaitForWindowExposed(&date));
    QTest::mouseClick(&date, Qt::LeftButton, {}, QPoint(date.width() - 6, date.height() / 2));
    QTRY_VERIFY(date.calendarWidget()->isVisible());
    QCOMPARE(date.calendarWidget()->firstDayOfWeek(), Qt::Monday);
}

void TestChineseLocale::fileDialogWritesChineseSizesAndDates()
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("三字节.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("abc");
    file.close();
    const QDateTime modified = QFileInfo(file.fileName()).lastModified();

    QFileDialog dialog(nullptr, QString(), dir.path());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.show();
    QAbstractItemModel *model = dialog.findChild<QTreeView *>(QStringLiteral("treeView"))->model();
    QModelIndex row;
    QTRY_VERIFY((row = model->match(model->index(0, 0, dialog.findChild<QTreeView *>(QStringLiteral("treeView"))->rootIndex()),
                                    Qt::DisplayRole, QStringLiteral("三字节.txt"), 1, Qt::MatchExactly)
                           .value(0))
                    .isValid());
    QCOMPARE(row.siblingAtColumn(1).data().toString(), QStringLiteral("3 字节"));
    QCOMPARE(row.siblingAtColumn(3).data().toString(),
             QLocale(QLocale::Chinese, QLocale::China).toString(modified, QLocale::ShortFormat));
}

void TestChineseLocale::dialogShowsItsWholeTitle()
{
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("导入规则文件:替换已保存的全部规则"));
    dialog.resize(60, 40);
    dialog.show();
    QVERIFY(dialog.width() > dialog.fontMetrics().horizontalAdvance(dialog.windowTitle()));
}

QTEST_MAIN(TestChineseLocale)
#include "tst_chineselocale.moc"
