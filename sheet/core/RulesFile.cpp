#include "RulesFile.h"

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

constexpr int kMinutesPerDay = 24 * 60;

// Reads one JSON object's members under a path, noting every problem and
// every member it does not know.
class ObjectReader
{
public:
    ObjectReader(const QJsonValue &value, QString path, QList<RulesProblem> *problems)
        : m_object(value.toObject())
        , m_path(std::move(path))
        , m_problems(problems)
    {
        m_valid = value.isObject();
        if (!m_valid)
            problem(m_path, QStringLiteral("must be an object"));
    }
    ~ObjectReader()
    {
        if (!m_valid)
            return;
        for (auto it = m_object.begin(); it != m_object.end(); ++it) {
            if (!m_known.contains(it.key()))
                problem(at(it.key()), QStringLiteral("is not a known key"));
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
            problem(at(key), QStringLiteral("is missing"));
        return value;
    }

    QString text(const QString &key, bool required = true)
    {
        const QJsonValue value = member(key, required);
        if (value.isUndefined())
            return {};
        if (!value.isString() || value.toString().trimmed().isEmpty()) {
            problem(at(key), QStringLiteral("must be a text that is not empty"));
            return {};
        }
        return value.toString();
    }

    int minutes(const QString &key, int max = kMinutesPerDay, int fallback = 0)
    {
        const QJsonValue value = member(key, false);
        if (value.isUndefined())
            return fallback;
        const double number = value.toDouble(-1);
        if (!value.isDouble() || number < 0 || number > max || std::floor(number) != number) {
            problem(at(key), QStringLiteral("must be a whole number from 0 to %1").arg(max));
            return fallback;
        }
        return int(number);
    }

    QTime time(const QString &key, bool required = true, QTime fallback = {})
    {
        const QJsonValue value = member(key, required);
        if (value.isUndefined())
            return fallback;
        static const QRegularExpression form(QStringLiteral("^\\d{2}:\\d{2}$"));
        const QTime time = QTime::fromString(value.toString(), QStringLiteral("HH:mm"));
        if (!value.isString() || !form.match(value.toString()).hasMatch() || !time.isValid()) {
            problem(at(key), QStringLiteral("must be a time as HH:MM"));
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
            problem(at(key), required ? QStringLiteral("must be a date as YYYY-MM-DD")
                                      : QStringLiteral("must be a date as YYYY-MM-DD or null"));
            return {};
        }
        return date;
    }

    // An employee number as the importer stores it: digits without leading zeros.
    QString employee(const QString &key, bool required = true)
    {
        const QString number = text(key, required);
        static const QRegularExpression form(QStringLiteral("^(0|[1-9][0-9]{0,17})$"));
        if (!number.isEmpty() && !form.match(number).hasMatch()) {
            problem(at(key), QStringLiteral("must be an employee number in digits without leading zeros"));
            return {};
        }
        return number;
    }

    QJsonArray array(const QString &key)
    {
        const QJsonValue value = member(key, false);
        if (value.isUndefined())
            return {};
        if (!value.isArray())
            problem(at(key), QStringLiteral("must be an array"));
        return value.toArray();
    }

    void problem(const QString &path, const QString &text) { *m_problems += RulesProblem{path, text}; }

private:
    QJsonObject m_object;
    QString m_path;
    QList<RulesProblem> *m_problems;
    QSet<QString> m_known;
    bool m_valid = true;
};

QString itemPath(const QString &arrayPath, qsizetype index)
{
    return arrayPath + u'[' + QString::number(index) + u']';
}

Shift readShift(const QJsonValue &value, const QString &path, QList<RulesProblem> *problems)
{
    ObjectReader in(value, path, problems);
    Shift shift;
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
    const QJsonArray breaks = in.array(QStringLiteral("breaks"));
    for (qsizetype i = 0; i < breaks.size(); ++i) {
        ObjectReader piece(breaks[i], itemPath(in.at(QStringLiteral("breaks")), i), problems);
        if (piece.valid())
            shift.breaks += ShiftBreak{piece.time(QStringLiteral("start")), piece.time(QStringLiteral("end"))};
    }
    const QJsonValue pairing = in.member(QStringLiteral("pairing"), false);
    if (pairing == QJsonValue(QStringLiteral("pairs")))
        shift.pairing = Pairing::Pairs;
    else if (!pairing.isUndefined() && pairing != QJsonValue(QStringLiteral("first-last")))
        in.problem(in.at(QStringLiteral("pairing")), QStringLiteral("must be \"first-last\" or \"pairs\""));
    const QJsonValue flexible = in.member(QStringLiteral("flexible"), false);
    if (!flexible.isUndefined() && !flexible.isNull()) {
        ObjectReader hours(flexible, in.at(QStringLiteral("flexible")), problems);
        if (hours.valid()) {
            const bool given = !hours.member(QStringLiteral("required"), true).isUndefined();
            FlexibleHours flex{hours.minutes(QStringLiteral("required")), hours.time(QStringLiteral("latestStart"))};
            if (given && flex.requiredMinutes == 0)
                hours.problem(hours.at(QStringLiteral("required")), QStringLiteral("must be more than 0 minutes"));
            shift.flexible = flex;
        }
    }
    return shift;
}

Assignment readAssignment(const QJsonValue &value, const QString &path, const QSet<QString> &shiftNames,
                          QList<RulesProblem> *problems)
{
    ObjectReader in(value, path, problems);
    Assignment assignment;
    const bool hasDepartment = !in.member(QStringLiteral("department"), false).isUndefined();
    const bool hasEmployee = !in.member(QStringLiteral("employee"), false).isUndefined();
    if (hasDepartment == hasEmployee && in.valid())
        in.problem(path, QStringLiteral("must name either a department or an employee"));
    if (hasDepartment) {
        const QJsonValue department = in.member(QStringLiteral("department"), false);
        const double number = department.toDouble(-1);
        if (!department.isDouble() || number < 0 || number > 2147483647 || std::floor(number) != number)
            in.problem(in.at(QStringLiteral("department")), QStringLiteral("must be a department number (Deptid)"));
        else
            assignment.department = int(number);
    }
    if (hasEmployee)
        assignment.employee = in.employee(QStringLiteral("employee"));
    assignment.shift = in.text(QStringLiteral("shift"));
    if (!assignment.shift.isEmpty() && !shiftNames.contains(assignment.shift))
        in.problem(in.at(QStringLiteral("shift")), QStringLiteral("names no shift of the file"));
    assignment.from = in.date(QStringLiteral("from"));
    assignment.to = in.date(QStringLiteral("to"), false);
    if (assignment.from.isValid() && assignment.to.isValid() && assignment.to < assignment.from)
        in.problem(in.at(QStringLiteral("to")), QStringLiteral("is before from"));
    const QJsonArray restDays = in.array(QStringLiteral("restDays"));
    for (qsizetype i = 0; i < restDays.size(); ++i) {
        const int day = int(kWeekdays.indexOf(restDays[i].toString())) + 1;
        if (!restDays[i].isString() || day == 0)
            in.problem(itemPath(in.at(QStringLiteral("restDays")), i), QStringLiteral("must be one of mon, tue, wed, thu, fri, sat, sun"));
        else if (assignment.restDays.contains(day))
            in.problem(itemPath(in.at(QStringLiteral("restDays")), i), QStringLiteral("is given twice"));
        else
            assignment.restDays += day;
    }
    return assignment;
}

QList<NamedDate> readDates(ObjectReader &rules, const QString &key, QList<RulesProblem> *problems)
{
    QList<NamedDate> dates;
    const QJsonArray items = rules.array(key);
    for (qsizetype i = 0; i < items.size(); ++i) {
        ObjectReader in(items[i], itemPath(rules.at(key), i), problems);
        NamedDate date{in.date(QStringLiteral("date")), in.text(QStringLiteral("name"), false)};
        for (const NamedDate &earlier : std::as_const(dates)) {
            if (date.date.isValid() && earlier.date == date.date)
                in.problem(in.at(QStringLiteral("date")), QStringLiteral("is listed twice"));
        }
        dates += date;
    }
    return dates;
}

LeaveEntry readLeave(const QJsonValue &value, const QString &path, QList<RulesProblem> *problems)
{
    ObjectReader in(value, path, problems);
    LeaveEntry leave;
    leave.employee = in.employee(QStringLiteral("employee"));
    leave.from = in.date(QStringLiteral("from"));
    leave.to = in.date(QStringLiteral("to"));
    leave.kind = in.text(QStringLiteral("kind"));
    if (leave.from.isValid() && leave.to.isValid() && leave.to < leave.from)
        in.problem(in.at(QStringLiteral("to")), QStringLiteral("is before from"));
    const QJsonValue half = in.member(QStringLiteral("half"), false);
    if (half == QJsonValue(QStringLiteral("am")))
        leave.half = HalfDay::Morning;
    else if (half == QJsonValue(QStringLiteral("pm")))
        leave.half = HalfDay::Afternoon;
    else if (!half.isUndefined() && !half.isNull())
        in.problem(in.at(QStringLiteral("half")), QStringLiteral("must be null, \"am\" or \"pm\""));
    if (leave.half && leave.from != leave.to)
        in.problem(in.at(QStringLiteral("half")), QStringLiteral("is for single-day leave only"));
    return leave;
}

QString timeText(QTime time)
{
    return time.toString(QStringLiteral("HH:mm"));
}

} // namespace

