#pragma once

#include <QList>

class QAction;
class QDialog;
class QMenu;
class QMenuBar;
class QString;

// A menu of the bar, named for the tests, with its entries in order; a null
// entry stands for a separator.
QMenu *AddMenu(QMenuBar *menuBar, const QString &title, const char *objectName, const QList<QAction *> &entries);

// Puts a filled menu bar across the top of a dialog built from its template:
// the controls move down under it and the dialog grows by its height. Comes
// before FitDialogToScreen, which keeps the bar above the scrolled controls.
void PutMenuBarOnTop(QDialog *dialog, QMenuBar *menuBar);
