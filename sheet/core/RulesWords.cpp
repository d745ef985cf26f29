#include "RulesWords.h"

#include "RulesMessages.h"

#include "text/LanguageFile.h"
#include "text/VisibleText.h"

#include <QRegularExpression>

namespace {

const MessageText &faultMessage(RulesFault fault)
{
    using namespace Msg::Kqd;
    switch (fault) {
    case RulesFault::NotJson: return FaultNotJson;
    case RulesFault::TooLong: return FaultTooLong;
    case RulesFault::NotAnObject: return FaultNotAnObject;
    case RulesFault::NotAnArray: return FaultNotAnArray;
    case RulesFault::Missing: return FaultMissing;
    case RulesFault::UnknownKey: return FaultUnknownKey;
    case RulesFault::EmptyText: return FaultEmptyText;
    case RulesFault::MinutesRange: return FaultMinutesRange;
    case RulesFault::NotATime: return FaultNotATime;
    case RulesFault::NotADate: return FaultNotADate;
    case RulesFault::NotADateOrNull: return FaultNotADateOrNull;
    case RulesFault::EmployeeNumber: return FaultEmployeeNumber;
    case RulesFault::DepartmentNumber: return FaultDepartmentNumber;
    case RulesFault::Pairing: return FaultPairing;
    case RulesFault::NoFlexibleMinutes: return FaultNoFlexibleMinutes;
    case RulesFault::DuplicateShift: return FaultDuplicateShift;
    case RulesFault::DepartmentOrEmployee: return FaultDepartmentOrEmployee;
    case RulesFault::UnknownShift: return FaultUnknownShift;
    case RulesFault::ToBeforeFrom: return FaultToBeforeFrom;
    case RulesFault::Weekday: return FaultWeekday;
    case RulesFault::WeekdayTwice: return FaultWeekdayTwice;
    case RulesFault::DateTwice: return FaultDateTwice;
    case RulesFault::HolidayToo: return FaultHolidayToo;
    case RulesFault::Half: return FaultHalf;
    case RulesFault::HolidayKind: return FaultHolidayKind;
    case RulesFault::PeriodStartDay: return FaultPeriodStartDay;
    case RulesFault::NotABool: return FaultNotABool;
    case RulesFault::CompChoice: return FaultCompChoice;
    case RulesFault::MonthDay: return FaultMonthDay;
    case RulesFault::BalanceKind: return FaultBalanceKind;
    case RulesFault::HalfSingleDay: return FaultHalfSingleDay;
    case RulesFault::DuplicateKey: return FaultDuplicateKey;
    case RulesFault::TextTooLong: return FaultTextTooLong;
    case RulesFault::RotationDay: return FaultRotationDay;
    case RulesFault::EmptyCycle: return FaultEmptyCycle;
    case RulesFault::DuplicateRotation: return FaultDuplicateRotation;
    case RulesFault::UnknownRotation: return FaultUnknownRotation;
    case RulesFault::ShiftAndRotation: return FaultShiftAndRotation;
    case RulesFault::RotationRestDays: return FaultRotationRestDays;
    case RulesFault::HolidaysPlan: return FaultHolidaysPlan;
    case RulesFault::LeaveCounts: return FaultLeaveCounts;
    case RulesFault::LeaveKindTwice: return FaultLeaveKindTwice;
    case RulesFault::HalfAndTimes: return FaultHalfAndTimes;
    case RulesFault::TimesReversed: return FaultTimesReversed;
    case RulesFault::HoursOutsideShift: return FaultHoursOutsideShift;
    case RulesFault::MoreProblems: return FaultMoreProblems;
    }
    return FaultNotAnObject;
}

// The field of a key, within the list or object that holds it.
const MessageText *fieldMessage(const QString &list, const QString &key)
{
    using namespace Msg::Kqd;
    static const QHash<QString, const MessageText *> keys{
        {QStringLiteral("duplicateSeconds"), &FieldDuplicateSeconds},
        {QStringLiteral("dayStart"), &FieldDayStart},
        {QStringLiteral("periodStartDay"), &FieldPeriodStartDay},
        {QStringLiteral("name"), &FieldName},
        {QStringLiteral("start"), &FieldStart},
        {QStringLiteral("end"), &FieldEnd},
        {QStringLiteral("checkInOpens"), &FieldCheckInOpens},
        {QStringLiteral("checkOutCloses"), &FieldCheckOutCloses},
        {QStringLiteral("lateGrace"), &FieldLateGrace},
        {QStringLiteral("earlyGrace"), &FieldEarlyGrace},
        {QStringLiteral("breaks"), &FieldBreaks},
        {QStringLiteral("absentBelow"), &FieldAbsentBelow},
        {QStringLiteral("halfDayBelow"), &FieldHalfDayBelow},
        {QStringLiteral("lateHalfDayAfter"), &FieldLateHalfDayAfter},
        {QStringLiteral("overtimeAfter"), &FieldOvertimeAfter},
        {QStringLiteral("overtimeBeforeStart"), &FieldOvertimeBeforeStart},
        {QStringLiteral("overtimeNeedsApproval"), &FieldOvertimeNeedsApproval},
        {QStringLiteral("overtimeUnit"), &FieldOvertimeUnit},
        {QStringLiteral("overtimeCapHours"), &FieldOvertimeCapHours},
        {QStringLiteral("pairing"), &FieldPairing},
        {QStringLiteral("flexible"), &FieldFlexible},
        {QStringLiteral("required"), &FieldRequired},
        {QStringLiteral("latestStart"), &FieldLatestStart},
        {QStringLiteral("department"), &FieldDepartment},
        {QStringLiteral("employee"), &FieldEmployee},
        {QStringLiteral("shift"), &FieldShift},
        {QStringLiteral("from"), &FieldFrom},
        {QStringLiteral("to"), &FieldTo},
        {QStringLiteral("restDays"), &FieldRestDays},
        {QStringLiteral("kind"), &FieldKind},
        {QStringLiteral("half"), &FieldHalf},
        {QStringLiteral("shifts"), &FieldShift},
        {QStringLiteral("assignments"), &FieldAssignment},
        {QStringLiteral("holidays"), &FieldHolidayDate},
        {QStringLiteral("workdays"), &FieldWorkdayDate},
        {QStringLiteral("leave"), &FieldLeave},
        {QStringLiteral("team"), &FieldTeam},
        {QStringLiteral("rotation"), &FieldRotation},
        {QStringLiteral("rotations"), &FieldRotation},
        {QStringLiteral("anchor"), &FieldAnchor},
        {QStringLiteral("days"), &FieldRotationDays},
        {QStringLiteral("fromTime"), &FieldFromTime},
        {QStringLiteral("toTime"), &FieldToTime},
        {QStringLiteral("leaveKinds"), &FieldLeaveKinds},
        {QStringLiteral("counts"), &FieldCounts},
        {QStringLiteral("compTime"), &FieldCompTime},
        {QStringLiteral("weekday"), &FieldCompWeekday},
        {QStringLiteral("rest"), &FieldCompRest},
        {QStringLiteral("holiday"), &FieldCompHoliday},
        {QStringLiteral("compExpiresDays"), &FieldCompExpiresDays},
        {QStringLiteral("annualCarryOver"), &FieldAnnualCarryOver},
        {QStringLiteral("annualCarryOverUntil"), &FieldAnnualCarryOverUntil},
        {QStringLiteral("balancesFrom"), &FieldBalancesFrom},
        {QStringLiteral("balance"), &FieldBalance},
    };
    if (list == u"assignments" && key == u"shifts")
        return &FieldCandidates;
    if (list == u"assignments" && key == u"holidays")
        return &FieldHolidaysPlan;
    if (list == u"breaks" && (key == u"start" || key == u"end"))
        return key == u"start" ? &FieldBreakStart : &FieldBreakEnd;
    if (list == u"leaveKinds" && key == u"name")
        return &FieldKind;
    if ((list == u"holidays" || list == u"workdays") && key == u"date")
        return list == u"holidays" ? &FieldHolidayDate : &FieldWorkdayDate;
    return keys.value(key, nullptr);
}

} // namespace

