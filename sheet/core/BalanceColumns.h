#pragma once

#include "BalanceRun.h"

#include <QHash>

#include <functional>

// The two balances the month's totals carry beside the sheet (the window's
// grid, its printout, the XLSX totals): each employee's 调休余额 and 年假余额
// at a day. Only rules that keep a balance have them.

bool RulesUseBalances(const SheetRules &rules);

// 调休余额(分钟), 年假余额(天)
QStringList BalanceColumnTitles();

struct BalanceCell
{
    QString value;   // a number: minutes, or days
    bool overdrawn = false;
};
QList<BalanceCell> BalanceCellsOf(const BalanceYear &year);
// The cell as printed and written out: its number, marked when overdrawn ("-240(透支)").
QString BalanceCellText(const BalanceCell &cell);

// Each employee's year through `until`, by employee number.
struct BalanceColumns
{
    BalanceOutcome outcome;
    QList<SheetEmployee> employees;
    QHash<QString, BalanceYear> years;

    // The cells of an employee (empty texts for one not counted).
    QList<BalanceCell> cellsOf(const QString &userid) const;
};
// The employees in the sheet's order; stopped: asked after each employee, true stops.
BalanceColumns ReadBalanceColumns(AttendanceDatabase &database, SheetStore &store, const BalanceRequest &request,
                                  const QDateTime &now, const std::function<bool()> &stopped = {});
// The columns where the rules keep a balance, none where they keep none (or
// there are no rules); false when the database failed, *error says why.
bool ReadUsedBalanceColumns(AttendanceDatabase &database, SheetStore &store, const BalanceRequest &request,
                            const QDateTime &now, std::optional<BalanceColumns> *columns, DatabaseError *error,
                            const std::function<bool()> &stopped = {});

// What a leave about to be entered does to the balance it uses: the
// employee's balance through the day as it stands, and after the leave.
struct LeaveBalanceChange
{
    enum Balance { None, Comp, Annual };
    Balance balance = None; // None: the kind keeps no balance, or the day has no shift
    int compBefore = 0;
    int compAfter = 0;
    double annualBefore = 0;
    double annualAfter = 0;
};
bool ReadLeaveBalanceChange(AttendanceDatabase &database, SheetStore &store, const QString &userid,
                            const LeaveTaken &leave, QDate date, const QDateTime &now, LeaveBalanceChange *change,
                            DatabaseError *error);

// The balance a computed day's leave takes from, as it stands after that
// day, so that the day's explanation can say when it is overdrawn: balance
// None when the day's leave uses none.
struct DayBalanceLeft
{
    LeaveBalanceChange::Balance balance = LeaveBalanceChange::None;
    int compLeft = 0;
    double annualLeft = 0;

    bool overdrawn() const { return balance == LeaveBalanceChange::Comp ? compLeft < 0 : annualLeft < 0; }
};
bool ReadDayBalanceLeft(AttendanceDatabase &database, SheetStore &store, const QString &userid, const DailyRow &day,
                        const QDateTime &now, DayBalanceLeft *left, DatabaseError *error);
