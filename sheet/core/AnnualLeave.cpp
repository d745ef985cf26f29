#include "AnnualLeave.h"

#include <algorithm>

int WholeYearsBetween(QDate from, QDate on)
{
    if (!from.isValid() || !on.isValid() || on < from)
        return 0;
    int years = on.year() - from.year();
    if (from.addYears(years) > on)
        --years;
    return years;
}

namespace {

int daysForYears(int years)
{
    return years >= 20 ? 15 : years >= 10 ? 10 : years >= 1 ? 5 : 0;
}

} // namespace

AnnualEntitlement AnnualEntitlementFor(int year, QDate workStart, QDate hired, QDate left)
{
    AnnualEntitlement entitlement;
    const QDate first(year, 1, 1);
    const QDate last(year, 12, 31);
    if ((hired.isValid() && hired > last) || (left.isValid() && left < first))
        return entitlement;
    const bool joiner = hired.isValid() && hired >= first;
    const bool leaver = left.isValid() && left <= last;
    entitlement.countedOn = joiner ? hired : first;
    // Without a work-start date the years at this office are the years known.
    entitlement.countedFrom = workStart.isValid() ? workStart : hired;
    entitlement.yearsOfWork = WholeYearsBetween(entitlement.countedFrom, entitlement.countedOn);
    entitlement.due = daysForYears(entitlement.yearsOfWork);
    entitlement.entitled = entitlement.due;
    if (joiner || leaver) {
        const QDate from = joiner ? hired : first;
        const QDate to = leaver ? left : last;
        entitlement.employedDays = int(from.daysTo(to)) + 1;
        // A part short of a whole day is not given.
        entitlement.entitled = std::min(entitlement.due, entitlement.employedDays * entitlement.due / 365);
    }
    return entitlement;
}