QString RulesFieldName(const LanguageFile &language, const QString &path)
{
    // The last key names the field; the key before it tells whose it is.
    static const QRegularExpression keyForm(QStringLiteral("\\.([A-Za-z]+)"));
    QStringList keys;
    for (const QRegularExpressionMatch &match : keyForm.globalMatch(path))
        keys += match.captured(1);
    if (keys.isEmpty())
        return language.message(Msg::Kqd::FieldRules);
    const MessageText *field = fieldMessage(keys.size() > 1 ? keys[keys.size() - 2] : QString(), keys.last());
    return field ? language.message(*field) : VisibleText(keys.last());
}

QString AssignedWho(const LanguageFile &language, const ProblemSubject &subject)
{
    using namespace Msg::Kqd;
    if (!subject.employee.isEmpty())
        return subject.employeeName.isEmpty()
            ? language.message(EmployeeNumbered, {VisibleText(subject.employee)})
            : language.message(EmployeeNamed, {VisibleText(subject.employee), VisibleText(subject.employeeName)});
    return subject.department ? language.message(DepartmentNumbered, {QString::number(*subject.department)}) : QString();
}

namespace {

QString subjectWords(const LanguageFile &language, const ProblemSubject &subject)
{
    using namespace Msg::Kqd;
    using Part = ProblemSubject::Part;
    const QString who = AssignedWho(language, subject);
    const QString date = subject.date.toString(Qt::ISODate);
    switch (subject.part) {
    case Part::Rules:
        break;
    case Part::Shift:
        return subject.shift.isEmpty() ? language.message(SubjectShiftNumbered, {subject.index + 1})
                                       : language.message(SubjectShift, {VisibleText(subject.shift)});
    case Part::Assignment: {
        const QString shift = VisibleText(subject.shift);
        if (!who.isEmpty() && subject.date.isValid())
            return language.message(SubjectAssignment, {who, date, shift});
        if (!who.isEmpty())
            return language.message(SubjectAssignmentOf, {who, shift});
        return subject.date.isValid() ? language.message(SubjectAssignmentFrom, {date, shift})
                                      : language.message(SubjectAssignmentNumbered, {subject.index + 1});
    }
    case Part::Leave:
        return who.isEmpty() || !subject.date.isValid() ? language.message(SubjectLeaveNumbered, {subject.index + 1})
                                                        : language.message(SubjectLeave, {who, date});
    case Part::Holiday:
    case Part::Workday:
        return language.message(subject.part == Part::Holiday ? SubjectHoliday : SubjectWorkday,
                                {subject.date.isValid() ? date : QString::number(subject.index + 1)});
    }
    return {};
}

} // namespace

