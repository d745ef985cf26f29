/*
 * Runs the department command: it lists the departments, adds, changes or removes one, or prints
 * one's history. runDepartment splits operands from options, checks that action and operand count
 * fit, and opens the staff database only after that. Reading goes to listDepartments or
 * PrintHistory, writing to changeDepartments, which hands the store an author along with the
 * change and lets outcome turn the result into a message and an exit status. A removal also passes
 * the store a callback, assignmentsOf, so that assignments in the stored rules can count as uses
 * of the department.
 */
#include "CommandLine.h"
#include "CommandParts.h"
#include "Commands.h"
#include "ConsolePrompts.h"
#include "StaffParts.h"

#include "core/ReportWriters.h"
#include "core/RulesHistory.h"
#include "text/VisibleText.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

using Kind = CommandLine::Kind;

// The order matters: listDepartments compares the position that choice returns, with 1 for csv and
// 2 for json, and anything else falls through to the text listing.
const QStringList kFormats{QStringLiteral("text"), QStringLiteral("csv"), QStringLiteral("json")};

CommandLine departmentCommandLine()
{
    // QT_TRANSLATE_NOOP only marks the text for the translation tools and yields the literal
    // unchanged, which is why it can stand inside QStringLiteral. CommandLine is therefore given
    // the untranslated source text.
    const QString description = QStringLiteral(QT_TRANSLATE_NOOP("kvq", "kvq department list [--format text|csv|json]              lists the departments kept here\n"
        "kvq department add NUMBER NAME [--parent NUMBER]          adds one; NUMBER is the Deptid terminals use\n"
        "kvq department set NUMBER [--name NAME] [--parent NUMBER|none]   renames one or moves it in the tree\n"
        "kvq department remove NUMBER                              removes one no employee still employed,\n"
        "                                                          no department below and no assignment uses\n"
        "kvq department history NUMBER                             lists every change of one\n"
        "Names are unique. Every change is kept with the operating-system user and the time."));
    const QString exitStatuses = QStringLiteral(QT_TRANSLATE_NOOP("kvq", "Exit status: 0 done, 1 the database failed, 2 usage error or refused."));
    const QList<CommandLine::Option> options{
        {QStringLiteral("format"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "list: text (default), csv or json.")), Kind::Value,
         QStringLiteral("text|csv|json")},
        {QStringLiteral("name"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "set: the new name.")), Kind::Value, QStringLiteral("NAME")},
        {QStringLiteral("parent"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "add, set: the department it belongs to; set: none for the top.")),
         Kind::Value, QStringLiteral("NUMBER|none")},
        {QStringLiteral("db"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "A connection string of the DBConnection syntax, in place of the settings file VOVavov.dat.")),
         Kind::Value, QStringLiteral("CONNECTION")},
    };
    return CommandLine(QStringLiteral("department"), description, options, exitStatuses);
}

// Reads the whole list before standard output is opened, so a database failure prints only the
// error and leaves no half-written CSV or JSON behind. An empty list still gives a valid document:
// an empty JSON array or a CSV title row alone.
int listDepartments(const CommandLine &parser, StaffStore &store)
{
    const int format = choice(parser, QStringLiteral("format"), kFormats);
    QList<Department> departments;
    DatabaseError error;
    if (!store.departments(&departments, &error)) {
        printError(QCoreApplication::translate("kvq", "kvq department: the database failed: %1").arg(error.text));
        return ExitReported;
    }
    QFile out;
    out.open(stdout, QIODevice::WriteOnly);
    // JSON carries the name as stored, while the CSV and text forms pass it through VisibleText. A
    // department at the top has parent null here, an empty field in CSV and no "below" part in
    // text.
    if (format == 2) {
        QJsonArray array;
        for (const Department &department : std::as_const(departments))
            array += QJsonObject{{QStringLiteral("department"), department.number},
                                 {QStringLiteral("name"), department.name},
                                 {QStringLiteral("parent"), department.parent ? QJsonValue(*department.parent) : QJsonValue()}};
        out.write(QJsonDocument(array).toJson());
        return ExitSuccess;
    }
    if (format == 1) {
        // A failed write stays on standard output, which kvq's last step reports.
        EncodedLineWriter csv(&out, ReportEncoding::Utf8);
        csv.writeCsvRecord({QStringLiteral("department"), QStringLiteral("name"), QStringLiteral("parent")});
        for (const Department &department : std::as_const(departments))
            csv.writeCsvRecord({QString::number(department.number), VisibleText(department.name),
                                department.parent ? QString::number(*department.parent) : QString()});
        return ExitSuccess;
    }
    // The text form prints through printOut instead of this QFile, so the file is closed first.
    // Closing a QFile that was opened on a FILE handle only flushes it; stdout itself stays open
    // for the lines below.
    out.close();
    for (const Department &department : std::as_const(departments)) {
        printOut(VisibleText(department.parent ? QCoreApplication::translate("kvq", "%1  %2  below %3").arg(department.number).arg(department.name).arg(*department.parent)
                                               : QStringLiteral("%1  %2").arg(department.number).arg(department.name)));
    }
    return ExitSuccess;
}

