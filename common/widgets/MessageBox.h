#pragma once

#include <QMessageBox>

// The one way both programs show a message box: the title, the text and the
// buttons given, the box wide enough for its title as a window manager draws
// it. Gives the button pressed.
QMessageBox::StandardButton ShowMessageBox(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                                           const QString &text, QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