QString RulesProblemLine(const LanguageFile &language, const RulesProblem &problem, const ProblemNames &names)
{
    QList<MessageArg> args;
    for (const QString &arg : problem.args)
        args += arg;
    const QString fault = language.message(faultMessage(problem.fault), args);
    const ProblemSubject subject = names.subjectOf(problem);
    if (!names.hasRules())
        return language.message(Msg::Kqd::ProblemLine, {RulesFieldName(language, problem.path), VisibleText(problem.path), fault});
    if (!subject.named())
        return language.message(Msg::Kqd::SubjectProblemLine, {RulesFieldName(language, problem.path), fault});
    const QString words = subjectWords(language, subject);
    if (subject.field.isEmpty())
        return language.message(Msg::Kqd::SubjectProblemLine, {words, fault});
    return language.message(Msg::Kqd::NamedProblemLine, {words, RulesFieldName(language, problem.path), fault});
}

QString RulesProblemsMessage(const LanguageFile &language, const QString &heading, const QList<RulesProblem> &problems,
                             const ProblemNames &names)
{
    QString text = heading;
    for (const RulesProblem &problem : problems)
        text += u'\n' + RulesProblemLine(language, problem, names);
    return text;
}

QString ShiftStillAssignedLine(const LanguageFile &language, const ProblemSubject &assignment)
{
    return language.message(Msg::Kqd::ShiftStillAssigned, {VisibleText(assignment.shift), AssignedWho(language, assignment)});
}
