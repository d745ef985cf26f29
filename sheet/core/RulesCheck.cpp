#include "RulesCheck.h"

#include "DayCalculation.h"
#include "TextLimits.h"

#include <QRegularExpression>

namespace {

QString faultText(RulesFault fault)
{
    switch (fault) {
    case RulesFault::NotJson: return QStringLiteral("is not JSON: %1 at byte %2");
    case RulesFault::TooLong: return QStringLiteral("is longer than %1 bytes; a rules file is far smaller");
    case RulesFault::NotAnObject: return QStringLiteral("must be an object");
    case RulesFault::NotAnArray: return QStringLiteral("must be an array");
    case RulesFault::Missing: return QStringLiteral("is missing");
    case RulesFault::UnknownKey: return QStringLiteral("is not a known key");
    case RulesFault::EmptyText: return QStringLiteral("must be a text that is not empty");
    case RulesFault::MinutesRange: return QStringLiteral("must be a whole number from 0 to %1");
    case RulesFault::NotATime: return QStringLiteral("must be a time as HH:MM");
    case RulesFault::NotADate: return QStringLiteral("must be a date as YYYY-MM-DD");
    case RulesFault::NotADateOrNull: return QStringLiteral("must be a date as YYYY-MM-DD or null");
    case RulesFault::EmployeeNumber: return QStringLiteral("must be an employee number in digits without leading zeros");
    case RulesFault::DepartmentNumber: return QStringLiteral("must be a department number (Deptid)");
    case RulesFault::Pairing: return QStringLiteral("must be \"first-last\" or \"pairs\"");
    case RulesFault::NoFlexibleMinutes: return QStringLiteral("must be more than 0 minutes");
    case RulesFault::DuplicateShift: return QStringLiteral("is the name of an earlier shift");
    case RulesFault::DepartmentOrEmployee: return QStringLiteral("must name one of a department, a team and an employee");
    case RulesFault::UnknownShift: return QStringLiteral("names no shift of the file");
    case RulesFault::ToBeforeFrom: return QStringLiteral("is before from");
    case RulesFault::Weekday: return QStringLiteral("must be one of mon, tue, wed, thu, fri, sat, sun");
    case RulesFault::WeekdayTwice: return QStringLiteral("is given twice");
    case RulesFault::DateTwice: return QStringLiteral("is listed twice");
    case RulesFault::HolidayToo: return QStringLiteral("is listed as a holiday too");
    case RulesFault::Half: return QStringLiteral("must be null, \"am\" or \"pm\"");
    case RulesFault::HolidayKind: return QStringLiteral("must be \"statutory\" or \"rest\"");
    case RulesFault::CompChoice: return QStringLiteral("must be \"pay\" or \"comp\"");
    case RulesFault::MonthDay: return QStringLiteral("must be a day of the year as MM-DD");
    case RulesFault::BalanceKind: return QStringLiteral("must be \"comp\" or \"annual\"");
    case RulesFault::PeriodStartDay: return QStringLiteral("must be a day of the month from 1 to 28");
    case RulesFault::HalfSingleDay: return QStringLiteral("is for single-day leave only");
    case RulesFault::DuplicateKey: return QStringLiteral("is given twice in its object");
    case RulesFault::TextTooLong: return QStringLiteral("must be at most %1 characters long");
    case RulesFault::RotationDay: return QStringLiteral("must be the name of a shift, or null for rest");
    case RulesFault::EmptyCycle: return QStringLiteral("must not be empty");
    case RulesFault::DuplicateRotation: return QStringLiteral("is the name of an earlier rotation");
    case RulesFault::UnknownRotation: return QStringLiteral("names no rotation of the file");
    case RulesFault::ShiftAndRotation: return QStringLiteral("must give one of shift, shifts and rotation, not more");
    case RulesFault::RotationRestDays: return QStringLiteral("is for a fixed week only: a rotation's rest days are its null days");
    case RulesFault::LeaveCounts: return QStringLiteral("must be \"paid\", \"unpaid\" or \"attended\"");
    case RulesFault::LeaveKindTwice: return QStringLiteral("is the name of an earlier leave kind");
    case RulesFault::HalfAndTimes: return QStringLiteral("must not be given with half");
    case RulesFault::TimesReversed: return QStringLiteral("must be after fromTime");
    case RulesFault::HoursOutsideShift: return QStringLiteral("does not meet that day's shift %1");
    case RulesFault::NotABool: return QStringLiteral("must be true or false");
    case RulesFault::HolidaysPlan: return QStringLiteral("must be \"off\" or \"scheduled\"");
    case RulesFault::MoreProblems: return QStringLiteral("has %1 more problems, not named here");
    }
    return {};
}

} // namespace

