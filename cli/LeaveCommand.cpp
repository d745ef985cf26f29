#include "CommandLine.h"
#include "CommandParts.h"
#include "Commands.h"
#include "ConsolePrompts.h"
#include "EntryWords.h"

#include "core/HoursLeaveCheck.h"
#include "core/SheetJson.h"
#include "core/SheetStore.h"
#include "core/TextLimits.h"
#include "text/VisibleText.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

using Kind = CommandLine::Kind;

CommandLine leaveCommandLine()
{
    const QString description = QStringLiteral(QT_TRANSLATE_NOOP("kvq", "kvq leave add EMPLOYEE FROM TO --kind K [--half am|pm | --time HH:MM-HH:MM]   enters leave from FROM to TO (yyyy-MM-dd)\n"
        "kvq leave list [--employee NUMBER]                       lists it, withdrawn entries too\n"
        "kvq leave withdraw ID --reason TEXT                      withdraws one; it stays listed\n"
        "A whole-day leave makes a working day \"leave\" of its kind; --half, for a single day, moves the\n"
        "expected start (am) or end (pm). --time, for a single day, is leave by the hour: over the shift's start\n"
        "or end it moves that, in the middle its minutes are not required; it must meet that day's shift.\n"
        "Entries keep the operating-system user (on a server also the database\n"
        "role) and time and are never deleted. Leave in a locked month is refused, and so is withdrawing it."));
    const QString exitStatuses = QStringLiteral(QT_TRANSLATE_NOOP("kvq", "Exit status: 0 done, 1 the database failed, 2 usage error or refused."));
    const QList<CommandLine::Option> options{
        {QStringLiteral("kind"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "add: the kind of leave (事假, 病假...; at most 50 characters).")), Kind::Value, QStringLiteral("K")},
        {QStringLiteral("half"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "add: only the morning (am) or afternoon (pm) of a single day.")), Kind::Value,
         QStringLiteral("am|pm")},
        {QStringLiteral("time"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "add: leave by the hour on a single day, from HH:MM to HH:MM (a night shift's hours past midnight are the next day's).")),
         Kind::Value, QStringLiteral("HH:MM-HH:MM")},
        {QStringLiteral("reason"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "withdraw: why it is withdrawn (at most 500 characters).")), Kind::Value, QStringLiteral("TEXT")},
        {QStringLiteral("employee"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "list: only this employee's.")), Kind::Value, QStringLiteral("NUMBER")},
        {QStringLiteral("db"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "A connection string of the DBConnection syntax, in place of the settings file VOVavov.dat.")),
         Kind::Value, QStringLiteral("CONNECTION")},
    };
    return CommandLine(QStringLiteral("leave"), description, options, exitStatuses);
}

// --time's span onto leave, refused unless it is one that meets the
// employee's shift of that day. False when the database failed (told).
bool hoursOf(SheetStore &store, const QString &text, LeaveEntry *leave)
{
    if (leave->half)
        throw UsageError{QCoreApplication::translate("kvq", "--time and --half cannot both be given: leave by the hour is in place of half a day.")};
    if (leave->from != leave->to)
        throw UsageError{QCoreApplication::translate("kvq", "--time is for a single day: FROM and TO must be the same.")};
    static const QRegularExpression form(QStringLiteral("^(\\d{2}:\\d{2})-(\\d{2}:\\d{2})$"));
    const QRegularExpressionMatch match = form.match(text);
    const QTime from = QTime::fromString(match.captured(1), QStringLiteral("HH:mm"));
    const QTime to = QTime::fromString(match.captured(2), QStringLiteral("HH:mm"));
    if (!match.hasMatch() || !from.isValid() || !to.isValid() || to <= from)
        throw UsageError{VisibleText(QCoreApplication::translate("kvq", "--time '%1' must be HH:MM-HH:MM, the end after the start.").arg(text))};
    leave->fromTime = from;
    leave->toTime = to;
    HoursLeaveFit fit;
    DatabaseError error;
    if (!FitStoredHoursLeave(store.database(), store, *leave, &fit, &error)) {
        printError(QCoreApplication::translate("kvq", "kvq leave: the database failed, nothing is entered: %1").arg(error.text));
        return false;
    }
    const QString date = leave->from.toString(Qt::ISODate);
    if (fit.shifts.isEmpty())
        throw UsageError{QCoreApplication::translate("kvq", "employee %1 has no shift on %2; leave by the hour must meet one.")
                             .arg(leave->employee, date)};
    if (!fit.meets)
        throw UsageError{VisibleText(QCoreApplication::translate("kvq", "%1 does not meet the shift %2 of employee %3 on %4.")
                                         .arg(text, fit.shifts.join(u'/'), leave->employee, date))};
    return true;
}

