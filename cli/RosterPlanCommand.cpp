/*
 * Writes the computed roster plan to standard output and reads such a file back into roster
 * entries. Showing settles the range of days, runs the sheet with a RosterPlanWriter and then
 * finishes and flushes the output. Importing collects every problem of the file and its employees
 * before it decides, and then hands all changes to the store in one call or, for a dry run, only
 * looks for locked months. Database and output failures are thrown as Refusal, while problems in
 * the file and locked months are printed and returned as a usage status.
 */
#include "RosterPlanCommand.h"

#include "CommandParts.h"
#include "Commands.h"
#include "ConsolePrompts.h"
#include "EntryWords.h"

#include "core/PayPeriod.h"
#include "core/SheetRun.h"
#include "database/ReportQuery.h"
#include "text/VisibleText.h"

#include <QCoreApplication>
#include <QFile>

namespace {

// A file with a problem in every item is told by its first ones.
constexpr int kNamedProblems = 100;

// The result is printed after the problem's path and a colon, so most texts start with a verb, as
// in "$[3].shift: is missing". The meaning of other depends on the kind: a byte position for
// NotJson, the place of the earlier item for Twice.
QString problemText(const RosterPlanProblem &problem)
{
    // There is no default label, so a compiler that warns about unhandled enumerators points here
    // when a kind is added; the empty text after the switch serves only a value outside the list.
    switch (problem.kind) {
    case RosterPlanProblem::NotJson:
        return QCoreApplication::translate("kvq", "is not JSON: %1 (at byte %2)").arg(problem.value, problem.other);
    case RosterPlanProblem::NotAnArray:
        return QCoreApplication::translate("kvq", "must be an array of days, as kvq roster show --format json writes it");
    case RosterPlanProblem::NotAnObject:
        return QCoreApplication::translate("kvq", "must be an object with employee, date, shift and source");
    case RosterPlanProblem::Missing:
        return QCoreApplication::translate("kvq", "is missing");
    case RosterPlanProblem::UnknownKey:
        return QCoreApplication::translate("kvq", "is no key of a roster day (employee, date, shift, source)");
    case RosterPlanProblem::DuplicateKey:
        return QCoreApplication::translate("kvq", "is given twice in its object");
    case RosterPlanProblem::NotAnEmployee:
        return QCoreApplication::translate("kvq", "must be an employee number as text, digits without leading zeros, not %1").arg(problem.value);
    case RosterPlanProblem::UnknownEmployee:
        return QCoreApplication::translate("kvq", "there is no employee %1").arg(problem.value);
    case RosterPlanProblem::NotADate:
        return QCoreApplication::translate("kvq", "must be a date as yyyy-MM-dd, not %1").arg(problem.value);
    case RosterPlanProblem::NotAShift:
        return QCoreApplication::translate("kvq", "must be a shift's name, or null for rest");
    case RosterPlanProblem::UnknownShift:
        return QCoreApplication::translate("kvq", "the rules have no shift '%1'").arg(problem.value);
    case RosterPlanProblem::NotASource:
        return QCoreApplication::translate("kvq", "must be a plan's source as text, or null");
    case RosterPlanProblem::Twice:
        return QCoreApplication::translate("kvq", "gives the employee and date of %1 again").arg(problem.other);
    }
    return {};
}

// Both a failed read and missing rules end in a Refusal, so the caller always gets rules it can
// check shifts against.
SheetRules storedRules(SheetStore &store)
{
    std::optional<SheetRules> rules;
    DatabaseError error;
    if (!store.loadRules(&rules, &error))
        throw Refusal{QCoreApplication::translate("kvq", "the database failed, nothing is changed: %1").arg(error.text)};
    if (!rules)
        throw Refusal{QCoreApplication::translate("kvq", "no rules are stored; import a rules file with 'kvq rules import FILE' first.")};
    return *rules;
}

// The entries' employees that the database does not hold, each asked once.
QSet<QString> unknownEmployees(AttendanceDatabase &database, const RosterPlanRead &read)
{
    // Employees are collected instead of refused at the first one, so that one run can tell all of
    // them.
    QSet<QString> unknown;
    ReportQuery query(database);
    for (const QString &employee : RosterPlanEmployees(read)) {
        std::optional<ReportQuery::EmployeeRow> row;
        DatabaseError error;
        if (!query.findEmployee(employee, &row, &error))
            throw Refusal{QCoreApplication::translate("kvq", "the database failed, nothing is changed: %1").arg(error.text)};
        // No row after a successful query means unknown. A failed query has thrown above, so a
        // database failure is never mistaken for an unknown employee.
        if (!row)
            unknown.insert(employee);
    }
    return unknown;
}

void printLocked(const QList<SheetStore::LockRefusal> &locked)
{
    for (const SheetStore::LockRefusal &refusal : locked)
        printError(QStringLiteral("kvq roster: ") + EntryRefusedText(refusal));
}

// A dry run tells the locked months as the import would find them now.
QList<SheetStore::LockRefusal> lockedNow(SheetStore &store, const QList<SheetStore::RosterChange> &changes, int periodStartDay)
{
    // Locks are kept by pay period and not by calendar month, so each date is first turned into
    // the name of the period that holds it, using the start day of the rules.
    QStringList months;
    for (const SheetStore::RosterChange &change : changes)
        months += PayPeriod::of(change.date, periodStartDay).name();
    // Many changes fall into the same period: thirty days in one period leave a single name, so
    // its lock is asked for once. Sorting also makes the refusals come in the order of the names.
    months.sort();
    months.removeDuplicates();
    QList<SheetStore::LockRefusal> locked;
    for (const QString &month : std::as_const(months)) {
        std::optional<SheetStore::LockEvent> last;
        DatabaseError error;
        if (!store.lockState(month, &last, &error))
            throw Refusal{QCoreApplication::translate("kvq", "the database failed, nothing is changed: %1").arg(error.text)};
        // The last event decides. A month without any event is open, and so is one that was locked
        // and then unlocked.
        if (last && last->locked)
            locked += SheetStore::LockRefusal{month, last};
    }
    return locked;
}

} // namespace

