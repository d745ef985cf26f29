#include "DepartmentChoice.h"

#include "text/VisibleText.h"

#include <QComboBox>

namespace {

void addBelow(QList<std::pair<QString, int>> &items, const QList<Department> &departments, std::optional<int> parent,
              int depth)
{
    for (const Department &department : departments) {
        // A stored loop would otherwise never end.
        if (department.parent != parent || depth > departments.size())
            continue;
        items += {QString(depth * 2, u' ') + QStringLiteral("%1 %2").arg(department.number).arg(VisibleText(department.name)),
                  department.number};
        addBelow(items, departments, department.number, depth + 1);
    }
}

} // namespace

QList<std::pair<QString, int>> DepartmentTreeItems(const QList<Department> &departments)
{
    QList<std::pair<QString, int>> items;
    addBelow(items, departments, std::nullopt, 0);
    return items;
}

void AddDepartmentTree(QComboBox *box, const QList<Department> &departments)
{
    for (const auto &[text, number] : DepartmentTreeItems(departments))
        box->addItem(text, number);
}
