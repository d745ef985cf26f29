#pragma once

class QDialog;
class QMenuBar;

// Puts a filled menu bar across the top of a dialog built from its template:
// the controls move down under it and the dialog grows by its height. Comes
// before FitDialogToScreen, which keeps the bar above the scrolled controls.
void PutMenuBarOnTop(QDialog *dialog, QMenuBar *menuBar);
