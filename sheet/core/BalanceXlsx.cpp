/*
 * Builds the yearly balances as a one-sheet workbook with libxlsxwriter, one row per employee.
 * begin() must come first, since it sets the sheet and the format that addBalance() uses; finish()
 * then hands the workbook's bytes to writeBytes() in chunks.
 */
#include "BalanceXlsx.h"

#include "XlsxBook.h"

namespace {

class XlsxBalanceWriter : public BalanceFileWriter
{
public:
    explicit XlsxBalanceWriter(QIODevice *device)
        : BalanceFileWriter(device, ReportEncoding::Utf8)
    {
    }

    bool begin() override
    {
        QString reason;
        if (!m_book.open(&reason))
            return fail(reason);
        lxw_workbook *workbook = m_book.workbook();
        lxw_format *header = XlsxHeaderFormat(workbook);
        m_overdrawn = XlsxOverdrawnFormat(workbook);
        m_sheet = workbook_add_worksheet(workbook, "假期余额");
        if (!m_sheet)
            return fail(QString::fromUtf8(lxw_strerror(LXW_ERROR_MEMORY_MALLOC_FAILED)));
        const QStringList titles = BalanceTitles();
        // The title row and the first two columns stay in view while scrolling.
        worksheet_freeze_panes(m_sheet, 1, 2);
        return check(worksheet_set_column(m_sheet, 0, lxw_col_t(titles.size() - 1), 14, nullptr))
            && check(WriteXlsxRow(m_sheet, 0, titles, header));
    }

    bool addBalance(const SheetEmployee &employee, const BalanceYear &year) override
    {
        // Row 0 holds the titles, so the first employee goes to row 1.
        ++m_row;
        // Each overdrawn balance's left and overdrawn cells on red.
        const QStringList titles = BalanceTitles();
        // Columns are matched by their exact title, so a title changed in BalanceTitles() alone
        // would lose its red. With only comp overdrawn, just the two 调休 cells are marked.
        const auto formatOf = [&](qsizetype column) -> lxw_format * {
            const bool comp = titles[column] == u"调休余额(分钟)" || titles[column] == u"调休透支";
            const bool annual = titles[column] == u"年假余额(天)" || titles[column] == u"年假透支";
            return (comp && year.comp.overdrawn) || (annual && year.annual.overdrawn) ? m_overdrawn : nullptr;
        };
        return check(WriteXlsxRow(m_sheet, m_row, BalanceTexts(employee, year), formatOf));
    }

    bool finish() override
    {
        QString reason;
        // An empty reason returns false without calling fail().
        if (!m_book.finish([this](const QByteArray &chunk) { return writeBytes(chunk); }, &reason))
            return reason.isEmpty() ? false : fail(reason);
        return true;
    }

private:
    bool check(lxw_error result) { return result == LXW_NO_ERROR || fail(QString::fromUtf8(lxw_strerror(result))); }

    XlsxBook m_book;
    // The workbook owns the sheet and the format; both are null until begin().
    lxw_worksheet *m_sheet = nullptr;
    lxw_format *m_overdrawn = nullptr;
    lxw_row_t m_row = 0;
};

} // namespace

std::unique_ptr<BalanceFileWriter> MakeXlsxBalanceWriter(QIODevice *device)
{
    return std::make_unique<XlsxBalanceWriter>(device);
}
