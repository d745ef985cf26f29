#include "AssignmentsEditor.h"

#include "EditorControls.h"
#include "RulesText.h"
#include "EditorMessages.h"
#include "EmployeeBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

enum Column { Who, ShiftColumn, From, To, Rest, Columns };

} // namespace

AssignmentsEditor::AssignmentsEditor(EditorEnvironment environment, QWidget *parent)
    : QDialog(parent)
    , m_environment(std::move(environment))
    , m_rules(m_environment)
{
    const auto text = [this](const MessageText &message) { return m_environment.text(message); };
    setWindowTitle(text(Msg::Kqd::AssignmentsTitle));
    m_weekdays = LanguageFile::splitList(text(Msg::Kqd::WeekdayNames));
    while (m_weekdays.size() < 7)
        m_weekdays += QString::number(m_weekdays.size() + 1);

    m_table = new QTableWidget(0, Columns, this);
    m_table->setObjectName(QStringLiteral("assignments"));
    m_table->setHorizontalHeaderLabels({text(Msg::Kqd::ColumnWho), text(Msg::Kqd::FieldShift), text(Msg::Kqd::FieldFrom),
                                        text(Msg::Kqd::FieldTo), text(Msg::Kqd::FieldRestDays)});
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->hide();
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table for the form under it; the arrows move in it.
    m_table->setTabKeyNavigation(false);
    auto *add = new QPushButton(text(Msg::Kqd::Add), this);
    add->setObjectName(QStringLiteral("addAssignment"));
    auto *remove = new QPushButton(text(Msg::Kqd::Remove), this);
    remove->setObjectName(QStringLiteral("removeAssignment"));
    auto *tableButtons = new QHBoxLayout;
    tableButtons->addWidget(add);
    tableButtons->addWidget(remove);
    tableButtons->addStretch();

    m_form = new QWidget(this);
    // Made in the order Tab goes through them: each choice, then its box.
    m_byDepartment = new QRadioButton(text(Msg::Kqd::FieldDepartment), m_form);
    m_byDepartment->setObjectName(QStringLiteral("byDepartment"));
    m_department = new DepartmentBox(m_form);
    m_department->setObjectName(QStringLiteral("department"));
    m_byEmployee = new QRadioButton(text(Msg::Kqd::FieldEmployee), m_form);
    m_byEmployee->setObjectName(QStringLiteral("byEmployee"));
    m_employee = new EmployeeBox(m_form);
    m_employee->setObjectName(QStringLiteral("employee"));
    m_employee->setMinimumContentsLength(12);
    auto *who = new QHBoxLayout;
    who->addWidget(m_byDepartment);
    who->addWidget(m_department);
    who->addSpacing(12);
    who->addWidget(m_byEmployee);
    who->addWidget(m_employee);
    m_shift = new QComboBox(m_form);
    m_shift->setObjectName(QStringLiteral("shift"));
    m_from = NewDateBox(m_environment.month(), m_form);
    m_from->setObjectName(QStringLiteral("from"));
    m_to = NewDateBox(m_environment.month(), m_form);
    m_to->setObjectName(QStringLiteral("to"));
    m_openEnded = new QCheckBox(text(Msg::Kqd::OpenEnded), m_form);
    m_openEnded->setObjectName(QStringLiteral("openEnded"));
    auto *to = new QHBoxLayout;
    to->addWidget(m_to);
    to->addWidget(m_openEnded);
    to->addStretch();
    auto *rest = new QHBoxLayout;
    for (int day = 1; day <= 7; ++day) {
        auto *box = new QCheckBox(m_weekdays[day - 1], m_form);
        box->setObjectName(QStringLiteral("rest%1").arg(day));
        rest->addWidget(box);
        m_restDays += box;
    }
    rest->addStretch();
    auto *form = new QFormLayout(m_form);
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(text(Msg::Kqd::ColumnWho), who);
    form->addRow(text(Msg::Kqd::FieldShift), m_shift);
    form->addRow(text(Msg::Kqd::FieldFrom), m_from);
    form->addRow(text(Msg::Kqd::FieldTo), to);
    form->addRow(text(Msg::Kqd::FieldRestDays), rest);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_table, 1);
    layout->addLayout(tableButtons);
    layout->addWidget(m_form);
    layout->addWidget(buttons);
    resize(620, 440);

    connect(m_table, &QTableWidget::currentCellChanged, this, [this](int row) { showAssignment(row); });
    connect(add, &QPushButton::clicked, this, &AssignmentsEditor::addAssignment);
    connect(remove, &QPushButton::clicked, this, &AssignmentsEditor::removeAssignment);
    for (QAbstractButton *box : {static_cast<QAbstractButton *>(m_byDepartment), static_cast<QAbstractButton *>(m_byEmployee),
                                 static_cast<QAbstractButton *>(m_openEnded)})
        connect(box, &QAbstractButton::toggled, this, &AssignmentsEditor::formChanged);
    for (QCheckBox *box : std::as_const(m_restDays))
        connect(box, &QCheckBox::toggled, this, &AssignmentsEditor::formChanged);
    connect(m_department, &QComboBox::editTextChanged, this, &AssignmentsEditor::formChanged);
    connect(m_employee, &QComboBox::editTextChanged, this, &AssignmentsEditor::formChanged);
    connect(m_shift, &QComboBox::currentIndexChanged, this, &AssignmentsEditor::formChanged);
    connect(m_from, &QDateEdit::dateChanged, this, &AssignmentsEditor::formChanged);
    connect(m_to, &QDateEdit::dateChanged, this, &AssignmentsEditor::formChanged);
    connect(buttons, &QDialogButtonBox::accepted, this, &AssignmentsEditor::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &AssignmentsEditor::reject);
    m_form->setEnabled(false);
}

