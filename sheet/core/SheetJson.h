#pragma once

#include "SheetRows.h"

#include <QJsonObject>

// The sheet's JSON form, the stable interface for scripts: a daily row holds
// employee, name, department, date, shift, status, in, out, lateMinutes,
// earlyMinutes, workedMinutes, overtimeMinutes, overtimeKind, absentDays,
// leave and punches (time, type, use, and the correction's note for a
// punch entered by hand), and what explains it: the shift instance with its
// window, the calendar's note and the rule that decided.
QJsonObject DailyRowJson(const SheetEmployee &employee, const DailyRow &row);
QJsonObject MonthRowJson(const SheetEmployee &employee, const MonthRow &row);

// "yyyy-MM-dd HH:mm:ss", the form punches are entered in.
QString SheetTimeText(const QDateTime &time);
