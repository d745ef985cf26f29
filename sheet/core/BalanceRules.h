#pragma once

#include <QDate>

#include <array>
#include <optional>

// The two balances an office keeps beside the sheet: 调休 banked from
// overtime, and annual leave (年休假) by the years of work.
struct BalanceRules
{
    // By OvertimeKind (weekday, rest, holiday): banked as time off, or paid.
    std::array<bool, 3> banked{false, false, false};
    int compExpiresDays = 0; // 0: never; else minutes earned on d expire at the end of d + this
    int annualCarryOver = 0; // days of one year's entitlement usable the next year
    // Through this day of the next year (included) the carried days are
    // usable; none: through that year's end.
    std::optional<std::pair<int, int>> annualCarryOverUntil; // month, day
    QDate balancesFrom; // the first day counted; invalid: 1 January of the earliest check's year

    bool bankedAny() const { return banked[0] || banked[1] || banked[2]; }
};
