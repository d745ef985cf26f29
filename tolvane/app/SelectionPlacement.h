#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where the selection dialog opens next to its select button (screen
// coordinates): just above the button when it fits below the top of the
// screen, else just below it (or at the top when it would run past the work
// area's bottom); left-aligned with the button unless that runs past the work
// area's right edge, then right-aligned with it.
QPoint SelectionDialogPosition(const QRect &button, const QSize &dialog, const QRect &workArea);
