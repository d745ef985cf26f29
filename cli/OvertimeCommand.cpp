#include "CommandLine.h"
#include "CommandParts.h"
#include "Commands.h"
#include "ConsolePrompts.h"
#include "EntryWords.h"

#include "core/RulesCheck.h"
#include "core/SheetJson.h"
#include "core/SheetStore.h"
#include "text/VisibleText.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

using Kind = CommandLine::Kind;

CommandLine overtimeCommandLine()
{
    const QString description = QStringLiteral(QT_TRANSLATE_NOOP("kvq", "kvq overtime approve EMPLOYEE DATE --minutes N --reason TEXT   approves N minutes of DATE's overtime (yyyy-MM-dd)\n"
        "kvq overtime list [--employee NUMBER] [--format text|json]        lists the approvals, withdrawn ones too\n"
        "kvq overtime withdraw ID --reason TEXT                            withdraws one; it stays listed\n"
        "Where a shift says \"overtimeNeedsApproval\", a day's overtime counts only as far as the day's standing\n"
        "approvals cover it, on working days, rest days and holidays alike. Entries keep the operating-system user\n"
        "(on a server also the database role) and time and are never deleted. An approval in a locked month is\n"
        "refused, and so is withdrawing it."));
    const QString exitStatuses = QStringLiteral(QT_TRANSLATE_NOOP("kvq", "Exit status: 0 done, 1 the database failed, 2 usage error or refused."));
    const QList<CommandLine::Option> options{
        {QStringLiteral("minutes"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "approve: the minutes approved, 1 to 1440.")), Kind::Value, QStringLiteral("N")},
        {QStringLiteral("reason"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "approve, withdraw: why (at most 500 characters).")), Kind::Value, QStringLiteral("TEXT")},
        {QStringLiteral("employee"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "list: only this employee's.")), Kind::Value, QStringLiteral("NUMBER")},
        {QStringLiteral("format"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "list: text (default) or json.")), Kind::Value, QStringLiteral("text|json")},
        {QStringLiteral("db"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "A connection string of the DBConnection syntax, in place of the settings file VOVavov.dat.")),
         Kind::Value, QStringLiteral("CONNECTION")},
    };
    return CommandLine(QStringLiteral("overtime"), description, options, exitStatuses);
}

int approveOvertime(const CommandLine &parser, SheetStore &store, const QStringList &operands)
{
    const QString employee = EmployeeNumber(operands[1]);
    const QDate date = IsoDate(operands[2], QStringLiteral("DATE"));
    const QString minutesText = parser.value(QStringLiteral("minutes"));
    bool ok = false;
    const int minutes = minutesText.toInt(&ok);
    if (!parser.isSet(QStringLiteral("minutes")))
        throw UsageError{QCoreApplication::translate("kvq", "--minutes N is required.")};
    if (!ok || minutes < 1 || minutes > kMaxRuleMinutes)
        throw UsageError{QCoreApplication::translate("kvq", "--minutes takes a whole number of minutes from 1 to %1, not '%2'.")
                             .arg(kMaxRuleMinutes)
                             .arg(VisibleText(minutesText))};
    const QString reason = ReasonOption(parser);
    if (reason.isEmpty())
        throw UsageError{QCoreApplication::translate("kvq", "--reason TEXT is required with approve.")};
    qint64 id = 0;
    std::optional<SheetStore::LockRefusal> refused;
    DatabaseError error;
    const QString user = OperatingSystemUser();
    if (!store.approveOvertime(employee, date, minutes, reason, user, WallClockNow(), &id, &refused, &error)) {
        printError(QCoreApplication::translate("kvq", "kvq overtime: the database failed, nothing is approved: %1").arg(error.text));
        return ExitReported;
    }
    if (refused)
        throw UsageError{EntryRefusedText(*refused)};
    printOut(VisibleText(QCoreApplication::translate("kvq", "Overtime approval %1: employee %2 on %3, %4 minutes, entered by %5.")
                             .arg(id)
                             .arg(employee, operands[2])
                             .arg(minutes)
                             .arg(user)));
    return ExitSuccess;
}

QJsonObject approvalJson(const SheetStore::OvertimeApproval &approval)
{
    const auto orNull = [](const QString &text) { return text.isEmpty() ? QJsonValue() : QJsonValue(text); };
    return {{QStringLiteral("id"), approval.id},
            {QStringLiteral("employee"), approval.userid},
            {QStringLiteral("date"), approval.date.toString(Qt::ISODate)},
            {QStringLiteral("minutes"), approval.minutes},
            {QStringLiteral("reason"), approval.reason},
            {QStringLiteral("enteredBy"), approval.enteredBy},
            {QStringLiteral("enteredRole"), orNull(approval.enteredRole)},
            {QStringLiteral("enteredAt"), SheetTimeText(approval.enteredAt)},
            {QStringLiteral("withdrawnBy"), orNull(approval.withdrawnBy)},
            {QStringLiteral("withdrawnRole"), orNull(approval.withdrawnRole)},
            {QStringLiteral("withdrawnAt"), approval.withdrawnBy.isEmpty() ? QJsonValue() : QJsonValue(SheetTimeText(approval.withdrawnAt))},
            {QStringLiteral("withdrawnReason"), orNull(approval.withdrawnReason)}};
}

int listOvertime(const CommandLine &parser, SheetStore &store)
{
    const bool json = choice(parser, QStringLiteral("format"), {QStringLiteral("text"), QStringLiteral("json")}) == 1;
    const QString employee = parser.isSet(QStringLiteral("employee")) ? EmployeeNumber(parser.value(QStringLiteral("employee"))) : QString();
    QList<SheetStore::OvertimeApproval> approvals;
    DatabaseError error;
    if (!store.listOvertime(employee, &approvals, &error)) {
        printError(QCoreApplication::translate("kvq", "kvq overtime: the database failed: %1").arg(error.text));
        return ExitReported;
    }
    if (json) {
        QJsonArray array;
        for (const SheetStore::OvertimeApproval &approval : std::as_const(approvals))
            array += approvalJson(approval);
        QFile out;
        out.open(stdout, QIODevice::WriteOnly);
        out.write(QJsonDocument(array).toJson());
        return ExitSuccess;
    }
    for (const SheetStore::OvertimeApproval &approval : std::as_const(approvals)) {
        printOut(VisibleText(QCoreApplication::translate("kvq", "%1  %2  %3  %4 min  %5  %6")
                                 .arg(approval.id)
                                 .arg(approval.userid, approval.date.toString(Qt::ISODate))
                                 .arg(approval.minutes)
                                 .arg(approval.reason, EntryHistoryText(approval))));
    }
    return ExitSuccess;
}

} // namespace

int runOvertime(const QStringList &arguments)
{
    return RunEntryCommand(arguments, overtimeCommandLine(),
                           {QStringLiteral("overtime"), 2,
                            QCoreApplication::translate("kvq", "kvq overtime: give approve EMPLOYEE DATE --minutes N --reason TEXT, list or withdraw ID --reason TEXT."),
                            SheetStore::Kind::Overtime, approveOvertime, listOvertime, QStringLiteral("approve")});
}
