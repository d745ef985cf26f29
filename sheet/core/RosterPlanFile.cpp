#include "RosterPlanFile.h"

#include "employees/EmployeeOrder.h"
#include "text/JsonDuplicateKeys.h"
#include "text/VisibleText.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>

namespace {

const QString kEmployee = QStringLiteral("employee");
const QString kDate = QStringLiteral("date");
const QString kShift = QStringLiteral("shift");
const QString kSource = QStringLiteral("source");

bool dayOff(const DailyRow &row)
{
    return row.status == DayStatus::Rest || row.status == DayStatus::Holiday;
}

std::optional<QString> sourceOf(const DailyRow &row)
{
    return row.plan ? std::optional<QString>(PlanSourceWord(row.plan->kind)) : std::nullopt;
}

QJsonObject dayJson(const SheetEmployee &employee, const DailyRow &row)
{
    const std::optional<QString> shift = PlannedShiftOf(row);
    const std::optional<QString> source = sourceOf(row);
    return {{kEmployee, employee.userid},
            {kDate, row.date.toString(Qt::ISODate)},
            {kShift, shift ? QJsonValue(*shift) : QJsonValue()},
            {kSource, source ? QJsonValue(*source) : QJsonValue()}};
}

QStringList dayTexts(const SheetEmployee &employee, const DailyRow &row)
{
    const std::optional<QString> shift = PlannedShiftOf(row);
    return {employee.userid, employee.name, row.date.toString(Qt::ISODate),
            shift ? *shift : dayOff(row) ? QStringLiteral("休") : QString(), sourceOf(row).value_or(QString())};
}

const QStringList &titles()
{
    static const QStringList titles{QStringLiteral("工号"), QStringLiteral("姓名"), QStringLiteral("日期"),
                                    QStringLiteral("班次"), QStringLiteral("来源")};
    return titles;
}

bool isEmployeeNumber(const QString &text)
{
    QString notANumber;
    const std::optional<QStringList> numbers = ParseEmployeeNumbers(text, &notANumber);
    return numbers && numbers->size() == 1 && numbers->first() == text;
}

// The value as it stood, for the words of a problem.
QString givenText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

void inFileOrder(QList<RosterPlanProblem> *problems)
{
    std::stable_sort(problems->begin(), problems->end(),
                     [](const RosterPlanProblem &a, const RosterPlanProblem &b) { return a.item < b.item; });
}

} // namespace

std::optional<QString> PlannedShiftOf(const DailyRow &row)
{
    if (row.shift.isEmpty() || dayOff(row) || row.status == DayStatus::NoShift || row.status == DayStatus::NotEmployed)
        return std::nullopt;
    return row.shift;
}

RosterPlanWriter::RosterPlanWriter(QIODevice *device, RosterPlanFormat format)
    : EncodedLineWriter(device, ReportEncoding::Utf8)
    , m_format(format)
{
}

bool RosterPlanWriter::begin()
{
    switch (m_format) {
    case RosterPlanFormat::Json:
        return writeLine(QStringLiteral("["));
    case RosterPlanFormat::Csv:
        return writeCsvStart() && writeCsvRecord(titles());
    case RosterPlanFormat::Text:
        return writeLine(titles().join(QStringLiteral("  ")) + u'\n');
    }
    return false;
}

bool RosterPlanWriter::addEmployee(const SheetEmployee &employee, const QList<DailyRow> &days, const MonthRow &)
{
    for (const DailyRow &row : days) {
        bool written = false;
        switch (m_format) {
        case RosterPlanFormat::Json:
            written = writeLine((m_first ? QStringLiteral("\n") : QStringLiteral(",\n"))
                                + QString::fromUtf8(QJsonDocument(dayJson(employee, row)).toJson(QJsonDocument::Compact)));
            break;
        case RosterPlanFormat::Csv:
        case RosterPlanFormat::Text: {
            QStringList cells;
            for (const QString &cell : dayTexts(employee, row))
                cells += cell.isEmpty() && m_format == RosterPlanFormat::Text ? QStringLiteral("-") : VisibleText(cell);
            written = m_format == RosterPlanFormat::Csv ? writeCsvRecord(cells) : writeLine(cells.join(QStringLiteral("  ")) + u'\n');
            break;
        }
        }
        m_first = false;
        if (!written)
            return false;
    }
    return true;
}

bool RosterPlanWriter::finish()
{
    return m_format != RosterPlanFormat::Json || writeLine(m_first ? QStringLiteral("]\n") : QStringLiteral("\n]\n"));
}

QString RosterPlanProblem::path() const
{
    if (item < 0)
        return QStringLiteral("$");
    const QString itemPath = QStringLiteral("$[%1]").arg(item);
    return key.isEmpty() ? itemPath : itemPath + u'.' + key;
}

