#include "CMyTrackPopup.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <qdrawutil.h>

CMyTrackPopup::CMyTrackPopup(QWidget *owner, int minimum, int maximum, int position)
    : QWidget(owner, Qt::Popup)
    , m_min(minimum)
    , m_max(maximum)
    , m_pos(position)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setCursor(Qt::SizeHorCursor);
    // Opened by a click, the slider follows the mouse with no button held.
    setMouseTracking(true);
    resize(kWidth, style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    m_scale = m_max > m_min ? double(trackWidth()) / (m_max - m_min) : 0.0;
}

CMyTrackPopup *CMyTrackPopup::open(QWidget *owner, int minimum, int maximum, int position, const QPoint &cursor,
                                   const QRect &dropButton)
{
    auto *popup = new CMyTrackPopup(owner, minimum, maximum, position);
    // Move left so that the current position lies under the cursor.
    const int left = cursor.x() - kFrame - qRound((popup->m_pos - popup->m_min) * popup->m_scale);
    popup->show();
    popup->move(left, dropButton.y() + dropButton.height() + 4);
    popup->grabMouse();
    return popup;
}

int CMyTrackPopup::trackWidth() const
{
    return width() - 2 * kFrame - kThumbWidth;
}

int CMyTrackPopup::thumbOffset() const
{
    return int((m_pos - m_min) * m_scale);
}

void CMyTrackPopup::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect client = rect().adjusted(kFrame, kFrame, -kFrame, -kFrame);
    qDrawShadePanel(&painter, rect(), palette(), false, kFrame);
    const int split = client.left() + thumbOffset();
    painter.fillRect(QRect(client.left(), client.top(), split - client.left(), client.height()),
                     palette().color(QPalette::Highlight));
    painter.fillRect(QRect(split, client.top(), client.right() + 1 - split, client.height()),
                     palette().color(QPalette::Button));
    const QBrush face = palette().brush(QPalette::Button);
    qDrawShadePanel(&painter, QRect(split, client.top(), kThumbWidth, client.height()), palette(), false, 1, &face);
}

void CMyTrackPopup::mouseMoveEvent(QMouseEvent *event)
{
    m_moved = true;
    const int x = qBound(0, int(event->position().x()) - kFrame, trackWidth());
    m_pos = m_scale > 0 ? int(x / m_scale) + m_min : m_min;
    update();
    Q_EMIT moved(m_pos);
}

void CMyTrackPopup::mouseReleaseEvent(QMouseEvent *event)
{
    // The release of the click that opened the slider leaves it open: it would
    // close before it was ever seen. Once the mouse has moved, a release sets.
    if (event->button() == Qt::LeftButton && m_moved)
        close();
}

void CMyTrackPopup::closeEvent(QCloseEvent *event)
{
    // Closed by the release, by Escape or by a click elsewhere: the owner must know.
    if (!m_closed) {
        m_closed = true;
        releaseMouse();
        Q_EMIT closed();
    }
    QWidget::closeEvent(event);
}
