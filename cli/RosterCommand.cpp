/*
 * Plans, clears, shows and imports the roster days of employees from the command line. runRoster
 * splits the operands from the options, checks that both fit the action, and then works inside
 * parser.run, which receives the UsageError and Refusal exceptions thrown below it. Setting and
 * clearing are done here through the SheetStore of the opened database, while showing and
 * importing are handed to ShowRosterPlan and ImportRosterPlan. A change reports its result in two
 * ways: a false return is a database failure, and a filled LockRefusal is a locked month.
 */
#include "CommandLine.h"
#include "CommandParts.h"
#include "Commands.h"
#include "ConsolePrompts.h"
#include "EntryWords.h"
#include "RosterPlanCommand.h"

#include "core/SheetStore.h"
#include "database/ReportQuery.h"
#include "text/VisibleText.h"

#include <QCoreApplication>

namespace {

using Kind = CommandLine::Kind;

// The options of all actions are declared together, so the parser alone accepts --month with set;
// runRoster rejects such pairs after parsing.
CommandLine rosterCommandLine()
{
    const QString description = QStringLiteral(QT_TRANSLATE_NOOP("kvq", "kvq roster set EMPLOYEE YYYY-MM-DD SHIFT|rest   plans the employee's day (排班): a shift of the rules, or rest\n"
        "kvq roster clear EMPLOYEE YYYY-MM-DD            gives the day back to the assignments\n"
        "kvq roster show (--month M | --from D --to D)   each employee's plan of each day and where it came from\n"
        "kvq roster import FILE [--dry-run]              enters the roster days of such a JSON file\n"
        "A roster entry wins over every assignment and over a holiday; the latest one of a day holds. Entries\n"
        "are kept as corrections are, with who entered or cleared them and when, and are never deleted. An\n"
        "entry in a locked month is refused, and so is clearing one there. show computes the days as kvq\n"
        "sheet does (a locked month as stored); its JSON is [{\"employee\", \"date\", \"shift\" (null for rest),\n"
        "\"source\"}], the source being the word of the day's plan (roster, rotation, chosen, default...) or\n"
        "null where no plan gave the day. import enters the items whose source is roster or that give no\n"
        "source key, and skips and counts the others. A file with any problem is refused whole, every\n"
        "problem named with its place ($[3].shift), and so is one with a day in a locked month: nothing is\n"
        "entered."));
    const QString exitStatuses = QStringLiteral(QT_TRANSLATE_NOOP("kvq", "Exit status: 0 done, 1 the database or the output failed, no rules are stored or the file cannot be\n"
        "read, 2 usage error or refused (a problem in the file, a locked month)."));
    const QList<CommandLine::Option> options{
        {QStringLiteral("month"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "show: the month, as yyyy-MM.")), Kind::Value, QStringLiteral("YYYY-MM")},
        {QStringLiteral("from"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "show: the first day, as yyyy-MM-dd (with --to, in place of --month).")), Kind::Value,
         QStringLiteral("DATE")},
        {QStringLiteral("to"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "show: the last day, as yyyy-MM-dd; a range is at most ten years.")), Kind::Value,
         QStringLiteral("DATE")},
        {QStringLiteral("employee"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "show: only these employees (comma-separated numbers); may be given again and adds up.")),
         Kind::List, QStringLiteral("NUMBERS")},
        {QStringLiteral("department"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "show: only employees of this department (Deptid of Userinfo).")), Kind::Value,
         QStringLiteral("N")},
        {QStringLiteral("format"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "show: text (default), csv (Chinese titles) or json (what import reads).")), Kind::Value,
         QStringLiteral("text|csv|json")},
        {QStringLiteral("dry-run"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "import: check every item and tell what would be entered, store nothing.")), Kind::Flag,
         QString()},
        {QStringLiteral("db"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "A connection string of the DBConnection syntax, in place of the settings file VOVavov.dat.")),
         Kind::Value, QStringLiteral("CONNECTION")},
    };
    return CommandLine(QStringLiteral("roster"), description, options, exitStatuses);
}

