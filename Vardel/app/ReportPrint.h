#pragma once

#include <QList>
#include <QStringList>

#include <functional>

class QPagedPaintDevice;

// What a printed report shows: the title and the line under it (range and
// filter) on every page, the column titles, the rows, and the page numbers
// in the words of pageNumber ("第%d页,共%d页", filled in as page, pages).
struct ReportPrintout
{
    QString title;
    QString heading;
    QStringList columnTitles;
    QList<QStringList> rows;
    std::function<QString(int page, int pages)> pageNumber;
};

// Lays the report out on A4 landscape pages of the device and paints it.
// Columns are as wide as their widest text, the last takes the rest and
// wraps, so nothing is cut off. Returns the number of pages; 0 when the
// device could not be painted on.
int PrintReport(QPagedPaintDevice *device, const ReportPrintout &report);
