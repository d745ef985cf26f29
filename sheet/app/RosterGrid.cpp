#include "RosterGrid.h"

#include "RosterModel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

RosterGrid::RosterGrid(QWidget *parent)
    : FrozenColumnsView(RosterModel::kEmployeeColumns, parent)
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void RosterGrid::mouseReleaseEvent(QMouseEvent *event)
{
    FrozenColumnsView::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && strokeEnded)
        strokeEnded();
}

QColor RosterCellDelegate::markColour()
{
    return QColor(0x37, 0x56, 0x23);
}

void RosterCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    GridCellDelegate::paint(painter, option, index);
    if (!index.data(RosterModel::RosterRole).toBool())
        return;
    const QRect &cell = option.rect;
    const int size = std::max(5, cell.height() / 3);
    QPainterPath triangle;
    triangle.moveTo(cell.right() + 1, cell.bottom() + 1);
    triangle.lineTo(cell.right() + 1 - size, cell.bottom() + 1);
    triangle.lineTo(cell.right() + 1, cell.bottom() + 1 - size);
    triangle.closeSubpath();
    painter->fillPath(triangle, markColour());
}
