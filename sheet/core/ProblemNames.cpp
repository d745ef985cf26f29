#include "ProblemNames.h"

#include "RulesFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

namespace {

// A name from a file from outside is shown, never a page of it.
constexpr qsizetype kShownNameLength = 40;

QString shown(const QString &text)
{
    return text.size() <= kShownNameLength ? text : text.left(kShownNameLength) + u'…';
}

QString textOf(const QJsonObject &item, const QString &key)
{
    const QJsonValue value = item.value(key);
    return value.isString() ? shown(value.toString().trimmed()) : QString();
}

QDate dateOf(const QJsonObject &item, const QString &key)
{
    return QDate::fromString(item.value(key).toString(), Qt::ISODate);
}

QString employeeText(const ProblemSubject &subject)
{
    return subject.employeeName.isEmpty() ? QStringLiteral("employee %1").arg(subject.employee)
                                          : QStringLiteral("employee %1 (%2)").arg(subject.employee, subject.employeeName);
}

} // namespace

ProblemNames::ProblemNames(const QByteArray &rulesJson, EmployeeNames employees)
    : m_rules(QJsonDocument::fromJson(rulesJson).object())
    , m_employees(std::move(employees))
{
}

ProblemNames::ProblemNames(const SheetRules &rules, EmployeeNames employees)
    : ProblemNames(WriteRulesJson(rules), std::move(employees))
{
}

ProblemSubject ProblemNames::subjectOf(const RulesProblem &problem) const
{
    static const QRegularExpression itemPath(
        QStringLiteral("^\\$\\.(shifts|assignments|holidays|workdays|leave)\\[(\\d{1,9})\\](?:\\.([A-Za-z]+))?"));
    const QRegularExpressionMatch match = itemPath.match(problem.path);
    ProblemSubject subject;
    if (!match.hasMatch())
        return subject;
    const QString list = match.captured(1);
    subject.index = match.captured(2).toInt();
    subject.field = match.captured(3);
    const QJsonObject item = m_rules.value(list).toArray().at(subject.index).toObject();
    if (list == u"shifts") {
        subject.part = ProblemSubject::Part::Shift;
        subject.shift = textOf(item, QStringLiteral("name"));
        return subject;
    }
    subject.employee = textOf(item, QStringLiteral("employee"));
    subject.employeeName = shown(m_employees.value(subject.employee).trimmed());
    if (list == u"assignments") {
        subject.part = ProblemSubject::Part::Assignment;
        subject.shift = textOf(item, QStringLiteral("shift"));
        if (item.value(QStringLiteral("department")).isDouble())
            subject.department = item.value(QStringLiteral("department")).toInt();
        subject.date = dateOf(item, QStringLiteral("from"));
    } else if (list == u"leave") {
        subject.part = ProblemSubject::Part::Leave;
        subject.date = dateOf(item, QStringLiteral("from"));
        subject.name = textOf(item, QStringLiteral("kind"));
    } else {
        subject.part = list == u"holidays" ? ProblemSubject::Part::Holiday : ProblemSubject::Part::Workday;
        subject.date = dateOf(item, QStringLiteral("date"));
        subject.name = textOf(item, QStringLiteral("name"));
    }
    return subject;
}

QString ProblemNames::subjectText(const RulesProblem &problem) const
{
    const ProblemSubject subject = subjectOf(problem);
    const QString date = subject.date.toString(Qt::ISODate);
    QStringList parts;
    switch (subject.part) {
    case ProblemSubject::Part::Rules:
        return {};
    case ProblemSubject::Part::Shift:
        return subject.shift.isEmpty() ? QStringLiteral("shift number %1").arg(subject.index + 1)
                                       : QStringLiteral("shift %1").arg(subject.shift);
    case ProblemSubject::Part::Assignment:
        if (!subject.employee.isEmpty())
            parts += employeeText(subject);
        else if (subject.department)
            parts += QStringLiteral("department %1").arg(*subject.department);
        if (subject.date.isValid())
            parts += QStringLiteral("from %1").arg(date);
        if (!subject.shift.isEmpty())
            parts += QStringLiteral("shift %1").arg(subject.shift);
        return parts.isEmpty() ? QStringLiteral("assignment number %1").arg(subject.index + 1)
                               : QStringLiteral("assignment: ") + parts.join(QStringLiteral(", "));
    case ProblemSubject::Part::Leave:
        if (!subject.employee.isEmpty())
            parts += employeeText(subject);
        if (subject.date.isValid())
            parts += QStringLiteral("from %1").arg(date);
        if (!subject.name.isEmpty())
            parts += subject.name;
        return parts.isEmpty() ? QStringLiteral("leave number %1").arg(subject.index + 1)
                               : QStringLiteral("leave: ") + parts.join(QStringLiteral(", "));
    case ProblemSubject::Part::Holiday:
    case ProblemSubject::Part::Workday:
        if (subject.date.isValid())
            parts += date;
        if (!subject.name.isEmpty())
            parts += subject.name;
        if (subject.part == ProblemSubject::Part::Holiday)
            return parts.isEmpty() ? QStringLiteral("holiday number %1").arg(subject.index + 1)
                                   : QStringLiteral("holiday ") + parts.join(u' ');
        return parts.isEmpty() ? QStringLiteral("make-up workday number %1").arg(subject.index + 1)
                               : QStringLiteral("make-up workday ") + parts.join(u' ');
    }
    return {};
}

QString ProblemNames::line(const RulesProblem &problem) const
{
    const QString subject = subjectText(problem);
    const QString line = problem.path + QStringLiteral(": ") + problem.text;
    return subject.isEmpty() ? line : line + QStringLiteral(" (") + subject + u')';
}
