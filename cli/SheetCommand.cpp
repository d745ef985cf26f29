#include "CommandLine.h"
#include "CommandParts.h"
#include "EntryWords.h"
#include "Commands.h"
#include "ConsolePrompts.h"

#include "core/PayPeriod.h"
#include "core/SheetExport.h"
#include "core/SheetJson.h"
#include "core/SheetStore.h"
#include "text/VisibleText.h"

#include <QCoreApplication>
#include <QFile>

namespace {

using Kind = CommandLine::Kind;

const QStringList kFormats{QStringLiteral("text"), QStringLiteral("csv"), QStringLiteral("xlsx"), QStringLiteral("json")};
const QStringList kEncodings{QStringLiteral("utf-8"), QStringLiteral("gbk")};

CommandLine sheetCommandLine()
{
    const QString description = QStringLiteral(QT_TRANSLATE_NOOP("kvq", "Shows the attendance sheet: the stored rules (kvq rules) applied to the clock records, corrections\n"
        "and leave. Without --daily one row per employee with the range's totals: working days due, days\n"
        "present, late and early (count and minutes), missing punches, absent days, leave days by kind,\n"
        "overtime on working days, rest days and holidays, hours worked. With --daily one row per employee\n"
        "and day. A locked month shows the days stored when it was locked."));
    const QString exitStatuses = QStringLiteral(QT_TRANSLATE_NOOP("kvq", "Exit status: 0 done, 1 the database or the output failed or no rules are stored (a message says\n"
        "which), 2 usage error or refused (a locked month locked again), 3 the --output file is written\n"
        "but its days could not be remembered for --changed."));
    const QList<CommandLine::Option> options{
        {QStringLiteral("month"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "The month, as yyyy-MM: the pay period of that name by the rules (periodStartDay).")), Kind::Value, QStringLiteral("YYYY-MM")},
        {QStringLiteral("from"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "The first day, as yyyy-MM-dd (with --to, in place of --month).")), Kind::Value, QStringLiteral("DATE")},
        {QStringLiteral("to"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "The last day, as yyyy-MM-dd; a range is at most ten years.")), Kind::Value,
         QStringLiteral("DATE")},
        {QStringLiteral("employee"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "Only these employees (comma-separated numbers); may be given again and adds up.")),
         Kind::List, QStringLiteral("NUMBERS")},
        {QStringLiteral("department"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "Only employees of this department (Deptid of Userinfo).")), Kind::Value, QStringLiteral("N")},
        {QStringLiteral("daily"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "One row per employee and day.")), Kind::Flag, {}},
        {QStringLiteral("format"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "text (default), csv (Chinese titles), xlsx (a month grid of status symbols and the totals; "
                                                  "with --daily the daily rows too) or json (the stable interface).")),
         Kind::Value, QStringLiteral("text|csv|xlsx|json")},
        {QStringLiteral("encoding"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "utf-8 (default; csv gets a byte-order mark) or gbk.")), Kind::Value, QStringLiteral("utf-8|gbk")},
        {QStringLiteral("output"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "Write into FILE, replaced whole only when the sheet is complete (default: standard "
                                                  "output); its days are remembered for --changed.")),
         Kind::Value, QStringLiteral("FILE")},
        {QStringLiteral("changed"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "Only the days whose result differs from the last export to a file, or from the "
                                                   "lock of a locked month.")), Kind::Flag, {}},
        {QStringLiteral("lock"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "Store the month's days as they are now (with --month and --reason).")), Kind::Flag, {}},
        {QStringLiteral("unlock"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "End the month's lock (with --month and --reason).")), Kind::Flag, {}},
        {QStringLiteral("reason"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "Why the month is locked or unlocked (at most 500 characters); kept with the user and time.")),
         Kind::Value, QStringLiteral("TEXT")},
        {QStringLiteral("db"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "A connection string of the DBConnection syntax, in place of the settings file VOVavov.dat.")),
         Kind::Value, QStringLiteral("CONNECTION")},
    };
    return CommandLine(QStringLiteral("sheet"), description, options, exitStatuses);
}

struct SheetForm
{
    SheetRequest request;
    QString month; // with --month
    SheetFileForm file;
    QString path;
    enum { Show, Lock, Unlock } action = Show;
    QString reason;
};

