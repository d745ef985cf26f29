#include "RulesFile.h"

#include "disk/OutputFile.h"
#include "disk/SmallFile.h"
#include "text/JsonDuplicateKeys.h"
#include "text/VisibleText.h"

#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <cmath>

namespace {

const QStringList kWeekdays{QStringLiteral("mon"), QStringLiteral("tue"), QStringLiteral("wed"), QStringLiteral("thu"),
                            QStringLiteral("fri"), QStringLiteral("sat"), QStringLiteral("sun")};

// Reads one JSON object's members under a path, noting every member it
// cannot read and every member it does not know. What a member's value must
// be beyond its form is RulesChecker's to say.
class ObjectReader
{
public:
    ObjectReader(const QJsonValue &value, QString path, RulesChecker &check)
        : m_object(value.toObject())
        , m_path(std::move(path))
        , m_check(check)
    {
        m_valid = value.isObject();
        if (!m_valid)
            problem(m_path, RulesFault::NotAnObject);
    }
    ~ObjectReader()
    {
        if (!m_valid)
            return;
        for (auto it = m_object.begin(); it != m_object.end(); ++it) {
            if (!m_known.contains(it.key()))
                problem(at(it.key()), RulesFault::UnknownKey);
        }
    }
    ObjectReader(const ObjectReader &) = delete;
    ObjectReader &operator=(const ObjectReader &) = delete;

    bool valid() const { return m_valid; }
    QString at(const QString &key) const { return m_path + u'.' + VisibleText(key); }

    // The member, or an undefined value (with a problem when it is required).
    QJsonValue member(const QString &key, bool required)
    {
        m_known += key;
        const QJsonValue value = m_object.value(key);
        if (value.isUndefined() && required && m_valid)
            problem(at(key), RulesFault::Missing);
        return value;
    }

    QString text(const QString &key, bool required = true)
    {
        const QJsonValue value = member(key, required);
        if (value.isUndefined())
            return {};
        if (!value.isString()) {
            problem(at(key), RulesFault::EmptyText);
            return {};
        }
        return value.toString();
    }

    int minutes(const QString &key, int max = kMaxRuleMinutes, int fallback = 0)
    {
        const QJsonValue value = member(key, false);
        if (value.isUndefined())
            return fallback;
        const double number = value.toDouble(-1);
        if (!value.isDouble() || number < 0 || number > 2147483647 || std::floor(number) != number) {
            problem(at(key), RulesFault::MinutesRange, {QString::number(max)});
            return fallback;
        }
        return int(number);
    }

    bool flag(const QString &key)
    {
        const QJsonValue value = member(key, false);
        if (value.isUndefined())
            return false;
        if (!value.isBool())
            problem(at(key), RulesFault::NotABool);
        return value.toBool();
    }

    QTime time(const QString &key, bool required = true, QTime fallback = {})
    {
        const QJsonValue value = member(key, required);
        if (value.isUndefined())
            return fallback;
        static const QRegularExpression form(QStringLiteral("^\\d{2}:\\d{2}$"));
        const QTime time = QTime::fromString(value.toString(), QStringLiteral("HH:mm"));
        if (!value.isString() || !form.match(value.toString()).hasMatch() || !time.isValid()) {
            problem(at(key), RulesFault::NotATime);
            return fallback;
        }
        return time;
    }