// The employee, refused unless the database holds it.
QString knownEmployee(SheetDatabase &opened, const QString &text)
{
    // The text is turned into an employee number first, and both the lookup and the caller use
    // that form rather than what was typed.
    const QString employee = EmployeeNumber(text);
    std::optional<ReportQuery::EmployeeRow> row;
    DatabaseError error;
    ReportQuery query(*opened.database);
    // False means that the question could not be asked, which is a Refusal. A successful lookup
    // without a row means that the employee is unknown, which is the user's mistake and so a
    // UsageError.
    if (!query.findEmployee(employee, &row, &error))
        throw Refusal{QCoreApplication::translate("kvq", "the database failed, nothing is changed: %1").arg(error.text)};
    if (!row)
        throw UsageError{QCoreApplication::translate("kvq", "there is no employee %1.").arg(employee)};
    return employee;
}

// The shift, or none for rest; refused unless the stored rules name it.
std::optional<QString> knownShift(SheetStore &store, const QString &text)
{
    // The word is tested before the rules are read, so rest always means a day off and needs no
    // stored rules.
    if (text == u"rest")
        return std::nullopt;
    std::optional<SheetRules> rules;
    DatabaseError error;
    if (!store.loadRules(&rules, &error))
        throw Refusal{QCoreApplication::translate("kvq", "the database failed, nothing is changed: %1").arg(error.text)};
    // Without stored rules no name can match, so the call ends in the same refusal as an unknown
    // shift.
    if (rules) {
        for (const Shift &shift : std::as_const(rules->shifts)) {
            // The comparison is exact, including upper and lower case: with a shift named Early,
            // the operand early is refused.
            if (shift.name == text)
                return text;
        }
    }
    throw UsageError{VisibleText(QCoreApplication::translate("kvq", "the rules have no shift '%1'; give one of theirs or rest.").arg(text))};
}

int setRoster(SheetDatabase &opened, const QStringList &operands)
{
    // Employee, date and shift are all checked before the store is asked to write, so a wrong
    // operand leaves no entry behind. The indexes start at 1 because operands[0] is the action.
    const QString employee = knownEmployee(opened, operands[1]);
    const QDate date = IsoDate(operands[2], QStringLiteral("DATE"));
    const std::optional<QString> shift = knownShift(*opened.store, operands[3]);
    qint64 id = 0;
    std::optional<SheetStore::LockRefusal> refused;
    DatabaseError error;
    // Kept in a variable because the name is both stored with the entry and shown in the
    // confirmation.
    const QString user = OperatingSystemUser();
    // The store answers in three ways: false with error filled, true with refused filled, or true
    // with the new entry's id. The id is meaningful only in the last case, so both checks come
    // before the confirmation.
    if (!opened.store->setRoster(employee, date, shift, user, WallClockNow(), &id, &refused, &error))
        throw Refusal{QCoreApplication::translate("kvq", "the database failed, nothing is changed: %1").arg(error.text)};
    if (refused)
        throw UsageError{EntryRefusedText(*refused)};
    // arg(id) fills %1 first, then the remaining texts go in with one call. Filling them together
    // keeps a percent sign followed by a digit in a shift name from being taken for a placeholder.
    // The rest text has one placeholder fewer, as it names no shift.
    printOut(VisibleText(shift ? QCoreApplication::translate("kvq", "Roster entry %1: employee %2 works %3 on %4, entered by %5.")
                                     .arg(id).arg(employee, *shift, date.toString(Qt::ISODate), user)
                               : QCoreApplication::translate("kvq", "Roster entry %1: employee %2 rests on %3, entered by %4.")
                                     .arg(id).arg(employee, date.toString(Qt::ISODate), user)));
    return ExitSuccess;
}