RosterShowForm RosterShowFormOf(const CommandLine &parser)
{
    // The index found in this list is cast straight to RosterPlanFormat, so the words must stand
    // in the order of that enum's values.
    static const QStringList formats{QStringLiteral("text"), QStringLiteral("csv"), QStringLiteral("json")};
    // With --month the range's name is carried along in the form, because the true first and last
    // day depend on the stored start day and no database is open yet.
    const DayRangeOption range = SheetRangeOption(parser);
    return {SheetRequest{range.from, range.to, EmployeeOption(parser), DepartmentOption(parser), false},
            RosterPlanFormat(choice(parser, QStringLiteral("format"), formats)), range.month};
}

int ShowRosterPlan(const RosterShowForm &form, SheetDatabase &opened)
{
    QFile out;
    out.open(stdout, QIODevice::WriteOnly);
    RosterPlanWriter writer(&out, form.format);
    // A copy, because the form is constant and --month replaces both of its days.
    SheetRequest request = form.request;
    if (!form.month.isEmpty()) {
        int startDay = 1;
        DatabaseError error;
        // The start day is read from the store, since the same month name covers other days when
        // the periods start on another day.
        if (!opened.store->periodStartDay(&startDay, &error))
            throw Refusal{QCoreApplication::translate("kvq", "the database failed: %1").arg(error.text)};
        // The optional is dereferenced directly, so form.month has to be a valid month name when
        // the form arrives here.
        const PayPeriod period = *PayPeriod::named(form.month, startDay);
        request.from = period.first();
        request.to = period.last();
    }
    const SheetOutcome outcome = RunSheet(*opened.database, *opened.store, request, WallClockNow(), writer);
    switch (outcome.status) {
    case SheetOutcome::NoRules:
        throw Refusal{QCoreApplication::translate("kvq", "no rules are stored; import a rules file with 'kvq rules import FILE' first.")};
    case SheetOutcome::DatabaseFailed:
        // The writer may have sent days before the failure, so the message warns that the output
        // already there is incomplete.
        throw Refusal{QCoreApplication::translate("kvq", "the database failed, so the roster on standard output is incomplete: %1").arg(outcome.error.text)};
    case SheetOutcome::Stopped:
        throw Refusal{QCoreApplication::translate("kvq", "cannot write standard output: %1").arg(writer.errorString())};
    case SheetOutcome::Done:
        break;
    }
    // finish comes first because it may still write, and flush then pushes the buffered bytes out.
    // Skipping either could report success for a truncated plan.
    if (!writer.finish() || !out.flush())
        throw Refusal{QCoreApplication::translate("kvq", "cannot write standard output: %1").arg(writer.errorString())};
    // Told after the plan is complete and through printError, so that json or csv on standard
    // output stays readable by a program.
    for (const QString &month : outcome.lockedMonths)
        printError(QCoreApplication::translate("kvq", "kvq roster: %1 is locked; its days are shown as stored then.").arg(month));
    return ExitSuccess;
}

