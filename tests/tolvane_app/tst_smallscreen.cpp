// The composer's main dialog on a screen too low for it, as a 1366 x 768
// laptop screen at 125 % is: its controls scroll and OK and cancel stay in
// view. The virtual screen comes from the offscreen platform's own
// configuration file.
#include "ComposerFixture.h"

#include "ComposerDialogs.h"
#include "widgets/DialogFit.h"
#include "widgets/DialogTemplate.h"

#include <QApplication>
#include <QComboBox>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

using namespace ComposerId;

class TestSmallScreen : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { KeepSettingsPrivate(); }
    void planForTheAvailableHeight_data();
    void planForTheAvailableHeight();
    void okAndCancelStayInView();
};

void TestSmallScreen::planForTheAvailableHeight_data()
{
    QTest::addColumn<int>("available");
    QTest::addColumn<bool>("scrolls");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("viewHeight");

    // A dialog of 670 pixels whose buttons' row is its last 46.
    QTest::newRow("room enough") << 800 << false << 670 << 0;
    QTest::newRow("just enough") << 670 + kWindowFrameAllowance << false << 670 << 0;
    QTest::newRow("a pixel short") << 669 + kWindowFrameAllowance << true << 669 << 669 - 46;
    QTest::newRow("a laptop at 125 %") << 587 << true << 587 - kWindowFrameAllowance << 587 - kWindowFrameAllowance - 46;
    QTest::newRow("hardly any room: two rows' worth still scrolls") << 100 << true << 3 * 46 << 2 * 46;
}

void TestSmallScreen::planForTheAvailableHeight()
{
    QFETCH(int, available);
    QFETCH(bool, scrolls);
    QFETCH(int, height);
    QFETCH(int, viewHeight);
    const DialogFit fit = PlanDialogFit(670, 670 - 46, available);
    QCOMPARE(fit.scrolls, scrolls);
    QCOMPARE(fit.height, height);
    if (scrolls) {
        QCOMPARE(fit.viewHeight, viewHeight);
        QCOMPARE(fit.buttonTop, viewHeight);
    }
}

void TestSmallScreen::okAndCancelStayInView()
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(screen.height(), 614);
    ComposerFixture f;
    CtolvaneDlg *dialog = f.open();
    const DialogUnits units(dialog->font());
    QVERIFY2(units.toPixels(QSize(325, 335)).height() > screen.height() - kWindowFrameAllowance, "the screen must be too low");
    QVERIFY(dialog->frameGeometry().height() <= screen.height());

    // OK and cancel lie inside the dialog, at their distance from its bottom.
    for (const int id : {Ok, Cancel}) {
        QWidget *button = findControl(dialog, id);
        QCOMPARE(button->parentWidget(), dialog);
        QVERIFY(dialog->rect().contains(button->geometry()));
        QCOMPARE(dialog->height() - button->y(), units.toPixels(QSize(0, 335)).height() - units.toPixels(QRect(0, 312, 0, 0)).y());
    }
    // Every other control is still there, where the template puts it, in the scrolled area.
    auto *area = dialog->findChild<QScrollArea *>();
    QVERIFY(area);
    for (const ControlTemplate &c : MainDialogTemplate().controls) {
        QWidget *widget = findControl(dialog, c.id);
        QVERIFY2(widget, qPrintable(QString::number(c.id)));
        if (c.id != Ok && c.id != Cancel) {
            QCOMPARE(widget->parentWidget(), area->widget());
            QCOMPARE(widget->pos(), units.toPixels(c.dlu).topLeft());
            QCOMPARE(widget->isVisible(), !(c.style & Hidden));
        }
    }
    // The lowest control is reached by scrolling.
    QWidget *lowest = findControl(dialog, DeleteSelect);
    QVERIFY(area->verticalScrollBar()->maximum() > 0);
    QVERIFY(lowest->mapTo(dialog, QPoint(0, lowest->height())).y() > area->geometry().bottom());
    area->ensureWidgetVisible(lowest);
    QVERIFY(lowest->mapTo(dialog, QPoint(0, lowest->height())).y() <= area->geometry().bottom() + 1);
    // The menu bar stays above the scrolled area.
    const auto *bar = dialog->findChild<QMenuBar *>();
    QVERIFY(bar);
    QCOMPARE(bar->parentWidget(), dialog);
    QCOMPARE(area->y(), bar->height());

    // OK works as it does on a large screen.
    control<QComboBox>(dialog, DriveCombo)->setEditText(f.driveText());
    QTest::mouseClick(control<QPushButton>(dialog, Ok), Qt::LeftButton);
    QVERIFY(QFile::exists(f.exchangeFile(QStringLiteral("COMMAND.kvq"))));
}

int main(int argc, char *argv[])
{
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1093, "height": 614,
                    "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    QApplication app(argc, argv);
    TestSmallScreen test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_smallscreen.moc"
