#include "CMyButton.h"

#include "CNumericEdit.h"

#include <QMouseEvent>

CMyButton::CMyButton(CNumericEdit *owner)
    : QPushButton(QStringLiteral("v"), owner)
    , m_owner(owner)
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
    m_owner->ShowPopup();
}

void CMyButton::mouseReleaseEvent(QMouseEvent *event)
{
    // The slider takes the release; the composite raises the button when it closes.
    if (event->button() != Qt::LeftButton)
        QPushButton::mouseReleaseEvent(event);
}
