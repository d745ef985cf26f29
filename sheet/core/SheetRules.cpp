#include "SheetRules.h"

#include <QSet>

QString HalfDayWord(HalfDay half)
{
    return half == HalfDay::Morning ? QStringLiteral("am") : QStringLiteral("pm");
}

QStringList LeaveKindsIn(const QList<LeaveEntry> &leave, QDate from, QDate to)
{
    QSet<QString> kinds;
    for (const LeaveEntry &entry : leave) {
        if (entry.from <= to && entry.to >= from)
            kinds.insert(entry.kind);
    }
    QStringList sorted(kinds.begin(), kinds.end());
    sorted.sort();
    return sorted;
}

const Shift *SheetRules::shiftNamed(const QString &name) const
{
    for (const Shift &shift : shifts) {
        if (shift.name == name)
            return &shift;
    }
    return nullptr;
}

const Assignment *SheetRules::assignmentOn(const QString &employee, std::optional<int> department, QDate date) const
{
    const Assignment *own = nullptr;
    const Assignment *departments = nullptr;
    for (const Assignment &assignment : assignments) {
        if (date < assignment.from || (assignment.to.isValid() && date > assignment.to))
            continue;
        const Assignment **slot = nullptr;
        if (!assignment.employee.isEmpty() && assignment.employee == employee)
            slot = &own;
        else if (assignment.department && assignment.department == department)
            slot = &departments;
        // Of two that cover the day the later start wins; of two equal
        // starts, the one listed later.
        if (slot && (!*slot || (*slot)->from <= assignment.from))
            *slot = &assignment;
    }
    return own ? own : departments;
}

const NamedDate *SheetRules::holidayOn(QDate date) const
{
    for (const NamedDate &holiday : holidays) {
        if (holiday.date == date)
            return &holiday;
    }
    return nullptr;
}

const NamedDate *SheetRules::workdayOn(QDate date) const
{
    for (const NamedDate &workday : workdays) {
        if (workday.date == date)
            return &workday;
    }
    return nullptr;
}
