#include "RuleInWords.h"

#include "SheetRows.h"

#include "database/CheckTimeText.h"
#include "text/LanguageFile.h"
#include "text/VisibleText.h"

#include <QRegularExpression>

#include <array>

namespace {

// The clauses of DayCalculation's rules, their texts and which captured
// parts go into a text's %s, in its order.
namespace Words {
inline constexpr MessageText Holiday{u"KQD", u"msg150", u"节假日"};
inline constexpr MessageText RestDay{u"KQD", u"msg151", u"休息日"};
inline constexpr MessageText BreakRestDay{u"KQD", u"msg3305", u"假期中的休息日"};
inline constexpr MessageText NoShiftDay{u"KQD", u"msg152", u"无班次的日子"};
inline constexpr MessageText Morning{u"KQD", u"msg153", u"上午"};
inline constexpr MessageText Afternoon{u"KQD", u"msg154", u"下午"};
inline constexpr MessageText NoPunches{u"KQD", u"msg155", u"%s,没有打卡"};
inline constexpr MessageText OnePunch{u"KQD", u"msg156", u"%s,只有一次打卡:不计工作时间"};
inline constexpr MessageText RestOvertime{u"KQD", u"msg157", u"%s:工作的%s分钟都计为加班"};
inline constexpr MessageText WholeDayLeave{u"KQD", u"msg158", u"全天请假(%s)"};
inline constexpr MessageText WindowOpen{u"KQD", u"msg159", u"打卡时段到%s才结束,尚未结束"};
inline constexpr MessageText NoPunchInWindow{u"KQD", u"msg160", u"打卡时段%s至%s内没有打卡"};
inline constexpr MessageText OutMissing{u"KQD", u"msg161", u"只有一次打卡(%s),早于班次中点%s:缺下班卡"};
inline constexpr MessageText InMissing{u"KQD", u"msg162", u"只有一次打卡(%s),不早于班次中点%s:缺上班卡"};
inline constexpr MessageText BelowAbsent{u"KQD", u"msg163", u"工作%s分钟,少于旷工线%s分钟"};
inline constexpr MessageText BelowHalfDay{u"KQD", u"msg164", u"工作%s分钟,少于半天线%s分钟"};
inline constexpr MessageText LateHalfDay{u"KQD", u"msg165", u"迟到%s分钟,超过半天迟到线%s分钟"};
inline constexpr MessageText WithinTimes{u"KQD", u"msg166", u"签到%s、签退%s都在班次时间内"};
inline constexpr MessageText LateIn{u"KQD", u"msg167", u"签到%s比%s晚%s分钟(宽限%s分钟)"};
inline constexpr MessageText ShortOfRequired{u"KQD", u"msg168", u"工作%s分钟,应工作%s分钟"};
inline constexpr MessageText EarlyOut{u"KQD", u"msg169", u"签退%s比%s早%s分钟(宽限%s分钟)"};
inline constexpr MessageText HalfDayLeave{u"KQD", u"msg170", u"半天请假(%s,%s)"};
inline constexpr MessageText NoShiftWorked{u"KQD", u"msg171", u"无班次的日子:工作的%s分钟计为工作时间,不计加班"};
inline constexpr MessageText BeforeHired{u"KQD", u"msg172", u"未在职:早于入职日期%s"};
inline constexpr MessageText AfterLeft{u"KQD", u"msg173", u"未在职:晚于离职日期%s"};
inline constexpr MessageText RotationDay{u"KQD", u"msg947", u"轮班%s的第%s天"};
inline constexpr MessageText ChosenShift{u"KQD", u"msg948", u"班次%s由%s的打卡选定"};
inline constexpr MessageText FirstCandidate{u"KQD", u"msg949", u"没有打卡选定候选班次:取第一个,%s"};
inline constexpr MessageText RosterRest{u"KQD", u"msg970", u"排班为休息"};
inline constexpr MessageText RosterShift{u"KQD", u"msg971", u"排班为班次%s"};
inline constexpr MessageText HoursLeave{u"KQD", u"msg1310", u"按小时请假(%s,%s):班次内%s分钟,不含休息"};
inline constexpr MessageText HoursLeaveOutside{u"KQD", u"msg1311", u"按小时请假(%s,%s)不在班次%s之内:不扣减"};
inline constexpr MessageText HoursLeaveWhole{u"KQD", u"msg1312", u"按小时请假(%s,%s)覆盖整个班次:%s分钟"};
inline constexpr MessageText ExpectedStartMoves{u"KQD", u"msg1313", u"应上班时间改为%s"};
inline constexpr MessageText ExpectedEndMoves{u"KQD", u"msg1314", u"应下班时间改为%s"};
inline constexpr MessageText LeaveOffRequired{u"KQD", u"msg1315", u"应工作时间及旷工线、半天线减去%s分钟"};
inline constexpr MessageText EarlyOvertime{u"KQD", u"msg1205", u"签到%s比上班时间%s早%s分钟:计为加班(提前%s分钟起计)"};
inline constexpr MessageText OvertimeApproved{u"KQD", u"msg1206", u"测得加班%s分钟,已审批%s分钟"};
inline constexpr MessageText OvertimeNotApproved{u"KQD", u"msg1207", u"测得加班%s分钟,未经审批"};
inline constexpr MessageText OvertimeUnits{u"KQD", u"msg1208", u"加班以%s分钟为单位:计%s分钟"};
inline constexpr MessageText HolidaysScheduled{u"KQD", u"msg1502", u"该班次安排在节假日照常上班"};
inline constexpr MessageText PlanAssignment{u"KQD", u"msg1503", u"计划:班次安排的固定周班,%s"};
inline constexpr MessageText PlanRotation{u"KQD", u"msg1504", u"计划:轮班周期的第%s天,%s"};
inline constexpr MessageText PlanChosen{u"KQD", u"msg1505", u"计划:候选班次中由%s的打卡选定,%s"};
inline constexpr MessageText PlanDefault{u"KQD", u"msg1506", u"计划:没有打卡选定候选班次,取第一个,%s"};
inline constexpr MessageText PlanRoster{u"KQD", u"msg1507", u"计划:排班表当天的安排,%s"};
inline constexpr MessageText PlanNone{u"KQD", u"msg1508", u"计划:无,没有班次安排或排班表覆盖这一天"};
inline constexpr MessageText PlanShift{u"KQD", u"msg1509", u"班次%s"};
inline constexpr MessageText PlanRest{u"KQD", u"msg1510", u"休息"};
inline constexpr MessageText PlanHoliday{u"KQD", u"msg1511", u"节假日休息"};
} // namespace Words

struct Clause
{
    const char *pattern;
    MessageText words;
    std::array<int, 4> parts; // captured groups in the text's order; 0 ends
};

const std::array kClauses{
    Clause{"^(a holiday|a rest day of a holiday break|a rest day|a day without a shift) without punches$", Words::NoPunches, {1}},
    Clause{"^(a holiday|a rest day of a holiday break|a rest day|a day without a shift) with one punch: no time worked$", Words::OnePunch, {1}},
    // A day without a shift of a month locked before its work stopped being overtime.
    Clause{"^(a holiday|a rest day of a holiday break|a rest day|a day without a shift): the (\\d+) minutes worked are overtime$", Words::RestOvertime, {1, 2}},
    Clause{"^a day without a shift: the (\\d+) minutes worked are worked time, not overtime$", Words::NoShiftWorked, {1}},
    Clause{"^whole-day leave \\((.*)\\)$", Words::WholeDayLeave, {1}},
    Clause{"^the window closes at (.+), which has not come yet$", Words::WindowOpen, {1}},
    Clause{"^no punch in the window (.+) to (.+)$", Words::NoPunchInWindow, {1, 2}},
    Clause{"^one punch, at (.+), before the shift's middle (.+): the out is missing$", Words::OutMissing, {1, 2}},
    Clause{"^one punch, at (.+), at or after the shift's middle (.+): the in is missing$", Words::InMissing, {1, 2}},
    Clause{"^(\\d+) min worked, below absentBelow (\\d+)$", Words::BelowAbsent, {1, 2}},
    Clause{"^(\\d+) min worked, below halfDayBelow (\\d+)$", Words::BelowHalfDay, {1, 2}},
    Clause{"^(\\d+) min late, above lateHalfDayAfter (\\d+)$", Words::LateHalfDay, {1, 2}},
    Clause{"^in (.+) and out (.+) within the shift's times$", Words::WithinTimes, {1, 2}},
    Clause{"^in (.+) is (\\d+) min after (.+) \\(grace (\\d+) min\\)$", Words::LateIn, {1, 3, 2, 4}},
    Clause{"^(\\d+) min worked, (\\d+) required$", Words::ShortOfRequired, {1, 2}},
    Clause{"^out (.+) is (\\d+) min before (.+) \\(grace (\\d+) min\\)$", Words::EarlyOut, {1, 3, 2, 4}},
    Clause{"^half-day leave \\((.*), (am|pm)\\)$", Words::HalfDayLeave, {1, 2}},
    Clause{"^not employed: before the joining date (.+)$", Words::BeforeHired, {1}},
    Clause{"^not employed: after the leaving date (.+)$", Words::AfterLeft, {1}},
    Clause{"^day (\\d+) of the rotation (.+)$", Words::RotationDay, {2, 1}},
    Clause{"^the shift (.+) chosen by the punch at (.+)$", Words::ChosenShift, {1, 2}},
    Clause{"^no punch chose among the candidate shifts: the first, (.+)$", Words::FirstCandidate, {1}},
    Clause{"^leave by the hour \\((.*), (\\d{2}:\\d{2}-\\d{2}:\\d{2})\\): (\\d+) min inside the shift, less breaks$", Words::HoursLeave, {1, 2, 3}},
    Clause{"^leave by the hour \\((.*), (\\d{2}:\\d{2}-\\d{2}:\\d{2})\\) does not meet the shift (.+): nothing taken off$", Words::HoursLeaveOutside, {1, 2, 3}},
    Clause{"^leave by the hour \\((.*), (\\d{2}:\\d{2}-\\d{2}:\\d{2})\\) covers the whole shift: (\\d+) min$", Words::HoursLeaveWhole, {1, 2, 3}},
    Clause{"^the expected start moves to (.+)$", Words::ExpectedStartMoves, {1}},
    Clause{"^the expected end moves to (.+)$", Words::ExpectedEndMoves, {1}},
    Clause{"^(\\d+) min off what is required$", Words::LeaveOffRequired, {1}},
    Clause{"^in (.+) is (\\d+) min before the start (.+): overtime \\(overtimeBeforeStart (\\d+)\\)$", Words::EarlyOvertime, {1, 3, 2, 4}},
    Clause{"^(\\d+) min of overtime measured, (\\d+) approved$", Words::OvertimeApproved, {1, 2}},
    Clause{"^(\\d+) min of overtime measured, none approved$", Words::OvertimeNotApproved, {1}},
    Clause{"^overtime in units of (\\d+) min: (\\d+) min count$", Words::OvertimeUnits, {1, 2}},
    Clause{"^rest by the roster$", Words::RosterRest, {}},
    Clause{"^the shift (.+) by the roster$", Words::RosterShift, {1}},
    Clause{"^the assignment's plan holds on listed holidays$", Words::HolidaysScheduled, {}},
};

// The English words that stand inside a clause.
QString partInWords(const QString &part, const LanguageFile &language)
{
    if (part == u"a holiday")
        return language.message(Words::Holiday);
    if (part == u"a rest day")
        return language.message(Words::RestDay);
    if (part == u"a rest day of a holiday break")
        return language.message(Words::BreakRestDay);
    if (part == u"a day without a shift")
        return language.message(Words::NoShiftDay);
    if (part == u"am")
        return language.message(Words::Morning);
    if (part == u"pm")
        return language.message(Words::Afternoon);
    return part;
}

QString clauseInWords(const QString &clause, const LanguageFile &language)
{
    static const QList<QRegularExpression> expressions = [] {
        QList<QRegularExpression> made;
        for (const Clause &known : kClauses)
            made += QRegularExpression(QString::fromLatin1(known.pattern));
        return made;
    }();
    for (qsizetype i = 0; i < expressions.size(); ++i) {
        const QRegularExpressionMatch match = expressions[i].match(clause);
        if (!match.hasMatch())
            continue;
        QList<MessageArg> args;
        for (const int part : kClauses[i].parts) {
            if (part > 0)
                args += partInWords(match.captured(part), language);
        }
        return language.message(kClauses[i].words, args);
    }
    return clause;
}

} // namespace

QString RuleInWords(const QString &rule, const LanguageFile &language)
{
    QStringList clauses = rule.split(QStringLiteral("; "));
    for (QString &clause : clauses)
        clause = clauseInWords(clause, language);
    return clauses.join(u';');
}

QString PlanInWords(const DailyRow &day, const LanguageFile &language)
{
    if (!day.plan)
        return language.message(Words::PlanNone);
    // A shift names the day only where it is worked: a holiday's shift is not.
    const QString planned = day.instance && !day.shift.isEmpty()
        ? language.message(Words::PlanShift, {VisibleText(day.shift)})
        : language.message(day.status == DayStatus::Holiday ? Words::PlanHoliday : Words::PlanRest);
    switch (day.plan->kind) {
    case PlanSource::Assignment: return language.message(Words::PlanAssignment, {planned});
    case PlanSource::Rotation: return language.message(Words::PlanRotation, {QString::number(day.plan->cycleDay), planned});
    case PlanSource::Chosen: return language.message(Words::PlanChosen, {CheckTimeText(day.plan->by), planned});
    case PlanSource::Default: return language.message(Words::PlanDefault, {planned});
    case PlanSource::Roster: return language.message(Words::PlanRoster, {planned});
    }
    return {};
}