void RulesChecker::unreadable(const QString &path, RulesFault fault, const QStringList &args)
{
    report(path, fault, args);
    m_unread.insert(qHash(path));
}

void RulesChecker::report(const QString &path, RulesFault fault, const QStringList &args)
{
    if (unread(path))
        return;
    ++m_count;
    if (m_named.size() < kNamedRulesProblems)
        m_named += MakeRulesProblem(path, fault, args);
}

// The path, or an object or array it lies in, was unreadable.
bool RulesChecker::unread(const QString &path) const
{
    if (m_unread.isEmpty())
        return false;
    for (qsizetype i = 1; i <= path.size(); ++i) {
        if ((i == path.size() || path[i] == u'.' || path[i] == u'[') && m_unread.contains(qHash(QStringView(path).first(i))))
            return true;
    }
    return false;
}

QList<RulesProblem> RulesChecker::take()
{
    QList<RulesProblem> problems = std::move(m_named);
    if (m_count > problems.size())
        problems += MakeRulesProblem(QStringLiteral("$"), RulesFault::MoreProblems, {QString::number(m_count - problems.size())});
    *this = RulesChecker();
    return problems;
}

void RulesChecker::minutes(const QString &path, int value, int max)
{
    if (value < 0 || value > max)
        report(path, RulesFault::MinutesRange, {QString::number(max)});
}

void RulesChecker::time(const QString &path, QTime value)
{
    if (!value.isValid())
        report(path, RulesFault::NotATime);
}

void RulesChecker::date(const QString &path, QDate value)
{
    if (!value.isValid())
        report(path, RulesFault::NotADate);
}

void RulesChecker::text(const QString &path, const QString &value, qsizetype maxChars)
{
    if (value.trimmed().isEmpty())
        report(path, RulesFault::EmptyText);
    else if (maxChars >= 0 && value.size() > maxChars)
        report(path, RulesFault::TextTooLong, {QString::number(maxChars)});
}

// A name given, and not one an earlier item of its list has.
void RulesChecker::uniqueName(const QString &path, const QString &value, qsizetype maxChars, QSet<QString> &seen,
                              RulesFault twice)
{
    text(path, value, maxChars);
    if (!value.trimmed().isEmpty() && seen.contains(value))
        report(path, twice);
    seen.insert(value);
}

// An employee number as the importer stores it: digits without leading zeros.
void RulesChecker::employee(const QString &path, const QString &value)
{
    static const QRegularExpression form(QStringLiteral("^(0|[1-9][0-9]{0,17})$"));
    text(path, value);
    if (!value.trimmed().isEmpty() && !form.match(value).hasMatch())
        report(path, RulesFault::EmployeeNumber);
}

void RulesChecker::span(const QString &path, QDate from, QDate to)
{
    if (from.isValid() && to.isValid() && to < from)
        report(path + QStringLiteral(".to"), RulesFault::ToBeforeFrom);
}

void RulesChecker::settings(int duplicateSeconds, QTime dayStart)
{
    minutes(QStringLiteral("$.duplicateSeconds"), duplicateSeconds, kMaxDuplicateSeconds);
    time(QStringLiteral("$.dayStart"), dayStart);
    endItem();
}

void RulesChecker::periodStartDay(int day)
{
    const QString path = QStringLiteral("$.periodStartDay");
    if (!unread(path) && (day < 1 || day > 28))
        report(path, RulesFault::PeriodStartDay);
    endItem();
}

