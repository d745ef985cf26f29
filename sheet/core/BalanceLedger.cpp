/*
 * Replays one employee's days in date order against two balances, comp time in minutes and annual
 * leave in days. add() closes the days skipped since m_done, turns the row into amounts through
 * BalanceUseOf(), books them and closes the day, while endOfDay() handles expiry, lapse and the
 * change of year. Each booking changes the state first and then calls note(), which stamps what is
 * left and keeps only events of the reported year. finish() closes the remaining days and derives
 * the final figures, so it belongs after the last add().
 */
#include "BalanceLedger.h"

#include "DayCalculation.h"

#include <algorithm>

namespace {

BalanceEvent eventOn(QDate date, BalanceEvent::Kind kind, int minutes = 0)
{
    BalanceEvent event;
    event.date = date;
    event.kind = kind;
    event.minutes = minutes;
    return event;
}

} // namespace

int RequiredMinutes(const Shift &shift, QDate date)
{
    if (shift.flexible)
        return shift.flexible->requiredMinutes;
    const ShiftInstance instance = ShiftInstanceOn(shift, date);
    return std::max(0, MinutesLessBreaks(shift, date, instance.start, instance.end));
}

DayBalanceUse BalanceUseOf(const SheetRules &rules, const DailyRow &day, QDate from)
{
    DayBalanceUse use;
    if (from.isValid() && day.date < from)
        return use;
    // Overtime is read before the leave checks, so one day can both earn and use minutes.
    if (day.overtimeKind && day.overtimeMinutes > 0 && rules.balances.banked[int(*day.overtimeKind)])
        use.compEarned = day.overtimeMinutes;
    if (!day.leave)
        return use;
    const LeaveKindRule *kind = rules.leaveKindNamed(day.leave->kind);
    const Shift *shift = rules.shiftNamed(day.shift);
    if (!kind || kind->balance == LeaveKindRule::Balance::None || !shift)
        return use;
    const int required = RequiredMinutes(*shift, day.date);
    // By the hour its minutes; a half day half the day's; else the whole day.
    const int minutes = day.leaveMinutes > 0 ? day.leaveMinutes : day.leave->half ? required / 2 : required;
    // Comp is booked in minutes, annual leave in days: with 480 required, 120 leave minutes use
    // 0.25 day. With nothing required, leave by the hour counts 0 instead of dividing by zero, but
    // a whole day still counts 1.
    if (kind->balance == LeaveKindRule::Balance::Comp)
        use.compUsed = minutes;
    else
        use.annualUsed = day.leaveMinutes > 0 ? (required > 0 ? double(minutes) / required : 0) : day.leave->half ? 0.5 : 1;
    return use;
}

BalanceLedger::BalanceLedger(const SheetRules &rules, BalanceEmployee employee, QDate start, QDate until)
    : m_rules(rules)
    , m_employee(std::move(employee))
    , m_start(start)
    , m_until(until)
    , m_done(start.addDays(-1))
{
    m_result.year = until.year();
    m_result.until = until;
    // m_result.year must be set by now, because startYear() compares against it to decide whether
    // to record the opening figures.
    startYear(start.year(), 0);
}

void BalanceLedger::startYear(int year, double carried)
{
    m_year = year;
    const AnnualEntitlement entitlement = AnnualEntitlementFor(year, m_employee.workStart, m_employee.hired, m_employee.left);
    m_ownLeft = entitlement.entitled;
    m_carriedLeft = carried;
    const auto until = m_rules.balances.annualCarryOverUntil;
    // The day is cut to the month's length, so a limit of 29 February means the 28th in a common
    // year.
    m_carryUntil = until ? QDate(year, until->first, std::min(until->second, QDate(year, until->first, 1).daysInMonth()))
                         : QDate(year, 12, 31);
    if (year == m_result.year) {
        m_result.annual.entitlement = entitlement;
        m_result.annual.carriedOver = carried;
        m_result.annual.carriedUntil = carried > 0 ? m_carryUntil : QDate();
        m_result.comp.carriedIn = compLeft();
    }
}

// Lots and a deficit never stand side by side: earn() clears the deficit before it adds a lot, and
// use() adds to the deficit only once the lots are empty.
int BalanceLedger::compLeft() const
{
    int minutes = -m_deficit;
    for (const Lot &lot : m_lots)
        minutes += lot.minutes;
    return minutes;
}

void BalanceLedger::note(BalanceEvent event)
{
    // Bookings of earlier years have already moved the balances by now; only their events and
    // totals are left out.
    if (event.date.year() != m_result.year)
        return;
    event.compLeft = compLeft();
    event.annualLeft = annualLeft();
    switch (event.kind) {
    case BalanceEvent::CompEarned: m_result.comp.earned[int(*event.overtime)] += event.minutes; break;
    case BalanceEvent::CompUsed: m_result.comp.used += event.minutes; break;
    case BalanceEvent::CompExpired: m_result.comp.expired += event.minutes; break;
    case BalanceEvent::AnnualUsed: m_result.annual.used += event.days; break;
    case BalanceEvent::AnnualLapsed: m_result.annual.lapsed += event.days; break;
    }
    m_result.events += event;
}