RosterPlanRead ReadRosterPlan(const QByteArray &json, const SheetRules &rules)
{
    RosterPlanRead read;
    QJsonParseError parsed;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parsed);
    if (parsed.error != QJsonParseError::NoError) {
        read.problems.append(RosterPlanProblem{RosterPlanProblem::NotJson, -1, {}, parsed.errorString(), QString::number(parsed.offset)});
        return read;
    }
    if (!document.isArray()) {
        read.problems.append(RosterPlanProblem{RosterPlanProblem::NotAnArray, -1, {}, {}, {}});
        return read;
    }
    // The parser kept one of the two values; which one the clerk meant, only the clerk knows.
    ForEachDuplicateKey(json, [&read](const QString &path) {
        static const QRegularExpression itemKey(QStringLiteral("^\\$\\[(\\d+)\\]\\.(.+)$"));
        const QRegularExpressionMatch match = itemKey.match(path);
        read.problems.append(RosterPlanProblem{RosterPlanProblem::DuplicateKey, match.hasMatch() ? match.captured(1).toInt() : -1,
                                               match.captured(2), {}, {}});
        return true;
    });
    QSet<QString> shifts;
    for (const Shift &shift : rules.shifts)
        shifts.insert(shift.name);
    QHash<std::pair<QString, QDate>, int> seen; // employee and date -> the item that gave them
    const QJsonArray items = document.array();
    for (int item = 0; item < items.size(); ++item) {
        const QJsonValue value = items.at(item);
        const auto problem = [&](RosterPlanProblem::Kind kind, const QString &key = {}, const QString &text = {},
                                 const QString &other = {}) {
            read.problems.append(RosterPlanProblem{kind, item, key, text, other});
        };
        if (!value.isObject()) {
            problem(RosterPlanProblem::NotAnObject);
            continue;
        }
        const QJsonObject object = value.toObject();
        const qsizetype before = read.problems.size();
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (it.key() != kEmployee && it.key() != kDate && it.key() != kShift && it.key() != kSource)
                problem(RosterPlanProblem::UnknownKey, it.key());
        }
        for (const QString &key : {kEmployee, kDate, kShift}) {
            if (!object.contains(key))
                problem(RosterPlanProblem::Missing, key);
        }
        const QJsonValue employee = object.value(kEmployee);
        if (object.contains(kEmployee) && !(employee.isString() && isEmployeeNumber(employee.toString())))
            problem(RosterPlanProblem::NotAnEmployee, kEmployee, givenText(employee));
        const QJsonValue dateValue = object.value(kDate);
        static const QRegularExpression isoDate(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
        const QDate date = QDate::fromString(dateValue.toString(), QStringLiteral("yyyy-MM-dd"));
        if (object.contains(kDate) && !(dateValue.isString() && isoDate.match(dateValue.toString()).hasMatch() && date.isValid()))
            problem(RosterPlanProblem::NotADate, kDate, givenText(dateValue));
        const QJsonValue shift = object.value(kShift);
        if (object.contains(kShift) && !shift.isString() && !shift.isNull())
            problem(RosterPlanProblem::NotAShift, kShift);
        const QJsonValue source = object.value(kSource);
        if (!source.isString() && !source.isNull() && !source.isUndefined())
            problem(RosterPlanProblem::NotASource, kSource);
        if (read.problems.size() > before)
            continue;
        const std::pair key{employee.toString(), date};
        if (const auto first = seen.constFind(key); first != seen.cend()) {
            problem(RosterPlanProblem::Twice, {}, {}, QStringLiteral("$[%1]").arg(*first));
            continue;
        }
        seen.insert(key, item);
        if (!source.isUndefined() && source.toString() != u"roster") {
            ++read.skipped;
            continue;
        }
        if (shift.isString() && !shifts.contains(shift.toString())) {
            problem(RosterPlanProblem::UnknownShift, kShift, shift.toString());
            continue;
        }
        read.entries.append(RosterPlanEntry{item, employee.toString(), date,
                                            shift.isString() ? std::optional<QString>(shift.toString()) : std::nullopt});
    }
    inFileOrder(&read.problems);
    return read;
}

QStringList RosterPlanEmployees(const RosterPlanRead &read)
{
    QStringList employees;
    QSet<QString> seen;
    for (const RosterPlanEntry &entry : read.entries) {
        if (!seen.contains(entry.employee)) {
            seen.insert(entry.employee);
            employees += entry.employee;
        }
    }
    return employees;
}

void RefuseUnknownEmployees(RosterPlanRead *read, const QSet<QString> &unknown)
{
    if (unknown.isEmpty())
        return;
    for (const RosterPlanEntry &entry : std::as_const(read->entries)) {
        if (unknown.contains(entry.employee))
            read->problems.append(RosterPlanProblem{RosterPlanProblem::UnknownEmployee, entry.item, kEmployee, entry.employee, {}});
    }
    inFileOrder(&read->problems);
}