void RulesChecker::overtimeCap(int hours)
{
    minutes(QStringLiteral("$.overtimeCapHours"), hours, kMaxOvertimeCapHours);
    endItem();
}

void RulesChecker::shift(const Shift &shift, qsizetype index)
{
    const QString path = RulesItemPath(QStringLiteral("$.shifts"), index);
    if (unread(path))
        return endItem(); // an item that is no object has nothing more to tell
    const auto at = [&path](const char *key) { return path + u'.' + QLatin1StringView(key); };
    uniqueName(at("name"), shift.name, kMaxRuleNameChars, m_shiftNames, RulesFault::DuplicateShift);
    time(at("start"), shift.start);
    time(at("end"), shift.end);
    minutes(at("checkInOpens"), shift.checkInOpens);
    minutes(at("checkOutCloses"), shift.checkOutCloses);
    minutes(at("lateGrace"), shift.lateGrace);
    minutes(at("earlyGrace"), shift.earlyGrace);
    minutes(at("absentBelow"), shift.absentBelow);
    minutes(at("halfDayBelow"), shift.halfDayBelow);
    minutes(at("lateHalfDayAfter"), shift.lateHalfDayAfter);
    minutes(at("overtimeAfter"), shift.overtimeAfter);
    minutes(at("overtimeBeforeStart"), shift.overtimeBeforeStart);
    minutes(at("overtimeUnit"), shift.overtimeUnit);
    for (qsizetype i = 0; i < shift.breaks.size(); ++i) {
        const QString piece = RulesItemPath(at("breaks"), i);
        time(piece + QStringLiteral(".start"), shift.breaks[i].start);
        time(piece + QStringLiteral(".end"), shift.breaks[i].end);
    }
    if (shift.flexible) {
        const QString required = at("flexible") + QStringLiteral(".required");
        if (shift.flexible->requiredMinutes == 0)
            report(required, RulesFault::NoFlexibleMinutes);
        minutes(required, shift.flexible->requiredMinutes);
        time(at("flexible") + QStringLiteral(".latestStart"), shift.flexible->latestStart);
    }
    endItem();
}

void RulesChecker::rotation(const Rotation &rotation, qsizetype index)
{
    const QString path = RulesItemPath(QStringLiteral("$.rotations"), index);
    if (unread(path))
        return endItem(); // an item that is no object has nothing more to tell
    const QString name = path + QStringLiteral(".name");
    const QString days = path + QStringLiteral(".days");
    uniqueName(name, rotation.name, kMaxRuleNameChars, m_rotationNames, RulesFault::DuplicateRotation);
    if (rotation.days.isEmpty())
        report(days, RulesFault::EmptyCycle);
    for (qsizetype i = 0; i < rotation.days.size(); ++i) {
        if (!rotation.days[i].isEmpty() && !m_shiftNames.contains(rotation.days[i]))
            report(RulesItemPath(days, i), RulesFault::UnknownShift);
    }
    endItem();
}

