#include "SheetRun.h"

#include "DayCalculation.h"
#include "ExportMemory.h"
#include "OrderedWork.h"
#include "PayPeriod.h"
#include "SheetJson.h"

#include "employees/EmployeeOrder.h"
#include "employees/StaffStore.h"
#include "database/ReportQuery.h"

#include <QThread>

#include <algorithm>
#include <array>

namespace {

// One employee's punches of the range, then the days computed of them.
struct EmployeeDays
{
    SheetEmployee employee;
    QList<EmployeePunch> punches;
    QList<DailyRow> days;
};

// The reading thread is one of the machine's cores; beyond two more, the
// calculation outruns the reading and writing. KVQ_SHEET_THREADS (a number)
// sets it, for measuring and testing.
int ComputeThreads()
{
    bool given = false;
    const int forced = qEnvironmentVariableIntValue("KVQ_SHEET_THREADS", &given);
    return given ? std::clamp(forced, 0, 16) : std::clamp(QThread::idealThreadCount() - 1, 0, 2);
}

// Everyone in Userinfo and everyone with clock records, or the ones asked
// for, in employee-number order, with their department names and dates of
// joining and leaving, read once for the run.
bool sheetEmployees(AttendanceDatabase &database, ReportQuery &query, const SheetRequest &request,
                    QList<SheetEmployee> *employees, DatabaseError *error)
{
    QStringList userids = request.employees;
    if (userids.isEmpty()) {
        if (!database.readEmployees([&](const EmployeeRecord &record) { userids += record.userid; }, error))
            return false;
        QStringList clocked;
        if (!query.clockedEmployees(&clocked, error))
            return false;
        userids += clocked;
    }
    QList<ReportEmployee> ordered;
    if (!OrderedEmployees(database, query, userids, request.department, &ordered, error))
        return false;
    employees->clear();
    for (const ReportEmployee &employee : std::as_const(ordered))
        *employees += SheetEmployee{employee.userid, employee.name, employee.department,
                                    employee.departmentName, employee.hired, employee.left};
    return true;
}

// A check type is one letter. Each such type is given as a text over static
// letters, whose copies count no references: the threads that compute days
// then never touch a count that the reading thread touches too (a count
// shared by two threads costs both a cache miss per copy), nor free a text
// that this one made. Other types are as read.
QString sharedType(const QString &type)
{
    // Each letter ends with a zero, as a literal does.
    static constexpr auto letters = [] {
        std::array<std::array<char16_t, 2>, 0x7F> all{};
        for (char16_t c = 0; c < all.size(); ++c)
            all[c] = {c, 0};
        return all;
    }();
    if (type.size() != 1 || type.front().unicode() < 0x21 || type.front().unicode() >= letters.size())
        return type;
    return QString::fromRawData(reinterpret_cast<const QChar *>(letters[type.front().unicode()].data()), 1);
}

// The employee's clock records and standing corrections of the span, in
// time order, a clock record before a correction of the same second.
bool readPunches(ReportQuery &query, SheetStore &store, const QString &userid, const PunchSpan &span,
                 QList<EmployeePunch> *punches, DatabaseError *error)
{
    punches->clear();
    // The query reads whole days; the span's own ends are kept here.
    const QDate lastDay = span.until.time() == QTime(0, 0) ? span.until.date().addDays(-1) : span.until.date();
    const bool read = query.readChecks(
        userid, span.first.date(), lastDay,
        [&](const QDateTime &time, const QString &type) {
            if (time >= span.first && time < span.until)
                *punches += EmployeePunch{time, sharedType(type), std::nullopt};
            return true;
        },
        error);
    QList<EmployeePunch> corrections;
    if (!read || !store.correctionPunches(userid, span, &corrections, error))
        return false;
    if (!corrections.isEmpty()) {
        const qsizetype checks = punches->size();
        *punches += corrections;
        std::inplace_merge(punches->begin(), punches->begin() + checks, punches->end(),
                           [](const EmployeePunch &a, const EmployeePunch &b) { return a.time < b.time; });
    }
    return true;
}

// The clock records that the days of the period own now. A sheet of the
// whole period has its days computed already; for part of it the period's
// days are computed here.
bool monthClockRecords(ReportQuery &query, SheetStore &store, const SheetRules &rules, const QList<LeaveEntry> &leave,
                       const SheetEmployee &employee, const PayPeriod &period, const SheetRequest &request,
                       const QList<DailyRow> &computed, const QDateTime &now, qint64 *records, DatabaseError *error)
{
    const QDate first = period.first();
    const QDate last = period.last();
    QList<DailyRow> month;
    if (request.from <= first && request.to >= last) {
        for (const DailyRow &day : computed) {
            if (day.date >= first && day.date <= last)
                month += day;
        }
    } else {
        QList<EmployeePunch> punches;
        if (!readPunches(query, store, employee.userid, PunchSpanFor(first, last), &punches, error))
            return false;
        month = ComputeDays(rules, employee, leave, punches, first, last, now);
    }
    *records = OwnedClockRecords(month);
    return true;
}

} // namespace

