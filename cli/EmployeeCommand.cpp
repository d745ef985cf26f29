/*
 * Runs the employee command: it lists employees, changes or adds a single one, prints one's
 * history, or imports a whole employee file. runEmployee separates operands from options and
 * checks them before the staff database is opened, then hands over to one function per action.
 * Listing reads employees and departments together and filters them in memory. The two writing
 * paths leave the decision to the store or to ImportRoster and turn the result into messages: a
 * single change reports added, changed or unchanged, an import reports counts or a line for each
 * named problem.
 */
#include "CommandLine.h"
#include "CommandParts.h"
#include "Commands.h"
#include "ConsolePrompts.h"
#include "StaffParts.h"

#include "core/SheetStore.h"
#include "employees/RosterFile.h"
#include "text/VisibleText.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace {

using Kind = CommandLine::Kind;

// listEmployees compares positions in this list, 1 for csv and 2 for json, so a new format belongs
// at the end unless those tests change with it.
const QStringList kFormats{QStringLiteral("text"), QStringLiteral("csv"), QStringLiteral("json")};

CommandLine employeeCommandLine()
{
    // The literal passes through QT_TRANSLATE_NOOP unchanged and is only marked for translation.
    // The column titles named in it appear again in problemText's messages, so a change of columns
    // has to be made in both places.
    const QString description = QStringLiteral(QT_TRANSLATE_NOOP("kvq", "kvq employee list [--department N] [--all] [--format text|csv|json]   lists the employees\n"
        "kvq employee set NUMBER [--name T] [--department N] [--hired DATE] [--left DATE|none]\n"
        "                 [--work-start DATE] [--team T]                       changes one (adds one not known)\n"
        "kvq employee history NUMBER                                           lists every change of one\n"
        "kvq employee import FILE [--dry-run]                                  reads an employee file (花名册)\n"
        "Name and department are kept in Userinfo, the rest beside it. Those whose leaving date is before\n"
        "today are listed only with --all. An employee file is CSV (UTF-8 or GBK) or XLSX with a title row\n"
        "of 工号, 姓名, 部门, 入职日期, 离职日期, 参加工作日期, 班组 in any order; a file with any problem is\n"
        "refused whole. 'list --format csv' writes the same columns. Dates are yyyy-MM-dd."));
    const QString exitStatuses = QStringLiteral(QT_TRANSLATE_NOOP("kvq", "Exit status: 0 done, 1 the database or the file failed, 2 usage error, refused or a file with problems."));
    const QList<CommandLine::Option> options{
        {QStringLiteral("department"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "list: only this department's and those below it; set: the new department.")),
         Kind::Value, QStringLiteral("N")},
        {QStringLiteral("all"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "list: those who have left too.")), Kind::Flag, QString()},
        {QStringLiteral("format"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "list: text (default), csv (the employee file's columns) or json (the stable interface).")),
         Kind::Value, QStringLiteral("text|csv|json")},
        {QStringLiteral("name"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "set: the name.")), Kind::Value, QStringLiteral("T")},
        {QStringLiteral("hired"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "set: the joining date (入职日期).")), Kind::Value, QStringLiteral("DATE")},
        {QStringLiteral("left"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "set: the leaving date (离职日期); none while employed.")), Kind::Value,
         QStringLiteral("DATE|none")},
        {QStringLiteral("work-start"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "set: the date the person first started work (参加工作日期).")), Kind::Value,
         QStringLiteral("DATE")},
        {QStringLiteral("team"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "set: the team (班组); empty for none.")), Kind::Value, QStringLiteral("T")},
        {QStringLiteral("dry-run"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "import: check every line and tell what would change, store nothing.")), Kind::Flag, QString()},
        {QStringLiteral("db"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "A connection string of the DBConnection syntax, in place of the settings file VOVavov.dat.")),
         Kind::Value, QStringLiteral("CONNECTION")},
    };
    return CommandLine(QStringLiteral("employee"), description, options, exitStatuses);
}

// A null QDate stands for a date that is not known, or for a leaving date not set. JSON shows it
// as null, so a reader never meets an empty string in place of a date.
QJsonValue dateValue(QDate date)
{
    return date.isValid() ? QJsonValue(StaffDateText(date)) : QJsonValue();
}

// The text listing's counterpart of dateValue, with a dash so that each label on the line is
// followed by something.
QString shownDate(QDate date)
{
    return date.isValid() ? StaffDateText(date) : QStringLiteral("-");
}