int ImportRosterPlan(const CommandLine &parser, SheetDatabase &opened, const QString &path)
{
    // The size limit is passed to the read itself, ahead of any parsing.
    const QByteArray bytes = ReadInputFile(path, kMaxRosterPlanBytes);
    const SheetRules rules = storedRules(*opened.store);
    RosterPlanRead read = ReadRosterPlan(bytes, rules);
    // Adds the unknown employees to the problems found while reading, so the test below sees both
    // kinds and the user gets one complete list.
    RefuseUnknownEmployees(&read, unknownEmployees(*opened.database, read));
    if (!read.problems.isEmpty()) {
        printError(QCoreApplication::translate("kvq", "kvq roster: %1 is refused, nothing is entered; it has %2 problems:")
                       .arg(VisibleText(path))
                       .arg(read.problems.size()));
        // With 130 problems the first 100 are named and the line below tells of 30 more. The
        // smaller of the two numbers is taken because first() must not be asked for more items
        // than the list has.
        for (const RosterPlanProblem &problem : read.problems.first(std::min<qsizetype>(read.problems.size(), kNamedProblems)))
            printError(VisibleText(problem.path() + QStringLiteral(": ") + problemText(problem)));
        if (read.problems.size() > kNamedProblems)
            printError(QCoreApplication::translate("kvq", "... and %1 more problems not named here.").arg(read.problems.size() - kNamedProblems));
        return ExitUsage;
    }
    // An entry without a shift is a rest day: it becomes the kind Rest with an empty name, so
    // readers of a change have to go by the kind and not by the name.
    QList<SheetStore::RosterChange> changes;
    for (const RosterPlanEntry &entry : std::as_const(read.entries))
        changes += SheetStore::RosterChange{entry.employee, entry.date,
                                            entry.shift ? SheetStore::RosterChange::Shift : SheetStore::RosterChange::Rest,
                                            entry.shift.value_or(QString())};
    if (parser.isSet(QStringLiteral("dry-run"))) {
        // A locked month gives a dry run the same messages and status as the real import, so a
        // script can rely on the dry run's answer.
        const QList<SheetStore::LockRefusal> locked = lockedNow(*opened.store, changes, rules.periodStartDay);
        if (!locked.isEmpty()) {
            printLocked(locked);
            return ExitUsage;
        }
        printOut(QCoreApplication::translate("kvq", "%1 has no problem. Dry run, nothing is stored: %2 roster entries would be entered; %3 days are skipped, their plan is not the roster's.")
                     .arg(VisibleText(path))
                     .arg(changes.size())
                     .arg(read.skipped));
        return ExitSuccess;
    }
    QList<qint64> ids;
    QList<SheetStore::LockRefusal> locked;
    DatabaseError error;
    // All changes go in with one call, so a lock in one month holds back the days of the other
    // months too.
    if (!opened.store->changeRoster(changes, OperatingSystemUser(), WallClockNow(), &ids, &locked, &error))
        throw Refusal{QCoreApplication::translate("kvq", "the database failed, nothing is changed: %1").arg(error.text)};
    // A true return does not yet mean that something was entered: locked months are reported in
    // this list, and the success message must wait until it is known to be empty.
    if (!locked.isEmpty()) {
        printLocked(locked);
        return ExitUsage;
    }
    // The skipped days are counted apart from the changes, so a shown plan in which most days come
    // from assignments explains its small number of entries.
    printOut(QCoreApplication::translate("kvq", "%1 is entered: %2 roster entries; %3 days are skipped, their plan is not the roster's.")
                 .arg(VisibleText(path))
                 .arg(changes.size())
                 .arg(read.skipped));
    return ExitSuccess;
}
