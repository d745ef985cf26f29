#pragma once

#include "SheetRows.h"

#include <QJsonObject>

// The sheet's JSON form, the stable interface for scripts: a daily row holds
// employee, name, department, date, shift, status, in, out, lateMinutes,
// earlyMinutes, workedMinutes, overtimeMinutes, overtimeKind (null on a day
// without a shift, where no time is overtime), absentDays,
// leave and punches (time, type, use, and the correction's note for a
// punch entered by hand), and what explains it: the shift instance with its
// window, the calendar's note, the rule that decided and the plan (its
// source, null on a day that no assignment or roster entry covers).
// overtimeMeasured is the overtime before approval and units, overtimeApproved
// the approved minutes (null where the shift needs no approval); period is
// the pay period the day belongs to ("YYYY-MM").
QJsonObject DailyRowJson(const SheetEmployee &employee, const DailyRow &row);
QJsonObject MonthRowJson(const SheetEmployee &employee, const MonthRow &row);

// "yyyy-MM-dd HH:mm:ss", the form punches are entered in.
QString SheetTimeText(const QDateTime &time);
// That form read back; an invalid time when the text is not one.
QDateTime SheetTimeFromText(QStringView text);

// A daily row back from its JSON form (a locked month's stored days); the
// employee's fields are not part of the row. Nothing when it is not one.
std::optional<DailyRow> DailyRowFromJson(const QJsonObject &json);