SheetForm formFrom(const CommandLine &parser)
{
    SheetForm form;
    const DayRangeOption range = SheetRangeOption(parser);
    form.month = range.month;
    form.request.from = range.from;
    form.request.to = range.to;
    const bool month = !range.month.isEmpty();
    form.request.employees = EmployeeOption(parser);
    form.request.department = DepartmentOption(parser);
    form.request.changedOnly = parser.isSet(QStringLiteral("changed"));
    form.file.daily = parser.isSet(QStringLiteral("daily"));
    form.file.format = SheetFormat(choice(parser, QStringLiteral("format"), kFormats));
    form.file.encoding = choice(parser, QStringLiteral("encoding"), kEncodings) == 1 ? ReportEncoding::Gbk : ReportEncoding::Utf8;
    form.path = OutputOption(parser);
    const bool lock = parser.isSet(QStringLiteral("lock"));
    const bool unlock = parser.isSet(QStringLiteral("unlock"));
    if (lock || unlock) {
        if (lock && unlock)
            throw UsageError{QCoreApplication::translate("kvq", "--lock and --unlock exclude each other.")};
        if (!month)
            throw UsageError{QCoreApplication::translate("kvq", "--lock and --unlock take a whole month: give --month YYYY-MM.")};
        form.reason = ReasonOption(parser);
        if (form.reason.isEmpty())
            throw UsageError{QCoreApplication::translate("kvq", "--reason TEXT is required with --lock and --unlock.")};
        form.action = lock ? SheetForm::Lock : SheetForm::Unlock;
    }
    if (form.file.format == SheetFormat::Xlsx && parser.isSet(QStringLiteral("encoding")))
        throw UsageError{QCoreApplication::translate("kvq", "--encoding applies to text and csv; an xlsx workbook is always Unicode.")};
    return form;
}

// The month's name, with a pay period's dates when it is not a calendar month.
QString monthShown(const PayPeriod &period)
{
    return period.isCalendarMonth()
        ? period.name()
        : QCoreApplication::translate("kvq", "%1 (%2 to %3)")
              .arg(period.name(), period.first().toString(Qt::ISODate), period.last().toString(Qt::ISODate));
}

int changeLock(AttendanceDatabase &database, SheetStore &store, const SheetForm &form, const QString &shown)
{
    // Decided by the core inside its transaction, never from a look before.
    const QString user = OperatingSystemUser();
    if (form.action == SheetForm::Unlock) {
        std::optional<SheetStore::LockRefusal> refused;
        DatabaseError error;
        if (!store.unlock(form.month, form.reason, user, WallClockNow(), &refused, &error)) {
            printError(QCoreApplication::translate("kvq", "kvq sheet: the database failed, %1 stays locked: %2").arg(form.month, error.text));
            return ExitReported;
        }
        if (refused) {
            printError(QStringLiteral("kvq sheet: ") + UnlockRefusedText(*refused));
            return ExitUsage;
        }
        printOut(QCoreApplication::translate("kvq", "%1 unlocked by %2.").arg(shown, user));
        return ExitSuccess;
    }
    const LockOutcome locked = LockMonth(database, store, form.month, form.reason, user, WallClockNow());
    if (locked.refused) {
        printError(QStringLiteral("kvq sheet: ") + LockRefusedText(*locked.refused));
        return ExitUsage;
    }
    const SheetOutcome &outcome = locked.sheet;
    if (outcome.status == SheetOutcome::NoRules) {
        printError(QCoreApplication::translate("kvq", "kvq sheet: no rules are stored; import a rules file with 'kvq rules import FILE' first."));
        return ExitReported;
    }
    if (outcome.status != SheetOutcome::Done) {
        printError(QCoreApplication::translate("kvq", "kvq sheet: the database failed, %1 is not locked: %2").arg(form.month, outcome.error.text));
        return ExitReported;
    }
    printOut(QCoreApplication::translate("kvq", "%1 locked by %2: the days of %3 employees are stored.").arg(shown, user).arg(outcome.employees));
    return ExitSuccess;
}

