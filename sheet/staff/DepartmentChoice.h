#pragma once

#include "employees/StaffValues.h"

#include <utility>

class QComboBox;

// The departments in the tree's order, each with its depth (0 at the top):
// each below its parent, in the order given. One whose parent is not kept,
// or one of a stored loop, stands at the top rather than be left out.
QList<std::pair<Department, int>> DepartmentTree(const QList<Department> &departments);
// The departments as a tree in a list: each below its parent, indented two
// blanks a level ("  2 生产部"), with its number.
QList<std::pair<QString, int>> DepartmentTreeItems(const QList<Department> &departments);
// Those items added to a list, each with its number as the item's data.
void AddDepartmentTree(QComboBox *box, const QList<Department> &departments);
