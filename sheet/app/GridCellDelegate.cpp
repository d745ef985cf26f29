#include "GridCellDelegate.h"

#include "MonthGridModel.h"

#include "core/SheetLegend.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// A small triangle in a corner of the cell, the size of a third of its height.
void drawCorner(QPainter *painter, const QRect &cell, bool right, quint32 colour)
{
    const int size = std::max(5, cell.height() / 3);
    const int x = right ? cell.right() + 1 : cell.left();
    const int inward = right ? -size : size;
    QPainterPath triangle;
    triangle.moveTo(x, cell.top());
    triangle.lineTo(x + inward, cell.top());
    triangle.lineTo(x, cell.top() + size);
    triangle.closeSubpath();
    painter->fillPath(triangle, QColor(QRgb(colour)));
}

} // namespace

void GridCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const bool selected = option.state & QStyle::State_Selected;
    const QRect cell = option.rect;
    const QVariant background = index.data(Qt::BackgroundRole);
    const QVariantList halves = index.data(MonthGridModel::HalvesRole).toList();
    painter->save();
    if (halves.size() == 4) {
        // Morning on the left, afternoon on the right, each its symbol in its colour.
        const QRect morning(cell.left(), cell.top(), cell.width() / 2, cell.height());
        const QRect afternoon(morning.right() + 1, cell.top(), cell.width() - morning.width(), cell.height());
        painter->fillRect(morning, halves[1].value<QColor>());
        painter->fillRect(afternoon, halves[3].value<QColor>());
        painter->setPen(Qt::black);
        painter->drawText(morning, Qt::AlignCenter, halves[0].toString());
        painter->drawText(afternoon, Qt::AlignCenter, halves[2].toString());
    } else {
        if (background.canConvert<QColor>())
            painter->fillRect(cell, background.value<QColor>());
        else if (selected)
            painter->fillRect(cell, option.palette.highlight());
        const QString text = index.data(Qt::DisplayRole).toString();
        if (!text.isEmpty()) {
            const QVariant alignment = index.data(Qt::TextAlignmentRole);
            // A coloured cell keeps black text; only an uncoloured selected one takes the highlight's.
            painter->setPen(selected && !background.isValid() ? option.palette.highlightedText().color()
                                                              : option.palette.text().color());
            painter->drawText(cell.adjusted(3, 0, -3, 0),
                              alignment.isValid() ? Qt::Alignment(alignment.toInt()) : Qt::AlignLeft | Qt::AlignVCenter,
                              text);
        }
    }
    const int marks = index.data(MonthGridModel::MarksRole).toInt();
    if (marks & MonthGridModel::MarkCorrected)
        drawCorner(painter, cell, true, CorrectedDayMark().colour);
    if (marks & MonthGridModel::MarkWorkedOnRest)
        drawCorner(painter, cell, false, WorkedOnRestMark().colour);
    if (selected && background.isValid()) {
        // The selection frames the cell; its colour stays.
        QPen frame(option.palette.highlight().color(), 2);
        frame.setJoinStyle(Qt::MiterJoin);
        painter->setPen(frame);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(QRectF(cell).adjusted(1, 1, -1, -1));
    }
    painter->restore();
}
