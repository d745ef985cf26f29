#include "CommandLine.h"
#include "CommandParts.h"
#include "Commands.h"
#include "ConsolePrompts.h"
#include "KvqLanguage.h"

#include "core/BalanceColumns.h"
#include "core/BalanceWriters.h"
#include "core/RuleInWords.h"
#include "core/SheetJson.h"
#include "core/SheetRun.h"
#include "core/SheetWriters.h"
#include "text/LanguageFile.h"
#include "text/ProgramLocations.h"
#include "text/VisibleText.h"

#include <QCoreApplication>
#include <QJsonDocument>

namespace {

using Kind = CommandLine::Kind;

CommandLine dayCommandLine()
{
    const QString description = QStringLiteral(QT_TRANSLATE_NOOP("kvq", "kvq day EMPLOYEE DATE explains one day of the attendance sheet: the shift instance and its window,\n"
        "every punch and what became of it, in, out, the minutes, the status and the rule that decided it."));
    const QString exitStatuses = QStringLiteral(QT_TRANSLATE_NOOP("kvq", "Exit status: 0 done, 1 the database failed or no rules are stored, 2 usage error."));
    const QList<CommandLine::Option> options{
        {QStringLiteral("format"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "text (default) or json, the sheet's daily row.")), Kind::Value, QStringLiteral("text|json")},
        {QStringLiteral("db"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "A connection string of the DBConnection syntax, in place of the settings file VOVavov.dat.")),
         Kind::Value, QStringLiteral("CONNECTION")},
    };
    return CommandLine(QStringLiteral("day"), description, options, exitStatuses);
}

QString optionalTime(const std::optional<QDateTime> &time)
{
    return time ? SheetTimeText(*time) : QCoreApplication::translate("kvq", "none");
}

// Which plan gave the day its shift or its rest, and why.
QString planLine(const DailyRow &day)
{
    if (!day.plan)
        return QCoreApplication::translate("kvq", "plan: none; no assignment or roster entry covers the day");
    // A shift names the day only where it is worked: a holiday's shift is not.
    const QString planned = day.instance && !day.shift.isEmpty() ? QCoreApplication::translate("kvq", "shift %1").arg(day.shift)
        : day.status == DayStatus::Holiday                      ? QCoreApplication::translate("kvq", "off for the holiday")
                                                                : QCoreApplication::translate("kvq", "rest");
    switch (day.plan->kind) {
    case PlanSource::Assignment: return QCoreApplication::translate("kvq", "plan: the assignment's fixed week, %1").arg(planned);
    case PlanSource::Rotation:
        return QCoreApplication::translate("kvq", "plan: day %1 of the rotation's cycle, %2").arg(day.plan->cycleDay).arg(planned);
    case PlanSource::Chosen:
        return QCoreApplication::translate("kvq", "plan: the candidate shift chosen by the punch at %1, %2").arg(SheetTimeText(day.plan->by), planned);
    case PlanSource::Default:
        return QCoreApplication::translate("kvq", "plan: no punch chose among the candidate shifts, the first, %1").arg(planned);
    case PlanSource::Roster: return QCoreApplication::translate("kvq", "plan: the roster's entry for the day, %1").arg(planned);
    }
    return {};
}

void explain(const SheetEmployee &employee, const DailyRow &day)
{
    // An employee missing from Userinfo has no name: no blank stands for it.
    const QString who = employee.name.isEmpty() ? employee.userid : employee.userid + u' ' + employee.name;
    printOut(QCoreApplication::translate("kvq", "Employee %1, department %2, %3")
                 .arg(VisibleText(who),
                      employee.department ? VisibleText(DepartmentWithName(employee)) : QCoreApplication::translate("kvq", "none"),
                      day.date.toString(Qt::ISODate)));
    // Shift, holiday and make-up day names come from a rules file.
    QString shift = day.shift.isEmpty() ? QCoreApplication::translate("kvq", "no shift") : QCoreApplication::translate("kvq", "shift %1").arg(day.shift);
    if (!day.calendarNote.isEmpty())
        shift += QStringLiteral(" (%1)").arg(day.calendarNote);
    printOut(VisibleText(shift));
    if (day.instance)
        printOut(QCoreApplication::translate("kvq", "instance %1 to %2, window %3 to %4")
                     .arg(SheetTimeText(day.instance->start), SheetTimeText(day.instance->end),
                          SheetTimeText(day.instance->windowStart), SheetTimeText(day.instance->windowEnd)));
    printOut(day.punches.isEmpty() ? QCoreApplication::translate("kvq", "no punches") : QCoreApplication::translate("kvq", "punches:"));
    for (const SheetPunch &punch : day.punches) {
        const QString time = SheetTimeText(punch.time);
        const QString type = punch.type.isEmpty() ? QStringLiteral("-") : punch.type;
        const QString line = punch.correction
            ? QCoreApplication::translate("kvq", "  %1  %2  %3  correction %4 by %5 at %6: %7")
                  .arg(time, type, PunchUseWord(punch.use), QString::number(punch.correction->id), punch.correction->enteredBy,
                       SheetTimeText(punch.correction->enteredAt), punch.correction->reason)
            : QStringLiteral("  %1  %2  %3").arg(time, type, PunchUseWord(punch.use));
        printOut(VisibleText(line));
    }
    printOut(QCoreApplication::translate("kvq", "in %1, out %2").arg(optionalTime(day.in), optionalTime(day.out)));
    printOut(QCoreApplication::translate("kvq", "worked %1 min, late %2 min, early %3 min, overtime %4 min (%5), absent %6 days")
                 .arg(day.workedMinutes).arg(day.lateMinutes).arg(day.earlyMinutes).arg(day.overtimeMinutes)
                 .arg(day.overtimeKind ? OvertimeKindWord(*day.overtimeKind) : QCoreApplication::translate("kvq", "none: no shift"))
                 .arg(day.absentHalfDays / 2.0));
    // Measured and counted differ by approval and units; the rule says how.
    if (day.overtimeApproved)
        printOut(QCoreApplication::translate("kvq", "overtime needs approval: %1 min measured, %2 min approved, %3 min counted")
                     .arg(day.overtimeMeasured).arg(*day.overtimeApproved).arg(day.overtimeMinutes));
    else if (day.overtimeMeasured != day.overtimeMinutes)
        printOut(QCoreApplication::translate("kvq", "overtime %1 min measured, %2 min counted").arg(day.overtimeMeasured).arg(day.overtimeMinutes));
    if (day.leave && day.leave->byTheHour())
        printOut(VisibleText(QCoreApplication::translate("kvq", "leave %1 from %2 to %3: %4 min inside the shift")
                                 .arg(day.leave->kind, day.leave->fromTime->toString(QStringLiteral("HH:mm")),
                                      day.leave->toTime->toString(QStringLiteral("HH:mm")))
                                 .arg(day.leaveMinutes)));
    else if (day.leave)
        printOut(VisibleText(day.leave->half ? QCoreApplication::translate("kvq", "leave %1 %2").arg(day.leave->kind, HalfDayWord(*day.leave->half))
                                             : QCoreApplication::translate("kvq", "leave %1").arg(day.leave->kind)));
    printOut(QCoreApplication::translate("kvq", "status %1 (%2)").arg(DayStatusWord(day.status), DayStatusLabel(day.status)));
    printOut(VisibleText(planLine(day)));
    // Scripts read the English rule of the JSON form; a clerk reading Chinese
    // gets its clauses in the window's words.
    const QString rule = SpeaksChinese() ? RuleInWords(day.rule, LanguageFile(ProgramLocations::current().languageFile)) : day.rule;
    printOut(VisibleText(QCoreApplication::translate("kvq", "because %1").arg(rule)));
}

} // namespace