bool SheetRangeWithinBound(QDate from, QDate to)
{
    return to < from.addYears(kMaxSheetYears);
}

bool ReadKeptEmployees(AttendanceDatabase &database, QList<StaffEmployee> *kept, DatabaseError *error)
{
    kept->clear();
    const QStringList tables = database.sqlDatabase().tables();
    if (std::none_of(tables.cbegin(), tables.cend(),
                     [](const QString &table) { return table.compare(u"StaffSchema", Qt::CaseInsensitive) == 0; }))
        return true;
    StaffStore staff(database);
    return staff.open(error) && staff.employees(kept, error);
}

bool ReadTeams(AttendanceDatabase &database, const SheetRules &rules, QList<SheetEmployee> *employees,
               DatabaseError *error)
{
    if (!rules.assignsTeams())
        return true;
    QList<StaffEmployee> kept;
    if (!ReadKeptEmployees(database, &kept, error))
        return false;
    QHash<QString, QString> teams;
    for (const StaffEmployee &employee : std::as_const(kept)) {
        if (employee.team)
            teams.insert(employee.userid, *employee.team);
    }
    for (SheetEmployee &employee : *employees)
        employee.team = teams.value(employee.userid);
    return true;
}

SheetOutcome RunSheet(AttendanceDatabase &database, SheetStore &store, const SheetRequest &request,
                      const QDateTime &now, SheetSink &sink)
{
    SheetOutcome outcome;
    const auto fail = [&] {
        outcome.status = SheetOutcome::DatabaseFailed;
        return outcome;
    };
    std::optional<SheetRules> rules;
    QList<LeaveEntry> leave;
    if (!store.loadRules(&rules, &outcome.error) || !store.standingLeave(&leave, &outcome.error))
        return fail();
    if (!rules) {
        outcome.status = SheetOutcome::NoRules;
        return outcome;
    }
    const int startDay = rules->periodStartDay;
    for (const QString &month : PeriodNamesOf(request.from, request.to, startDay)) {
        std::optional<SheetStore::LockEvent> lock;
        if (!store.lockState(month, &lock, &outcome.error))
            return fail();
        if (lock && lock->locked)
            outcome.lockedMonths += month;
    }
    ReportQuery query(database);
    QList<SheetEmployee> employees;
    if (!sheetEmployees(database, query, request, &employees, &outcome.error)
        || !ReadTeams(database, *rules, &employees, &outcome.error))
        return fail();
    sink.useLeaveKinds(LeaveKindsIn(rules->leave + leave, request.from, request.to));
    sink.usePeriodStartDay(startDay);
    QStringList shifts;
    for (const Shift &shift : rules->shifts)
        shifts += shift.name;
    sink.useShifts(shifts);
    if (!sink.begin()) {
        outcome.status = SheetOutcome::Stopped;
        return outcome;
    }
    const PunchSpan span = PunchSpanFor(request.from, request.to);
    ExportMemory exportMemory(database);
    // The roster of every day a computed period plans, with its neighbours.
    const QDate rosterFrom = PayPeriod::of(request.from, startDay).first().addDays(-3);
    const QDate rosterTo = PayPeriod::of(request.to, startDay).last().addDays(3);
    // The employees in the works hold this many days together, whatever the
    // range: memory stays as flat as with one employee at a time. Each
    // thread computes with a copy of the rules, whose lookups it then shares
    // with no other thread.
    constexpr qint64 kDaysInTheWorks = 2000;
    OrderedWork<EmployeeDays> computing(ComputeThreads(), kDaysInTheWorks / (request.from.daysTo(request.to) + 1), [&] {
        return [rules = *rules, &leave, &request, &now](EmployeeDays &work) {
            work.days = ComputeDays(rules, work.employee, leave, work.punches, request.from, request.to, now);
        };
    });
    // What follows the calculation reads the database, so it runs here.
    const auto handOn = [&](EmployeeDays &work) {
        const SheetEmployee &employee = work.employee;
        QList<DailyRow> &days = work.days;
        const QList<DailyRow> computed = days;
        QMap<QDate, QJsonObject> lockedResults;
        for (const QString &month : std::as_const(outcome.lockedMonths)) {
            QList<QJsonObject> stored;
            std::optional<qint64> checksThen;
            qint64 checksNow = 0;
            if (!store.lockedDays(month, employee.userid, &stored, &outcome.error)
                || !store.lockedChecks(month, employee.userid, &checksThen, &outcome.error)
                || !monthClockRecords(query, store, *rules, leave, employee, *PayPeriod::named(month, startDay), request, computed, now,
                                      &checksNow, &outcome.error)) {
                outcome.status = SheetOutcome::DatabaseFailed;
                return false;
            }
            for (const QJsonObject &json : std::as_const(stored)) {
                const std::optional<DailyRow> row = DailyRowFromJson(json);
                if (!row)
                    continue;
                // --changed compares the days as computed now with the lock's.
                if (request.changedOnly) {
                    lockedResults.insert(row->date, json);
                    continue;
                }
                for (DailyRow &day : days) {
                    if (day.date == row->date)
                        day = *row;
                }
            }
            if (checksNow > checksThen.value_or(0))
                outcome.lateChecks += LateChecks{month, employee.userid, checksNow - checksThen.value_or(0)};
        }
        const auto noShift = std::count_if(days.cbegin(), days.cend(),
                                           [](const DailyRow &day) { return day.status == DayStatus::NoShift; });
        if (noShift > 0)
            outcome.noShift += NoShiftEmployee{employee.userid, employee.name, int(noShift)};
        if (request.changedOnly) {
            QList<DailyRow> changed;
            // Read at the first day that is not locked, the range at once.
            std::optional<QHash<QDate, QString>> exported;
            for (const DailyRow &day : std::as_const(days)) {
                bool same = false;
                if (const auto locked = lockedResults.constFind(day.date); locked != lockedResults.cend()) {
                    // A day locked before a member came compares as its digest would.
                    same = DigestedDayJson(*locked) == DigestedDayJson(DailyRowJson(employee, day));
                } else {
                    if (!exported
                        && !exportMemory.exportedDays(employee.userid, request.from, request.to, &exported.emplace(),
                                                      &outcome.error)) {
                        outcome.status = SheetOutcome::DatabaseFailed;
                        return false;
                    }
                    const auto digest = exported->constFind(day.date);
                    same = digest != exported->cend() && *digest == ResultDigest(employee, day);
                }
                if (!same)
                    changed += day;
            }
            days = changed;
        }
        MonthRow totals;
        for (const DailyRow &day : std::as_const(days))
            totals.add(day);
        totals.markOverCap(rules->overtimeCapHours);
        if (!sink.addEmployee(employee, days, totals)) {
            outcome.status = SheetOutcome::Stopped;
            return false;
        }
        ++outcome.employees;
        return true;
    };
    // Each thread frees what it made: the employee and the punches' lists
    // (cleared, to be filled again) here, the days on their thread.
    QList<QList<EmployeePunch>> emptied;
    using Wait = OrderedWork<EmployeeDays>::Wait;
    const auto handOnNext = [&](Wait wait) {
        std::optional<OrderedWork<EmployeeDays>::Done> done = computing.take(wait);
        if (!done)
            return std::optional<bool>();
        if (!handOn(done->job))
            return std::optional<bool>(false);
        done->job.punches.clear();
        emptied += std::move(done->job.punches);
        done->job.employee = {};
        computing.letGo(std::move(*done));
        return std::optional<bool>(true);
    };
    // Every employee read is handed on, as on one thread.
    const auto handOnAll = [&] {
        while (const std::optional<bool> handed = handOnNext(Wait::Always)) {
            if (!*handed)
                return false;
        }
        return true;
    };
    for (SheetEmployee &employee : employees) {
        EmployeeDays work{std::move(employee), {}, {}};
        if (!emptied.isEmpty())
            work.punches = emptied.takeLast();
        if (!readPunches(query, store, work.employee.userid, span, &work.punches, &outcome.error)
            || !store.rosterDays(work.employee.userid, rosterFrom, rosterTo, &work.employee.roster, &outcome.error)
            || !store.approvedOvertime(work.employee.userid, request.from, request.to, &work.employee.approvedOvertime,
                                       &outcome.error)) {
            // The sink gets the employees before the failure, as on one thread.
            const DatabaseError error = outcome.error;
            if (!handOnAll())
                return outcome;
            outcome.error = error;
            return fail();
        }
        computing.give(std::move(work));
        while (const std::optional<bool> handed = handOnNext(Wait::WhileFull)) {
            if (!*handed)
                return outcome;
        }
    }
    handOnAll();
    return outcome;
}