    QDate date(const QString &key, bool required = true)
    {
        const QJsonValue value = member(key, required);
        if (value.isUndefined() || (value.isNull() && !required))
            return {};
        static const QRegularExpression form(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
        const QDate date = QDate::fromString(value.toString(), QStringLiteral("yyyy-MM-dd"));
        if (!value.isString() || !form.match(value.toString()).hasMatch() || !date.isValid()) {
            problem(at(key), required ? RulesFault::NotADate : RulesFault::NotADateOrNull);
            return {};
        }
        return date;
    }

    QJsonArray array(const QString &key)
    {
        const QJsonValue value = member(key, false);
        if (value.isUndefined())
            return {};
        if (!value.isArray())
            problem(at(key), RulesFault::NotAnArray);
        return value.toArray();
    }

    void problem(const QString &path, RulesFault fault, const QStringList &args = {})
    {
        m_check.unreadable(path, fault, args);
    }

private:
    QJsonObject m_object;
    QString m_path;
    RulesChecker &m_check;
    QSet<QString> m_known;
    bool m_valid = true;
};

Shift readShift(const QJsonValue &value, const QString &path, RulesChecker &check)
{
    ObjectReader in(value, path, check);
    Shift shift;
    if (!in.valid())
        return shift;
    shift.name = in.text(QStringLiteral("name"));
    shift.start = in.time(QStringLiteral("start"));
    shift.end = in.time(QStringLiteral("end"));
    shift.checkInOpens = in.minutes(QStringLiteral("checkInOpens"));
    shift.checkOutCloses = in.minutes(QStringLiteral("checkOutCloses"));
    shift.lateGrace = in.minutes(QStringLiteral("lateGrace"));
    shift.earlyGrace = in.minutes(QStringLiteral("earlyGrace"));
    shift.absentBelow = in.minutes(QStringLiteral("absentBelow"));
    shift.halfDayBelow = in.minutes(QStringLiteral("halfDayBelow"));
    shift.lateHalfDayAfter = in.minutes(QStringLiteral("lateHalfDayAfter"));
    shift.overtimeAfter = in.minutes(QStringLiteral("overtimeAfter"));
    shift.overtimeBeforeStart = in.minutes(QStringLiteral("overtimeBeforeStart"));
    shift.overtimeNeedsApproval = in.flag(QStringLiteral("overtimeNeedsApproval"));
    shift.overtimeUnit = in.minutes(QStringLiteral("overtimeUnit"));
    const QJsonArray breaks = in.array(QStringLiteral("breaks"));
    for (qsizetype i = 0; i < breaks.size(); ++i) {
        ObjectReader piece(breaks[i], RulesItemPath(in.at(QStringLiteral("breaks")), i), check);
        // Kept even when unreadable, so that the items keep their places.
        shift.breaks += ShiftBreak{piece.time(QStringLiteral("start")), piece.time(QStringLiteral("end"))};
    }
    const QJsonValue pairing = in.member(QStringLiteral("pairing"), false);
    if (pairing == QJsonValue(QStringLiteral("pairs")))
        shift.pairing = Pairing::Pairs;
    else if (!pairing.isUndefined() && pairing != QJsonValue(QStringLiteral("first-last")))
        in.problem(in.at(QStringLiteral("pairing")), RulesFault::Pairing);
    const QJsonValue flexible = in.member(QStringLiteral("flexible"), false);
    if (!flexible.isUndefined() && !flexible.isNull()) {
        ObjectReader hours(flexible, in.at(QStringLiteral("flexible")), check);
        if (hours.valid()) {
            hours.member(QStringLiteral("required"), true);
            shift.flexible = FlexibleHours{hours.minutes(QStringLiteral("required")), hours.time(QStringLiteral("latestStart"))};
        }
    }
    return shift;
}

Rotation readRotation(const QJsonValue &value, const QString &path, RulesChecker &check)
{
    ObjectReader in(value, path, check);
    Rotation rotation;
    if (!in.valid())
        return rotation;
    rotation.name = in.text(QStringLiteral("name"));
    in.member(QStringLiteral("days"), true);
    const QJsonArray days = in.array(QStringLiteral("days"));
    for (qsizetype i = 0; i < days.size(); ++i) {
        // null is rest; an empty name would read as rest too, and is none.
        if (!days[i].isNull() && (!days[i].isString() || days[i].toString().isEmpty()))
            in.problem(RulesItemPath(in.at(QStringLiteral("days")), i), RulesFault::RotationDay);
        rotation.days += days[i].toString();
    }
    return rotation;
}

Assignment readAssignment(const QJsonValue &value, const QString &path, RulesChecker &check)
{
    ObjectReader in(value, path, check);
    Assignment assignment;
    if (!in.valid())
        return assignment;
    const QJsonValue department = in.member(QStringLiteral("department"), false);
    if (!department.isUndefined()) {
        const double number = department.toDouble(-1);
        if (!department.isDouble() || number < -2147483648.0 || number > 2147483647 || std::floor(number) != number)
            in.problem(in.at(QStringLiteral("department")), RulesFault::DepartmentNumber);
        else
            assignment.department = int(number);
    }
    // An empty number or team given is none left out.
    for (QString *text : {&assignment.employee, &assignment.team}) {
        const QString key = text == &assignment.team ? QStringLiteral("team") : QStringLiteral("employee");
        *text = in.text(key, false);
        if (text->isEmpty() && in.member(key, false).isString())
            in.problem(in.at(key), RulesFault::EmptyText);
    }
    const bool rotation = in.member(QStringLiteral("rotation"), false).isString();
    const bool candidates = in.member(QStringLiteral("shifts"), false).isArray();
    assignment.shift = in.text(QStringLiteral("shift"), !rotation && !candidates);
    const QJsonArray shifts = in.array(QStringLiteral("shifts"));
    for (qsizetype i = 0; i < shifts.size(); ++i) {
        if (!shifts[i].isString() || shifts[i].toString().isEmpty())
            in.problem(RulesItemPath(in.at(QStringLiteral("shifts")), i), RulesFault::EmptyText);
        assignment.shifts += shifts[i].toString();
    }
    if (candidates && shifts.isEmpty())
        in.problem(in.at(QStringLiteral("shifts")), RulesFault::EmptyCycle);
    assignment.rotation = in.text(QStringLiteral("rotation"), false);
    assignment.anchor = in.date(QStringLiteral("anchor"), false);
    const QJsonValue holidays = in.member(QStringLiteral("holidays"), false);
    assignment.holidaysScheduled = holidays == QJsonValue(QStringLiteral("scheduled"));
    if (!holidays.isUndefined() && !assignment.holidaysScheduled && holidays != QJsonValue(QStringLiteral("off")))
        in.problem(in.at(QStringLiteral("holidays")), RulesFault::HolidaysPlan);
    assignment.from = in.date(QStringLiteral("from"));
    assignment.to = in.date(QStringLiteral("to"), false);
    const QJsonArray restDays = in.array(QStringLiteral("restDays"));
    for (qsizetype i = 0; i < restDays.size(); ++i) {
        const int day = restDays[i].isString() ? int(kWeekdays.indexOf(restDays[i].toString())) + 1 : 0;
        if (day == 0)
            in.problem(RulesItemPath(in.at(QStringLiteral("restDays")), i), RulesFault::Weekday);
        assignment.restDays += day; // 0 keeps the place of a word that is none
    }
    return assignment;
}

NamedDate readDate(const QJsonValue &value, const QString &path, RulesChecker &check)
{
    ObjectReader in(value, path, check);
    if (!in.valid())
        return {};
    return NamedDate{in.date(QStringLiteral("date")), in.text(QStringLiteral("name"), false)};
}

NamedDate readHoliday(const QJsonValue &value, const QString &path, RulesChecker &check)
{
    ObjectReader in(value, path, check);
    if (!in.valid())
        return {};
    NamedDate holiday{in.date(QStringLiteral("date")), in.text(QStringLiteral("name"), false)};
    const QJsonValue kind = in.member(QStringLiteral("kind"), false);
    if (kind == QJsonValue(HolidayKindWord(HolidayKind::Rest)))
        holiday.kind = HolidayKind::Rest;
    else if (!kind.isUndefined() && kind != QJsonValue(HolidayKindWord(HolidayKind::Statutory)))
        in.problem(in.at(QStringLiteral("kind")), RulesFault::HolidayKind);
    return holiday;
}

// Each item of the array at key, read, and checked where `verify` asks;
// kept while the rules may still be taken.
template <typename Item, typename Read, typename Check>
void readItems(ObjectReader &rules, const QString &key, RulesChecker &check, QList<Item> *items, Read read, bool verify,
               Check checkItem)
{
    const QJsonArray array = rules.array(key);
    const QString path = rules.at(key);
    for (qsizetype i = 0; i < array.size(); ++i) {
        const Item item = read(array[i], RulesItemPath(path, i), check);
        if (verify)
            checkItem(item, i);
        if (!check.pastNamed())
            *items += item;
    }
}

LeaveEntry readLeave(const QJsonValue &value, const QString &path, RulesChecker &check)
{
    ObjectReader in(value, path, check);
    LeaveEntry leave;
    if (!in.valid())
        return leave;
    leave.employee = in.text(QStringLiteral("employee"));
    leave.from = in.date(QStringLiteral("from"));
    leave.to = in.date(QStringLiteral("to"));
    leave.kind = in.text(QStringLiteral("kind"));
    const QJsonValue half = in.member(QStringLiteral("half"), false);
    if (half == QJsonValue(QStringLiteral("am")))
        leave.half = HalfDay::Morning;
    else if (half == QJsonValue(QStringLiteral("pm")))
        leave.half = HalfDay::Afternoon;
    else if (!half.isUndefined() && !half.isNull())
        in.problem(in.at(QStringLiteral("half")), RulesFault::Half);
    for (const auto &[key, time] : {std::pair{QStringLiteral("fromTime"), &leave.fromTime}, std::pair{QStringLiteral("toTime"), &leave.toTime}}) {
        const QJsonValue value = in.member(key, false);
        if (!value.isUndefined() && !value.isNull())
            *time = in.time(key);
    }
    return leave;
}

LeaveKindRule readLeaveKind(const QJsonValue &value, const QString &path, RulesChecker &check)
{
    ObjectReader in(value, path, check);
    LeaveKindRule kind;
    if (!in.valid())
        return kind;
    kind.name = in.text(QStringLiteral("name"));
    const QJsonValue counts = in.member(QStringLiteral("counts"), true);
    bool known = false;
    for (const auto word : {LeaveKindRule::Counts::Paid, LeaveKindRule::Counts::Unpaid, LeaveKindRule::Counts::Attended}) {
        if (counts == QJsonValue(LeaveCountsWord(word))) {
            kind.counts = word;
            known = true;
        }
    }
    if (!known && !counts.isUndefined())
        in.problem(in.at(QStringLiteral("counts")), RulesFault::LeaveCounts);
    const QJsonValue balance = in.member(QStringLiteral("balance"), false);
    if (balance == QJsonValue(QStringLiteral("comp")))
        kind.balance = LeaveKindRule::Balance::Comp;
    else if (balance == QJsonValue(QStringLiteral("annual")))
        kind.balance = LeaveKindRule::Balance::Annual;
    else if (!balance.isUndefined())
        in.problem(in.at(QStringLiteral("balance")), RulesFault::BalanceKind);
    return kind;
}

QString timeText(QTime time)
{
    return time.toString(QStringLiteral("HH:mm"));
}

const QStringList kOvertimeKindKeys{QStringLiteral("weekday"), QStringLiteral("rest"), QStringLiteral("holiday")};

void readBalances(ObjectReader &in, RulesChecker &check, BalanceRules *balances)
{
    if (const QJsonValue comp = in.member(QStringLiteral("compTime"), false); !comp.isUndefined()) {
        ObjectReader kinds(comp, in.at(QStringLiteral("compTime")), check);
        for (qsizetype kind = 0; kind < kOvertimeKindKeys.size(); ++kind) {
            const QJsonValue value = kinds.member(kOvertimeKindKeys[kind], false);
            balances->banked[kind] = value == QJsonValue(QStringLiteral("comp"));
            if (!value.isUndefined() && !balances->banked[kind] && value != QJsonValue(QStringLiteral("pay")))
                kinds.problem(kinds.at(kOvertimeKindKeys[kind]), RulesFault::CompChoice);
        }
    }
    balances->compExpiresDays = in.minutes(QStringLiteral("compExpiresDays"), kMaxBalanceDays);
    balances->annualCarryOver = in.minutes(QStringLiteral("annualCarryOver"), kMaxCarryOverDays);
    if (const QJsonValue until = in.member(QStringLiteral("annualCarryOverUntil"), false); !until.isUndefined()) {
        static const QRegularExpression form(QStringLiteral("^(\\d{2})-(\\d{2})$"));
        const QRegularExpressionMatch match = form.match(until.toString());
        // Any day of a leap year: a 29 February is the 28th in other years.
        if (until.isString() && match.hasMatch() && QDate(2000, match.captured(1).toInt(), match.captured(2).toInt()).isValid())
            balances->annualCarryOverUntil = std::pair{match.captured(1).toInt(), match.captured(2).toInt()};
        else
            in.problem(in.at(QStringLiteral("annualCarryOverUntil")), RulesFault::MonthDay);
    }
    balances->balancesFrom = in.date(QStringLiteral("balancesFrom"), false);
}

void writeBalances(const BalanceRules &balances, QJsonObject *document)
{
    // Only what differs from the defaults, so that older files write back unchanged.
    if (balances.bankedAny()) {
        QJsonObject comp;
        for (qsizetype kind = 0; kind < kOvertimeKindKeys.size(); ++kind)
            comp[kOvertimeKindKeys[kind]] = balances.banked[kind] ? QStringLiteral("comp") : QStringLiteral("pay");
        (*document)[QStringLiteral("compTime")] = comp;
    }
    if (balances.compExpiresDays > 0)
        (*document)[QStringLiteral("compExpiresDays")] = balances.compExpiresDays;
    if (balances.annualCarryOver > 0)
        (*document)[QStringLiteral("annualCarryOver")] = balances.annualCarryOver;
    if (const auto until = balances.annualCarryOverUntil)
        (*document)[QStringLiteral("annualCarryOverUntil")] = QDate(2000, until->first, until->second).toString(QStringLiteral("MM-dd"));
    if (balances.balancesFrom.isValid())
        (*document)[QStringLiteral("balancesFrom")] = balances.balancesFrom.toString(Qt::ISODate);
}

// The rules in the JSON text; `verify` checks them too (duplicate keys, each
// item against the rules), which rules checked when they were stored need not
// again: only their form is read.
std::optional<SheetRules> readRulesJson(const QByteArray &json, QList<RulesProblem> *problems, bool verify)
{
    problems->clear();
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        *problems += MakeRulesProblem(QStringLiteral("$"), RulesFault::NotJson,
                                      {parseError.errorString(), QString::number(parseError.offset)});
        return std::nullopt;
    }
    RulesChecker check;
    // The parser kept one of the two values; which one the clerk meant, only the clerk knows.
    if (verify) {
        ForEachDuplicateKey(json, [&check](const QString &path) {
            check.report(path, RulesFault::DuplicateKey);
            return true;
        });
    }
    SheetRules rules;
    {
        ObjectReader in(document.isObject() ? QJsonValue(document.object()) : QJsonValue(), QStringLiteral("$"), check);
        rules.duplicateSeconds = in.minutes(QStringLiteral("duplicateSeconds"), kMaxDuplicateSeconds, rules.duplicateSeconds);
        rules.dayStart = in.time(QStringLiteral("dayStart"), false, rules.dayStart);
        rules.overtimeCapHours = in.minutes(QStringLiteral("overtimeCapHours"), kMaxOvertimeCapHours);
        check.settings(rules.duplicateSeconds, rules.dayStart);
        const QJsonValue startDay = in.member(QStringLiteral("periodStartDay"), false);
        if (!startDay.isUndefined()) {
            const double day = startDay.toDouble(0);
            if (startDay.isDouble() && day >= 1 && day <= 28 && std::floor(day) == day)
                rules.periodStartDay = int(day);
            else
                in.problem(in.at(QStringLiteral("periodStartDay")), RulesFault::PeriodStartDay);
        }
        check.periodStartDay(rules.periodStartDay);
        check.overtimeCap(rules.overtimeCapHours);
        readItems(in, QStringLiteral("shifts"), check, &rules.shifts, readShift, verify,
                  [&check](const Shift &shift, qsizetype i) { check.shift(shift, i); });
        readItems(in, QStringLiteral("rotations"), check, &rules.rotations, readRotation, verify,
                  [&check](const Rotation &rotation, qsizetype i) { check.rotation(rotation, i); });
        readItems(in, QStringLiteral("assignments"), check, &rules.assignments, readAssignment, verify,
                  [&check](const Assignment &assignment, qsizetype i) { check.assignment(assignment, i); });
        readItems(in, QStringLiteral("holidays"), check, &rules.holidays, readHoliday, verify,
                  [&check](const NamedDate &holiday, qsizetype i) { check.holiday(holiday, i); });
        readItems(in, QStringLiteral("workdays"), check, &rules.workdays, readDate, verify,
                  [&check](const NamedDate &workday, qsizetype i) { check.workday(workday, i); });
        readItems(in, QStringLiteral("leave"), check, &rules.leave, readLeave, verify,
                  [&check](const LeaveEntry &leave, qsizetype i) { check.leave(leave, RulesItemPath(QStringLiteral("$.leave"), i)); });
        readItems(in, QStringLiteral("leaveKinds"), check, &rules.leaveKinds, readLeaveKind, verify,
                  [&check](const LeaveKindRule &kind, qsizetype i) { check.leaveKind(kind, i); });
        readBalances(in, check, &rules.balances);
        check.balances(rules.balances);
    }
    // Every item kept (none are past the named problems): each leave is at its place.
    if (verify && !check.pastNamed())
        check.hoursLeave(rules);
    *problems = check.take();
    if (!problems->isEmpty())
        return std::nullopt;
    return rules;
}

} // namespace

