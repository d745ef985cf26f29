#pragma once

#include "SheetRows.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

// The month grid's symbols, what each means and its colour: one table for
// the XLSX workbook, the window's grid and its printout, so that a clerk
// sees the same colours on paper, on screen and in the spreadsheet.
struct SheetLegendEntry
{
    QString symbol;  // empty for a pending day
    QString meaning;
    quint32 fill;    // 0xRRGGBB
};

// In the legend's order: √ 迟 早 迟早 缺 旷 半 假 休 节 无 未, then pending.
const QList<SheetLegendEntry> &SheetLegend();
// The entry a status shows as: an index into SheetLegend().
int SheetLegendIndex(DayStatus status);

// The day's symbol in the grid: √ present, 迟 late, 早 early, 迟早 both,
// 缺 a punch missing, 旷 absent, 半 half a day, 假 leave, 休 rest day,
// 节 holiday, 无 no shift (无班次), 未 not employed (未在职: before joining
// or after leaving); nothing while the day is pending.
QString DayStatusSymbol(DayStatus status);

// A day with one half on leave and the other worked: the half on leave;
// none for any other day.
std::optional<HalfDay> HalfDayLeave(const DailyRow &day);
// Such a day's statuses, the morning's first: 假 on the half on leave, the
// day's status on the other.
std::pair<DayStatus, DayStatus> DayHalves(DayStatus worked, HalfDay leaveHalf);
// Its symbols as one text, morning/afternoon ("假/√"), and the legend's
// entry for such a day, in the colour of its worked half.
QString DayHalvesText(DayStatus worked, HalfDay leaveHalf);
const SheetLegendEntry &HalfDayLeaveEntry();

// The weekday as the grid's second header line shows it: 一 to 日.
QString WeekdaySymbol(int dayOfWeek);

// The marks in a day's corner, beside its status: a day with a punch
// entered by hand (补卡), and a rest day or holiday with work on it.
struct SheetCornerMark
{
    QString meaning;
    quint32 colour; // 0xRRGGBB
};
const SheetCornerMark &CorrectedDayMark();
const SheetCornerMark &WorkedOnRestMark();
