#include "CMyButton.h"

#include <QMouseEvent>

CMyButton::CMyButton(QWidget *parent)
    : QPushButton(QStringLiteral("v"), parent)
{
    setAutoDefault(false);
    setDefault(false);
    setFocusPolicy(Qt::NoFocus);
}

void CMyButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QPushButton::mousePressEvent(event);
        return;
    }
    setDown(true);
    Q_EMIT popupRequested();
}

void CMyButton::mouseReleaseEvent(QMouseEvent *event)
{
    // The slider takes the release; the composite raises the button when it closes.
    if (event->button() != Qt::LeftButton)
        QPushButton::mouseReleaseEvent(event);
}
