#pragma once

#include "FrozenColumnsView.h"
#include "GridCellDelegate.h"

#include <functional>

// The roster view's table: the month grid's frozen employee columns, cells
// selected by click and drag; a drag's end (the mouse released) is one
// stroke of the brush.
class RosterGrid : public FrozenColumnsView
{
public:
    explicit RosterGrid(QWidget *parent = nullptr);

    std::function<void()> strokeEnded;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

// A roster cell as the month grid paints it, with a mark in its bottom
// right corner where a roster entry gave the day its plan.
class RosterCellDelegate : public GridCellDelegate
{
public:
    using GridCellDelegate::GridCellDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    static QColor markColour();
};