// Call this only when --parent is set, as both callers do; it does not test that itself. The word
// none gets no special treatment here, so set has to compare for it before calling.
std::optional<int> parentOption(const CommandLine &parser)
{
    return DepartmentNumber(parser.value(QStringLiteral("parent")), QStringLiteral("--parent"));
}

// Finishes a write: the database's failure, the refusal or the done line.
int outcome(bool worked, const DatabaseError &error, const StaffRefusal &refusal, const QString &subject,
            const QString &done)
{
    // The database's failure is tested first, because refusal is only worth reading once the store
    // call itself has worked. A refused change still arrives here with worked true.
    if (!worked) {
        printError(QCoreApplication::translate("kvq", "kvq department: the database failed, nothing is changed: %1").arg(error.text));
        return ExitReported;
    }
    // A refusal ends with the same status as a usage error, as the help text promises. The caller
    // has built the done sentence by then, but it is printed only when neither test applies.
    if (refusal.kind != StaffRefusal::None) {
        printError(QCoreApplication::translate("kvq", "kvq department: %1").arg(RefusalText(refusal, subject, true)));
        return ExitUsage;
    }
    printOut(VisibleText(done));
    return ExitSuccess;
}

// The stored rules' assignments of a department, named by their place.
bool assignmentsOf(AttendanceDatabase &database, int department, QStringList *uses, DatabaseError *error)
{
    // An empty optional after a successful read means no rules are stored yet. That counts as
    // success with nothing added to uses, whereas false is kept for a read that failed and filled
    // error.
    std::optional<SheetRules> rules;
    int number = 0;
    if (!RulesHistory(database).latest(&rules, &number, error))
        return false;
    if (!rules)
        return true;
    // Places are counted from 1 for the reader, so the entry at index 2 is named "assignment 3".
    // Matches are appended, and whatever uses already held stays in it.
    for (qsizetype i = 0; i < rules->assignments.size(); ++i) {
        const Assignment &assignment = rules->assignments[i];
        if (assignment.department == department)
            *uses += QCoreApplication::translate("kvq", "assignment %1 (shift %2 from %3)")
                         .arg(i + 1)
                         .arg(assignment.shift, assignment.from.toString(Qt::ISODate));
    }
    return true;
}

