// The numeric edit as the operator uses it: typing, keys, range and colour,
// the spin button, the position bar and the pop-up slider, and when the
// parent is told of a change.
#include "CMyButton.h"
#include "CMyEdit.h"
#include "CMyTrackPopup.h"
#include "CNumericEdit.h"
#include "SpinButton.h"

#include <QApplication>
#include <QSignalSpy>
#include <QStyle>
#include <QToolButton>
#include <QtTest>

namespace {

// Test bench for one numeric edit: a shown parent window, the edit in it and a spy on its change
// signal. Declaration order matters, since members are built from top to bottom: the edit needs
// the parent, and the spy needs the edit. The edit is a child of the parent and is deleted with
// it, after the spy has gone.
struct Field
{
    explicit Field(int minimum, int maximum, unsigned style = NES_ALL)
        : edit(new CNumericEdit(style, &parent))
        , changes(edit, &CNumericEdit::NEN_CHANGED)
    {
        parent.resize(200, 60);
        edit->setGeometry(10, 10, 130, 24);
        edit->SetRange(minimum, maximum);
        parent.show();
        parent.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&parent));
        // Setting the range may itself move the position, for example from 0 to 1 when the range
        // is 1 to 240. Dropping what was recorded so far lets each test count only its own
        // changes.
        changes.clear();
    }

    // Replaces the whole text by real key events, so that the edit's own filtering applies. Ctrl+A
    // selects the old text and the first accepted character overwrites it; without that step the
    // new characters would join the old number.
    void type(const QString &text)
    {
        edit->edit()->setFocus();
        QTest::keyClick(edit->edit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit->edit(), text);
    }

    QString text() const { return edit->edit()->text(); }
    // The range colour is read from the Base role of the inner edit box, not from the outer
    // widget.
    QColor background() const { return edit->edit()->palette().color(QPalette::Base); }

    QWidget parent;
    CNumericEdit *edit;
    QSignalSpy changes;
};

// Delivers a mouse event straight to the widget, before returning. The position may lie outside
// the widget, which the tests use to drag past an end. The buttons argument is the state during
// the event: left for a press or a drag, none for a release or a plain move.
void sendMouse(QWidget *widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

// QtTest runs each private slot as a test, and a slot whose name ends in _data supplies the rows
// for the test of the same name, which then runs once per row. The class has no members, so
// nothing carries over from one row to the next.
class TestNumericEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void typing_data();
    void typing();
    void colourFollowsTheRange();
    void keys_data();
    void keys();
    void setRange_data();
    void setRange();
    void setPosLimitsButKeepsTheText();
    void readOnly();
    void spinButton();
    void positionBar_data();
    void positionBar();
    void positionBarIsDrawnAsThePosition();
    void popupSlider_data();
    void popupSlider();
    void clickOpensTheSlider();
    void styleBits_data();
    void styleBits();
};

// Text and position are expected separately: the text keeps what was typed, while the position is
// held within the range. Typing 300 into 1 to 240 thus leaves the text 300, the position 240 and
// the out-of-range mark.
void TestNumericEdit::typing_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("outOfRange");

    QTest::newRow("above the maximum keeps its text") << 1 << 240 << QStringLiteral("300") << QStringLiteral("300") << 240 << true;
    QTest::newRow("leading zeros go") << -60 << 60 << QStringLiteral("007") << QStringLiteral("7") << 7 << false;
    // The first 0 alone is below the minimum, as in the last row, but must not stop the typing:
    // the number ends as 7 and is in range again.
    QTest::newRow("leading zeros below the minimum") << 1 << 240 << QStringLiteral("007") << QStringLiteral("7") << 7 << false;
    QTest::newRow("minus first") << -60 << 60 << QStringLiteral("-5") << QStringLiteral("-5") << -5 << false;
    QTest::newRow("minus after a digit refused") << -60 << 60 << QStringLiteral("5-") << QStringLiteral("5") << 5 << false;
    QTest::newRow("letters and blanks refused") << 1 << 240 << QStringLiteral("4a 2.") << QStringLiteral("42") << 42 << false;
    QTest::newRow("below the minimum") << -60 << 60 << QStringLiteral("-70") << QStringLiteral("-70") << -60 << true;
    QTest::newRow("zero below the minimum") << 1 << 240 << QStringLiteral("0") << QStringLiteral("0") << 1 << true;
}

