#include "SheetRules.h"

#include <QSet>
#include <QHash>

// The index holds shallow copies of the lists it was made from. While it
// does, any change to a list (an editor's, a merge's) detaches the list from
// the copy, so a list whose data is not the copy's is one that changed, and
// the index is made again: an index never answers for lists it was not made of.
struct SheetRulesIndex
{
    QList<Shift> shifts;
    QList<Rotation> rotations;
    QList<Assignment> assignments;
    QList<NamedDate> holidays;
    QList<NamedDate> workdays;
    QHash<QString, qsizetype> shiftByName;        // the first of each name
    QHash<QString, qsizetype> rotationByName;
    QHash<QDate, qsizetype> holidayByDate;        // the first of each date
    QHash<QDate, qsizetype> workdayByDate;
    QHash<QString, QList<qsizetype>> byEmployee;  // in list order
    QHash<int, QList<qsizetype>> byDepartment;
    QHash<QString, QList<qsizetype>> byTeam;

    explicit SheetRulesIndex(const SheetRules &rules)
        : shifts(rules.shifts)
        , rotations(rules.rotations)
        , assignments(rules.assignments)
        , holidays(rules.holidays)
        , workdays(rules.workdays)
    {
        // Read through const access only: a write would detach the copies.
        const auto first = [](auto &hash, const auto &key, qsizetype i) {
            if (!hash.contains(key))
                hash.insert(key, i);
        };
        for (qsizetype i = 0; i < shifts.size(); ++i)
            first(shiftByName, shifts.at(i).name, i);
        for (qsizetype i = 0; i < rotations.size(); ++i)
            first(rotationByName, rotations.at(i).name, i);
        for (qsizetype i = 0; i < holidays.size(); ++i)
            first(holidayByDate, holidays.at(i).date, i);
        for (qsizetype i = 0; i < workdays.size(); ++i)
            first(workdayByDate, workdays.at(i).date, i);
        for (qsizetype i = 0; i < assignments.size(); ++i) {
            const Assignment &assignment = assignments.at(i);
            if (!assignment.employee.isEmpty())
                byEmployee[assignment.employee] += i;
            if (assignment.department)
                byDepartment[*assignment.department] += i;
            if (!assignment.team.isEmpty())
                byTeam[assignment.team] += i;
        }
    }

    bool madeOf(const SheetRules &rules) const
    {
        const auto same = [](const auto &list, const auto &copy) {
            return list.size() == copy.size() && list.constData() == copy.constData();
        };
        return same(rules.shifts, shifts) && same(rules.rotations, rotations) && same(rules.assignments, assignments) && same(rules.holidays, holidays)
            && same(rules.workdays, workdays);
    }
};

QString HalfDayWord(HalfDay half)
{
    return half == HalfDay::Morning ? QStringLiteral("am") : QStringLiteral("pm");
}

QString LeaveCountsWord(LeaveKindRule::Counts counts)
{
    switch (counts) {
    case LeaveKindRule::Counts::Paid:
        return QStringLiteral("paid");
    case LeaveKindRule::Counts::Unpaid:
        return QStringLiteral("unpaid");
    case LeaveKindRule::Counts::Attended:
        return QStringLiteral("attended");
    }
    return {};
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

std::shared_ptr<const SheetRulesIndex> SheetRules::index() const
{
    std::shared_ptr<const SheetRulesIndex> index = m_index.index.load();
    if (!index || !index->madeOf(*this)) {
        index = std::make_shared<const SheetRulesIndex>(*this);
        m_index.index.store(index);
    }
    return index;
}

// Each answer points into the rules' own lists (whose data the index shares).

const Shift *SheetRules::shiftNamed(const QString &name) const
{
    const auto index = this->index();
    const auto found = index->shiftByName.constFind(name);
    return found == index->shiftByName.cend() ? nullptr : shifts.constData() + *found;
}

const Rotation *SheetRules::rotationNamed(const QString &name) const
{
    const auto index = this->index();
    const auto found = index->rotationByName.constFind(name);
    return found == index->rotationByName.cend() ? nullptr : rotations.constData() + *found;
}

PlannedShift SheetRules::plannedOn(const Assignment &assignment, QDate date) const
{
    if (!assignment.shifts.isEmpty())
        return {assignment.shifts.first(), 0}; // until a punch chooses (see DayCalculation)
    if (assignment.rotation.isEmpty())
        return {assignment.shift, 0};
    const Rotation *rotation = rotationNamed(assignment.rotation);
    if (!rotation || rotation->days.isEmpty() || !assignment.anchor.isValid())
        return {};
    const qint64 length = rotation->days.size();
    // The remainder taken up to 0..N-1, so that days before the anchor count back.
    const qint64 day = ((assignment.anchor.daysTo(date) % length) + length) % length;
    return {rotation->days.at(day), int(day) + 1};
}

bool SheetRules::assignsTeams() const
{
    return !index()->byTeam.isEmpty();
}

const Assignment *SheetRules::assignmentOn(const QString &employee, std::optional<int> department, QDate date,
                                           const QString &team) const
{
    const auto index = this->index();
    const auto latest = [&](const QList<qsizetype> &candidates, bool own) {
        const Assignment *chosen = nullptr;
        for (qsizetype i : candidates) {
            const Assignment &assignment = assignments.constData()[i];
            if (date < assignment.from || (assignment.to.isValid() && date > assignment.to))
                continue;
            // An assignment of the employee's own is not the department's too.
            if (!own && !assignment.employee.isEmpty() && assignment.employee == employee)
                continue;
            // Of two that cover the day the later start wins; of two equal
            // starts, the one listed later.
            if (!chosen || chosen->from <= assignment.from)
                chosen = &assignment;
        }
        return chosen;
    };
    if (!employee.isEmpty()) {
        if (const Assignment *own = latest(index->byEmployee.value(employee), true))
            return own;
    }
    if (!team.isEmpty()) {
        if (const Assignment *crew = latest(index->byTeam.value(team), false))
            return crew;
    }
    return department ? latest(index->byDepartment.value(*department), false) : nullptr;
}

const LeaveKindRule *SheetRules::leaveKindNamed(const QString &name) const
{
    // A few kinds at most: no index.
    for (const LeaveKindRule &kind : leaveKinds) {
        if (kind.name == name)
            return &kind;
    }
    return nullptr;
}

QString HolidayKindWord(HolidayKind kind)
{
    return kind == HolidayKind::Rest ? QStringLiteral("rest") : QStringLiteral("statutory");
}

const NamedDate *SheetRules::holidayOn(QDate date) const
{
    const auto index = this->index();
    const auto found = index->holidayByDate.constFind(date);
    return found == index->holidayByDate.cend() ? nullptr : holidays.constData() + *found;
}

const NamedDate *SheetRules::workdayOn(QDate date) const
{
    const auto index = this->index();
    const auto found = index->workdayByDate.constFind(date);
    return found == index->workdayByDate.cend() ? nullptr : workdays.constData() + *found;
}
