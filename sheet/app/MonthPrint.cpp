#include "MonthPrint.h"

#include "MonthGridModel.h"

#include "core/SheetLegend.h"

#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

namespace {

constexpr qreal kMargin = 10.; // millimetres

// The columns beside the repeated ones that fit a page's width, band by band.
QList<QList<int>> columnBands(const QList<int> &widths, int repeated, int pageWidth)
{
    int fixed = 0;
    for (int c = 0; c < repeated && c < widths.size(); ++c)
        fixed += widths[c];
    QList<QList<int>> bands{{}};
    int used = fixed;
    for (int c = repeated; c < widths.size(); ++c) {
        if (!bands.last().isEmpty() && used + widths[c] > pageWidth) {
            bands += QList<int>();
            used = fixed;
        }
        bands.last() += c;
        used += widths[c];
    }
    return bands;
}

// The legend as the grid's cells show it: each symbol in its colour, a
// half-day leave's two halves, the two corner marks; each with its meaning.
struct LegendItem
{
    GridCellLook box;
    QString meaning;
};

QList<LegendItem> legendItems()
{
    QList<LegendItem> items;
    for (const SheetLegendEntry &entry : SheetLegend())
        items += {{entry.symbol, Qt::AlignCenter, QColor(QRgb(entry.fill)), {}, 0}, entry.meaning};
    const auto [morning, afternoon] = DayHalves(DayStatus::Present, HalfDay::Morning);
    items += {{QString(), Qt::AlignCenter, DayStatusColour(afternoon),
               {DayStatusSymbol(morning), DayStatusColour(morning), DayStatusSymbol(afternoon), DayStatusColour(afternoon)}, 0},
              HalfDayLeaveEntry().meaning};
    items += {{QString(), Qt::AlignCenter, QColor(Qt::white), {}, MonthGridModel::MarkCorrected}, CorrectedDayMark().meaning};
    items += {{QString(), Qt::AlignCenter, QColor(Qt::white), {}, MonthGridModel::MarkWorkedOnRest},
              WorkedOnRestMark().meaning};
    return items;
}

} // namespace

int PrintMonth(QPagedPaintDevice *device, const MonthPrintout &printout)
{
    device->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                      QMarginsF(kMargin, kMargin, kMargin, kMargin), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(device))
        return 0;
    QFont font = painter.font();
    font.setPointSizeF(8);
    painter.setFont(font);
    const QRect page = painter.viewport();
    const QFontMetrics metrics = painter.fontMetrics();
    const int line = metrics.height() + metrics.height() / 4;
    const int pad = metrics.averageCharWidth();

    // Every day column as wide as the widest day, so that the month reads as a calendar.
    QList<int> widths;
    int widestDay = 0;
    for (qsizetype c = 0; c < printout.columnTitles.size(); ++c) {
        int widest = std::max(metrics.horizontalAdvance(printout.columnTitles[c]),
                              metrics.horizontalAdvance(printout.columnSubtitles.value(c)));
        for (const QList<GridCellLook> &row : printout.rows)
            widest = std::max(widest, metrics.horizontalAdvance(row.value(c).text));
        widths += widest + 2 * pad;
        if (!printout.columnSubtitles.value(c).isEmpty())
            widestDay = std::max(widestDay, widths.last());
    }
    for (qsizetype c = 0; c < widths.size(); ++c) {
        if (!printout.columnSubtitles.value(c).isEmpty())
            widths[c] = widestDay;
    }
    const QList<QList<int>> bands = columnBands(widths, printout.repeatedColumns, page.width());

    // The legend wraps within the page's width.
    const QList<LegendItem> legend = legendItems();
    const int box = metrics.horizontalAdvance(QStringLiteral("假√")) + 2 * pad;
    QList<QPoint> legendAt; // each item's top left, under the heading
    {
        int x = metrics.horizontalAdvance(printout.legendTitle) + pad;
        int y = 0;
        for (const LegendItem &item : legend) {
            const int width = box + pad / 2 + metrics.horizontalAdvance(item.meaning) + 2 * pad;
            if (x + width > page.width() && x > 0) {
                x = metrics.horizontalAdvance(printout.legendTitle) + pad;
                y += line;
            }
            legendAt += QPoint(x, y);
            x += width;
        }
    }
    const int legendLines = legendAt.isEmpty() ? 1 : legendAt.last().y() / line + 1;
    const int titlesTop = (2 + legendLines) * line + line / 2;
    const int top = titlesTop + 2 * line; // under the two title lines
    const int bottom = page.height() - 2 * line;
    const int rowsPerPage = std::max(1, (bottom - top) / line);
    const int rowBlocks = std::max(1, int((printout.rows.size() + rowsPerPage - 1) / rowsPerPage));
    const int pages = rowBlocks * int(bands.size());

    QFont bold = font;
    bold.setBold(true);
    const auto paintLegend = [&](int y) {
        painter.drawText(QRect(0, y, page.width(), line), Qt::AlignLeft | Qt::AlignVCenter, printout.legendTitle);
        for (qsizetype i = 0; i < legend.size(); ++i) {
            const QPoint at = legendAt[i] + QPoint(0, y);
            const QRect cell(at.x(), at.y() + 1, box, line - 2);
            PaintGridCell(painter, cell, legend[i].box, Qt::black, 0);
            painter.drawRect(cell);
            painter.drawText(QRect(cell.right() + pad / 2, at.y(), page.width(), line), Qt::AlignLeft | Qt::AlignVCenter,
                             legend[i].meaning);
        }
    };
    int number = 0;
    for (int block = 0; block < rowBlocks; ++block) {
        for (const QList<int> &band : bands) {
            if (number++ > 0)
                device->newPage();
            QList<int> columns;
            for (int c = 0; c < printout.repeatedColumns && c < widths.size(); ++c)
                columns += c;
            columns += band;
            painter.setFont(bold);
            painter.drawText(QRect(0, 0, page.width(), line), Qt::AlignLeft | Qt::AlignVCenter, printout.title);
            painter.setFont(font);
            painter.drawText(QRect(0, line, page.width(), line), Qt::AlignLeft | Qt::AlignVCenter, printout.heading);
            paintLegend(2 * line);
            int x = 0;
            for (const int c : std::as_const(columns)) {
                const QRect titles(x, titlesTop, widths[c], 2 * line);
                painter.fillRect(titles, QColor(0xDD, 0xEB, 0xF7));
                painter.drawRect(titles);
                painter.drawText(QRect(x, titles.top(), widths[c], line), Qt::AlignCenter, printout.columnTitles[c]);
                painter.drawText(QRect(x, titles.top() + line, widths[c], line), Qt::AlignCenter,
                                 printout.columnSubtitles.value(c));
                x += widths[c];
            }
            const int first = block * rowsPerPage;
            const int end = std::min(int(printout.rows.size()), first + rowsPerPage);
            int y = top;
            for (int r = first; r < end; ++r, y += line) {
                x = 0;
                for (const int c : std::as_const(columns)) {
                    const QRect cell(x, y, widths[c], line);
                    PaintGridCell(painter, cell, printout.rows[r].value(c), Qt::black, pad);
                    painter.drawRect(cell);
                    x += widths[c];
                }
            }
            painter.drawText(QRect(0, page.height() - line, page.width(), line), Qt::AlignHCenter,
                             printout.pageNumber(number, pages));
        }
    }
    painter.end();
    return pages;
}