void RulesChecker::assignment(const Assignment &assignment, qsizetype index)
{
    const QString path = RulesItemPath(QStringLiteral("$.assignments"), index);
    if (unread(path))
        return endItem(); // an item that is no object has nothing more to tell
    const auto at = [&path](const char *key) { return path + u'.' + QLatin1StringView(key); };
    const int targets = int(assignment.department || unread(at("department")))
        + int(!assignment.employee.isEmpty() || unread(at("employee")))
        + int(!assignment.team.isEmpty() || unread(at("team")));
    if (targets != 1)
        report(path, RulesFault::DepartmentOrEmployee);
    if (!assignment.team.isEmpty())
        text(at("team"), assignment.team, kMaxRuleNameChars);
    if (assignment.department && *assignment.department < 0)
        report(at("department"), RulesFault::DepartmentNumber);
    if (!assignment.employee.isEmpty())
        this->employee(at("employee"), assignment.employee);
    if (int(!assignment.shift.isEmpty()) + int(!assignment.shifts.isEmpty()) + int(!assignment.rotation.isEmpty()) > 1)
        report(path, RulesFault::ShiftAndRotation);
    if (!assignment.shifts.isEmpty()) {
        for (qsizetype i = 0; i < assignment.shifts.size(); ++i) {
            if (!assignment.shifts[i].isEmpty() && !m_shiftNames.contains(assignment.shifts[i]))
                report(RulesItemPath(at("shifts"), i), RulesFault::UnknownShift);
        }
    } else if (!assignment.rotation.isEmpty()) {
        if (!m_rotationNames.contains(assignment.rotation))
            report(at("rotation"), RulesFault::UnknownRotation);
        if (!assignment.anchor.isValid())
            report(at("anchor"), RulesFault::Missing);
        if (!assignment.restDays.isEmpty())
            report(at("restDays"), RulesFault::RotationRestDays);
    } else if (!unread(at("shifts"))) {
        text(at("shift"), assignment.shift);
        if (!assignment.shift.trimmed().isEmpty() && !m_shiftNames.contains(assignment.shift))
            report(at("shift"), RulesFault::UnknownShift);
    }
    date(at("from"), assignment.from);
    span(path, assignment.from, assignment.to);
    unsigned seen = 0; // a bit for each weekday
    for (qsizetype i = 0; i < assignment.restDays.size(); ++i) {
        const int day = assignment.restDays[i];
        if (day < 1 || day > 7)
            report(RulesItemPath(at("restDays"), i), RulesFault::Weekday);
        else if (seen & (1u << day))
            report(RulesItemPath(at("restDays"), i), RulesFault::WeekdayTwice);
        else
            seen |= 1u << day;
    }
    endItem();
}

void RulesChecker::dates(QSet<QDate> &seen, const NamedDate &named, const QString &path)
{
    if (unread(path))
        return;
    const QString at = path + QStringLiteral(".date");
    date(at, named.date);
    if (named.date.isValid()) {
        if (seen.contains(named.date))
            report(at, RulesFault::DateTwice);
        seen.insert(named.date);
    }
    // A name is optional; one given is a line of the sheet's legend.
    if (named.name.size() > kMaxRuleNameChars)
        report(path + QStringLiteral(".name"), RulesFault::TextTooLong, {QString::number(kMaxRuleNameChars)});
}

void RulesChecker::holiday(const NamedDate &holiday, qsizetype index)
{
    dates(m_holidays, holiday, RulesItemPath(QStringLiteral("$.holidays"), index));
    endItem();
}

void RulesChecker::workday(const NamedDate &workday, qsizetype index)
{
    const QString path = RulesItemPath(QStringLiteral("$.workdays"), index);
    dates(m_workdays, workday, path);
    if (workday.date.isValid() && m_holidays.contains(workday.date))
        report(path + QStringLiteral(".date"), RulesFault::HolidayToo);
    endItem();
}

void RulesChecker::leave(const LeaveEntry &leave, const QString &path)
{
    if (unread(path))
        return endItem(); // an item that is no object has nothing more to tell
    const auto at = [&path](const char *key) { return path + u'.' + QLatin1StringView(key); };
    employee(at("employee"), leave.employee);
    date(at("from"), leave.from);
    date(at("to"), leave.to);
    text(at("kind"), leave.kind, kMaxLeaveKindChars);
    span(path, leave.from, leave.to);
    if (leave.half && leave.from != leave.to)
        report(at("half"), RulesFault::HalfSingleDay);
    // Leave by the hour: both times, on one day, in place of half.
    if (!unread(at("fromTime")) && !unread(at("toTime"))) {
        if (leave.fromTime.has_value() != leave.toTime.has_value())
            report(leave.fromTime ? at("toTime") : at("fromTime"), RulesFault::Missing);
        if (leave.fromTime && leave.half)
            report(at("fromTime"), RulesFault::HalfAndTimes);
        if (leave.fromTime && leave.from != leave.to)
            report(at("fromTime"), RulesFault::HalfSingleDay);
        if (leave.fromTime && leave.toTime && *leave.toTime <= *leave.fromTime)
            report(at("toTime"), RulesFault::TimesReversed);
    }
    endItem();
}

