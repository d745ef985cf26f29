#include "BalanceColumns.h"

#include "BalanceWriters.h"
#include "DayCalculation.h"

namespace {

class CollectSink : public BalanceSink
{
public:
    CollectSink(BalanceColumns &columns, const std::function<bool()> &stopped)
        : m_columns(columns)
        , m_stopped(stopped)
    {
    }
    bool addBalance(const SheetEmployee &employee, const BalanceYear &year) override
    {
        m_columns.employees += employee;
        m_columns.years.insert(employee.userid, year);
        return !m_stopped || !m_stopped();
    }

private:
    BalanceColumns &m_columns;
    const std::function<bool()> &m_stopped;
};

} // namespace

bool RulesUseBalances(const SheetRules &rules)
{
    if (rules.balances.bankedAny())
        return true;
    for (const LeaveKindRule &kind : rules.leaveKinds) {
        if (kind.balance != LeaveKindRule::Balance::None)
            return true;
    }
    return false;
}

QStringList BalanceColumnTitles()
{
    return {QStringLiteral("调休余额(分钟)"), QStringLiteral("年假余额(天)")};
}

QList<BalanceCell> BalanceCellsOf(const BalanceYear &year)
{
    return {{QString::number(year.comp.left), year.comp.overdrawn},
            {BalanceDaysText(year.annual.left), year.annual.overdrawn}};
}

QString BalanceCellText(const BalanceCell &cell)
{
    return cell.overdrawn ? cell.value + QStringLiteral("(透支)") : cell.value;
}

QList<BalanceCell> BalanceColumns::cellsOf(const QString &userid) const
{
    const auto found = years.constFind(userid);
    if (found == years.constEnd())
        return {BalanceCell{}, BalanceCell{}};
    return BalanceCellsOf(*found);
}

BalanceColumns ReadBalanceColumns(AttendanceDatabase &database, SheetStore &store, const BalanceRequest &request,
                                  const QDateTime &now, const std::function<bool()> &stopped)
{
    BalanceColumns columns;
    CollectSink sink(columns, stopped);
    columns.outcome = RunBalances(database, store, request, now, sink);
    return columns;
}

bool ReadUsedBalanceColumns(AttendanceDatabase &database, SheetStore &store, const BalanceRequest &request,
                            const QDateTime &now, std::optional<BalanceColumns> *columns, DatabaseError *error,
                            const std::function<bool()> &stopped)
{
    columns->reset();
    std::optional<SheetRules> rules;
    if (!store.loadRules(&rules, error))
        return false;
    if (!rules || !RulesUseBalances(*rules))
        return true;
    *columns = ReadBalanceColumns(database, store, request, now, stopped);
    if ((*columns)->outcome.status != BalanceOutcome::DatabaseFailed)
        return true;
    *error = (*columns)->outcome.error;
    return false;
}

bool ReadLeaveBalanceChange(AttendanceDatabase &database, SheetStore &store, const QString &userid,
                            const LeaveTaken &leave, QDate date, const QDateTime &now, LeaveBalanceChange *change,
                            DatabaseError *error)
{
    *change = {};
    std::optional<SheetRules> rules;
    if (!store.loadRules(&rules, error))
        return false;
    if (!rules)
        return true;
    const LeaveKindRule *kind = rules->leaveKindNamed(leave.kind);
    if (!kind || kind->balance == LeaveKindRule::Balance::None)
        return true;
    const EmployeeSheet day = RunEmployeeSheet(database, store, userid, date, date, now);
    if (day.outcome.status == SheetOutcome::DatabaseFailed) {
        *error = day.outcome.error;
        return false;
    }
    if (day.days.isEmpty())
        return true;
    // The day with the leave in place of what it has: whole and half days
    // use the shift's required minutes, so the leave's own use is that day's;
    // leave by the hour its minutes inside the shift, less the breaks.
    DailyRow withLeave = day.days.first();
    withLeave.leave = leave;
    withLeave.leaveMinutes = 0;
    const Shift *shift = rules->shiftNamed(withLeave.shift);
    if (leave.fromTime && leave.toTime && shift && withLeave.instance) {
        const auto hours = HoursLeaveOn(*withLeave.instance, date, *leave.fromTime, *leave.toTime);
        if (!hours)
            return true;
        withLeave.leaveMinutes = MinutesLessBreaks(*shift, date, hours->first, hours->second);
    }
    const DayBalanceUse use = BalanceUseOf(*rules, withLeave);
    if (use.compUsed == 0 && use.annualUsed == 0)
        return true;
    BalanceColumns through = ReadBalanceColumns(database, store, BalanceRequest{date, {userid}, std::nullopt}, now);
    if (through.outcome.status == BalanceOutcome::DatabaseFailed) {
        *error = through.outcome.error;
        return false;
    }
    const BalanceYear year = through.years.value(userid);
    if (kind->balance == LeaveKindRule::Balance::Comp) {
        change->balance = LeaveBalanceChange::Comp;
        change->compBefore = year.comp.left;
        change->compAfter = year.comp.left - use.compUsed;
    } else {
        change->balance = LeaveBalanceChange::Annual;
        change->annualBefore = year.annual.left;
        change->annualAfter = year.annual.left - use.annualUsed;
    }
    return true;
}

bool ReadDayBalanceLeft(AttendanceDatabase &database, SheetStore &store, const QString &userid, const DailyRow &day,
                        const QDateTime &now, DayBalanceLeft *left, DatabaseError *error)
{
    *left = {};
    if (!day.leave)
        return true;
    std::optional<SheetRules> rules;
    if (!store.loadRules(&rules, error))
        return false;
    if (!rules)
        return true;
    const DayBalanceUse use = BalanceUseOf(*rules, day, rules->balances.balancesFrom);
    if (use.compUsed == 0 && use.annualUsed == 0)
        return true;
    const BalanceColumns through = ReadBalanceColumns(database, store, BalanceRequest{day.date, {userid}, std::nullopt}, now);
    if (through.outcome.status == BalanceOutcome::DatabaseFailed) {
        *error = through.outcome.error;
        return false;
    }
    const BalanceYear year = through.years.value(userid);
    left->balance = use.compUsed > 0 ? LeaveBalanceChange::Comp : LeaveBalanceChange::Annual;
    left->compLeft = year.comp.left;
    left->annualLeft = year.annual.left;
    return true;
}
