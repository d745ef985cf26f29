#pragma once

#include "SheetWriters.h"

#include <memory>

// The sheet as an XLSX workbook: for each month of the range a grid of
// employees by days with a status symbol per day (√ 迟 早 缺 旷 半 假 休 节),
// each colour-coded and explained in a legend above the grid; a totals sheet
// with the range's totals per employee; with `daily` also the daily rows.
// Rows go out to a temporary workbook as they come (libxlsxwriter's constant
// memory mode), which finish() copies onto the device.
class XlsxSheetWriter : public SheetFileWriter
{
public:
    XlsxSheetWriter(QIODevice *device, QDate from, QDate to, bool daily);
    ~XlsxSheetWriter() override;

    bool begin() override;
    bool addEmployee(const SheetEmployee &employee, const QList<DailyRow> &days, const MonthRow &totals) override;
    bool finish() override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// The day's symbol in the grid: √ present, 迟 late, 早 early, 迟早 both,
// 缺 a punch missing, 旷 absent, 半 half a day, 假 leave, 休 rest day,
// 节 holiday; nothing while the day is pending.
QString DayStatusSymbol(DayStatus status);