bool AssignmentsEditor::load()
{
    if (!m_rules.open(this))
        return false;
    m_employee->setEmployees(m_rules.employees());
    QList<int> departments = m_rules.departments();
    for (const Assignment &assignment : m_rules.rules().assignments) {
        if (assignment.department && !departments.contains(*assignment.department))
            departments += *assignment.department;
    }
    std::sort(departments.begin(), departments.end());
    m_department->setDepartments(departments);
    for (const EmployeeRecord &employee : m_rules.employees())
        m_names.insert(employee.userid, employee.name);
    for (const Shift &shift : m_rules.rules().shifts)
        m_shift->addItem(shift.name);
    if (m_shift->count() == 0)
        m_shift->setPlaceholderText(m_environment.text(Msg::Kqd::NoShiftsYet));
    m_assignments = m_rules.rules().assignments;
    m_table->setRowCount(int(m_assignments.size()));
    for (int row = 0; row < m_assignments.size(); ++row)
        showRow(row);
    if (!m_assignments.isEmpty())
        m_table->setCurrentCell(0, 0);
    return true;
}

void AssignmentsEditor::accept()
{
    QList<RulesProblem> refused;
    if (m_rules.store(this, [this](SheetRules &rules) { rules.assignments = m_assignments; }, &refused)) {
        QDialog::accept();
        return;
    }
    static const QRegularExpression path(QStringLiteral("^\\$\\.assignments\\[(\\d+)\\]"));
    const QRegularExpressionMatch match = path.match(refused.value(0).path);
    if (match.hasMatch())
        m_table->setCurrentCell(match.captured(1).toInt(), 0);
}

void AssignmentsEditor::addAssignment()
{
    Assignment assignment;
    assignment.department = 0;
    assignment.shift = m_shift->itemText(0);
    // From the month being set up: an earlier start would rewrite months
    // already paid, a later one leave this month without the shift.
    assignment.from = m_environment.month();
    assignment.restDays = {6, 7};
    m_assignments += assignment;
    const int row = int(m_assignments.size()) - 1;
    m_table->insertRow(row);
    showRow(row);
    m_table->setCurrentCell(row, 0);
}