int addLeave(const CommandLine &parser, SheetStore &store, const QStringList &operands)
{
    LeaveEntry leave;
    leave.employee = EmployeeNumber(operands[1]);
    leave.from = IsoDate(operands[2], QStringLiteral("FROM"));
    leave.to = IsoDate(operands[3], QStringLiteral("TO"));
    if (leave.to < leave.from)
        throw UsageError{QCoreApplication::translate("kvq", "TO %1 is before FROM %2.").arg(operands[3], operands[2])};
    leave.kind = parser.value(QStringLiteral("kind")).trimmed();
    if (leave.kind.isEmpty())
        throw UsageError{QCoreApplication::translate("kvq", "--kind K is required.")};
    if (leave.kind.size() > kMaxLeaveKindChars)
        throw UsageError{QCoreApplication::translate("kvq", "--kind has %1 characters; a kind of leave may have at most %2.")
                             .arg(leave.kind.size())
                             .arg(kMaxLeaveKindChars)};
    if (parser.isSet(QStringLiteral("half"))) {
        leave.half = choice(parser, QStringLiteral("half"), {QStringLiteral("am"), QStringLiteral("pm")}) == 0 ? HalfDay::Morning
                                                                                                           : HalfDay::Afternoon;
        if (leave.from != leave.to)
            throw UsageError{QCoreApplication::translate("kvq", "--half is for a single day: FROM and TO must be the same.")};
    }
    if (parser.isSet(QStringLiteral("time")) && !hoursOf(store, parser.value(QStringLiteral("time")), &leave))
        return ExitReported;
    qint64 id = 0;
    std::optional<SheetStore::LockRefusal> refused;
    DatabaseError error;
    const QString user = OperatingSystemUser();
    if (!store.addLeave(leave, user, WallClockNow(), &id, &refused, &error)) {
        printError(QCoreApplication::translate("kvq", "kvq leave: the database failed, nothing is entered: %1").arg(error.text));
        return ExitReported;
    }
    if (refused)
        throw UsageError{EntryRefusedText(*refused)};
    if (leave.fromTime)
        printOut(VisibleText(QCoreApplication::translate("kvq", "Leave %1: employee %2 on %3 from %4 to %5, %6, entered by %7.")
                                 .arg(id)
                                 .arg(leave.employee, operands[2], leave.fromTime->toString(QStringLiteral("HH:mm")),
                                      leave.toTime->toString(QStringLiteral("HH:mm")), leave.kind, user)));
    else
        printOut(VisibleText(QCoreApplication::translate("kvq", "Leave %1: employee %2 from %3 to %4, %5, entered by %6.")
                                 .arg(id)
                                 .arg(leave.employee, operands[2], operands[3], leave.kind, user)));
    return ExitSuccess;
}

int listLeave(const CommandLine &parser, SheetStore &store)
{
    const QString employee = parser.isSet(QStringLiteral("employee")) ? EmployeeNumber(parser.value(QStringLiteral("employee"))) : QString();
    QList<SheetStore::Leave> entries;
    DatabaseError error;
    if (!store.listLeave(employee, &entries, &error)) {
        printError(QCoreApplication::translate("kvq", "kvq leave: the database failed: %1").arg(error.text));
        return ExitReported;
    }
    for (const SheetStore::Leave &entry : std::as_const(entries)) {
        const QString part = entry.leave.half ? u' ' + HalfDayWord(*entry.leave.half)
            : entry.leave.fromTime && entry.leave.toTime
            ? QStringLiteral(" %1-%2").arg(entry.leave.fromTime->toString(QStringLiteral("HH:mm")), entry.leave.toTime->toString(QStringLiteral("HH:mm")))
            : QString();
        printOut(VisibleText(QStringLiteral("%1  %2  %3  %4  %5%6  %7")
                                 .arg(entry.id)
                                 .arg(entry.userid, entry.leave.from.toString(Qt::ISODate), entry.leave.to.toString(Qt::ISODate),
                                      entry.leave.kind, part, EntryHistoryText(entry))));
    }
    return ExitSuccess;
}

} // namespace

int runLeave(const QStringList &arguments)
{
    return RunEntryCommand(arguments, leaveCommandLine(),
                           {QStringLiteral("leave"), 3,
                            QCoreApplication::translate("kvq", "kvq leave: give add EMPLOYEE FROM TO --kind K [--half am|pm | --time HH:MM-HH:MM], list or withdraw ID --reason TEXT."),
                            SheetStore::Kind::Leave, addLeave, listLeave});
}