void TestNumericEdit::typing()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(int, position);
    QFETCH(bool, outOfRange);
    Field field(minimum, maximum);
    field.type(typed);
    QCOMPARE(field.text(), text);
    QCOMPARE(field.edit->GetPos(), position);
    QCOMPARE(field.edit->isOutOfRange(), outOfRange);
    // The last signal must carry the limited position, not the typed number. Reading it needs at
    // least one signal, even in the row that types 0, where the position is 1 both before and
    // after.
    QCOMPARE(field.changes.last().at(0).toInt(), position);
}

void TestNumericEdit::colourFollowsTheRange()
{
    Field field(1, 240);
    const QColor lightRed(255, 128, 128);
    const QColor normal = field.background();
    // If the normal background were already this red, the comparisons below would prove nothing.
    QVERIFY(normal != lightRed);
    field.type(QStringLiteral("300"));
    QCOMPARE(field.background(), lightRed);
    // Removes the last digit, so 300 becomes 30, which is back within 1 to 240 and must restore
    // the earlier colour.
    QTest::keyClick(field.edit->edit(), Qt::Key_Backspace);
    QCOMPARE(field.text(), QStringLiteral("30"));
    QCOMPARE(field.background(), normal);
    QVERIFY(!field.edit->isOutOfRange());
}

// A key that moves the position announces it once; at either end of -60 to 60 the position stays
// and nothing is announced.
void TestNumericEdit::keys_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("announced");

    QTest::newRow("up") << 5 << int(Qt::Key_Up) << 6 << 1;
    QTest::newRow("down") << 0 << int(Qt::Key_Down) << -1 << 1;
    QTest::newRow("up at the maximum") << 60 << int(Qt::Key_Up) << 60 << 0;
    QTest::newRow("down at the minimum") << -60 << int(Qt::Key_Down) << -60 << 0;
}

void TestNumericEdit::keys()
{
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, position);
    QFETCH(int, announced);
    Field field(-60, 60);
    field.edit->SetPos(start);
    // SetPos announces a change too, so its signal is dropped to leave only those caused by the
    // key.
    field.changes.clear();
    QTest::keyClick(field.edit->edit(), Qt::Key(key));
    QCOMPARE(field.edit->GetPos(), position);
    QCOMPARE(field.text(), QString::number(position));
    QCOMPARE(field.changes.size(), announced);
}

// A new edit stands at 0. A minimum above that raises the position to it, while a range that
// contains 0 leaves it alone.
void TestNumericEdit::setRange_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("position");
    QTest::newRow("sleep time starts at 1") << 1 << 240 << 1;
    QTest::newRow("clock correction keeps 0") << -60 << 60 << 0;
}

void TestNumericEdit::setRange()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, position);
    // Field is not used here because it sets a range at once and would hide the starting position.
    // The parent is declared before the edit so that the edit is destroyed first and leaves its
    // parent; the other way round, the parent would delete an object on the stack.
    QWidget parent;
    CNumericEdit edit(NES_ALL, &parent);
    QCOMPARE(edit.GetPos(), 0);
    edit.SetRange(minimum, maximum);
    QCOMPARE(edit.GetPos(), position);
    QCOMPARE(edit.edit()->text(), QString::number(position));
    int low = 0;
    int high = 0;
    edit.GetRange(&low, &high);
    QCOMPARE(low, minimum);
    QCOMPARE(high, maximum);
    edit.GetRange(nullptr, &high); // either address may be missing
}

void TestNumericEdit::setPosLimitsButKeepsTheText()
{
    Field field(1, 240);
    field.edit->SetPos(500);
    QCOMPARE(field.edit->GetPos(), 240);
    QCOMPARE(field.text(), QStringLiteral("500"));
    QVERIFY(field.edit->isOutOfRange());
    QCOMPARE(field.changes.size(), 1);
    // The spin button gets the limited position, not the 500 in the text, so its next step starts
    // from 240.
    QCOMPARE(field.edit->spinButton()->position(), 240);

    // A narrower range does not lower a position above it.
    field.edit->SetRange(1, 100);
    QCOMPARE(field.edit->GetPos(), 240);
    // Setting the range writes the text anew from the position, so 500 gives way to 240. That is
    // above the new maximum of 100 and so still counts as out of range.
    QCOMPARE(field.text(), QStringLiteral("240"));
    QVERIFY(field.edit->isOutOfRange());
}

