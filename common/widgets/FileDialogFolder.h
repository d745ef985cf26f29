#pragma once

#include <QString>

// Where a program's file dialogs open: the folder of the file chosen last
// (the running program's per-user settings), else the user's home; with the
// name to offer.
QString FileDialogStart(const QString &suggestedName);

// Remembers the folder of a file the operator chose; an empty path (a
// cancelled dialog) changes nothing.
void RememberFileDialogChoice(const QString &chosenPath);