void RulesChecker::leaveKind(const LeaveKindRule &kind, qsizetype index)
{
    const QString path = RulesItemPath(QStringLiteral("$.leaveKinds"), index);
    if (unread(path))
        return endItem();
    uniqueName(path + QStringLiteral(".name"), kind.name, kMaxLeaveKindChars, m_leaveKinds, RulesFault::LeaveKindTwice);
    endItem();
}

void RulesChecker::balances(const BalanceRules &balances)
{
    minutes(QStringLiteral("$.compExpiresDays"), balances.compExpiresDays, kMaxBalanceDays);
    minutes(QStringLiteral("$.annualCarryOver"), balances.annualCarryOver, kMaxCarryOverDays);
    // Any day of a leap year: a 29 February is the 28th in other years.
    if (const auto until = balances.annualCarryOverUntil; until && !QDate(2000, until->first, until->second).isValid())
        report(QStringLiteral("$.annualCarryOverUntil"), RulesFault::MonthDay);
    endItem();
}

void RulesChecker::hoursLeave(const SheetRules &rules)
{
    for (qsizetype i = 0; i < rules.leave.size(); ++i) {
        const LeaveEntry &leave = rules.leave[i];
        if (!leave.fromTime || !leave.toTime || !leave.fromTime->isValid() || !leave.toTime->isValid()
            || *leave.toTime <= *leave.fromTime || leave.from != leave.to)
            continue;
        // Alone, the employee has no department or team: only an assignment
        // of their own plans the day here. Other days are told when computed.
        SheetEmployee alone;
        alone.userid = leave.employee;
        const HoursLeaveFit fit = FitHoursLeave(rules, alone, leave.from, *leave.fromTime, *leave.toTime);
        if (!fit.shifts.isEmpty() && !fit.meets)
            report(RulesItemPath(QStringLiteral("$.leave"), i) + QStringLiteral(".fromTime"), RulesFault::HoursOutsideShift,
                   {fit.shifts.join(u'/')});
    }
}

RulesProblem MakeRulesProblem(const QString &path, RulesFault fault, const QStringList &args)
{
    QString text = faultText(fault);
    for (const QString &arg : args)
        text = text.arg(arg);
    return RulesProblem{path, fault, args, text};
}

QString RulesItemPath(const QString &arrayPath, qsizetype index)
{
    return arrayPath + u'[' + QString::number(index) + u']';
}

QList<RulesProblem> CheckRules(const SheetRules &rules)
{
    RulesChecker check;
    check.settings(rules.duplicateSeconds, rules.dayStart);
    check.periodStartDay(rules.periodStartDay);
    check.overtimeCap(rules.overtimeCapHours);
    for (qsizetype i = 0; i < rules.shifts.size(); ++i)
        check.shift(rules.shifts[i], i);
    for (qsizetype i = 0; i < rules.rotations.size(); ++i)
        check.rotation(rules.rotations[i], i);
    for (qsizetype i = 0; i < rules.assignments.size(); ++i)
        check.assignment(rules.assignments[i], i);
    for (qsizetype i = 0; i < rules.holidays.size(); ++i)
        check.holiday(rules.holidays[i], i);
    for (qsizetype i = 0; i < rules.workdays.size(); ++i)
        check.workday(rules.workdays[i], i);
    for (qsizetype i = 0; i < rules.leave.size(); ++i)
        check.leave(rules.leave[i], RulesItemPath(QStringLiteral("$.leave"), i));
    for (qsizetype i = 0; i < rules.leaveKinds.size(); ++i)
        check.leaveKind(rules.leaveKinds[i], i);
    check.balances(rules.balances);
    check.hoursLeave(rules);
    return check.take();
}

QList<RulesProblem> CheckLeaveEntry(const LeaveEntry &leave, const QString &path)
{
    RulesChecker check;
    check.leave(leave, path);
    return check.take();
}

qint64 RulesProblemCount(const QList<RulesProblem> &problems)
{
    if (!problems.isEmpty() && problems.last().fault == RulesFault::MoreProblems)
        return problems.size() - 1 + problems.last().args.value(0).toLongLong();
    return problems.size();
}