namespace {

// Stores each employee's days as the lock's, with the clock records they own.
class LockSink : public SheetSink
{
public:
    LockSink(SheetStore &store, QString month)
        : m_store(store)
        , m_month(std::move(month))
    {
    }
    bool addEmployee(const SheetEmployee &employee, const QList<DailyRow> &days, const MonthRow &) override
    {
        for (const DailyRow &day : days) {
            if (!m_store.storeLockedDay(m_month, employee.userid, day.date, DailyRowJson(employee, day), &error))
                return false;
        }
        return m_store.storeLockedChecks(m_month, employee.userid, OwnedClockRecords(days), &error);
    }
    DatabaseError error;

private:
    SheetStore &m_store;
    QString m_month;
};

} // namespace

LockOutcome LockMonth(AttendanceDatabase &database, SheetStore &store, const QString &month, const QString &reason,
                      const QString &user, const QDateTime &now)
{
    LockOutcome outcome;
    SheetOutcome &sheet = outcome.sheet;
    if (!store.beginLock(month, &outcome.refused, &sheet.error)) {
        sheet.status = SheetOutcome::DatabaseFailed;
        return outcome;
    }
    if (outcome.refused)
        return outcome;
    // The period's days by the rules read inside the lock's transaction.
    int startDay = 1;
    if (!store.periodStartDay(&startDay, &sheet.error)) {
        store.rollback();
        sheet.status = SheetOutcome::DatabaseFailed;
        return outcome;
    }
    const std::optional<PayPeriod> period = PayPeriod::named(month, startDay);
    if (!period) {
        store.rollback();
        sheet.status = SheetOutcome::DatabaseFailed;
        sheet.error.text = QStringLiteral("'%1' is no month as YYYY-MM.").arg(month);
        return outcome;
    }
    SheetRequest request;
    request.from = period->first();
    request.to = period->last();
    LockSink sink(store, month);
    sheet = RunSheet(database, store, request, now, sink);
    if (sheet.status == SheetOutcome::Stopped) {
        sheet.status = SheetOutcome::DatabaseFailed;
        sheet.error = sink.error;
    }
    if (sheet.status != SheetOutcome::Done) {
        store.rollback();
        return outcome;
    }
    if (!store.finishLock(month, reason, user, now, &sheet.error))
        sheet.status = SheetOutcome::DatabaseFailed;
    return outcome;
}

EmployeeSheet RunEmployeeSheet(AttendanceDatabase &database, SheetStore &store, const QString &userid, QDate from,
                               QDate to, const QDateTime &now)
{
    class Keep : public SheetSink
    {
    public:
        explicit Keep(EmployeeSheet &sheet)
            : m_sheet(sheet)
        {
        }
        bool addEmployee(const SheetEmployee &employee, const QList<DailyRow> &days, const MonthRow &totals) override
        {
            m_sheet.employee = employee;
            m_sheet.days = days;
            m_sheet.totals = totals;
            return true;
        }

    private:
        EmployeeSheet &m_sheet;
    };
    EmployeeSheet sheet;
    sheet.employee.userid = userid;
    SheetRequest request;
    request.from = from;
    request.to = to;
    request.employees = {userid};
    Keep keep(sheet);
    sheet.outcome = RunSheet(database, store, request, now, keep);
    return sheet;
}
