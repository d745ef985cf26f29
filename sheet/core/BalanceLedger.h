#pragma once

#include "AnnualLeave.h"
#include "SheetRows.h"

#include <array>
#include <deque>

// The 调休 bank and the annual leave of one employee, run over computed
// days in date order: banked overtime earned, time off used first in first
// out, expiry, the year's entitlement, carried days and their lapse. Leave
// beyond a balance is taken all the same: the balance goes below zero.

// What one day does to the balances. Days before `from` do nothing.
struct DayBalanceUse
{
    int compEarned = 0; // minutes banked, of overtimeKind
    int compUsed = 0;   // minutes of 调休 taken
    double annualUsed = 0; // days of annual leave taken
};
DayBalanceUse BalanceUseOf(const SheetRules &rules, const DailyRow &day, QDate from = {});

// The minutes a whole day of leave stands for: end − start − breaks, or a
// flexible shift's required minutes.
int RequiredMinutes(const Shift &shift, QDate date);

struct BalanceEmployee
{
    QString userid;
    QString name;
    QDate hired;
    QDate left;
    QDate workStart;
};

struct BalanceEvent
{
    enum Kind { CompEarned, CompUsed, CompExpired, AnnualUsed, AnnualLapsed };
    QDate date;
    Kind kind = CompEarned;
    int minutes = 0;                      // comp
    double days = 0;                      // annual
    std::optional<OvertimeKind> overtime; // CompEarned
    QDate earnedOn;                       // CompExpired: the day the minutes were earned
    QString leaveKind;                    // CompUsed, AnnualUsed
    double carriedDays = 0;               // AnnualUsed: of them, carried from the year before
    int compLeft = 0;                     // after the event
    double annualLeft = 0;                // after the event
};

struct CompBalance
{
    int carriedIn = 0;
    std::array<int, 3> earned{}; // by OvertimeKind
    int used = 0;
    int expired = 0;
    int left = 0;
    bool overdrawn = false;
};

struct AnnualBalance
{
    AnnualEntitlement entitlement;
    double carriedOver = 0;
    QDate carriedUntil; // the last day the carried days are usable
    double used = 0;
    double lapsed = 0;
    double left = 0;
    bool overdrawn = false;
};

// The balances of the year that `until` falls in, up to `until`, and the
// events of that year in order.
struct BalanceYear
{
    int year = 0;
    QDate until;
    CompBalance comp;
    AnnualBalance annual;
    QList<BalanceEvent> events;
};

class BalanceLedger
{
public:
    // start: the first day counted (the rules' balancesFrom, or 1 January of
    // the earliest check's year); nothing is carried into its year.
    BalanceLedger(const SheetRules &rules, BalanceEmployee employee, QDate start, QDate until);

    // The employee's days from start through until, in date order.
    void add(const DailyRow &day);
    BalanceYear finish();

private:
    struct Lot
    {
        QDate earnedOn;
        int minutes;
    };
    void startYear(int year, double carried);
    void endOfDay(QDate date);
    void note(BalanceEvent event);
    void earn(QDate date, int minutes, OvertimeKind kind);
    void use(QDate date, int minutes, const QString &kind);
    void takeAnnual(QDate date, double days, const QString &kind);
    int compLeft() const;
    double annualLeft() const { return m_carriedLeft + m_ownLeft; }

    const SheetRules &m_rules;
    BalanceEmployee m_employee;
    QDate m_start;
    QDate m_until;
    QDate m_done; // the last day whose end has been counted
    std::deque<Lot> m_lots;
    int m_deficit = 0;
    double m_ownLeft = 0;
    double m_carriedLeft = 0;
    QDate m_carryUntil;
    int m_year = 0;
    BalanceYear m_result;
};