void BalanceLedger::earn(QDate date, int minutes, OvertimeKind kind)
{
    // Minutes earned pay back time off taken beyond the bank first.
    const int repaid = std::min(m_deficit, minutes);
    m_deficit -= repaid;
    if (minutes > repaid)
        m_lots.push_back(Lot{date, minutes - repaid});
    // The event shows all the minutes earned, even those that repaid a deficit: 120 earned against
    // a deficit of 30 leave a lot of 90.
    BalanceEvent event = eventOn(date, BalanceEvent::CompEarned, minutes);
    event.overtime = kind;
    note(event);
}

void BalanceLedger::use(QDate date, int minutes, const QString &kind)
{
    int wanted = minutes;
    // Oldest lots go first. With lots of 60 and 90, using 100 leaves 50 in the second; using 200
    // empties both and adds 50 to the deficit.
    while (wanted > 0 && !m_lots.empty()) {
        const int taken = std::min(wanted, m_lots.front().minutes);
        m_lots.front().minutes -= taken;
        wanted -= taken;
        if (m_lots.front().minutes == 0)
            m_lots.pop_front();
    }
    m_deficit += wanted;
    BalanceEvent event = eventOn(date, BalanceEvent::CompUsed, minutes);
    event.leaveKind = kind;
    note(event);
}

void BalanceLedger::takeAnnual(QDate date, double days, const QString &kind)
{
    // Carried days are spent before the year's own while still usable: with 2 carried and 5 own,
    // taking 3 leaves 0 and 4.
    const double carried = date <= m_carryUntil ? std::clamp(m_carriedLeft, 0.0, days) : 0;
    m_carriedLeft -= carried;
    m_ownLeft -= days - carried;
    BalanceEvent event = eventOn(date, BalanceEvent::AnnualUsed);
    event.days = days;
    event.carriedDays = carried;
    event.leaveKind = kind;
    note(event);
}

void BalanceLedger::endOfDay(QDate date)
{
    if (const int days = m_rules.balances.compExpiresDays; days > 0) {
        // Lots stand in earning order, so checking the front is enough. This runs after the day's
        // bookings, so minutes earned on 1 March with a limit of 30 days can still be used on 31
        // March.
        while (!m_lots.empty() && m_lots.front().earnedOn.addDays(days) <= date) {
            const Lot lot = m_lots.front();
            m_lots.pop_front();
            BalanceEvent event = eventOn(date, BalanceEvent::CompExpired, lot.minutes);
            event.earnedOn = lot.earnedOn;
            note(event);
        }
    }
    // This must precede the change of year, since startYear() overwrites both m_carriedLeft and
    // m_carryUntil, and the limit may itself be 31 December.
    if (date == m_carryUntil && m_carriedLeft > 0) {
        BalanceEvent event = eventOn(date, BalanceEvent::AnnualLapsed);
        event.days = m_carriedLeft;
        m_carriedLeft = 0;
        note(event);
    }
    if (date.month() == 12 && date.day() == 31) {
        // A year's own days carry over up to the limit; a shortfall does not.
        const double carry = std::min<double>(m_rules.balances.annualCarryOver, std::max(0.0, m_ownLeft));
        startYear(m_year + 1, carry);
    }
    m_done = date;
}

void BalanceLedger::add(const DailyRow &day)
{
    // A date already closed is ignored, so a second row for the same day has no effect.
    if (day.date < m_start || day.date > m_until || day.date <= m_done)
        return;
    // Days without a row are closed one by one, which keeps expiry, lapse and the new year on
    // their own dates.
    while (m_done.addDays(1) < day.date)
        endOfDay(m_done.addDays(1));
    const DayBalanceUse effect = BalanceUseOf(m_rules, day, m_start);
    if (effect.compEarned > 0)
        earn(day.date, effect.compEarned, *day.overtimeKind);
    if (effect.compUsed > 0)
        use(day.date, effect.compUsed, day.leave->kind);
    if (effect.annualUsed > 0)
        takeAnnual(day.date, effect.annualUsed, day.leave->kind);
    endOfDay(day.date);
}

BalanceYear BalanceLedger::finish()
{
    while (m_done < m_until)
        endOfDay(m_done.addDays(1));
    // A change of year leaves the lots and the deficit alone, so compLeft() is still right when
    // the last day is 31 December.
    m_result.comp.left = compLeft();
    m_result.comp.overdrawn = m_result.comp.left < 0;
    // Counted from the year's figures: at its last day the next year has begun.
    const AnnualBalance &annual = m_result.annual;
    m_result.annual.left = annual.entitlement.entitled + annual.carriedOver - annual.used - annual.lapsed;
    m_result.annual.overdrawn = m_result.annual.left < 0;
    return m_result;
}
