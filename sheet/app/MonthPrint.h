#pragma once

#include "GridCellPainting.h"

#include <QList>
#include <QStringList>

#include <functional>

class QPagedPaintDevice;

// What a printed month shows: on every page the title, the line under it
// (month, department, employees), the legend, the column titles with a
// second line under them (the weekdays) and the page number in the words of
// pageNumber ("第%d页,共%d页").
struct MonthPrintout
{
    QString title;
    QString heading;
    QString legendTitle;
    QStringList columnTitles;
    QStringList columnSubtitles;
    QList<QList<GridCellLook>> rows; // each cell as the grid paints it
    int repeatedColumns = 2; // 工号 and 姓名, on every page
    std::function<QString(int page, int pages)> pageNumber;
};

// Lays the month out on A4 landscape pages and paints it: rows that do not
// fit go on to further pages, and columns that do not fit go on to pages of
// their own with the repeated columns in front, each cell painted as the
// grid paints it, the day columns of one width. Returns the number of pages; 0 when the device could not be
// painted on.
int PrintMonth(QPagedPaintDevice *device, const MonthPrintout &printout);