// Each key is present for every employee, with null where a value is missing, so readers can rely
// on a fixed shape. A missing team gives null, while a team stored as empty text would give an
// empty string.
QJsonObject employeeJson(const StaffEmployee &employee)
{
    return QJsonObject{
        {QStringLiteral("employee"), employee.userid},
        {QStringLiteral("name"), employee.name},
        {QStringLiteral("department"), employee.department ? QJsonValue(*employee.department) : QJsonValue()},
        {QStringLiteral("departmentName"), employee.departmentName.isEmpty() ? QJsonValue() : QJsonValue(employee.departmentName)},
        {QStringLiteral("hired"), dateValue(employee.hired)},
        {QStringLiteral("left"), dateValue(employee.left)},
        {QStringLiteral("workStart"), dateValue(employee.workStart)},
        {QStringLiteral("team"), employee.team ? QJsonValue(*employee.team) : QJsonValue()},
    };
}

int listEmployees(const CommandLine &parser, StaffStore &store)
{
    const int format = choice(parser, QStringLiteral("format"), kFormats);
    const std::optional<int> department = DepartmentOption(parser);
    QList<StaffEmployee> employees;
    QList<Department> departments;
    DatabaseError error;
    // Both lists are read before any output starts, so a failure of either leaves standard output
    // empty. The second read is skipped when the first fails, and error then holds the first one's
    // text.
    if (!store.employees(&employees, &error) || !store.departments(&departments, &error)) {
        printError(QCoreApplication::translate("kvq", "kvq employee: the database failed: %1").arg(error.text));
        return ExitReported;
    }
    // The set is empty when no department was asked for. The loop therefore tests the option
    // itself first; testing the set alone would drop everyone.
    const QSet<int> chosen = department ? DepartmentAndBelow(departments, *department) : QSet<int>();
    const QDate today = WallClockNow().date();
    const bool all = parser.isSet(QStringLiteral("all"));
    QList<StaffEmployee> listed;
    for (const StaffEmployee &employee : std::as_const(employees)) {
        // An employee without a department belongs to no branch of the tree, so such a person is
        // listed only when --department is absent.
        if (department && !(employee.department && chosen.contains(*employee.department)))
            continue;
        // With --all the leaving date is not looked at. Otherwise a person whose last day is today
        // is still listed, and disappears from the list tomorrow.
        if (!all && employee.leftBefore(today))
            continue;
        listed += employee;
    }
    QFile out;
    out.open(stdout, QIODevice::WriteOnly);
    // A failed write stays on standard output, which kvq's last step reports
    // in words; a failure status here would end kvq without them.
    if (format == 1) {
        // Takes the filtered list, so --department and --all shape the CSV just as they shape the
        // other two formats.
        WriteRosterCsv(out, listed);
        return ExitSuccess;
    }
    if (format == 2) {
        QJsonArray array;
        for (const StaffEmployee &employee : std::as_const(listed))
            array += employeeJson(employee);
        out.write(QJsonDocument(array).toJson());
        return ExitSuccess;
    }
    // From here on the lines go through printOut, so this QFile is closed first. On a FILE handle
    // that only flushes and leaves stdout open.
    out.close();
    for (const StaffEmployee &employee : std::as_const(listed)) {
        // This string hides the option of the same name declared above. It shows number and name,
        // such as "12 Sales", the number alone when the name is empty, or a dash when the employee
        // has no department.
        const QString department = employee.department
            ? QString::number(*employee.department) + (employee.departmentName.isEmpty() ? QString() : u' ' + employee.departmentName)
            : QStringLiteral("-");
        // One arg call takes the seven texts together, which fills the places in a single pass. A
        // name that happens to contain "%5" is then printed as it is, where chained calls would
        // replace it with a later value.
        printOut(VisibleText(QCoreApplication::translate("kvq", "%1  %2  department %3  hired %4  left %5  work start %6  team %7")
                                 .arg(employee.userid, employee.name.isEmpty() ? QStringLiteral("-") : employee.name, department,
                                      shownDate(employee.hired), shownDate(employee.left), shownDate(employee.workStart),
                                      employee.team.value_or(QStringLiteral("-")))));
    }
    return ExitSuccess;
}

// Has three outcomes the caller must keep apart: no value when the option is absent, a null date
// for none, and otherwise the date read. So without --left the leaving date is not touched, while
// "--left none" asks for it to be cleared.
std::optional<QDate> dateOption(const CommandLine &parser, const QString &name, bool noneAllowed)
{
    if (!parser.isSet(name))
        return std::nullopt;
    const QString value = parser.value(name);
    // The word none is special only where the caller allows it. For --hired and --work-start it
    // goes on to IsoDate like other text. The option's name is passed along with its dashes, as
    // the user typed it.
    if (noneAllowed && value == u"none")
        return QDate();
    return IsoDate(value, QStringLiteral("--") + name);
}

