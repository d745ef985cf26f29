#include "GridCellPainting.h"

#include "MonthGridModel.h"

#include "core/SheetLegend.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// A small triangle in a corner of the cell, the size of a third of its height.
void drawCorner(QPainter &painter, const QRect &cell, bool right, quint32 colour)
{
    const int size = std::max(5, cell.height() / 3);
    const int x = right ? cell.right() + 1 : cell.left();
    const int inward = right ? -size : size;
    QPainterPath triangle;
    triangle.moveTo(x, cell.top());
    triangle.lineTo(x + inward, cell.top());
    triangle.lineTo(x, cell.top() + size);
    triangle.closeSubpath();
    painter.fillPath(triangle, QColor(QRgb(colour)));
}

} // namespace

QColor DayStatusColour(DayStatus status)
{
    return QColor(QRgb(SheetLegend()[SheetLegendIndex(status)].fill));
}

GridCellLook GridCellLookOf(const QModelIndex &index)
{
    GridCellLook look;
    look.text = index.data(Qt::DisplayRole).toString();
    const QVariant alignment = index.data(Qt::TextAlignmentRole);
    if (alignment.isValid())
        look.alignment = Qt::Alignment(alignment.toInt());
    const QVariant background = index.data(Qt::BackgroundRole);
    if (background.canConvert<QColor>())
        look.fill = background.value<QColor>();
    look.halves = index.data(MonthGridModel::HalvesRole).toList();
    look.marks = index.data(MonthGridModel::MarksRole).toInt();
    return look;
}

void PaintGridCell(QPainter &painter, const QRect &rect, const GridCellLook &cell, const QColor &ink, int padding)
{
    painter.save();
    painter.setPen(ink);
    if (cell.halves.size() == 4) {
        // Morning on the left, afternoon on the right, each its symbol in its colour.
        const QRect morning(rect.left(), rect.top(), rect.width() / 2, rect.height());
        const QRect afternoon(morning.right() + 1, rect.top(), rect.width() - morning.width(), rect.height());
        painter.fillRect(morning, cell.halves[1].value<QColor>());
        painter.fillRect(afternoon, cell.halves[3].value<QColor>());
        painter.drawText(morning, Qt::AlignCenter, cell.halves[0].toString());
        painter.drawText(afternoon, Qt::AlignCenter, cell.halves[2].toString());
    } else {
        if (cell.fill)
            painter.fillRect(rect, *cell.fill);
        if (!cell.text.isEmpty())
            painter.drawText(rect.adjusted(padding, 0, -padding, 0), cell.alignment, cell.text);
    }
    if (cell.marks & MonthGridModel::MarkCorrected)
        drawCorner(painter, rect, true, CorrectedDayMark().colour);
    if (cell.marks & MonthGridModel::MarkWorkedOnRest)
        drawCorner(painter, rect, false, WorkedOnRestMark().colour);
    painter.restore();
}
