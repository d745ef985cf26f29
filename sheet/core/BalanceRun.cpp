/*
 * Computes balances by running the sheet over the whole counted range and feeding each employee's
 * days to a fresh BalanceLedger. RunBalances() loads the rules, settles the first day, checks the
 * range and collects the work-start dates before it calls RunSheet(), whose rows arrive in
 * LedgerSink::addEmployee(). Each finished year goes straight on to the caller's sink, and that
 * sink's answer is returned to the sheet run.
 */
#include "BalanceRun.h"

#include "database/ReportQuery.h"

#include <QHash>

namespace {

// Runs each employee's days of the sheet through a ledger of their own.
class LedgerSink : public SheetSink
{
public:
    LedgerSink(const SheetRules &rules, QHash<QString, QDate> workStarts, QDate start, QDate until, BalanceSink &out)
        : m_rules(rules)
        , m_workStarts(std::move(workStarts))
        , m_start(start)
        , m_until(until)
        , m_out(out)
    {
    }

    bool addEmployee(const SheetEmployee &employee, const QList<DailyRow> &days, const MonthRow &) override
    {
        const QDate yearStart(m_until.year(), 1, 1);
        // Anyone hired after the last day or gone before its year began gets no balance; returning
        // true skips them without ending the run. A missing date excludes nobody, and someone who
        // left during the year is still reported.
        if ((employee.hired.isValid() && employee.hired > m_until) || (employee.left.isValid() && employee.left < yearStart))
            return true;
        // An employee without an entry in m_workStarts gets an invalid workStart here.
        BalanceLedger ledger(m_rules,
                             BalanceEmployee{employee.userid, employee.name, employee.hired, employee.left,
                                             m_workStarts.value(employee.userid)},
                             m_start, m_until);
        for (const DailyRow &day : days)
            ledger.add(day);
        // Counted before the sink answers, so the total includes an employee whose balance the
        // sink refused.
        ++m_employees;
        return m_out.addBalance(employee, ledger.finish());
    }

    qint64 employees() const { return m_employees; }

private:
    const SheetRules &m_rules;
    QHash<QString, QDate> m_workStarts;
    QDate m_start;
    QDate m_until;
    BalanceSink &m_out;
    qint64 m_employees = 0;
};

} // namespace

bool BalancesStart(AttendanceDatabase &database, const SheetRules &rules, QDate *start, DatabaseError *error)
{
    *start = rules.balances.balancesFrom;
    // A date set in the rules wins, and the clock records are not queried.
    if (start->isValid())
        return true;
    QDateTime first;
    QDateTime last;
    ReportQuery query(database);
    if (!query.heldCheckTimes(&first, &last, error))
        return false;
    // With no clock record the call still succeeds and leaves *start invalid, so callers must
    // check the date as well as the result.
    if (first.isValid())
        *start = QDate(first.date().year(), 1, 1);
    return true;
}

BalanceOutcome RunBalances(AttendanceDatabase &database, SheetStore &store, const BalanceRequest &request,
                           const QDateTime &now, BalanceSink &sink)
{
    BalanceOutcome outcome;
    std::optional<SheetRules> rules;
    if (!store.loadRules(&rules, &outcome.error)) {
        outcome.status = BalanceOutcome::DatabaseFailed;
        return outcome;
    }
    if (!rules) {
        outcome.status = BalanceOutcome::NoRules;
        return outcome;
    }
    QList<StaffEmployee> kept;
    if (!BalancesStart(database, *rules, &outcome.start, &outcome.error)
        || !ReadKeptEmployees(database, &kept, &outcome.error)) {
        outcome.status = BalanceOutcome::DatabaseFailed;
        return outcome;
    }
    // Without a first day (no rules' date, no clock record) the year itself is counted.
    if (!outcome.start.isValid() || outcome.start > request.until)
        outcome.start = QDate(request.until.year(), 1, 1);
    // Checked after the first day is final and before any days are computed, so a range that is
    // too long costs no sheet run.
    if (!SheetRangeWithinBound(outcome.start, request.until)) {
        outcome.status = BalanceOutcome::TooLong;
        return outcome;
    }
    QHash<QString, QDate> workStarts;
    for (const StaffEmployee &employee : std::as_const(kept)) {
        if (employee.workStart.isValid())
            workStarts.insert(employee.userid, employee.workStart);
    }
    // The sink keeps references to the rules and to the caller's sink, so both must outlive the
    // run. It gets the same first and last day as the sheet request below; the ledger ignores rows
    // outside them.
    LedgerSink ledgers(*rules, std::move(workStarts), outcome.start, request.until, sink);
    const SheetRequest sheet{outcome.start, request.until, request.employees, request.department};
    const SheetOutcome ran = RunSheet(database, store, sheet, now, ledgers);
    // Copied whatever the status, so a stopped or failed run still reports its locked months and
    // how many employees were reached.
    outcome.error = ran.error;
    outcome.lockedMonths = ran.lockedMonths;
    outcome.employees = ledgers.employees();
    switch (ran.status) {
    case SheetOutcome::Done: outcome.status = BalanceOutcome::Done; break;
    case SheetOutcome::NoRules: outcome.status = BalanceOutcome::NoRules; break;
    case SheetOutcome::DatabaseFailed: outcome.status = BalanceOutcome::DatabaseFailed; break;
    case SheetOutcome::Stopped: outcome.status = BalanceOutcome::Stopped; break;
    }
    return outcome;
}