std::optional<SheetRules> ReadRulesJson(const QByteArray &json, QList<RulesProblem> *problems)
{
    problems->clear();
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        *problems += RulesProblem{QStringLiteral("$"), QStringLiteral("is not JSON: %1 at byte %2")
                                                           .arg(parseError.errorString()).arg(parseError.offset)};
        return std::nullopt;
    }
    SheetRules rules;
    {
        ObjectReader in(document.isObject() ? QJsonValue(document.object()) : QJsonValue(), QStringLiteral("$"), problems);
        rules.duplicateSeconds = in.minutes(QStringLiteral("duplicateSeconds"), 3600, rules.duplicateSeconds);
        rules.dayStart = in.time(QStringLiteral("dayStart"), false, rules.dayStart);
        QSet<QString> shiftNames;
        const QJsonArray shifts = in.array(QStringLiteral("shifts"));
        for (qsizetype i = 0; i < shifts.size(); ++i) {
            const QString path = itemPath(in.at(QStringLiteral("shifts")), i);
            const Shift shift = readShift(shifts[i], path, problems);
            if (shiftNames.contains(shift.name))
                in.problem(path + QStringLiteral(".name"), QStringLiteral("is the name of an earlier shift"));
            shiftNames += shift.name;
            rules.shifts += shift;
        }
        const QJsonArray assignments = in.array(QStringLiteral("assignments"));
        for (qsizetype i = 0; i < assignments.size(); ++i)
            rules.assignments += readAssignment(assignments[i], itemPath(in.at(QStringLiteral("assignments")), i), shiftNames, problems);
        rules.holidays = readDates(in, QStringLiteral("holidays"), problems);
        rules.workdays = readDates(in, QStringLiteral("workdays"), problems);
        for (qsizetype i = 0; i < rules.workdays.size(); ++i) {
            if (rules.holidayOn(rules.workdays[i].date))
                in.problem(itemPath(in.at(QStringLiteral("workdays")), i) + QStringLiteral(".date"),
                           QStringLiteral("is listed as a holiday too"));
        }
        const QJsonArray leave = in.array(QStringLiteral("leave"));
        for (qsizetype i = 0; i < leave.size(); ++i)
            rules.leave += readLeave(leave[i], itemPath(in.at(QStringLiteral("leave")), i), problems);
    }
    if (!problems->isEmpty())
        return std::nullopt;
    return rules;
}

