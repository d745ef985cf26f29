#include "SheetXlsx.h"

#include "PayPeriod.h"
#include "SheetLegend.h"
#include "SheetRun.h"
#include "XlsxBook.h"

namespace {

// The grid's layout: a title, the legend in as many rows as it takes within
// the day columns, an empty row, two header rows (day of the month,
// weekday), then one row per employee; the employee's three columns first.
constexpr lxw_row_t kLegendRow = 1;
constexpr lxw_col_t kFirstDayColumn = 4; // 工号, 姓名, 部门, 部门名称
constexpr double kDayWidth = 4.5; // in the widths of a digit

// How many day columns a text takes: a Chinese character is about two
// digits wide.
lxw_col_t columnsFor(const QString &text)
{
    double width = 1;
    for (const QChar c : text)
        width += c.unicode() < 0x80 ? 1 : 2;
    return std::max<lxw_col_t>(1, lxw_col_t((width + kDayWidth - 1) / kDayWidth));
}

// The legend's entries: each symbol in its colour, then a day with half of
// it on leave, whose one cell takes its worked half's colour.
QList<SheetLegendEntry> legendEntries()
{
    QList<SheetLegendEntry> entries = SheetLegend();
    SheetLegendEntry halves = HalfDayLeaveEntry();
    halves.meaning += QStringLiteral(",底色随上班的半天");
    return entries << halves;
}

// Where an entry of the legend lies: its symbol in a cell that shrinks it
// to fit, then its meaning over the cells up to end.
struct LegendPlace
{
    lxw_row_t row;
    lxw_col_t symbol;
    lxw_col_t end;
};

// The entries laid out row by row within the day columns, so that the
// legend never widens what prints on one page; an entry wider than every
// day column together is cut at the last of them.
QList<LegendPlace> legendPlaces(const QList<SheetLegendEntry> &entries, lxw_col_t days)
{
    const lxw_col_t last = kFirstDayColumn + std::max<lxw_col_t>(days, 1) - 1;
    QList<LegendPlace> places;
    lxw_row_t row = kLegendRow;
    lxw_col_t column = kFirstDayColumn;
    for (const SheetLegendEntry &entry : entries) {
        const lxw_col_t width = 1 + columnsFor(entry.meaning);
        if (column > kFirstDayColumn && column + width - 1 > last) {
            ++row;
            column = kFirstDayColumn;
        }
        places += {row, column, std::min<lxw_col_t>(column + width - 1, last)};
        column += width;
    }
    return places;
}

QByteArray utf8(const QString &text)
{
    return text.toUtf8();
}

} // namespace

struct XlsxSheetWriter::Private
{
    struct Grid
    {
        lxw_worksheet *sheet = nullptr;
        PayPeriod period;
        QDate first; // the period's days within the range

        QDate last;
        lxw_row_t headerRow = 0; // the day of the month; the weekday under it
        lxw_row_t firstEmployeeRow = 0;
    };

    QDate from;
    QDate to;
    int periodStartDay = 1;
    XlsxBook book;
    lxw_workbook *workbook = nullptr; // the book's, while open
    QList<Grid> grids;
    lxw_worksheet *totals = nullptr;
    lxw_worksheet *details = nullptr; // with daily rows only
    lxw_row_t employees = 0;          // rows written on each grid and on the totals
    lxw_row_t detailRows = 0;
    lxw_format *title = nullptr;
    lxw_format *header = nullptr;
    QList<lxw_format *> marks; // one per entry of SheetLegend()
    lxw_format *halvesMark = nullptr; // the legend's half-day entry
    std::optional<BalanceColumns> balances;
    lxw_format *overdrawn = nullptr; // a balance below zero
    lxw_error error = LXW_NO_ERROR; // the first failure; later writes are not tried

