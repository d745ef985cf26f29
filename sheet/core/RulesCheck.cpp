#include "RulesCheck.h"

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
    case RulesFault::DepartmentOrEmployee: return QStringLiteral("must name either a department or an employee");
    case RulesFault::UnknownShift: return QStringLiteral("names no shift of the file");
    case RulesFault::ToBeforeFrom: return QStringLiteral("is before from");
    case RulesFault::Weekday: return QStringLiteral("must be one of mon, tue, wed, thu, fri, sat, sun");
    case RulesFault::WeekdayTwice: return QStringLiteral("is given twice");
    case RulesFault::DateTwice: return QStringLiteral("is listed twice");
    case RulesFault::HolidayToo: return QStringLiteral("is listed as a holiday too");
    case RulesFault::Half: return QStringLiteral("must be null, \"am\" or \"pm\"");
    case RulesFault::HalfSingleDay: return QStringLiteral("is for single-day leave only");
    }
    return {};
}

// Tells each problem once: a value a file gave unreadably is told already.
class Checker
{
public:
    explicit Checker(const QSet<QString> &unread)
        : m_unread(unread)
    {
    }

    void report(const QString &path, RulesFault fault, const QStringList &args = {})
    {
        if (!m_unread.contains(path))
            m_problems += MakeRulesProblem(path, fault, args);
    }
    bool unread(const QString &path) const { return m_unread.contains(path); }

    void minutes(const QString &path, int value, int max = kMaxRuleMinutes)
    {
        if (value < 0 || value > max)
            report(path, RulesFault::MinutesRange, {QString::number(max)});
    }
    void time(const QString &path, QTime value)
    {
        if (!value.isValid())
            report(path, RulesFault::NotATime);
    }
    void date(const QString &path, QDate value)
    {
        if (!value.isValid())
            report(path, RulesFault::NotADate);
    }
    void text(const QString &path, const QString &value)
    {
        if (value.trimmed().isEmpty())
            report(path, RulesFault::EmptyText);
    }
    // An employee number as the importer stores it: digits without leading zeros.
    void employee(const QString &path, const QString &value)
    {
        static const QRegularExpression form(QStringLiteral("^(0|[1-9][0-9]{0,17})$"));
        text(path, value);
        if (!value.trimmed().isEmpty() && !form.match(value).hasMatch())
            report(path, RulesFault::EmployeeNumber);
    }
    void span(const QString &path, QDate from, QDate to)
    {
        if (from.isValid() && to.isValid() && to < from)
            report(path + QStringLiteral(".to"), RulesFault::ToBeforeFrom);
    }

    QList<RulesProblem> &problems() { return m_problems; }

private:
    const QSet<QString> &m_unread;
    QList<RulesProblem> m_problems;
};

void checkShift(Checker &check, const Shift &shift, const QString &path)
{
    const auto at = [&path](const char *key) { return path + u'.' + QLatin1StringView(key); };
    check.text(at("name"), shift.name);
    check.time(at("start"), shift.start);
    check.time(at("end"), shift.end);
    check.minutes(at("checkInOpens"), shift.checkInOpens);
    check.minutes(at("checkOutCloses"), shift.checkOutCloses);
    check.minutes(at("lateGrace"), shift.lateGrace);
    check.minutes(at("earlyGrace"), shift.earlyGrace);
    check.minutes(at("absentBelow"), shift.absentBelow);
    check.minutes(at("halfDayBelow"), shift.halfDayBelow);
    check.minutes(at("lateHalfDayAfter"), shift.lateHalfDayAfter);
    check.minutes(at("overtimeAfter"), shift.overtimeAfter);
    for (qsizetype i = 0; i < shift.breaks.size(); ++i) {
        const QString piece = RulesItemPath(at("breaks"), i);
        check.time(piece + QStringLiteral(".start"), shift.breaks[i].start);
        check.time(piece + QStringLiteral(".end"), shift.breaks[i].end);
    }
    if (shift.flexible) {
        const QString required = at("flexible") + QStringLiteral(".required");
        if (shift.flexible->requiredMinutes == 0)
            check.report(required, RulesFault::NoFlexibleMinutes);
        check.minutes(required, shift.flexible->requiredMinutes);
        check.time(at("flexible") + QStringLiteral(".latestStart"), shift.flexible->latestStart);
    }
}

