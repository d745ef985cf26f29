/*
 * Prints in two passes: layOut measures columns and rows and decides where pages break, then
 * PrintReport paints page by page from those measures. Both work with the same metrics, top and
 * bottom, so rows fall where they were planned. Measuring first also makes the page total known
 * when the first page number is painted.
 */
#include "ReportPrint.h"

#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

namespace {

constexpr qreal kMargin = 12.; // millimetres

// rowHeights runs parallel to the report's rows. pageStarts begins with 0, so even a report
// without rows gets one page.
struct Layout
{
    QList<int> widths;      // of the columns
    QList<int> rowHeights;  // of the rows
    QList<int> pageStarts;  // the first row of each page
    int lineHeight = 0;
    int gap = 0;
};

int textHeight(const QFontMetrics &metrics, int width, const QString &text)
{
    // The huge height leaves the width as the only practical limit, so the result is the full
    // height of the wrapped text.
    return metrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, text).height();
}

Layout layOut(const QFontMetrics &metrics, const QRect &page, const ReportPrintout &report, int top, int bottom)
{
    Layout layout;
    layout.lineHeight = metrics.height();
    layout.gap = metrics.averageCharWidth();
    const qsizetype columns = report.columnTitles.size();
    for (qsizetype c = 0; c + 1 < columns; ++c) {
        int widest = metrics.horizontalAdvance(report.columnTitles[c]);
        for (const QStringList &row : report.rows)
            widest = std::max(widest, metrics.horizontalAdvance(row.value(c)));
        layout.widths += widest;
    }
    int used = 0;
    for (const int width : std::as_const(layout.widths))
        used += width + layout.gap;
    // With a page 1000 wide and 600 used, the last column gets 400; its share is at least a
    // quarter of the page.
    layout.widths += std::max(page.width() - used, page.width() / 4);

    int y = top;
    layout.pageStarts += 0;
    for (qsizetype r = 0; r < report.rows.size(); ++r) {
        const int height = std::max(layout.lineHeight, textHeight(metrics, layout.widths.last(), report.rows[r].value(columns - 1)));
        layout.rowHeights += height;
        // With top 70 and bottom 500, a row of height 40 at y 480 would end at 520 and so opens a
        // new page. The test on y keeps a first row taller than a page from leaving page one
        // empty.
        if (y + height > bottom && y > top) {
            layout.pageStarts += int(r);
            y = top;
        }
        y += height;
    }
    return layout;
}

} // namespace

int PrintReport(QPagedPaintDevice *device, const ReportPrintout &report)
{
    device->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                      QMarginsF(kMargin, kMargin, kMargin, kMargin), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(device))
        return 0;
    const QRect page = painter.viewport();
    const QFontMetrics metrics = painter.fontMetrics();
    const int line = metrics.height();
    // With a line of 20, top is 70: title at 0, heading at 20, column titles at 45, rule at 68.
    const int top = 3 * line + line / 2;        // title, heading, column titles
    const int bottom = page.height() - 2 * line; // page number below
    const Layout layout = layOut(metrics, page, report, top, bottom);
    const int pages = int(layout.pageStarts.size());

    const auto paintRow = [&](int y, const QStringList &cells, int height) {
        int x = 0;
        for (qsizetype c = 0; c < layout.widths.size(); ++c) {
            painter.drawText(QRect(x, y, layout.widths[c], height), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, cells.value(c));
            x += layout.widths[c] + layout.gap;
        }
    };
    for (int p = 0; p < pages; ++p) {
        // begin() has already opened the first page.
        if (p > 0)
            device->newPage();
        QFont bold = painter.font();
        bold.setBold(true);
        painter.save();
        painter.setFont(bold);
        painter.drawText(QRect(0, 0, page.width(), line), Qt::AlignLeft, report.title);
        painter.restore();
        painter.drawText(QRect(0, line, page.width(), line), Qt::AlignLeft, report.heading);
        paintRow(2 * line + line / 4, report.columnTitles, line);
        painter.drawLine(0, top - line / 8, page.width(), top - line / 8);
        const int end = p + 1 < pages ? layout.pageStarts[p + 1] : int(report.rows.size());
        int y = top;
        for (int r = layout.pageStarts[p]; r < end; ++r) {
            paintRow(y, report.rows[r], layout.rowHeights[r]);
            y += layout.rowHeights[r];
        }
        painter.drawText(QRect(0, page.height() - line, page.width(), line), Qt::AlignHCenter,
                         report.pageNumber(p + 1, pages));
    }
    painter.end();
    return pages;
}
