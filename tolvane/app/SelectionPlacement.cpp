#include "SelectionPlacement.h"

QPoint SelectionDialogPosition(const QRect &button, const QSize &dialog, const QRect &workArea)
{
    // Right and bottom edges are exclusive here, as the rule was written for them.
    const int buttonRight = button.x() + button.width();
    const int buttonBottom = button.y() + button.height();
    const int areaRight = workArea.x() + workArea.width();
    const int areaBottom = workArea.y() + workArea.height();

    int y = button.y() - dialog.height();
    if (y <= 0)
        y = buttonBottom + dialog.height() > areaBottom ? 0 : buttonBottom;
    const int x = button.x() + dialog.width() > areaRight ? buttonRight - dialog.width() : button.x();
    return QPoint(x, y);
}
