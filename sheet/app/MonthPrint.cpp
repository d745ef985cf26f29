#include "MonthPrint.h"

#include "core/SheetLegend.h"

#include <QHash>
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

    QList<int> widths;
    for (qsizetype c = 0; c < printout.columnTitles.size(); ++c) {
        int widest = std::max(metrics.horizontalAdvance(printout.columnTitles[c]),
                              metrics.horizontalAdvance(printout.columnSubtitles.value(c)));
        for (const QStringList &row : printout.rows)
            widest = std::max(widest, metrics.horizontalAdvance(row.value(c)));
        widths += widest + 2 * pad;
    }
    const QList<QList<int>> bands = columnBands(widths, printout.repeatedColumns, page.width());
    const int top = 5 * line + line / 2; // title, heading, legend, two title lines
    const int bottom = page.height() - 2 * line;
    const int rowsPerPage = std::max(1, (bottom - top) / line);
    const int rowBlocks = std::max(1, int((printout.rows.size() + rowsPerPage - 1) / rowsPerPage));
    const int pages = rowBlocks * int(bands.size());

    QHash<QString, QColor> fills;
    for (const SheetLegendEntry &entry : SheetLegend())
        fills.insert(entry.symbol, QColor(QRgb(entry.fill)));

    QFont bold = font;
    bold.setBold(true);
    const auto paintLegend = [&](int y) {
        int x = 0;
        painter.drawText(QRect(x, y, page.width(), line), Qt::AlignLeft | Qt::AlignVCenter, printout.legendTitle);
        x += metrics.horizontalAdvance(printout.legendTitle) + pad;
        for (const SheetLegendEntry &entry : SheetLegend()) {
            const int box = metrics.horizontalAdvance(QStringLiteral("迟早")) + pad;
            painter.fillRect(QRect(x, y + 1, box, line - 2), QColor(QRgb(entry.fill)));
            painter.drawRect(QRect(x, y + 1, box, line - 2));
            painter.drawText(QRect(x, y, box, line), Qt::AlignCenter, entry.symbol);
            x += box + pad / 2;
            painter.drawText(QRect(x, y, page.width(), line), Qt::AlignLeft | Qt::AlignVCenter, entry.meaning);
            x += metrics.horizontalAdvance(entry.meaning) + 2 * pad;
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
                const QRect titles(x, 3 * line + line / 2, widths[c], 2 * line);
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
                    const QString text = printout.rows[r].value(c);
                    const bool day = !printout.columnSubtitles.value(c).isEmpty();
                    if (day && fills.contains(text))
                        painter.fillRect(cell, fills.value(text));
                    painter.drawRect(cell);
                    painter.drawText(cell.adjusted(pad, 0, -pad, 0),
                                     (day ? Qt::AlignHCenter : c < printout.repeatedColumns ? Qt::AlignLeft : Qt::AlignRight)
                                         | Qt::AlignVCenter,
                                     text);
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