std::optional<SheetRules> ReadRulesDevice(QIODevice *device, QList<RulesProblem> *problems)
{
    const QByteArray json = device->read(kMaxRulesFileBytes + 1);
    if (json.size() > kMaxRulesFileBytes) {
        *problems = {RulesProblem{QStringLiteral("$"), QStringLiteral("is longer than %1 bytes; a rules file is far smaller")
                                                            .arg(kMaxRulesFileBytes)}};
        return std::nullopt;
    }
    return ReadRulesJson(json, problems);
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
        shifts += QJsonObject{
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
    }
    QJsonArray assignments;
    for (const Assignment &assignment : rules.assignments) {
        QJsonObject item;
        if (assignment.department)
            item[QStringLiteral("department")] = *assignment.department;
        else
            item[QStringLiteral("employee")] = assignment.employee;
        QJsonArray restDays;
        for (int day : assignment.restDays)
            restDays += kWeekdays[day - 1];
        item[QStringLiteral("shift")] = assignment.shift;
        item[QStringLiteral("from")] = assignment.from.toString(Qt::ISODate);
        item[QStringLiteral("to")] = assignment.to.isValid() ? QJsonValue(assignment.to.toString(Qt::ISODate)) : QJsonValue();
        item[QStringLiteral("restDays")] = restDays;
        assignments += item;
    }
    const auto dates = [](const QList<NamedDate> &list) {
        QJsonArray items;
        for (const NamedDate &date : list)
            items += QJsonObject{{QStringLiteral("date"), date.date.toString(Qt::ISODate)}, {QStringLiteral("name"), date.name}};
        return items;
    };
    QJsonArray leave;
    for (const LeaveEntry &entry : rules.leave) {
        leave += QJsonObject{{QStringLiteral("employee"), entry.employee},
                             {QStringLiteral("from"), entry.from.toString(Qt::ISODate)},
                             {QStringLiteral("to"), entry.to.toString(Qt::ISODate)},
                             {QStringLiteral("kind"), entry.kind},
                             {QStringLiteral("half"), entry.half ? QJsonValue(HalfDayWord(*entry.half)) : QJsonValue()}};
    }
    const QJsonObject document{
        {QStringLiteral("duplicateSeconds"), rules.duplicateSeconds},
        {QStringLiteral("dayStart"), timeText(rules.dayStart)},
        {QStringLiteral("shifts"), shifts},
        {QStringLiteral("assignments"), assignments},
        {QStringLiteral("holidays"), dates(rules.holidays)},
        {QStringLiteral("workdays"), dates(rules.workdays)},
        {QStringLiteral("leave"), leave},
    };
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

QString RulesProblemsText(const QList<RulesProblem> &problems)
{
    QStringList lines;
    for (const RulesProblem &problem : problems)
        lines += problem.path + QStringLiteral(": ") + problem.text;
    return lines.join(u'\n');
}
