#pragma once

#include "core/SheetRows.h"

#include <QColor>
#include <QString>
#include <QVariantList>

#include <optional>

class QModelIndex;
class QPainter;
class QRect;

// One cell of the month grid as it is painted, on screen and on paper.
struct GridCellLook
{
    QString text;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    std::optional<QColor> fill;
    QVariantList halves; // half-day leave: {symbol, QColor} of the morning, then of the afternoon
    int marks = 0;       // MonthGridModel::Mark flags
};

// A day's colour as the legend has it, in the grid, the roster and on paper.
QColor DayStatusColour(DayStatus status);

// A cell of the grid's model as its roles describe it.
GridCellLook GridCellLookOf(const QModelIndex &index);

// Paints a cell into rect: its colour (both halves of a half-day leave side
// by side), its text in ink, padding in from the sides, and its corner
// marks. The grid's delegate and the printout both paint through it, so
// that paper shows what the screen does.
void PaintGridCell(QPainter &painter, const QRect &rect, const GridCellLook &cell, const QColor &ink, int padding);
