#pragma once

#include <QStyledItemDelegate>

// Paints the month grid's cells straight: the cell's colour (both halves of
// a half-day leave side by side), its text where the model aligns it, the
// corner marks, and the selection as a frame that leaves the colour seen.
// A month of a thousand employees is painted many times while it fills;
// the style's full item painting took most of each turn of the window.
class GridCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
