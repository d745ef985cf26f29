/*
 * Keeps one position in step across an edit, a spin button, a pop-up slider and a meter bar.
 * Changes from the parts end in SetPos, which limits the value, rewrites the edit and the spin
 * button and repaints the bar. While the bar or the slider is dragged, m_dragSuppression holds
 * back NEN_CHANGED unless NES_LIVEUPDATE is set, and the end of the drag announces the final
 * position. Painting and hit testing rely on m_bar and m_scale, which layoutParts sets.
 */
#include "CNumericEdit.h"

#include "CMyButton.h"
#include "CMyEdit.h"
#include "CMyTrackPopup.h"
#include "SpinButton.h"

#include <QCursor>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>

namespace {

// One flag for every numeric edit: writing the edit text inside SetPos must
// not lead the edit's change handling back into SetPos.
bool g_settingPos = false;

} // namespace

CNumericEdit::CNumericEdit(unsigned styleBits, QWidget *parent)
    : QWidget(parent)
    , m_style(styleBits)
    , m_button(new CMyButton(this))
    , m_edit(new CMyEdit(this))
    , m_spin(new SpinButton(this))
{
    m_spin->setRange(m_min, m_max);
    m_spin->setPosition(qint16(m_pos));
    m_edit->setRange(m_min, m_max);
    connect(m_spin, &SpinButton::scrolled, this, &CNumericEdit::SetPos);
    connect(m_edit, &CMyEdit::valueTyped, this, &CNumericEdit::SetPos);
    connect(m_edit, &CMyEdit::stepKeyPressed, this, &CNumericEdit::stepByKey);
    connect(m_button, &CMyButton::popupRequested, this, &CNumericEdit::ShowPopup);
    setFocusProxy(m_edit);
    setFocusPolicy(Qt::StrongFocus);
    layoutParts();
}

void CNumericEdit::SetPos(int value)
{
    if (g_settingPos || value == m_pos)
        return;
    g_settingPos = true;
    // The edit keeps the number as given while m_pos is limited: with -60 to 100, typing 150
    // leaves "150" in light red and makes m_pos 100.
    const QString typed = QString::number(value);
    m_pos = qBound(m_min, value, m_max);
    m_edit->setText(typed);
    m_edit->end(false);
    m_spin->setPosition(qint16(m_pos));
    // The extra pixel above and to the right covers the line that paintEvent draws over the bar.
    update(m_bar.adjusted(0, -1, 1, 0));
    // Cleared before announcing, so that a NEN_CHANGED handler can set this or another numeric
    // edit.
    g_settingPos = false;
    if (!m_dragSuppression || (m_style & NES_LIVEUPDATE))
        announce();
}

void CNumericEdit::GetRange(int *minimum, int *maximum) const
{
    if (minimum)
        *minimum = m_min;
    if (maximum)
        *maximum = m_max;
}

void CNumericEdit::SetRange(int minimum, int maximum)
{
    if (minimum == m_min && maximum == m_max)
        return;
    m_min = minimum;
    m_max = maximum;
    m_spin->setRange(minimum, maximum);
    // Set before the text, because the edit judges its colour when the text changes. The text then
    // reports m_pos itself, which SetPos ignores, so it causes no NEN_CHANGED.
    m_edit->setRange(minimum, maximum);
    // A position above the new maximum stays: only the minimum is enforced here.
    if (m_pos < m_min)
        m_pos = m_min;
    m_edit->setText(QString::number(m_pos));
    m_edit->end(false);
    updateScale();
    update();
}

bool CNumericEdit::GetReadOnly() const
{
    return m_edit->isReadOnly();
}

void CNumericEdit::SetReadOnly(bool readOnly)
{
    m_edit->setReadOnly(readOnly);
}

void CNumericEdit::ShowPopup()
{
    const QRect button(m_button->mapToGlobal(QPoint(0, 0)), m_button->size());
    CMyTrackPopup *popup = CMyTrackPopup::open(this, m_min, m_max, m_pos, QCursor::pos(), button);
    connect(popup, &CMyTrackPopup::moved, this, &CNumericEdit::SetPos);
    connect(popup, &CMyTrackPopup::closed, this, [this] { PopupStateChange(1); });
    PopupStateChange(0);
}

void CNumericEdit::PopupStateChange(int closed)
{
    // Opening only starts the suppression; closing ends it and announces the position, even one
    // that did not change.
    m_dragSuppression = closed == 0;
    if (closed == 0)
        return;
    m_button->setDown(false);
    announce();
    m_edit->setFocus(Qt::PopupFocusReason);
}

