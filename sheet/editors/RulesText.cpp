#include "RulesText.h"

#include "EditorMessages.h"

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
    case RulesFault::HalfSingleDay: return FaultHalfSingleDay;
    case RulesFault::DuplicateKey: return FaultDuplicateKey;
    case RulesFault::TextTooLong: return FaultTextTooLong;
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
    };
    if (list == u"breaks" && (key == u"start" || key == u"end"))
        return key == u"start" ? &FieldBreakStart : &FieldBreakEnd;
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

QString RulesProblemLine(const LanguageFile &language, const RulesProblem &problem)
{
    QList<MessageArg> args;
    for (const QString &arg : problem.args)
        args += arg;
    return language.message(Msg::Kqd::ProblemLine, {RulesFieldName(language, problem.path), VisibleText(problem.path),
                                                    language.message(faultMessage(problem.fault), args)});
}

QString RulesProblemsMessage(const LanguageFile &language, const QString &heading, const QList<RulesProblem> &problems)
{
    QString text = heading;
    for (const RulesProblem &problem : problems)
        text += u'\n' + RulesProblemLine(language, problem);
    return text;
}

QString SmallFileProblem(const LanguageFile &language, const QString &path, const SmallFile &file, qint64 maxBytes)
{
    const QString shown = VisibleText(path);
    switch (file.outcome) {
    case SmallFile::Read:
        return {};
    case SmallFile::NotRegular:
        return language.message(Msg::Kqd::FileNotRegular, {shown, EntryKindWord(file.kind)});
    case SmallFile::TooLong:
        return language.message(Msg::Kqd::FileTooLong, {shown, int(maxBytes)});
    case SmallFile::Missing:
    case SmallFile::Failed:
        break;
    }
    return language.message(Msg::Kqd::FileNotRead, {shown, file.error});
}