    void check(lxw_error result)
    {
        if (error == LXW_NO_ERROR)
            error = result;
    }
    void text(lxw_worksheet *sheet, lxw_row_t row, lxw_col_t column, const QString &value, lxw_format *format = nullptr)
    {
        if (error == LXW_NO_ERROR)
            check(worksheet_write_string(sheet, row, column, utf8(XlsxCellText(value)).constData(), format));
    }
    void number(lxw_worksheet *sheet, lxw_row_t row, lxw_col_t column, double value, lxw_format *format = nullptr)
    {
        if (error == LXW_NO_ERROR)
            check(worksheet_write_number(sheet, row, column, value, format));
    }
    void row(lxw_worksheet *sheet, lxw_row_t row, const QStringList &texts, lxw_format *format = nullptr)
    {
        if (error == LXW_NO_ERROR)
            check(WriteXlsxRow(sheet, row, texts, format));
    }
    lxw_worksheet *addSheet(const QString &name)
    {
        lxw_worksheet *sheet = workbook_add_worksheet(workbook, utf8(name).constData());
        if (!sheet)
            check(LXW_ERROR_MEMORY_MALLOC_FAILED);
        return sheet;
    }
    // A4 landscape, one page wide and as many tall as the rows need, the
    // rows up to lastTitleRow and the employee's number and name on every page.
    void setUpPrinting(lxw_worksheet *sheet, lxw_row_t lastTitleRow)
    {
        worksheet_set_landscape(sheet);
        worksheet_set_paper(sheet, 9);
        worksheet_fit_to_pages(sheet, 1, 0);
        check(worksheet_repeat_rows(sheet, 0, lastTitleRow));
        check(worksheet_repeat_columns(sheet, 0, 1));
    }
    void startGrid(Grid &grid);
    void addGridRow(const Grid &grid, const SheetEmployee &employee, const QList<DailyRow> &days);
    void addBalances(lxw_row_t at, lxw_col_t column, const QString &userid);
};

void XlsxSheetWriter::Private::addBalances(lxw_row_t at, lxw_col_t column, const QString &userid)
{
    // Numbers, so that payroll adds them up; an overdrawn one says so in its format.
    for (const BalanceCell &cell : balances->cellsOf(userid)) {
        if (!cell.value.isEmpty())
            number(totals, at, column, cell.value.toDouble(), cell.overdrawn ? overdrawn : nullptr);
        ++column;
    }
}

void XlsxSheetWriter::Private::startGrid(Grid &grid)
{
    const QString first = grid.first.toString(Qt::ISODate);
    const QString last = grid.last.toString(Qt::ISODate);
    text(grid.sheet, 0, 0,
         grid.period.isCalendarMonth() ? QStringLiteral("考勤表 %1 至 %2").arg(first, last)
                                       : QStringLiteral("考勤表 %1 (%2 至 %3)").arg(grid.period.name(), first, last),
         title);
    text(grid.sheet, kLegendRow, 0, QStringLiteral("图例"), header);
    const QList<SheetLegendEntry> entries = legendEntries();
    const QList<LegendPlace> places = legendPlaces(entries, lxw_col_t(grid.first.daysTo(grid.last) + 1));
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const LegendPlace &place = places[i];
        text(grid.sheet, place.row, place.symbol, entries[i].symbol, i < marks.size() ? marks[i] : halvesMark);
        const lxw_col_t meaning = place.symbol + 1;
        if (meaning == place.end)
            text(grid.sheet, place.row, meaning, entries[i].meaning);
        else if (meaning < place.end && error == LXW_NO_ERROR)
            check(worksheet_merge_range(grid.sheet, place.row, meaning, place.row, place.end,
                                        utf8(entries[i].meaning).constData(), nullptr));
    }
    grid.headerRow = places.last().row + 2;
    grid.firstEmployeeRow = grid.headerRow + 2;
    const QStringList employeeTitles = SheetTotalsTitles().first(kFirstDayColumn);
    for (int column = 0; column < int(kFirstDayColumn); ++column)
        text(grid.sheet, grid.headerRow, lxw_col_t(column), employeeTitles[column], header);
    // Row by row: in constant memory mode a row once left is written out.
    lxw_col_t column = kFirstDayColumn;
    for (QDate date = grid.first; date <= grid.last; date = date.addDays(1))
        number(grid.sheet, grid.headerRow, column++, date.day(), header);
    column = kFirstDayColumn;
    for (QDate date = grid.first; date <= grid.last; date = date.addDays(1))
        text(grid.sheet, grid.headerRow + 1, column++, WeekdaySymbol(date.dayOfWeek()), header);
    check(worksheet_set_column(grid.sheet, 0, 0, 8, nullptr));
    check(worksheet_set_column(grid.sheet, 1, 1, 10, nullptr));
    check(worksheet_set_column(grid.sheet, 2, 2, 5, nullptr));
    check(worksheet_set_column(grid.sheet, 3, 3, 10, nullptr));
    check(worksheet_set_column(grid.sheet, kFirstDayColumn, column - 1, kDayWidth, nullptr));
    worksheet_freeze_panes(grid.sheet, grid.firstEmployeeRow, kFirstDayColumn);
    setUpPrinting(grid.sheet, grid.firstEmployeeRow - 1);
}