// Relies on runDepartment's check of the operand count: operands[1] is there for each action that
// gets here, and operands[2] for add. The number is parsed before the author is made or the store
// is touched.
int changeDepartments(const CommandLine &parser, StaffDatabase &opened, const QStringList &operands)
{
    StaffStore &store = *opened.store;
    const QString action = operands[0];
    const int number = DepartmentNumber(operands[1], QStringLiteral("NUMBER"));
    const QString subject = QCoreApplication::translate("kvq", "department %1").arg(number);
    const StaffAuthor author = CommandAuthor(*opened.database, QStringLiteral("command"));
    StaffRefusal refusal;
    DatabaseError error;
    if (action == u"add") {
        const Department department{number, operands[2].trimmed(),
                                    parser.isSet(QStringLiteral("parent")) ? parentOption(parser) : std::nullopt};
        const bool worked = store.addDepartment(department, author, &refusal, &error);
        return outcome(worked, error, refusal, subject, QCoreApplication::translate("kvq", "Department %1 %2 is added.").arg(number).arg(department.name));
    }
    if (action == u"set") {
        // An option that is not given leaves its field of the edit untouched, so a department can
        // be renamed without being moved. With neither option there is nothing to store, and the
        // usage error is thrown before the store is called.
        StaffStore::DepartmentEdit edit;
        if (parser.isSet(QStringLiteral("name")))
            edit.name = parser.value(QStringLiteral("name")).trimmed();
        if (parser.isSet(QStringLiteral("parent")))
            edit.parent = parser.value(QStringLiteral("parent")) == u"none" ? std::nullopt : parentOption(parser);
        if (!edit.name && !edit.parent)
            throw UsageError{QCoreApplication::translate("kvq", "set needs --name or --parent.")};
        const bool worked = store.changeDepartment(number, edit, author, &refusal, &error);
        return outcome(worked, error, refusal, subject, QCoreApplication::translate("kvq", "Department %1 is changed.").arg(number));
    }
    // The rules' tables are made before the removal's transaction, which
    // then reads them as it stands.
    std::optional<SheetRules> rules;
    // Neither the version nor the rules read here are used further. The call matters for its
    // effect on the tables and for stopping early on a failure; the callback below reads the rules
    // again.
    int version = 0;
    if (!RulesHistory(*opened.database).latest(&rules, &version, &error)) {
        printError(QCoreApplication::translate("kvq", "kvq department: the stored rules cannot be read, nothing is removed: %1").arg(error.text));
        return ExitReported;
    }
    AttendanceDatabase &database = *opened.database;
    // Today's date goes in because only employees still employed stand in the way of a removal.
    // The callback lets the store ask about assignments without knowing the rules itself, and
    // reports its own read failure through the DatabaseError it is handed.
    const bool worked = store.removeDepartment(
        number, WallClockNow().date(),
        [&](int department, QStringList *uses, DatabaseError *failure) { return assignmentsOf(database, department, uses, failure); },
        author, &refusal, &error);
    return outcome(worked, error, refusal, subject, QCoreApplication::translate("kvq", "Department %1 is removed.").arg(number));
}

} // namespace

int runDepartment(const QStringList &arguments)
{
    CommandLine parser = departmentCommandLine();
    QStringList rest = arguments;
    // Operands are taken in two steps because the action decides how many follow. For "add 12
    // Sales --parent 3" the first step takes add, the second 12 and Sales, and the options remain
    // in rest. With no operand, value(0) yields an empty string instead of failing.
    QStringList operands = TakeOperands(rest, 1);
    const QString action = operands.value(0);
    operands += TakeOperands(rest, action == u"add" ? 2 : action == u"set" || action == u"remove" || action == u"history" ? 1 : 0);
    // Parsing comes before the check of the action, so a command line that the parser finishes by
    // itself returns its status without the complaint about a missing action.
    if (const std::optional<int> finished = parser.parseOrFinish(rest))
        return *finished;
    const bool known = (action == u"list" && operands.size() == 1) || (action == u"add" && operands.size() == 3)
        || ((action == u"set" || action == u"remove" || action == u"history") && operands.size() == 2);
    if (!known) {
        printError(QCoreApplication::translate("kvq", "kvq department: give list, add NUMBER NAME, set NUMBER, remove NUMBER or history NUMBER."));
        return ExitUsage;
    }
    return parser.run([&] {
        std::optional<StaffDatabase> opened = OpenStaffDatabase(parser, QStringLiteral("department"));
        // The cast keeps the lambda's return type int, since the deduced type has to be the same
        // at every return.
        if (!opened)
            return int(ExitReported);
        if (action == u"list")
            return listDepartments(parser, *opened->store);
        if (action == u"history")
            return PrintHistory(*opened->store, QStringLiteral("department"),
                                QString::number(DepartmentNumber(operands[1], QStringLiteral("NUMBER"))));
        return changeDepartments(parser, *opened, operands);
    });
}
