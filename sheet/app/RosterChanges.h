#pragma once

#include "core/SheetRules.h"
#include "core/SheetStore.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// What the roster view (排班) asks of the store, worked out without widgets:
// the entries a gesture makes, one batch per gesture.

// One employee's day, as a cell of the roster view names it.
struct RosterCell
{
    QString userid;
    QDate date;
};

// A day's plan as the view shows it: a shift, rest (empty), or none where no
// assignment or entry covers the day.
struct RosterPlannedDay
{
    RosterCell cell;
    std::optional<QString> shift; // none: no plan; empty text: rest
};

// One roster entry to store, as the store's batch takes them: a shift,
// rest, or the day's entries withdrawn so that the assignments give it again.
using RosterChange = SheetStore::RosterChange;

// Every cell given the shift (none: rest), or cleared.
QList<RosterChange> PaintChanges(const QList<RosterCell> &cells, const std::optional<QString> &shift);
QList<RosterChange> ClearChanges(const QList<RosterCell> &cells);

// Each cell the day of the rules' rotation for its date, counted from
// anchor (the rotation's day 1) either way, as an assignment with that
// rotation and anchor plans it; a rest day of the cycle is rest. None for a
// rotation the rules do not have.
QList<RosterChange> RotationFillChanges(const SheetRules &rules, const QString &rotation, QDate anchor,
                                        const QList<RosterCell> &cells);

// The week copied onto the next: each planned day of the given days (an
// employee's seven from the first day chosen) becomes the entry of the same
// weekday seven days later; days without a plan are left alone.
QList<RosterChange> CopyWeekChanges(const QList<RosterPlannedDay> &week);

// The distinct employees a batch touches, in the order first touched.
QStringList EmployeesOf(const QList<RosterChange> &changes);