void checkAssignment(Checker &check, const Assignment &assignment, const SheetRules &rules, const QString &path)
{
    const auto at = [&path](const char *key) { return path + u'.' + QLatin1StringView(key); };
    const bool department = assignment.department || check.unread(at("department"));
    const bool employee = !assignment.employee.isEmpty() || check.unread(at("employee"));
    if (department == employee)
        check.report(path, RulesFault::DepartmentOrEmployee);
    if (assignment.department && *assignment.department < 0)
        check.report(at("department"), RulesFault::DepartmentNumber);
    if (!assignment.employee.isEmpty())
        check.employee(at("employee"), assignment.employee);
    check.text(at("shift"), assignment.shift);
    if (!assignment.shift.trimmed().isEmpty() && !rules.shiftNamed(assignment.shift))
        check.report(at("shift"), RulesFault::UnknownShift);
    check.date(at("from"), assignment.from);
    check.span(path, assignment.from, assignment.to);
    QList<int> seen;
    for (qsizetype i = 0; i < assignment.restDays.size(); ++i) {
        const int day = assignment.restDays[i];
        if (day < 1 || day > 7)
            check.report(RulesItemPath(at("restDays"), i), RulesFault::Weekday);
        else if (seen.contains(day))
            check.report(RulesItemPath(at("restDays"), i), RulesFault::WeekdayTwice);
        seen += day;
    }
}

void checkDates(Checker &check, const QList<NamedDate> &dates, const QString &path)
{
    for (qsizetype i = 0; i < dates.size(); ++i) {
        const QString date = RulesItemPath(path, i) + QStringLiteral(".date");
        check.date(date, dates[i].date);
        for (qsizetype j = 0; j < i; ++j) {
            if (dates[i].date.isValid() && dates[j].date == dates[i].date) {
                check.report(date, RulesFault::DateTwice);
                break;
            }
        }
    }
}

void checkLeave(Checker &check, const LeaveEntry &leave, const QString &path)
{
    const auto at = [&path](const char *key) { return path + u'.' + QLatin1StringView(key); };
    check.employee(at("employee"), leave.employee);
    check.date(at("from"), leave.from);
    check.date(at("to"), leave.to);
    check.text(at("kind"), leave.kind);
    check.span(path, leave.from, leave.to);
    if (leave.half && leave.from != leave.to)
        check.report(at("half"), RulesFault::HalfSingleDay);
}

} // namespace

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

QList<RulesProblem> CheckRules(const SheetRules &rules, const QSet<QString> &unread)
{
    Checker check(unread);
    check.minutes(QStringLiteral("$.duplicateSeconds"), rules.duplicateSeconds, kMaxDuplicateSeconds);
    check.time(QStringLiteral("$.dayStart"), rules.dayStart);
    QSet<QString> names;
    for (qsizetype i = 0; i < rules.shifts.size(); ++i) {
        const QString path = RulesItemPath(QStringLiteral("$.shifts"), i);
        checkShift(check, rules.shifts[i], path);
        const QString &name = rules.shifts[i].name;
        if (!name.trimmed().isEmpty() && names.contains(name))
            check.report(path + QStringLiteral(".name"), RulesFault::DuplicateShift);
        names += name;
    }
    for (qsizetype i = 0; i < rules.assignments.size(); ++i)
        checkAssignment(check, rules.assignments[i], rules, RulesItemPath(QStringLiteral("$.assignments"), i));
    checkDates(check, rules.holidays, QStringLiteral("$.holidays"));
    checkDates(check, rules.workdays, QStringLiteral("$.workdays"));
    for (qsizetype i = 0; i < rules.workdays.size(); ++i) {
        if (rules.workdays[i].date.isValid() && rules.holidayOn(rules.workdays[i].date))
            check.report(RulesItemPath(QStringLiteral("$.workdays"), i) + QStringLiteral(".date"), RulesFault::HolidayToo);
    }
    for (qsizetype i = 0; i < rules.leave.size(); ++i)
        checkLeave(check, rules.leave[i], RulesItemPath(QStringLiteral("$.leave"), i));
    return std::move(check.problems());
}

QList<RulesProblem> CheckLeaveEntry(const LeaveEntry &leave, const QString &path)
{
    const QSet<QString> none;
    Checker check(none);
    checkLeave(check, leave, path);
    return std::move(check.problems());
}