std::optional<SheetRules> ReadRulesJson(const QByteArray &json, QList<RulesProblem> *problems)
{
    return readRulesJson(json, problems, true);
}

std::optional<SheetRules> ReadStoredRulesJson(const QByteArray &json, QList<RulesProblem> *problems)
{
    return readRulesJson(json, problems, false);
}

std::optional<SheetRules> ReadRulesDevice(QIODevice *device, QList<RulesProblem> *problems)
{
    const QByteArray json = device->read(kMaxRulesFileBytes + 1);
    if (json.size() > kMaxRulesFileBytes) {
        *problems = {MakeRulesProblem(QStringLiteral("$"), RulesFault::TooLong, {QString::number(kMaxRulesFileBytes)})};
        return std::nullopt;
    }
    return ReadRulesJson(json, problems);
}

std::optional<SheetRules> ReadRulesFile(const QString &path, SmallFile *file, QList<RulesProblem> *problems)
{
    problems->clear();
    *file = ReadSmallRegularFile(path, kMaxRulesFileBytes);
    if (file->outcome == SmallFile::TooLong)
        *problems = {MakeRulesProblem(QStringLiteral("$"), RulesFault::TooLong, {QString::number(kMaxRulesFileBytes)})};
    if (file->outcome != SmallFile::Read)
        return std::nullopt;
    return ReadRulesJson(file->bytes, problems);
}

