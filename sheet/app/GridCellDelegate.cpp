#include "GridCellDelegate.h"

#include "GridCellPainting.h"

#include <QPainter>

void GridCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const bool selected = option.state & QStyle::State_Selected;
    const GridCellLook look = GridCellLookOf(index);
    if (selected && !look.fill)
        painter->fillRect(option.rect, option.palette.highlight());
    // A coloured cell keeps black text; only an uncoloured selected one takes the highlight's.
    const QColor ink = selected && !look.fill ? option.palette.highlightedText().color() : option.palette.text().color();
    PaintGridCell(*painter, option.rect, look, ink, 3);
    if (selected && look.fill) {
        // The selection frames the cell; its colour stays.
        painter->save();
        QPen frame(option.palette.highlight().color(), 2);
        frame.setJoinStyle(Qt::MiterJoin);
        painter->setPen(frame);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(QRectF(option.rect).adjusted(1, 1, -1, -1));
        painter->restore();
    }
}
