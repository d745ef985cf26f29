#pragma once

#include "BalanceLedger.h"
#include "SheetRun.h"

// The balances of a year up to a day: each employee's computed days (a
// locked month's as stored) from the first day counted through that day,
// run through the ledger.
struct BalanceRequest
{
    QDate until; // the year's end (--year) or a month's end (--month)
    QStringList employees;
    std::optional<int> department;
};

class BalanceSink
{
public:
    virtual ~BalanceSink() = default;
    // One employee employed in the year up to `until`, in employee order. False stops.
    virtual bool addBalance(const SheetEmployee &employee, const BalanceYear &year) = 0;
};

struct BalanceOutcome
{
    enum Status { Done, NoRules, DatabaseFailed, Stopped, TooLong };
    Status status = Done;
    DatabaseError error;
    QDate start;     // the first day counted
    qint64 employees = 0;
    QStringList lockedMonths;
};

// The first day counted: the rules' balancesFrom, else 1 January of the year
// of the earliest clock record; invalid with neither.
bool BalancesStart(AttendanceDatabase &database, const SheetRules &rules, QDate *start, DatabaseError *error);

BalanceOutcome RunBalances(AttendanceDatabase &database, SheetStore &store, const BalanceRequest &request,
                           const QDateTime &now, BalanceSink &sink);