int runDay(const QStringList &arguments)
{
    QStringList rest = arguments;
    const QStringList operands = TakeOperands(rest, 2);
    CommandLine parser = dayCommandLine();
    if (const std::optional<int> finished = parser.parseOrFinish(rest))
        return *finished;
    QString employee;
    QDate date;
    bool json = false;
    try {
        if (operands.size() != 2)
            throw UsageError{QCoreApplication::translate("kvq", "give EMPLOYEE DATE.")};
        employee = EmployeeNumber(operands[0]);
        date = IsoDate(operands[1], QStringLiteral("DATE"));
        json = choice(parser, QStringLiteral("format"), {QStringLiteral("text"), QStringLiteral("json")}) == 1;
    } catch (const UsageError &error) {
        printError(QStringLiteral("kvq day: ") + error.text);
        return ExitUsage;
    }
    const std::optional<SheetDatabase> opened = OpenSheetDatabase(parser, QStringLiteral("day"));
    if (!opened)
        return ExitReported;
    AttendanceDatabase &database = *opened->database;
    SheetStore &store = *opened->store;
    const EmployeeSheet sheet = RunEmployeeSheet(database, store, employee, date, date, WallClockNow());
    const SheetOutcome &outcome = sheet.outcome;
    if (outcome.status == SheetOutcome::NoRules) {
        printError(QCoreApplication::translate("kvq", "kvq day: no rules are stored; import a rules file with 'kvq rules import FILE' first."));
        return ExitReported;
    }
    if (outcome.status != SheetOutcome::Done) {
        printError(QCoreApplication::translate("kvq", "kvq day: the database failed: %1").arg(outcome.error.text));
        return ExitReported;
    }
    if (json)
        printOut(QString::fromUtf8(QJsonDocument(DailyRowJson(sheet.employee, sheet.days.value(0))).toJson(QJsonDocument::Indented)).trimmed());
    else {
        explain(sheet.employee, sheet.days.value(0));
        // Leave beyond a balance is taken all the same; the day says so.
        DayBalanceLeft left;
        DatabaseError error;
        if (!ReadDayBalanceLeft(database, store, employee, sheet.days.value(0), WallClockNow(), &left, &error)) {
            printError(QCoreApplication::translate("kvq", "kvq day: the database failed: %1").arg(error.text));
            return ExitReported;
        }
        if (left.balance == LeaveBalanceChange::Comp)
            printOut(left.overdrawn() ? QCoreApplication::translate("kvq", "调休 left after the day: %1 min, overdrawn").arg(left.compLeft)
                                      : QCoreApplication::translate("kvq", "调休 left after the day: %1 min").arg(left.compLeft));
        else if (left.balance == LeaveBalanceChange::Annual)
            printOut(left.overdrawn()
                         ? QCoreApplication::translate("kvq", "annual leave left after the day: %1 days, overdrawn").arg(BalanceDaysText(left.annualLeft))
                         : QCoreApplication::translate("kvq", "annual leave left after the day: %1 days").arg(BalanceDaysText(left.annualLeft)));
    }
    for (const QString &month : outcome.lockedMonths)
        printError(QCoreApplication::translate("kvq", "kvq day: %1 is locked; the day is shown as stored then.").arg(month));
    return ExitSuccess;
}
