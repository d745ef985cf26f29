#pragma once

#include "core/EmployeeEntries.h"

#include <QStringList>

// How the chooser's quick filters and context menu change the check boxes of
// its rows. Each rule sees one row: its type, whether it is selected and
// whether it is checked now, and gives the new check state.

// The items of the filter combo, by index.
enum class SelectionFilter : int {
    NoChange = 0,
    AllTemplates = 1,    // check every row with a template; the others keep their state
    AllEmployees = 2,    // each employee once: uncheck second-template rows of employees with both
    FirstTemplates = 3,  // only rows of a first template
    SecondTemplates = 4, // only rows of a second template
    SelectNone = 5,
};

// The built-in texts of the filter items, in index order.
QStringList SelectionFilterItems();

// Only the low four bits of a row's value carry its type; the chooser keeps
// the row's place in its own table above them.
RowType RowTypeOfValue(quint32 value);
quint32 RowValue(RowType type, int rowIndex);
int RowIndexOfValue(quint32 value);

bool FilteredCheck(SelectionFilter filter, RowType type, bool checked);

// The context menu's commands (menu 133); their ids are the resource ids.
enum class SelectionCommand : int {
    CheckSelected = 32775,
    UncheckSelected = 32776,
    CheckAll = 32777,
    UncheckAll = 32778,
};

bool CommandCheck(SelectionCommand command, bool selected, bool checked);