int clearRoster(SheetDatabase &opened, const QStringList &operands)
{
    // Unlike setRoster, this does not look the employee up. A number without an entry on that day
    // is caught by the count below.
    const QString employee = EmployeeNumber(operands[1]);
    const QDate date = IsoDate(operands[2], QStringLiteral("DATE"));
    int cleared = 0;
    std::optional<SheetStore::LockRefusal> refused;
    DatabaseError error;
    if (!opened.store->clearRoster(employee, date, OperatingSystemUser(), WallClockNow(), &cleared, &refused, &error))
        throw Refusal{QCoreApplication::translate("kvq", "the database failed, nothing is changed: %1").arg(error.text)};
    if (refused)
        throw UsageError{WithdrawalRefusedText(*refused)};
    // The store succeeds even when it found nothing to clear, so the count tells a real withdrawal
    // from an empty one. The lock is checked first because a refused call has cleared nothing
    // either and needs its own message.
    if (cleared == 0)
        throw UsageError{QCoreApplication::translate("kvq", "employee %1 has no roster entry on %2.").arg(employee, date.toString(Qt::ISODate))};
    printOut(QCoreApplication::translate("kvq", "The roster entry of employee %1 on %2 is withdrawn; the assignments plan the day.")
                 .arg(employee, date.toString(Qt::ISODate)));
    return ExitSuccess;
}

} // namespace

int runRoster(const QStringList &arguments)
{
    CommandLine parser = rosterCommandLine();
    // TakeOperands works on this copy; what it leaves is what the parser gets.
    QStringList rest = arguments;
    QStringList operands = TakeOperands(rest, 1);
    const QString action = operands.value(0);
    // How many operands follow depends on the action, so the first is taken alone. For set 1001
    // DATE early that is 1 and then 3, four in all. show takes none, so a stray word after it is
    // left for the parser.
    operands += TakeOperands(rest, action == u"set" ? 3 : action == u"clear" ? 2 : action == u"import" ? 1 : 0);
    // Runs before the action is checked, so a call that the parser finishes by itself needs no
    // valid action.
    if (const std::optional<int> finished = parser.parseOrFinish(rest))
        return *finished;
    // The sizes count the action too, hence 4 for set with its three operands. A missing operand
    // makes the size too small and ends in the usage message; the indexing in setRoster,
    // clearRoster and the import call relies on this test.
    const bool known = (action == u"set" && operands.size() == 4) || (action == u"clear" && operands.size() == 3)
        || (action == u"show" && operands.size() == 1) || (action == u"import" && operands.size() == 2);
    if (!known) {
        printError(QCoreApplication::translate("kvq", "kvq roster: give set EMPLOYEE YYYY-MM-DD SHIFT|rest, clear EMPLOYEE YYYY-MM-DD, show --month YYYY-MM or import FILE."));
        return ExitUsage;
    }
    // An option of another action would be ignored without a word.
    static const QStringList showOptions{QStringLiteral("month"), QStringLiteral("from"), QStringLiteral("to"),
                                         QStringLiteral("employee"), QStringLiteral("department"), QStringLiteral("format")};
    // dry-run fits import alone and the other names fit show alone. --db is left out of the list
    // because every action opens the database.
    for (const QString &option : showOptions + QStringList{QStringLiteral("dry-run")}) {
        const bool fits = option == u"dry-run" ? action == u"import" : action == u"show";
        if (parser.isSet(option) && !fits) {
            printError(QCoreApplication::translate("kvq", "kvq roster: --%1 does not apply to %2.").arg(option, action));
            return ExitUsage;
        }
    }
    return parser.run([&] {
        // The form is read before the database is opened, so a bad range or format is told without
        // a connection.
        const std::optional<RosterShowForm> show = action == u"show" ? std::optional(RosterShowFormOf(parser)) : std::nullopt;
        std::optional<SheetDatabase> opened = OpenSheetDatabase(parser, QStringLiteral("roster"));
        // The cast matters: all returns of a lambda without a declared result type must have the
        // same type, and the other branches return int.
        if (!opened)
            return int(ExitReported);
        if (show)
            return ShowRosterPlan(*show, *opened);
        if (action == u"import")
            return ImportRosterPlan(parser, *opened, operands[1]);
        // Only set and clear are left here, since the test for known has turned away every other
        // action.
        return action == u"set" ? setRoster(*opened, operands) : clearRoster(*opened, operands);
    });
}