void TestNumericEdit::readOnly()
{
    Field field(1, 240);
    QVERIFY(!field.edit->GetReadOnly());
    field.edit->SetReadOnly(true);
    QVERIFY(field.edit->GetReadOnly());
    field.type(QStringLiteral("9"));
    // The 1 comes from setting the range, which raised the position from 0; the typed 9 must not
    // replace it.
    QCOMPARE(field.text(), QStringLiteral("1"));
}

void TestNumericEdit::spinButton()
{
    Field field(-60, 60);
    field.edit->SetPos(59);
    field.changes.clear();
    SpinButton *spin = field.edit->spinButton();
    QTest::mouseClick(spin->upArrow(), Qt::LeftButton);
    QCOMPARE(field.edit->GetPos(), 60);
    QCOMPARE(field.text(), QStringLiteral("60"));
    QCOMPARE(field.changes.size(), 1);
    // A further step up at the maximum must not be counted in secret: if the spin button had gone
    // on to 61, the step down below would give 60 instead of 59.
    QTest::mouseClick(spin->upArrow(), Qt::LeftButton);
    QCOMPARE(field.edit->GetPos(), 60);
    QTest::mouseClick(spin->downArrow(), Qt::LeftButton);
    QCOMPARE(field.edit->GetPos(), 59);
}

// The lists hold running totals after the press, after two moves and after the release. With live
// updates that is one for the press, two for the moves and one for the release, giving 1, 3, 4.
// Without them the moves add nothing, giving 1, 1, 2.
void TestNumericEdit::positionBar_data()
{
    QTest::addColumn<unsigned>("style");
    QTest::addColumn<QList<int>>("announcedAfterPressMoveRelease");
    QTest::newRow("live updates") << unsigned(NES_ALL) << QList<int>{1, 3, 4};
    QTest::newRow("told when the drag ends") << unsigned(NES_ALL & ~NES_LIVEUPDATE) << QList<int>{1, 1, 2};
}

void TestNumericEdit::positionBar()
{
    QFETCH(unsigned, style);
    QFETCH(QList<int>, announcedAfterPressMoveRelease);
    Field field(-60, 60, style);
    const QRect bar = field.edit->barRect();
    QCOMPARE(bar.bottom(), field.edit->height() - 1);
    QCOMPARE(bar.height(), 3);
    const int y = bar.center().y();
    // Pixels per position, as -60 to 60 spans 120 steps. On a bar 120 pixels wide, for example, a
    // press at 30 would give 30 / 1 - 60 = -30; fractions are cut off before the minimum is added.
    const double scale = double(bar.width()) / 120;

    sendMouse(field.edit, QEvent::MouseButtonPress, QPoint(bar.width() / 4, y), Qt::LeftButton);
    QCOMPARE(field.edit->GetPos(), int((bar.width() / 4) / scale) - 60);
    QCOMPARE(field.changes.size(), announcedAfterPressMoveRelease.at(0));

    // Just past the middle, this differs from both the press and the end, so the two moves reach
    // two different positions.
    sendMouse(field.edit, QEvent::MouseMove, QPoint(bar.width() / 2 + 1, y), Qt::LeftButton);
    sendMouse(field.edit, QEvent::MouseMove, QPoint(bar.width() + 50, y), Qt::LeftButton); // held at the end
    QCOMPARE(field.edit->GetPos(), 60);
    QCOMPARE(field.changes.size(), announcedAfterPressMoveRelease.at(1));

    // The release announces the position even when live updates have already reported 60.
    sendMouse(field.edit, QEvent::MouseButtonRelease, QPoint(bar.width() + 50, y), Qt::NoButton);
    QCOMPARE(field.changes.size(), announcedAfterPressMoveRelease.at(2));
    QCOMPARE(field.changes.last().at(0).toInt(), 60);

    // Without tracking, moving does nothing.
    sendMouse(field.edit, QEvent::MouseMove, QPoint(0, y), Qt::NoButton);
    // Position 0 on the bar would mean -60, so a position still at 60 shows that the release ended
    // the drag.
    QCOMPARE(field.edit->GetPos(), 60);
}