// Collects only the options given into one EmployeeChange, so fields not named stay out of the
// change. The number and the options are read before the store is called, and a bad one stops the
// command with nothing written.
int setEmployee(const CommandLine &parser, StaffDatabase &opened, const QString &number)
{
    const QString userid = EmployeeNumber(number);
    EmployeeChange change;
    // Asks isSet instead of looking for an empty value, so that an empty name typed by the user
    // still reaches the store as part of the change and is not mistaken for an absent option. The
    // team below is handled the same way.
    if (parser.isSet(QStringLiteral("name")))
        change.name = parser.value(QStringLiteral("name")).trimmed();
    change.department = DepartmentOption(parser);
    change.hired = dateOption(parser, QStringLiteral("hired"), false);
    change.left = dateOption(parser, QStringLiteral("left"), true);
    change.workStart = dateOption(parser, QStringLiteral("work-start"), false);
    if (parser.isSet(QStringLiteral("team")))
        change.team = parser.value(QStringLiteral("team")).trimmed();
    if (change.isEmpty())
        throw UsageError{QCoreApplication::translate("kvq", "set needs at least one of --name, --department, --hired, --left, --work-start, --team.")};
    StaffStore::Applied applied = StaffStore::Applied::Unchanged;
    StaffRefusal refusal;
    DatabaseError error;
    const StaffAuthor author = CommandAuthor(*opened.database, QStringLiteral("command"));
    // The return value speaks only of the database. A change the store refuses also returns true,
    // with the reason in refusal, so both have to be tested before applied means anything.
    if (!opened.store->changeEmployee(userid, change, author, &applied, &refusal, &error)) {
        printError(QCoreApplication::translate("kvq", "kvq employee: the database failed, nothing is changed: %1").arg(error.text));
        return ExitReported;
    }
    // Thrown, not printed here, so a refused change leaves through parser.run in the same way as a
    // wrong option.
    if (refusal.kind != StaffRefusal::None)
        throw UsageError{RefusalText(refusal, QCoreApplication::translate("kvq", "employee %1").arg(userid), false)};
    switch (applied) {
    case StaffStore::Applied::Added:
        printOut(QCoreApplication::translate("kvq", "Employee %1 is added.").arg(userid));
        break;
    case StaffStore::Applied::Changed:
        printOut(QCoreApplication::translate("kvq", "Employee %1 is changed.").arg(userid));
        break;
    // Giving values the employee already has is a success, and the command still ends with
    // ExitSuccess.
    case StaffStore::Applied::Unchanged:
        printOut(QCoreApplication::translate("kvq", "Employee %1 already stands so; nothing is changed.").arg(userid));
        break;
    }
    return ExitSuccess;
}

// Gives the sentence for one problem without its place; importEmployees puts line and column in
// front. The value comes from the file's own content, so it goes through VisibleText once here
// before a message uses it.
QString problemText(const RosterProblem &problem)
{
    const QString value = VisibleText(problem.value);
    switch (problem.kind) {
    case RosterProblem::UnreadableFile:
        return QCoreApplication::translate("kvq", "the file cannot be read as a table: %1.").arg(value);
    case RosterProblem::NoNumberColumn:
        return QCoreApplication::translate("kvq", "the title row has no column 工号.");
    case RosterProblem::UnknownColumn:
        return QCoreApplication::translate("kvq", "'%1' is no column of an employee file (工号, 姓名, 部门, 入职日期, 离职日期, 参加工作日期, 班组).").arg(value);
    case RosterProblem::DuplicateColumn:
        return QCoreApplication::translate("kvq", "the column is given twice.");
    case RosterProblem::NoNumber:
        return QCoreApplication::translate("kvq", "the employee number is missing.");
    case RosterProblem::NotANumber:
        return QCoreApplication::translate("kvq", "'%1' is not an employee number.").arg(value);
    case RosterProblem::DuplicateNumber:
        return QCoreApplication::translate("kvq", "employee %1 is on line %2 already.").arg(value).arg(problem.otherLine);
    // An empty value would leave a pair of empty quotes in the message, so that case has a
    // sentence of its own.
    case RosterProblem::UnknownDepartment:
        return value.isEmpty() ? QCoreApplication::translate("kvq", "the department is no department kept here.")
                               : QCoreApplication::translate("kvq", "'%1' is no department kept here.").arg(value);
    case RosterProblem::NotADate:
        return QCoreApplication::translate("kvq", "'%1' is not a date (yyyy-MM-dd or yyyy/M/d).").arg(value);
    case RosterProblem::LeftBeforeHired:
        return QCoreApplication::translate("kvq", "the leaving date would be before the joining date.");
    case RosterProblem::TooLong:
        return QCoreApplication::translate("kvq", "the text is longer than %1 characters.").arg(kMaxTextLength);
    case RosterProblem::EmptyName:
        return QCoreApplication::translate("kvq", "the name must not be empty.");
    }
    // Reached only if kind holds none of the values above. The switch has no default, which lets a
    // compiler warn when a new kind is added without a sentence.
    return QString();
}

