#pragma once

#include "SheetRows.h"

#include <QJsonObject>

// The sheet's JSON form, the stable interface for scripts: a daily row holds
// employee, name, department, date, shift, status, in, out, lateMinutes,
// earlyMinutes, workedMinutes, overtimeMinutes, overtimeKind (null on a day
// without a shift, where no time is overtime), absentDays,
// leave and punches (time, type, use, and the correction's note for a
// punch entered by hand), and what explains it: the shift instance with its
// window, the calendar's note and the rule that decided; period is the pay
// period the day belongs to ("YYYY-MM").
QJsonObject DailyRowJson(const SheetEmployee &employee, const DailyRow &row);
QJsonObject MonthRowJson(const SheetEmployee &employee, const MonthRow &row);

// "yyyy-MM-dd HH:mm:ss", the form punches are entered in.
QString SheetTimeText(const QDateTime &time);
// That form read back; an invalid time when the text is not one.
QDateTime SheetTimeFromText(QStringView text);

// A daily row back from its JSON form (a locked month's stored days); the
// employee's fields are not part of the row. Nothing when it is not one.
std::optional<DailyRow> DailyRowFromJson(const QJsonObject &json);

// Whether the day's period is the one a day had before pay periods: its
// calendar month. Such a value is left out where a day's result is compared
// with one stored earlier (the last export's digest, a lock's days), so that
// days stored before keep comparing equal.
bool HasNeutralPeriod(const DailyRow &row);
// The JSON form without its neutral values.
QJsonObject WithoutNeutralValues(QJsonObject json);