void XlsxSheetWriter::Private::addGridRow(const Grid &grid, const SheetEmployee &employee, const QList<DailyRow> &days)
{
    const lxw_row_t at = grid.firstEmployeeRow + employees;
    row(grid.sheet, at, SheetTotalsTexts(employee, MonthRow()).first(kFirstDayColumn));
    // The days come in date order: one pass finds each date's row.
    auto day = days.cbegin();
    lxw_col_t column = kFirstDayColumn;
    for (QDate date = grid.first; date <= grid.last; date = date.addDays(1), ++column) {
        while (day != days.cend() && day->date < date)
            ++day;
        if (day == days.cend() || day->date != date || day->status == DayStatus::Pending)
            continue;
        // A half-day leave shows both halves in its worked half's colour.
        const int mark = SheetLegendIndex(day->status);
        const std::optional<HalfDay> leave = HalfDayLeave(*day);
        text(grid.sheet, at, column, leave ? DayHalvesText(day->status, *leave) : SheetLegend()[mark].symbol, marks[mark]);
    }
}

XlsxSheetWriter::XlsxSheetWriter(QIODevice *device, QDate from, QDate to, bool daily)
    : SheetFileWriter(device, ReportEncoding::Utf8, daily)
    , d(std::make_unique<Private>())
{
    d->from = from;
    d->to = to;
}

void XlsxSheetWriter::usePeriodStartDay(int day)
{
    d->periodStartDay = day;
}

void XlsxSheetWriter::useBalances(BalanceColumns balances)
{
    d->balances = std::move(balances);
}

XlsxSheetWriter::~XlsxSheetWriter() = default;

bool XlsxSheetWriter::begin()
{
    QString reason;
    if (!d->book.open(&reason))
        return fail(reason);
    d->workbook = d->book.workbook();

    d->title = workbook_add_format(d->workbook);
    format_set_bold(d->title);
    format_set_font_size(d->title, 14);
    d->header = XlsxHeaderFormat(d->workbook);
    // Both halves of a half-day leave shrink into a day's narrow column.
    const auto mark = [&](quint32 fill) {
        lxw_format *format = workbook_add_format(d->workbook);
        format_set_align(format, LXW_ALIGN_CENTER);
        format_set_border(format, LXW_BORDER_THIN);
        format_set_bg_color(format, fill);
        format_set_shrink(format);
        return format;
    };
    for (const SheetLegendEntry &entry : SheetLegend())
        d->marks += mark(entry.fill);
    d->halvesMark = mark(HalfDayLeaveEntry().fill);
    d->overdrawn = XlsxOverdrawnFormat(d->workbook);
    format_set_num_format(d->overdrawn, "General\"(透支)\"");

    for (PayPeriod period = PayPeriod::of(d->from, d->periodStartDay); period.first() <= d->to; period = period.next()) {
        Private::Grid grid;
        grid.period = period;
        grid.first = std::max(period.first(), d->from);
        grid.last = std::min(period.last(), d->to);
        grid.sheet = d->addSheet(period.name());
        if (!grid.sheet)
            break;
        d->startGrid(grid);
        d->grids += grid;
    }
    d->totals = d->addSheet(QStringLiteral("汇总"));
    if (d->totals) {
        const QStringList titles = SheetTotalsTitles(m_leaveKinds, m_shifts) + (d->balances ? BalanceColumnTitles() : QStringList());
        d->row(d->totals, 0, titles, d->header);
        d->check(worksheet_set_column(d->totals, 0, lxw_col_t(titles.size() - 1), 12, nullptr));
        worksheet_freeze_panes(d->totals, 1, 2);
        d->setUpPrinting(d->totals, 0);
    }
    if (m_daily && (d->details = d->addSheet(QStringLiteral("明细")))) {
        d->row(d->details, 0, SheetDailyTitles(), d->header);
        worksheet_freeze_panes(d->details, 1, 2);
        d->setUpPrinting(d->details, 0);
    }
    return d->error == LXW_NO_ERROR || fail(QString::fromUtf8(lxw_strerror(d->error)));
}

bool XlsxSheetWriter::addEmployee(const SheetEmployee &employee, const QList<DailyRow> &days, const MonthRow &totals)
{
    for (const Private::Grid &grid : std::as_const(d->grids))
        d->addGridRow(grid, employee, days);
    const QStringList texts = SheetTotalsTexts(employee, totals, m_leaveKinds, m_shifts);
    d->row(d->totals, 1 + d->employees, texts);
    if (d->balances)
        d->addBalances(1 + d->employees, lxw_col_t(texts.size()), employee.userid);
    ++d->employees;
    if (d->details) {
        for (const DailyRow &day : days)
            d->row(d->details, ++d->detailRows, SheetDailyTexts(employee, day));
    }
    return d->error == LXW_NO_ERROR || fail(QString::fromUtf8(lxw_strerror(d->error)));
}

bool XlsxSheetWriter::finish()
{
    d->workbook = nullptr;
    QString reason;
    if (!d->book.finish([this](const QByteArray &chunk) { return writeBytes(chunk); }, &reason))
        return reason.isEmpty() ? false : fail(reason);
    return true;
}
