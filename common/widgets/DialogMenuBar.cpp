/*
 * Fills menus and fits a finished menu bar into a dialog with fixed positions, shifting the
 * controls down by the bar's height.
 */
#include "DialogMenuBar.h"

#include <QDialog>
#include <QMenuBar>

QMenu *AddMenu(QMenuBar *menuBar, const QString &title, const char *objectName, const QList<QAction *> &entries)
{
    QMenu *menu = menuBar->addMenu(title);
    menu->setObjectName(QString::fromLatin1(objectName));
    for (QAction *entry : entries) {
        if (entry)
            menu->addAction(entry);
        else
            menu->addSeparator();
    }
    return menu;
}

void PutMenuBarOnTop(QDialog *dialog, QMenuBar *menuBar)
{
    // The height depends on the entries, so the bar must be filled first. A dialog 300 pixels high
    // with a bar of 24 becomes 324.
    const int height = menuBar->sizeHint().height();
    for (QWidget *child : dialog->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child != menuBar && !child->isWindow())
            child->move(child->pos() + QPoint(0, height));
    }
    menuBar->setGeometry(0, 0, dialog->width(), height);
    dialog->setFixedSize(dialog->width(), dialog->height() + height);
}
