#include "DepartmentChoice.h"

#include "text/VisibleText.h"

#include <QComboBox>
#include <QSet>

namespace {

void addWithBelow(QList<std::pair<Department, int>> &tree, const QList<Department> &departments,
                  const Department &department, int depth, QSet<int> &listed)
{
    listed.insert(department.number);
    tree += {department, depth};
    for (const Department &below : departments) {
        // Each once: a stored loop would otherwise never end.
        if (below.parent == department.number && !listed.contains(below.number))
            addWithBelow(tree, departments, below, depth + 1, listed);
    }
}

} // namespace

QList<std::pair<Department, int>> DepartmentTree(const QList<Department> &departments)
{
    QSet<int> kept;
    for (const Department &department : departments)
        kept.insert(department.number);
    QList<std::pair<Department, int>> tree;
    QSet<int> listed;
    for (const Department &department : departments) {
        if ((!department.parent || !kept.contains(*department.parent)) && !listed.contains(department.number))
            addWithBelow(tree, departments, department, 0, listed);
    }
    // What is left lies in a loop, which has no top of its own.
    for (const Department &department : departments) {
        if (!listed.contains(department.number))
            addWithBelow(tree, departments, department, 0, listed);
    }
    return tree;
}

QList<std::pair<QString, int>> DepartmentTreeItems(const QList<Department> &departments)
{
    QList<std::pair<QString, int>> items;
    for (const auto &[department, depth] : DepartmentTree(departments))
        items += {QString(depth * 2, u' ') + QStringLiteral("%1 %2").arg(department.number).arg(VisibleText(department.name)),
                  department.number};
    return items;
}

void AddDepartmentTree(QComboBox *box, const QList<Department> &departments)
{
    for (const auto &[text, number] : DepartmentTreeItems(departments))
        box->addItem(text, number);
}
