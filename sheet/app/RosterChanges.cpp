#include "RosterChanges.h"

namespace {

RosterChange change(const RosterCell &cell, RosterChange::What what, const QString &shift = {})
{
    return RosterChange{cell.userid, cell.date, what, shift};
}

} // namespace

QList<RosterChange> PaintChanges(const QList<RosterCell> &cells, const std::optional<QString> &shift)
{
    QList<RosterChange> changes;
    changes.reserve(cells.size());
    for (const RosterCell &cell : cells)
        changes += shift ? change(cell, RosterChange::Shift, *shift) : change(cell, RosterChange::Rest);
    return changes;
}

QList<RosterChange> ClearChanges(const QList<RosterCell> &cells)
{
    QList<RosterChange> changes;
    changes.reserve(cells.size());
    for (const RosterCell &cell : cells)
        changes += change(cell, RosterChange::Clear);
    return changes;
}

QList<RosterChange> RotationFillChanges(const SheetRules &rules, const QString &rotation, QDate anchor,
                                        const QList<RosterCell> &cells)
{
    QList<RosterChange> changes;
    const Rotation *cycle = rules.rotationNamed(rotation);
    if (!cycle || cycle->days.isEmpty() || !anchor.isValid())
        return changes;
    // The rules' own count of the cycle, as for an assignment of this rotation.
    Assignment assignment;
    assignment.rotation = rotation;
    assignment.anchor = anchor;
    changes.reserve(cells.size());
    for (const RosterCell &cell : cells) {
        const PlannedShift planned = rules.plannedOn(assignment, cell.date);
        changes += planned.shift.isEmpty() ? change(cell, RosterChange::Rest)
                                           : change(cell, RosterChange::Shift, planned.shift);
    }
    return changes;
}

QList<RosterChange> CopyWeekChanges(const QList<RosterPlannedDay> &week)
{
    QList<RosterChange> changes;
    for (const RosterPlannedDay &day : week) {
        if (!day.shift)
            continue;
        const RosterCell next{day.cell.userid, day.cell.date.addDays(7)};
        changes += day.shift->isEmpty() ? change(next, RosterChange::Rest)
                                        : change(next, RosterChange::Shift, *day.shift);
    }
    return changes;
}

QStringList EmployeesOf(const QList<RosterChange> &changes)
{
    QStringList employees;
    for (const RosterChange &change : changes) {
        if (!employees.contains(change.userid))
            employees += change.userid;
    }
    return employees;
}