// The bar shows the position in the caption colour over its line, enabled or
// not: disabled, it was drawn in greys and read as a stray bar.
void TestNumericEdit::positionBarIsDrawnAsThePosition()
{
    Field field(-60, 60);
    for (const bool enabled : {true, false}) {
        field.edit->setEnabled(enabled);
        const QImage shown = field.edit->grab().toImage();
        const QRect bar = field.edit->barRect();
        const QPalette &colours = field.edit->palette();
        const int half = bar.width() / 2; // position 0 of -60..60
        // Colours are taken from the active group by name, because a disabled widget would
        // otherwise look them up in its disabled group.
        const auto active = [&colours](QPalette::ColorRole role) { return colours.color(QPalette::Active, role); };
        // With the position in the middle, a point a quarter along lies in the filled part and one
        // at three quarters in the empty part. The line runs in the pixel row directly above the
        // bar.
        QCOMPARE(shown.pixelColor(bar.left() + half / 2, bar.center().y()), active(QPalette::Highlight));
        QCOMPARE(shown.pixelColor(bar.left() + half + half / 2, bar.center().y()), active(QPalette::Button));
        QCOMPARE(shown.pixelColor(bar.left() + half, bar.top() - 1), active(QPalette::WindowText));
    }
}

// The two moves announce twice with live updates and not at all without; closing the slider adds
// one more in both cases.
void TestNumericEdit::popupSlider_data()
{
    QTest::addColumn<unsigned>("style");
    QTest::addColumn<int>("announcedWhileDragging");
    QTest::newRow("live updates") << unsigned(NES_ALL) << 2;
    QTest::newRow("told when the slider closes") << unsigned(NES_ALL & ~NES_LIVEUPDATE) << 0;
}

