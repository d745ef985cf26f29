#pragma once

#include "BalanceColumns.h"
#include "SheetLegend.h"
#include "SheetWriters.h"

#include <memory>

// The sheet as an XLSX workbook: for each month (pay period) of the range a grid of
// employees by days with a status symbol per day (√ 迟 早 缺 旷 半 假 休 节;
// both halves of a half-day leave, 假/旷), each colour-coded and explained
// in a legend above the grid, within its day columns; a totals sheet
// with the range's totals per employee (and the balances, where given);
// with `daily` also the daily rows.
// Every sheet is set up to print on A4 landscape, one page wide. Rows go out
// to a temporary workbook as they come (libxlsxwriter's constant memory
// mode), which finish() copies onto the device; it has no name, so a killed
// run leaves nothing of it in the temporary folder (libxlsxwriter's own
// files there lie in a ScratchFolder).
class XlsxSheetWriter : public SheetFileWriter
{
public:
    XlsxSheetWriter(QIODevice *device, QDate from, QDate to, bool daily);
    ~XlsxSheetWriter() override;

    // Before begin(): the totals end with the balance columns, each
    // employee's at the range's end, an overdrawn one on red and marked.
    void useBalances(BalanceColumns balances);

    void usePeriodStartDay(int day) override;
    bool begin() override;
    bool addEmployee(const SheetEmployee &employee, const QList<DailyRow> &days, const MonthRow &totals) override;
    bool finish() override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