void AssignmentsEditor::removeAssignment()
{
    const int row = m_table->currentRow();
    if (row < 0)
        return;
    m_current = -1;
    m_assignments.removeAt(row);
    m_table->removeRow(row);
    showAssignment(m_table->currentRow());
}

void AssignmentsEditor::showAssignment(int row)
{
    m_current = row;
    m_form->setEnabled(row >= 0 && row < m_assignments.size());
    if (m_form->isEnabled())
        fillForm(m_assignments[row]);
}

void AssignmentsEditor::formChanged()
{
    m_department->setEnabled(m_byDepartment->isChecked());
    m_employee->setEnabled(m_byEmployee->isChecked());
    m_to->setEnabled(!m_openEnded->isChecked());
    if (m_filling || m_current < 0 || m_current >= m_assignments.size())
        return;
    m_assignments[m_current] = formAssignment();
    showRow(m_current);
}

Assignment AssignmentsEditor::formAssignment() const
{
    Assignment assignment;
    // What the form does not show (a team, a rotation, candidate shifts,
    // holidays scheduled) stays as the rules file gave it.
    if (m_current >= 0 && m_current < m_assignments.size()) {
        const Assignment &kept = m_assignments[m_current];
        assignment.team = kept.team;
        assignment.rotation = kept.rotation;
        assignment.anchor = kept.anchor;
        assignment.shifts = kept.shifts;
        assignment.holidaysScheduled = kept.holidaysScheduled;
    }
    if (m_byDepartment->isChecked())
        assignment.department = m_department->department();
    else
        assignment.employee = m_employee->employee();
    assignment.shift = m_shift->currentText();
    assignment.from = m_from->date();
    if (!m_openEnded->isChecked())
        assignment.to = m_to->date();
    for (int day = 1; day <= 7; ++day) {
        if (m_restDays[day - 1]->isChecked())
            assignment.restDays += day;
    }
    return assignment;
}

void AssignmentsEditor::fillForm(const Assignment &assignment)
{
    m_filling = true;
    m_byDepartment->setChecked(assignment.department.has_value());
    m_byEmployee->setChecked(!assignment.department.has_value());
    m_department->setDepartment(assignment.department.value_or(0));
    m_employee->setEmployee(assignment.employee);
    if (m_shift->findText(assignment.shift) < 0 && !assignment.shift.isEmpty())
        m_shift->addItem(assignment.shift);
    m_shift->setCurrentIndex(m_shift->findText(assignment.shift));
    m_from->setDate(assignment.from);
    m_openEnded->setChecked(!assignment.to.isValid());
    m_to->setDate(assignment.to.isValid() ? assignment.to : assignment.from);
    for (int day = 1; day <= 7; ++day)
        m_restDays[day - 1]->setChecked(assignment.restDays.contains(day));
    m_filling = false;
    formChanged();
}

void AssignmentsEditor::showRow(int row)
{
    const Assignment &assignment = m_assignments[row];
    QStringList rest;
    for (int day : assignment.restDays)
        rest += m_weekdays.value(day - 1);
    ProblemSubject subject;
    subject.department = assignment.department;
    subject.employee = assignment.employee;
    subject.employeeName = m_names.value(assignment.employee);
    const QString who = AssignedWho(m_environment.language, subject);
    const QStringList cells{who, assignment.shift, assignment.from.toString(Qt::ISODate),
                            assignment.to.isValid() ? assignment.to.toString(Qt::ISODate) : m_environment.text(Msg::Kqd::OpenEnded),
                            rest.join(u' ')};
    for (int column = 0; column < Columns; ++column) {
        if (!m_table->item(row, column))
            m_table->setItem(row, column, new QTableWidgetItem);
        m_table->item(row, column)->setText(cells[column]);
    }
}
