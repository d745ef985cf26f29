#pragma once

#include "SheetRows.h"
#include "SheetStore.h"

#include "database/AttendanceDatabase.h"
#include "employees/StaffValues.h"

#include <QDate>
#include <QStringList>

// What the operator asks the sheet for.
struct SheetRequest
{
    QDate from;
    QDate to;
    QStringList employees;         // employee numbers; empty: everyone in Userinfo or with clock records
    std::optional<int> department; // only employees whose Userinfo row has this Deptid
    bool changedOnly = false;      // only days whose result differs from the last export or lock
};

// Where the sheet goes: a writer, the lock's store, a window.
class SheetSink
{
public:
    virtual ~SheetSink() = default;
    // The leave kinds the range uses (by name), told before begin().
    virtual void useLeaveKinds(const QStringList &) {}
    // The rules' periodStartDay (PayPeriod), told before begin().
    virtual void usePeriodStartDay(int) {}
    // The rules' shifts by name in the rules' order, for the days per shift; told before begin().
    virtual void useShifts(const QStringList &) {}
    virtual bool begin() { return true; }
    // One employee's days in date order and their totals. False stops the sheet.
    virtual bool addEmployee(const SheetEmployee &employee, const QList<DailyRow> &days, const MonthRow &totals) = 0;
};

// A locked month's days are shown as stored; clock records that came in
// after the lock are counted, not shown. A month is a pay period of the
// rules (PayPeriod), named "YYYY-MM". A check counts for the month of the
// day that owns it by the rules (a night shift's end belongs to its first
// day, a check before the day start to the day before).
struct LateChecks
{
    QString month;
    QString userid;
    qint64 checks = 0;
};

// An employee with days that no assignment covers in the range: those days
// owe nothing and their work is no overtime, which is seldom what the clerk
// meant.
struct NoShiftEmployee
{
    QString userid;
    QString name;
    int days = 0;
};

struct SheetOutcome
{
    enum Status { Done, NoRules, DatabaseFailed, Stopped };
    Status status = Done;
    DatabaseError error;
    qint64 employees = 0;
    QStringList lockedMonths; // months of the range shown as locked
    QList<LateChecks> lateChecks;
    QList<NoShiftEmployee> noShift; // in employee order
};

// A sheet holds one employee's days at a time, so a range has a bound: at
// most kMaxSheetYears years (from..to before the same day that many years on).
inline constexpr int kMaxSheetYears = 10;
bool SheetRangeWithinBound(QDate from, QDate to);

// The employees as the office keeps them beside Userinfo (StaffStore); none
// without its tables, which are never made here (a lock runs the sheet
// inside its transaction).
bool ReadKeptEmployees(AttendanceDatabase &database, QList<StaffEmployee> *kept, DatabaseError *error);

// Each employee's team (班组), read once for the list, and only when an
// assignment is a team's. The employee tables are never made here (a lock
// runs the sheet inside its transaction): without them nobody has a team.
bool ReadTeams(AttendanceDatabase &database, const SheetRules &rules, QList<SheetEmployee> *employees,
               DatabaseError *error);

// Runs the sheet: one employee at a time, each one's clock records read in
// one ordered range read on the index of Checkinout, so that memory holds a
// few employees' ranges whatever the number of employees. The days of the
// employees read are computed on other threads meanwhile (as the machine's
// cores allow; KVQ_SHEET_THREADS, a number, sets how many, 0 none); the sink
// is told of them on the calling thread, in employee order, exactly as
// computed on one.
SheetOutcome RunSheet(AttendanceDatabase &database, SheetStore &store, const SheetRequest &request,
                      const QDateTime &now, SheetSink &sink);

// Locks a month: its days as computed now are stored with the number of
// clock records its days own for each employee, in one transaction with the
// log entry. A month locked already is refused, decided in that transaction
// against the last entry of the month's log, so of two clerks at once one
// locks and the other is told who locked it, when and why.
struct LockOutcome
{
    SheetOutcome sheet;                           // the month as stored
    std::optional<SheetStore::LockRefusal> refused; // set: nothing was stored
};
LockOutcome LockMonth(AttendanceDatabase &database, SheetStore &store, const QString &month, const QString &reason,
                       const QString &user, const QDateTime &now);

// One employee's days from..to with their totals, as the sheet computes them
// (a locked month's as stored): what `kvq day` explains and what a window
// shows again after a correction.
struct EmployeeSheet
{
    SheetOutcome outcome;
    SheetEmployee employee;
    QList<DailyRow> days;
    MonthRow totals;
};
EmployeeSheet RunEmployeeSheet(AttendanceDatabase &database, SheetStore &store, const QString &userid, QDate from,
                               QDate to, const QDateTime &now);