void noteOutcome(const SheetOutcome &outcome, int periodStartDay)
{
    for (const QString &month : outcome.lockedMonths)
        printError(QCoreApplication::translate("kvq", "kvq sheet: %1 is locked; its days are shown as stored then.")
                       .arg(monthShown(*PayPeriod::named(month, periodStartDay))));
    for (const LateChecks &late : outcome.lateChecks)
        printError(QCoreApplication::translate("kvq", "kvq sheet: %1 clock records of employee %2 in %3 came in after the lock and are not in its days.")
                       .arg(late.checks).arg(late.userid, late.month));
    // Names come from Userinfo, which the importer filled from a disk.
    for (const NoShiftEmployee &employee : outcome.noShift)
        printError(QCoreApplication::translate("kvq", "kvq sheet: employee %1 (%2) has no shift on %3 days of the range: they owe nothing and "
                                  "their work is not overtime; assign a shift with kvq rules.")
                       .arg(VisibleText(employee.userid), VisibleText(employee.name), QString::number(employee.days)));
}

} // namespace

int runSheet(const QStringList &arguments)
{
    CommandLine parser = sheetCommandLine();
    if (const std::optional<int> finished = parser.parseOrFinish(arguments))
        return *finished;
    SheetForm form;
    try {
        form = formFrom(parser);
    } catch (const UsageError &error) {
        printError(QStringLiteral("kvq sheet: ") + error.text);
        return ExitUsage;
    }
    const std::optional<SheetDatabase> opened = OpenSheetDatabase(parser, QStringLiteral("sheet"));
    if (!opened)
        return ExitReported;
    AttendanceDatabase &database = *opened->database;
    SheetStore &store = *opened->store;
    // A month is the pay period of the rules stored.
    int periodStartDay = 1;
    DatabaseError error;
    if (!store.periodStartDay(&periodStartDay, &error)) {
        printError(QCoreApplication::translate("kvq", "kvq sheet: the database failed: %1").arg(error.text));
        return ExitReported;
    }
    QString shown;
    if (!form.month.isEmpty()) {
        const PayPeriod period = *PayPeriod::named(form.month, periodStartDay);
        form.request.from = period.first();
        form.request.to = period.last();
        shown = monthShown(period);
        if (!period.isCalendarMonth())
            form.file.heading = shown;
    }
    if (form.action != SheetForm::Show)
        return changeLock(database, store, form, shown);

    SheetExportOutcome outcome;
    if (form.path.isEmpty()) {
        QFile out;
        out.open(stdout, QIODevice::WriteOnly);
        outcome = WriteSheet(database, store, form.request, form.file, out, WallClockNow());
    } else {
        // A file written whole is the last export that --changed compares with.
        outcome = WriteSheetFile(database, store, form.request, form.file, form.path, !form.request.changedOnly, WallClockNow());
    }
    // The name as the operator typed it may hold control characters: shown as escapes.
    const QString target = form.path.isEmpty() ? QCoreApplication::translate("kvq", "standard output") : VisibleText(form.path);
    switch (outcome.status) {
    case SheetExportOutcome::NoRules:
        printError(QCoreApplication::translate("kvq", "kvq sheet: no rules are stored; import a rules file with 'kvq rules import FILE' first."));
        return ExitReported;
    case SheetExportOutcome::DatabaseFailed:
        printError(form.path.isEmpty()
                       ? QCoreApplication::translate("kvq", "kvq sheet: the database failed, so the sheet on standard output is incomplete: %1")
                             .arg(outcome.sheet.error.text)
                       : QCoreApplication::translate("kvq", "kvq sheet: the database failed, so %1 was not written: %2")
                             .arg(target, outcome.sheet.error.text));
        return ExitReported;
    case SheetExportOutcome::WriteFailed:
        printError(QCoreApplication::translate("kvq", "kvq sheet: cannot write %1: %2").arg(target, outcome.writeError));
        return ExitReported;
    case SheetExportOutcome::NotRemembered:
        printError(QCoreApplication::translate("kvq", "kvq sheet: %1 is written, but its days could not be remembered for --changed: %2")
                       .arg(target, outcome.sheet.error.text));
        return ExitNotRemembered;
    case SheetExportOutcome::Done:
        break;
    }
    if (outcome.linesWithUnencodable > 0)
        printError(QCoreApplication::translate("kvq", "kvq sheet: %1 lines hold characters that GBK has no code for; they were written as '?'.")
                       .arg(outcome.linesWithUnencodable));
    noteOutcome(outcome.sheet, periodStartDay);
    return ExitSuccess;
}
