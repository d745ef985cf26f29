#include "CommandLine.h"
#include "CommandParts.h"
#include "Commands.h"
#include "ConsolePrompts.h"
#include "EntryWords.h"

#include "core/SheetJson.h"
#include "core/SheetStore.h"
#include "core/TextLimits.h"
#include "text/VisibleText.h"

#include <QCoreApplication>

namespace {

using Kind = CommandLine::Kind;

CommandLine leaveCommandLine()
{
    const QString description = QStringLiteral(QT_TRANSLATE_NOOP("kvq", "kvq leave add EMPLOYEE FROM TO --kind K [--half am|pm]   enters leave from FROM to TO (yyyy-MM-dd)\n"
        "kvq leave list [--employee NUMBER]                       lists it, withdrawn entries too\n"
        "kvq leave withdraw ID                                    withdraws one; it stays listed\n"
        "A whole-day leave makes a working day \"leave\" of its kind; --half, for a single day, moves the\n"
        "expected start (am) or end (pm). Entries keep the operating-system user (on a server also the database\n"
        "role) and time and are never deleted. Leave in a locked month is refused."));
    const QString exitStatuses = QStringLiteral(QT_TRANSLATE_NOOP("kvq", "Exit status: 0 done, 1 the database failed, 2 usage error or refused."));
    const QList<CommandLine::Option> options{
        {QStringLiteral("kind"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "add: the kind of leave (事假, 病假...; at most 50 characters).")), Kind::Value, QStringLiteral("K")},
        {QStringLiteral("half"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "add: only the morning (am) or afternoon (pm) of a single day.")), Kind::Value,
         QStringLiteral("am|pm")},
        {QStringLiteral("employee"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "list: only this employee's.")), Kind::Value, QStringLiteral("NUMBER")},
        {QStringLiteral("db"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "A connection string of the DBConnection syntax, in place of the settings file VOVavov.dat.")),
         Kind::Value, QStringLiteral("CONNECTION")},
    };
    return CommandLine(QStringLiteral("leave"), description, options, exitStatuses);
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
        printOut(VisibleText(QStringLiteral("%1  %2  %3  %4  %5%6  %7")
                                 .arg(entry.id)
                                 .arg(entry.userid, entry.leave.from.toString(Qt::ISODate), entry.leave.to.toString(Qt::ISODate),
                                      entry.leave.kind, entry.leave.half ? u' ' + HalfDayWord(*entry.leave.half) : QString(),
                                      EntryHistoryText(entry))));
    }
    return ExitSuccess;
}

} // namespace

int runLeave(const QStringList &arguments)
{
    return RunEntryCommand(arguments, leaveCommandLine(),
                           {QStringLiteral("leave"), 3,
                            QCoreApplication::translate("kvq", "kvq leave: give add EMPLOYEE FROM TO --kind K [--half am|pm], list or withdraw ID."),
                            SheetStore::Kind::Leave, addLeave, listLeave});
}