// The file is read whole, with kMaxRosterBytes as the limit, before ImportRoster sees it. Changes
// are recorded with the author source "file", where setEmployee uses "command", so the two ways of
// changing an employee can be told apart.
int importEmployees(const CommandLine &parser, StaffDatabase &opened, const QString &path)
{
    const QByteArray bytes = ReadInputFile(path, kMaxRosterBytes);
    const bool dryRun = parser.isSet(QStringLiteral("dry-run"));
    const RosterOutcome outcome
        = ImportRoster(*opened.store, bytes, dryRun, CommandAuthor(*opened.database, QStringLiteral("file")));
    switch (outcome.status) {
    case RosterOutcome::Failed:
        throw Refusal{QCoreApplication::translate("kvq", "the database failed, nothing is stored: %1").arg(outcome.error.text)};
    case RosterOutcome::Refused: {
        // The outcome names only some problems and counts the others. With 50 named and 20
        // unnamed, the headline says 70, fifty lines follow, and the last line tells of 20 more.
        const qint64 count = outcome.problems.size() + outcome.unnamedProblems;
        printError(QCoreApplication::translate("kvq", "kvq employee: %1 is refused, nothing is stored; it has %2 problems:")
                       .arg(VisibleText(path))
                       .arg(count));
        for (const RosterProblem &problem : outcome.problems) {
            const QString text = problemText(problem);
            printError(problem.line == 0         ? text
                       : problem.column.isEmpty() ? QCoreApplication::translate("kvq", "line %1: %2").arg(problem.line).arg(text)
                                                  : QCoreApplication::translate("kvq", "line %1, %2: %3").arg(problem.line).arg(problem.column, text));
        }
        if (outcome.unnamedProblems > 0)
            printError(QCoreApplication::translate("kvq", "... and %1 more problems not named here.").arg(outcome.unnamedProblems));
        return ExitUsage;
    }
    // The result of a dry run. The counts have the same meaning as after a real import, but the
    // sentence must say clearly that nothing was stored.
    case RosterOutcome::Checked:
        printOut(QCoreApplication::translate("kvq", "%1 has no problem. Dry run, nothing is stored: %2 employees would be added, %3 changed, %4 left unchanged.")
                     .arg(VisibleText(path))
                     .arg(outcome.added)
                     .arg(outcome.changed)
                     .arg(outcome.unchanged));
        return ExitSuccess;
    case RosterOutcome::Applied:
        break;
    }
    printOut(QCoreApplication::translate("kvq", "%1 is stored: %2 employees added, %3 changed, %4 left unchanged.")
                 .arg(VisibleText(path))
                 .arg(outcome.added)
                 .arg(outcome.changed)
                 .arg(outcome.unchanged));
    return ExitSuccess;
}

} // namespace

int runEmployee(const QStringList &arguments)
{
    CommandLine parser = employeeCommandLine();
    QStringList rest = arguments;
    QStringList operands = TakeOperands(rest, 1);
    const QString action = operands.value(0);
    // Only list stands alone; any other word takes one more operand. In "set 17 --team A" that is
    // 17, and the options stay in rest for the parser.
    operands += TakeOperands(rest, action == u"list" ? 0 : 1);
    // Has to come before the check below, so that a request the parser answers by itself ends here
    // even when no action was given.
    if (const std::optional<int> finished = parser.parseOrFinish(rest))
        return *finished;
    const bool known = (action == u"list" && operands.size() == 1)
        || ((action == u"set" || action == u"history" || action == u"import") && operands.size() == 2);
    if (!known) {
        printError(QCoreApplication::translate("kvq", "kvq employee: give list, set NUMBER, history NUMBER or import FILE."));
        return ExitUsage;
    }
    // The lambda may use operands[1] because the check above has fixed the count. Exceptions
    // thrown by the handlers, such as UsageError and Refusal, pass up through this call.
    return parser.run([&] {
        std::optional<StaffDatabase> opened = OpenStaffDatabase(parser, QStringLiteral("employee"));
        if (!opened)
            return int(ExitReported);
        if (action == u"list")
            return listEmployees(parser, *opened->store);
        if (action == u"set")
            return setEmployee(parser, *opened, operands[1]);
        // The number goes through EmployeeNumber just as in setEmployee, so both look up an
        // employee under the same form of the number.
        if (action == u"history")
            return PrintHistory(*opened->store, QStringLiteral("employee"), EmployeeNumber(operands[1]));
        // Only import is left at this point; an action added to the check above needs its own test
        // before this line, or it would be treated as a file to import.
        return importEmployees(parser, *opened, operands[1]);
    });
}