void CNumericEdit::setStyleBits(unsigned styleBits)
{
    m_style = styleBits;
    layoutParts();
    update();
}

bool CNumericEdit::isOutOfRange() const
{
    return m_edit->isOutOfRange();
}

void CNumericEdit::stepByKey(int key)
{
    if (key == Qt::Key_Up && m_pos < m_max)
        SetPos(m_pos + 1);
    else if (key == Qt::Key_Down && m_pos > m_min)
        SetPos(m_pos - 1);
}

void CNumericEdit::announce()
{
    Q_EMIT NEN_CHANGED(m_pos);
}

void CNumericEdit::layoutParts()
{
    // The buttons are cut off the right end: with a width of 100, an arrow of 16 and both styles
    // set, the drop button starts at 84, the spin button at 68, and the edit is 68 wide.
    const int arrow = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    int w = width();
    const int h = height();
    if (m_style & NES_POPUP) {
        m_button->setGeometry(w - arrow, 0, arrow, h);
        w -= arrow;
    } else {
        m_button->setGeometry(0, 0, 0, 0);
    }
    int editWidth = w;
    if (m_style & NES_SPIN) {
        m_spin->setGeometry(w - arrow, 0, arrow, h);
        editWidth = w - arrow;
    } else {
        m_spin->setGeometry(0, 0, 0, 0);
    }
    m_button->setVisible(m_style & NES_POPUP);
    m_spin->setVisible(m_style & NES_SPIN);
    // With a meter and a height of 24 the edit takes rows 0 to 19, the line row 20 and the bar
    // rows 21 to 23.
    m_edit->setGeometry(0, 0, editWidth, (m_style & NES_METER) ? h - 4 : h);
    m_bar = QRect(QPoint(0, h - 3), QPoint(editWidth - 1, h - 1));
    updateScale();
}

void CNumericEdit::updateScale()
{
    // Pixels per unit: a bar 80 wide over -60 to 100 gives 0.5, so x 40 maps to 40 / 0.5 - 60 =
    // 20. An empty range gives 0, for which positionAtBarX returns the minimum.
    m_scale = m_max > m_min ? double(m_bar.width()) / (m_max - m_min) : 0.0;
}

int CNumericEdit::positionAtBarX(int x) const
{
    return m_scale > 0 ? int(x / m_scale) + m_min : m_min;
}

void CNumericEdit::paintEvent(QPaintEvent *)
{
    if (!(m_style & NES_METER))
        return;
    // The bar keeps its colours while the field is disabled, as the terminal's
    // own software draws it: in the disabled greys it stood under the field
    // as a stray grey bar, not as the field's position.
    const QPalette &colours = palette();
    QPainter painter(this);
    painter.setPen(colours.color(QPalette::Active, QPalette::WindowText));
    painter.drawLine(m_bar.left(), m_bar.top() - 1, m_bar.right() + 1, m_bar.top() - 1);
    const int filled = int((m_pos - m_min) * m_scale);
    painter.fillRect(QRect(m_bar.left(), m_bar.top(), filled, m_bar.height()),
                     colours.color(QPalette::Active, QPalette::Highlight));
    painter.fillRect(QRect(m_bar.left() + filled + 1, m_bar.top(), m_bar.width() - filled - 1, m_bar.height()),
                     colours.color(QPalette::Active, QPalette::Button));
}

void CNumericEdit::resizeEvent(QResizeEvent *)
{
    layoutParts();
}

void CNumericEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)
        stepByKey(event->key());
    else
        QWidget::keyPressEvent(event);
}

void CNumericEdit::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (!(m_style & NES_METER) || event->button() != Qt::LeftButton || !m_bar.contains(at)) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Runs before the suppression starts, so a click that changes the position is announced at
    // once; the release announces again.
    SetPos(positionAtBarX(at.x()));
    m_tracking = true;
    m_dragSuppression = true;
}

void CNumericEdit::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_tracking)
        return;
    // The limit is the full width, one past the last pixel, so that the maximum can be reached: 80
    // wide over -60 to 100, x 80 gives 100 but x 79 only 98.
    SetPos(positionAtBarX(qBound(0, int(event->position().x()), m_bar.width())));
}

void CNumericEdit::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_tracking || event->button() != Qt::LeftButton)
        return;
    m_tracking = false;
    m_dragSuppression = false;
    announce();
}