void TestNumericEdit::popupSlider()
{
    QFETCH(unsigned, style);
    QFETCH(int, announcedWhileDragging);
    Field field(1, 240, style);
    field.edit->SetPos(120);
    field.changes.clear();
    CMyButton *drop = field.edit->dropButton();
    const QPoint cursor = drop->mapToGlobal(drop->rect().center());
    // The pop-up is placed relative to the mouse cursor, so the cursor must be on the button
    // before the press.
    QCursor::setPos(cursor);
    // Only a press: the pop-up must open on it, with the button still held for the drag that
    // follows.
    QTest::mousePress(drop, Qt::LeftButton, {}, drop->rect().center());

    auto *popup = qobject_cast<CMyTrackPopup *>(QApplication::activePopupWidget());
    QVERIFY(popup);
    QVERIFY(drop->isDown());
    QCOMPARE(popup->width(), 200);
    QCOMPARE(popup->height(), popup->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    QCOMPARE(popup->frameGeometry().y(), drop->mapToGlobal(QPoint(0, drop->height())).y() + 4);
    // The current position lies under the cursor.
    QCOMPARE(popup->frameGeometry().x(), cursor.x() - CMyTrackPopup::kFrame - qRound(119 * popup->scale()));
    // The range 1 to 240 has 239 steps, and the position 120 lies 119 of them from the start,
    // which is the offset used in the check above.
    QCOMPARE(popup->scale(), double(CMyTrackPopup::kWidth - 2 * CMyTrackPopup::kFrame - 6) / 239);

    const int y = popup->height() / 2;
    sendMouse(popup, QEvent::MouseMove, QPoint(CMyTrackPopup::kFrame, y), Qt::LeftButton);
    QCOMPARE(field.edit->GetPos(), 1);
    // Far beyond the 200 pixels of the pop-up, so the position must stop at the maximum.
    sendMouse(popup, QEvent::MouseMove, QPoint(500, y), Qt::LeftButton);
    QCOMPARE(field.edit->GetPos(), 240);
    QCOMPARE(field.changes.size(), announcedWhileDragging);

    // The pop-up is deleted once it closes, and the guarded pointer then turns null. The wait
    // below lets the event loop run until that has happened; the plain pointer must not be used
    // after the release.
    QPointer<CMyTrackPopup> closing(popup);
    sendMouse(popup, QEvent::MouseButtonRelease, QPoint(500, y), Qt::NoButton);
    QTRY_VERIFY(closing.isNull());
    QVERIFY(!drop->isDown());
    QCOMPARE(field.changes.size(), announcedWhileDragging + 1);
    QCOMPARE(field.changes.last().at(0).toInt(), 240);
    QCOMPARE(field.parent.focusWidget(), field.edit->edit());
}

// A plain click on "v" shows the slider and leaves it open: it follows the
// mouse, and the next click sets the position and closes it.
void TestNumericEdit::clickOpensTheSlider()
{
    Field field(-60, 60);
    CMyButton *drop = field.edit->dropButton();
    QCursor::setPos(drop->mapToGlobal(drop->rect().center()));
    QTest::mousePress(drop, Qt::LeftButton, {}, drop->rect().center());
    QPointer<CMyTrackPopup> popup = qobject_cast<CMyTrackPopup *>(QApplication::activePopupWidget());
    QVERIFY(popup);
    const int y = popup->height() / 2;
    // Released where it was pressed, with no move in between, this counts as a click and not as
    // the end of a drag.
    sendMouse(popup, QEvent::MouseButtonRelease, popup->mapFromGlobal(QCursor::pos()), Qt::NoButton);
    // The pointer is tested first because a pop-up that had closed might already be deleted.
    QVERIFY(popup && popup->isVisible());

    sendMouse(popup, QEvent::MouseMove, QPoint(CMyTrackPopup::kFrame, y), Qt::NoButton);
    QCOMPARE(field.edit->GetPos(), -60);
    sendMouse(popup, QEvent::MouseButtonPress, QPoint(CMyTrackPopup::kFrame, y), Qt::LeftButton);
    sendMouse(popup, QEvent::MouseButtonRelease, QPoint(CMyTrackPopup::kFrame, y), Qt::NoButton);
    QTRY_VERIFY(popup.isNull());
    QCOMPARE(field.edit->GetPos(), -60);
    QVERIFY(!drop->isDown());
}

// The values are cast because QtTest expects each one to have exactly the type of its column.
void TestNumericEdit::styleBits_data()
{
    QTest::addColumn<unsigned>("style");
    QTest::addColumn<bool>("spin");
    QTest::addColumn<bool>("drop");
    QTest::addColumn<bool>("bar");
    QTest::newRow("all") << unsigned(NES_ALL) << true << true << true;
    QTest::newRow("none") << 0u << false << false << false;
    QTest::newRow("spin only") << unsigned(NES_SPIN) << true << false << false;
    QTest::newRow("drop and bar") << unsigned(NES_POPUP | NES_METER) << false << true << true;
}

void TestNumericEdit::styleBits()
{
    QFETCH(unsigned, style);
    QFETCH(bool, spin);
    QFETCH(bool, drop);
    QFETCH(bool, bar);
    Field field(1, 240, style);
    const int arrow = field.edit->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int width = field.edit->width();
    const int height = field.edit->height();
    // The buttons are asked for in every row, so they must exist even when the style leaves them
    // out; they are then merely hidden.
    QCOMPARE(field.edit->spinButton()->isVisible(), spin);
    QCOMPARE(field.edit->dropButton()->isVisible(), drop);
    // Each button shown takes one arrow width from the edit box. With an arrow of 16, for example,
    // a field of 130 would leave 98 beside both buttons and 114 beside one.
    QCOMPARE(field.edit->edit()->width(), width - arrow * (int(spin) + int(drop)));
    // The bar costs four pixel rows, three for itself and one for the line above it, so a height
    // of 24 leaves 20. The drop button still keeps the full height.
    QCOMPARE(field.edit->edit()->height(), bar ? height - 4 : height);
    if (drop)
        QCOMPARE(field.edit->dropButton()->geometry(), QRect(width - arrow, 0, arrow, height));
    // The spin button stands left of the drop button, or takes its place at the right edge when
    // there is none.
    if (spin)
        QCOMPARE(field.edit->spinButton()->x(), width - arrow * (1 + int(drop)));
    // Focus given to the field goes to its edit box.
    field.edit->setFocus();
    QVERIFY(field.edit->edit()->hasFocus());
}

// Supplies the main function with a QApplication, which widgets need. The moc file is included
// below because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestNumericEdit)
#include "tst_numericedit.moc"
