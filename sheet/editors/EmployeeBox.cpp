#include "EmployeeBox.h"

#include "text/VisibleText.h"

#include <QCompleter>
#include <QIntValidator>
#include <QLineEdit>
#include <QRegularExpression>

#include <limits>

namespace {

QString listedText(const EmployeeRecord &employee)
{
    return employee.name.isEmpty() ? employee.userid : employee.userid + u' ' + VisibleText(employee.name);
}

} // namespace

EmployeeBox::EmployeeBox(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // A part of the name anywhere in it, not only the start of the number.
    completer()->setCompletionMode(QCompleter::PopupCompletion);
    completer()->setFilterMode(Qt::MatchContains);
    completer()->setCaseSensitivity(Qt::CaseInsensitive);
}

void EmployeeBox::setEmployees(const QList<EmployeeRecord> &employees)
{
    const QString shown = currentText();
    clear();
    for (const EmployeeRecord &employee : employees)
        addItem(listedText(employee), employee.userid);
    setEditText(shown);
}

QString EmployeeBox::employee() const
{
    const QString text = currentText().trimmed();
    if (const int listed = findText(text); listed >= 0)
        return itemData(listed).toString();
    static const QRegularExpression number(QStringLiteral("^\\d+$"));
    if (text.isEmpty() || number.match(text).hasMatch())
        return text;
    int found = -1;
    for (int row = 0; row < count(); ++row) {
        const QString name = itemText(row).section(u' ', 1, -1);
        if (!name.contains(text, Qt::CaseInsensitive))
            continue;
        if (found >= 0)
            return text; // more than one: the clerk must choose
        found = row;
    }
    return found >= 0 ? itemData(found).toString() : text;
}

void EmployeeBox::setEmployee(const QString &number)
{
    const int listed = number.isEmpty() ? -1 : findData(number);
    setEditText(listed >= 0 ? itemText(listed) : number);
}

DepartmentBox::DepartmentBox(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setValidator(new QIntValidator(0, std::numeric_limits<int>::max(), this));
}

void DepartmentBox::setDepartments(const QList<int> &departments)
{
    const QString shown = currentText();
    clear();
    for (int department : departments)
        addItem(QString::number(department));
    setEditText(shown);
}

int DepartmentBox::department() const
{
    return currentText().trimmed().toInt();
}

void DepartmentBox::setDepartment(int department)
{
    setEditText(QString::number(department));
}
