#include "DialogMenuBar.h"

#include <QDialog>
#include <QMenuBar>

void PutMenuBarOnTop(QDialog *dialog, QMenuBar *menuBar)
{
    const int height = menuBar->sizeHint().height();
    for (QWidget *child : dialog->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child != menuBar && !child->isWindow())
            child->move(child->pos() + QPoint(0, height));
    }
    menuBar->setGeometry(0, 0, dialog->width(), height);
    dialog->setFixedSize(dialog->width(), dialog->height() + height);
}
