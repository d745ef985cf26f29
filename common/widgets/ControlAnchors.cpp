/*
 * Keeps a dialog's controls in step with its size. The constructor records where each control
 * stands and watches the dialog. Each resize then computes every place afresh from that record, so
 * repeated resizing adds up no drift.
 */
#include "ControlAnchors.h"

#include <QEvent>
#include <QWidget>

ControlAnchors::ControlAnchors(QWidget *dialog, const QList<AnchoredControl> &controls)
    : QObject(dialog)
    , m_dialog(dialog)
    , m_built(dialog->size())
{
    for (const AnchoredControl &control : controls)
        m_controls += Placed{control.widget, control.anchors, control.widget->geometry()};
    // The minimum keeps dx and dy in eventFilter from going negative; lifting the maximum undoes
    // the fixed size buildDialog sets.
    dialog->setMinimumSize(m_built);
    dialog->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    dialog->installEventFilter(this);
}

bool ControlAnchors::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_dialog && event->type() == QEvent::Resize) {
        const int dx = m_dialog->width() - m_built.width();
        const int dy = m_dialog->height() - m_built.height();
        for (const Placed &control : std::as_const(m_controls)) {
            QRect place = control.built;
            if (control.anchors & MoveRight)
                place.translate(dx, 0);
            if (control.anchors & MoveDown)
                place.translate(0, dy);
            if (control.anchors & GrowRight)
                place.setWidth(place.width() + dx);
            if (control.anchors & GrowDown)
                place.setHeight(place.height() + dy);
            control.widget->setGeometry(place);
        }
    }
    // The resize is only observed, so the dialog still handles it itself.
    return QObject::eventFilter(watched, event);
}
