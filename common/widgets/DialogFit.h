#pragma once

#include <QList>

class QDialog;

// How a dialog built at a fixed size fits the height a screen has free: as
// built when it fits; otherwise as high as the screen allows, with its
// controls in a scrolled area above a row of buttons that stays in view.
struct DialogFit
{
    bool scrolls = false;
    int height = 0;     // of the dialog
    int viewHeight = 0; // of the scrolled area, when it scrolls
    int buttonTop = 0;  // of the kept buttons' row, when it scrolls
};

// The window manager's title bar and frame, which come on top of a
// dialog's own height.
inline constexpr int kWindowFrameAllowance = 40;

// The plan for a dialog of builtHeight whose kept buttons' row begins at
// buttonRowTop, on a screen with availableHeight free (all in pixels).
DialogFit PlanDialogFit(int builtHeight, int buttonRowTop, int availableHeight);

// Applies the plan to a dialog built from its template, on the screen it is
// to appear on: when it scrolls, every child widget but the controls with the
// kept ids moves into a scroll area, unchanged, and the kept ones keep their
// distance from the dialog's bottom edge. The controls are still found by
// their ids (findControl).
void FitDialogToScreen(QDialog *dialog, const QList<int> &keptIds);
