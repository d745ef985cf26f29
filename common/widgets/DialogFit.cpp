#include "DialogFit.h"

#include "DialogTemplate.h"

#include <QDialog>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

DialogFit PlanDialogFit(int builtHeight, int buttonRowTop, int availableHeight)
{
    DialogFit fit;
    const int room = availableHeight - kWindowFrameAllowance;
    if (builtHeight <= room) {
        fit.height = builtHeight;
        return fit;
    }
    // The buttons' row keeps its own height; the rest scrolls, at least a
    // few lines of it on the smallest screen.
    const int buttonRow = builtHeight - buttonRowTop;
    fit.scrolls = true;
    fit.viewHeight = qMax(room - buttonRow, buttonRow * 2);
    fit.height = fit.viewHeight + buttonRow;
    fit.buttonTop = fit.viewHeight;
    return fit;
}

void FitDialogToScreen(QDialog *dialog, const QList<int> &keptIds)
{
    QList<QWidget *> kept;
    int buttonRowTop = dialog->height();
    for (const int id : keptIds) {
        QWidget *button = findControl(dialog, id);
        kept += button;
        buttonRowTop = qMin(buttonRowTop, button->y());
    }
    const QScreen *screen = dialog->screen();
    const DialogFit fit = PlanDialogFit(dialog->height(), buttonRowTop, screen->availableGeometry().height());
    if (!fit.scrolls)
        return;

    // A menu bar stays above the scrolled controls.
    auto *menuBar = dialog->findChild<QMenuBar *>(QString(), Qt::FindDirectChildrenOnly);
    const int top = menuBar ? menuBar->height() : 0;
    const QList<QWidget *> children = dialog->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    auto *content = new QWidget;
    content->setFixedSize(dialog->width(), buttonRowTop - top);
    // Before the dialog is first shown: a control hidden on purpose stays
    // hidden, the others appear with the content.
    for (QWidget *child : children) {
        if (!child->isWindow() && child != menuBar && !kept.contains(child)) {
            child->setParent(content);
            child->move(child->pos() - QPoint(0, top));
        }
    }
    auto *area = new QScrollArea(dialog);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidget(content);
    const int scrollBar = dialog->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int width = dialog->width() + scrollBar;
    area->setGeometry(0, top, width, fit.viewHeight - top);
    if (menuBar)
        menuBar->resize(width, top);
    for (QWidget *button : kept)
        button->move(button->x(), fit.buttonTop + button->y() - buttonRowTop);
    dialog->setFixedSize(width, fit.height);
}
