#include "BalanceChangeLine.h"

#include "AttendanceMessages.h"

#include "core/BalanceWriters.h"
#include "text/LanguageFile.h"

QString BalanceChangeLine(const LeaveBalanceChange &change, const LanguageFile &language)
{
    const QString overdrawn = language.message(Msg::Kqd::BalanceOverdrawnNote);
    switch (change.balance) {
    case LeaveBalanceChange::None: break;
    case LeaveBalanceChange::Comp:
        return language.message(Msg::Kqd::CompBalanceChange,
                                {QString::number(change.compBefore), QString::number(change.compAfter)})
            + (change.compAfter < 0 ? overdrawn : QString());
    case LeaveBalanceChange::Annual:
        return language.message(Msg::Kqd::AnnualBalanceChange,
                                {BalanceDaysText(change.annualBefore), BalanceDaysText(change.annualAfter)})
            + (change.annualAfter < 0 ? overdrawn : QString());
    }
    return {};
}

QString BalanceLeftLine(const DayBalanceLeft &left, const LanguageFile &language)
{
    if (left.balance == LeaveBalanceChange::None)
        return {};
    const QString line = left.balance == LeaveBalanceChange::Comp
        ? language.message(Msg::Kqd::CompLeftAfterDay, {QString::number(left.compLeft)})
        : language.message(Msg::Kqd::AnnualLeftAfterDay, {BalanceDaysText(left.annualLeft)});
    return left.overdrawn() ? line + language.message(Msg::Kqd::BalanceOverdrawnNote) : line;
}