bool WriteRulesFile(const QString &path, const SheetRules &rules, QString *error)
{
    return WriteOutputBytes(path, WriteRulesJson(rules), error);
}

QByteArray WriteRulesJson(const SheetRules &rules)
{
    QJsonArray shifts;
    for (const Shift &shift : rules.shifts) {
        QJsonArray breaks;
        for (const ShiftBreak &piece : shift.breaks)
            breaks += QJsonObject{{QStringLiteral("start"), timeText(piece.start)}, {QStringLiteral("end"), timeText(piece.end)}};
        QJsonValue flexible;
        if (shift.flexible)
            flexible = QJsonObject{{QStringLiteral("required"), shift.flexible->requiredMinutes},
                                   {QStringLiteral("latestStart"), timeText(shift.flexible->latestStart)}};
        QJsonObject item{
            {QStringLiteral("name"), shift.name},
            {QStringLiteral("start"), timeText(shift.start)},
            {QStringLiteral("end"), timeText(shift.end)},
            {QStringLiteral("checkInOpens"), shift.checkInOpens},
            {QStringLiteral("checkOutCloses"), shift.checkOutCloses},
            {QStringLiteral("lateGrace"), shift.lateGrace},
            {QStringLiteral("earlyGrace"), shift.earlyGrace},
            {QStringLiteral("breaks"), breaks},
            {QStringLiteral("absentBelow"), shift.absentBelow},
            {QStringLiteral("halfDayBelow"), shift.halfDayBelow},
            {QStringLiteral("lateHalfDayAfter"), shift.lateHalfDayAfter},
            {QStringLiteral("overtimeAfter"), shift.overtimeAfter},
            {QStringLiteral("pairing"), shift.pairing == Pairing::Pairs ? QStringLiteral("pairs") : QStringLiteral("first-last")},
            {QStringLiteral("flexible"), flexible},
        };
        // The defaults are not written, so that older files write back unchanged.
        if (shift.overtimeBeforeStart > 0)
            item[QStringLiteral("overtimeBeforeStart")] = shift.overtimeBeforeStart;
        if (shift.overtimeNeedsApproval)
            item[QStringLiteral("overtimeNeedsApproval")] = true;
        if (shift.overtimeUnit > 0)
            item[QStringLiteral("overtimeUnit")] = shift.overtimeUnit;
        shifts += item;
    }
    QJsonArray assignments;
    for (const Assignment &assignment : rules.assignments) {
        QJsonObject item;
        if (assignment.department)
            item[QStringLiteral("department")] = *assignment.department;
        else if (!assignment.team.isEmpty())
            item[QStringLiteral("team")] = assignment.team;
        else
            item[QStringLiteral("employee")] = assignment.employee;
        QJsonArray restDays;
        for (int day : assignment.restDays)
            restDays += kWeekdays[day - 1];
        if (!assignment.shifts.isEmpty()) {
            item[QStringLiteral("shifts")] = QJsonArray::fromStringList(assignment.shifts);
            item[QStringLiteral("restDays")] = restDays;
        } else if (assignment.rotation.isEmpty()) {
            item[QStringLiteral("shift")] = assignment.shift;
            item[QStringLiteral("restDays")] = restDays;
        } else {
            item[QStringLiteral("rotation")] = assignment.rotation;
            item[QStringLiteral("anchor")] = assignment.anchor.toString(Qt::ISODate);
        }
        // The default is not written, so that older files write back unchanged.
        if (assignment.holidaysScheduled)
            item[QStringLiteral("holidays")] = QStringLiteral("scheduled");
        item[QStringLiteral("from")] = assignment.from.toString(Qt::ISODate);
        item[QStringLiteral("to")] = assignment.to.isValid() ? QJsonValue(assignment.to.toString(Qt::ISODate)) : QJsonValue();
        assignments += item;
    }
    const auto dates = [](const QList<NamedDate> &list) {
        QJsonArray items;
        for (const NamedDate &date : list) {
            QJsonObject item{{QStringLiteral("date"), date.date.toString(Qt::ISODate)}, {QStringLiteral("name"), date.name}};
            // The default is not written, so that older files write back unchanged.
            if (date.kind != HolidayKind::Statutory)
                item[QStringLiteral("kind")] = HolidayKindWord(date.kind);
            items += item;
        }
        return items;
    };
    QJsonArray leave;
    for (const LeaveEntry &entry : rules.leave) {
        QJsonObject item{{QStringLiteral("employee"), entry.employee},
                         {QStringLiteral("from"), entry.from.toString(Qt::ISODate)},
                         {QStringLiteral("to"), entry.to.toString(Qt::ISODate)},
                         {QStringLiteral("kind"), entry.kind},
                         {QStringLiteral("half"), entry.half ? QJsonValue(HalfDayWord(*entry.half)) : QJsonValue()}};
        // Leave by the hour only, so that older files write back unchanged.
        if (entry.fromTime)
            item[QStringLiteral("fromTime")] = timeText(*entry.fromTime);
        if (entry.toTime)
            item[QStringLiteral("toTime")] = timeText(*entry.toTime);
        leave += item;
    }
    QJsonObject document{
        {QStringLiteral("duplicateSeconds"), rules.duplicateSeconds},
        {QStringLiteral("dayStart"), timeText(rules.dayStart)},
        {QStringLiteral("shifts"), shifts},
        {QStringLiteral("assignments"), assignments},
        {QStringLiteral("holidays"), dates(rules.holidays)},
        {QStringLiteral("workdays"), dates(rules.workdays)},
        {QStringLiteral("leave"), leave},
    };
    if (!rules.leaveKinds.isEmpty()) {
        QJsonArray kinds;
        for (const LeaveKindRule &kind : rules.leaveKinds) {
            QJsonObject item{{QStringLiteral("name"), kind.name}, {QStringLiteral("counts"), LeaveCountsWord(kind.counts)}};
            if (kind.balance != LeaveKindRule::Balance::None)
                item[QStringLiteral("balance")] = kind.balance == LeaveKindRule::Balance::Comp ? QStringLiteral("comp") : QStringLiteral("annual");
            kinds += item;
        }
        document[QStringLiteral("leaveKinds")] = kinds;
    }
    // Calendar months are not written, so that older files write back unchanged.
    if (rules.periodStartDay != 1)
        document[QStringLiteral("periodStartDay")] = rules.periodStartDay;
    if (rules.overtimeCapHours > 0)
        document[QStringLiteral("overtimeCapHours")] = rules.overtimeCapHours;
    writeBalances(rules.balances, &document);
    // Rules without rotations keep the file they always had.
    if (!rules.rotations.isEmpty()) {
        QJsonArray rotations;
        for (const Rotation &rotation : rules.rotations) {
            QJsonArray days;
            for (const QString &day : rotation.days)
                days += day.isEmpty() ? QJsonValue() : QJsonValue(day);
            rotations += QJsonObject{{QStringLiteral("name"), rotation.name}, {QStringLiteral("days"), days}};
        }
        document[QStringLiteral("rotations")] = rotations;
    }
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

QString RulesProblemsText(const QList<RulesProblem> &problems)
{
    QStringList lines;
    for (const RulesProblem &problem : problems)
        lines += problem.path + QStringLiteral(": ") + problem.text;
    return lines.join(u'\n');
}
