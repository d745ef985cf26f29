#include "CommandLine.h"
#include "CommandParts.h"
#include "Commands.h"
#include "ConsolePrompts.h"
#include "EntryWords.h"

#include "core/SheetJson.h"
#include "core/SheetStore.h"
#include "text/VisibleText.h"

#include <QCoreApplication>

namespace {

using Kind = CommandLine::Kind;

CommandLine punchCommandLine()
{
    const QString description = QStringLiteral(QT_TRANSLATE_NOOP("kvq", "kvq punch add EMPLOYEE \"YYYY-MM-DD HH:MM:SS\" --reason TEXT   enters a punch by hand (补卡)\n"
        "kvq punch list [--employee NUMBER]                            lists them, withdrawn ones too\n"
        "kvq punch withdraw ID                                         withdraws one; it stays listed\n"
        "Corrections are kept apart from the clock records, with the operating-system user (on a server also\n"
        "the database role) and the time they were entered, and are never deleted. A punch in a locked month\n"
        "is refused."));
    const QString exitStatuses = QStringLiteral(QT_TRANSLATE_NOOP("kvq", "Exit status: 0 done, 1 the database failed, 2 usage error or refused."));
    const QList<CommandLine::Option> options{
        {QStringLiteral("reason"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "add: why the punch is entered (at most 500 characters).")), Kind::Value, QStringLiteral("TEXT")},
        {QStringLiteral("employee"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "list: only this employee's.")), Kind::Value, QStringLiteral("NUMBER")},
        {QStringLiteral("db"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "A connection string of the DBConnection syntax, in place of the settings file VOVavov.dat.")),
         Kind::Value, QStringLiteral("CONNECTION")},
    };
    return CommandLine(QStringLiteral("punch"), description, options, exitStatuses);
}

int addPunch(const CommandLine &parser, SheetStore &store, const QStringList &operands)
{
    const QString employee = EmployeeNumber(operands.value(1));
    const QDateTime time = SheetTimeFromText(operands.value(2));
    if (!time.isValid())
        throw UsageError{QCoreApplication::translate("kvq", "the time must be \"YYYY-MM-DD HH:MM:SS\", not '%1'.").arg(VisibleText(operands.value(2)))};
    const QString reason = ReasonOption(parser);
    if (reason.isEmpty())
        throw UsageError{QCoreApplication::translate("kvq", "--reason TEXT is required.")};
    qint64 id = 0;
    std::optional<SheetStore::LockRefusal> refused;
    DatabaseError error;
    const QString user = OperatingSystemUser();
    if (!store.addCorrection(employee, time, reason, user, WallClockNow(), &id, &refused, &error)) {
        printError(QCoreApplication::translate("kvq", "kvq punch: the database failed, nothing is entered: %1").arg(error.text));
        return ExitReported;
    }
    if (refused)
        throw UsageError{EntryRefusedText(*refused)};
    printOut(QCoreApplication::translate("kvq", "Correction %1: employee %2 at %3, entered by %4.").arg(id).arg(employee, SheetTimeText(time), user));
    return ExitSuccess;
}

int listPunches(const CommandLine &parser, SheetStore &store)
{
    const QString employee = parser.isSet(QStringLiteral("employee")) ? EmployeeNumber(parser.value(QStringLiteral("employee"))) : QString();
    QList<SheetStore::Correction> corrections;
    DatabaseError error;
    if (!store.listCorrections(employee, &corrections, &error)) {
        printError(QCoreApplication::translate("kvq", "kvq punch: the database failed: %1").arg(error.text));
        return ExitReported;
    }
    for (const SheetStore::Correction &correction : std::as_const(corrections))
        printOut(VisibleText(QStringLiteral("%1  %2  %3  %4  %5")
                                 .arg(correction.id)
                                 .arg(correction.userid, SheetTimeText(correction.time), correction.reason,
                                      EntryHistoryText(correction))));
    return ExitSuccess;
}

} // namespace

int runPunch(const QStringList &arguments)
{
    return RunEntryCommand(arguments, punchCommandLine(),
                           {QStringLiteral("punch"), 2,
                            QCoreApplication::translate("kvq", "kvq punch: give add EMPLOYEE \"YYYY-MM-DD HH:MM:SS\" --reason TEXT, list or withdraw ID."),
                            SheetStore::Kind::Correction, addPunch, listPunches});
}
