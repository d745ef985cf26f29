#include "AssignmentsEditor.h"

#include "EditorControls.h"
#include "EditorMessages.h"
#include "EmployeeBox.h"
#include "RulesText.h"
#include "ShiftSequence.h"

#include "text/VisibleText.h"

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

enum Column { Who, PlanColumn, From, To, Rest, Columns };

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
    m_table->setHorizontalHeaderLabels({text(Msg::Kqd::ColumnWhoOrTeam), text(Msg::Kqd::ColumnPlan), text(Msg::Kqd::FieldFrom),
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
    // Made in the order Tab goes through them: each choice, then its box;
    // the dates; the plan and its controls.
    auto *whoRow = new QWidget(m_form);
    m_byDepartment = new QRadioButton(text(Msg::Kqd::ByDepartment), whoRow);
    m_byDepartment->setObjectName(QStringLiteral("byDepartment"));
    m_department = new DepartmentBox(whoRow);
    m_department->setObjectName(QStringLiteral("department"));
    m_byTeam = new QRadioButton(text(Msg::Kqd::ByTeam), whoRow);
    m_byTeam->setObjectName(QStringLiteral("byTeam"));
    m_team = new QComboBox(whoRow);
    m_team->setObjectName(QStringLiteral("team"));
    m_team->setMinimumContentsLength(6);
    m_team->setToolTip(text(Msg::Kqd::TeamsFromStaff));
    m_byEmployee = new QRadioButton(text(Msg::Kqd::ByEmployee), whoRow);
    m_byEmployee->setObjectName(QStringLiteral("byEmployee"));
    m_employee = new EmployeeBox(whoRow);
    m_employee->setObjectName(QStringLiteral("employee"));
    m_employee->setMinimumContentsLength(12);
    auto *who = new QHBoxLayout(whoRow);
    who->setContentsMargins(0, 0, 0, 0);
    for (QWidget *widget : std::initializer_list<QWidget *>{m_byDepartment, m_department, m_byTeam, m_team, m_byEmployee}) {
        who->addWidget(widget);
        if (qobject_cast<QComboBox *>(widget))
            who->addSpacing(12);
    }
    who->addWidget(m_employee, 1);

    m_from = NewDateBox(m_environment.month(), m_form);
    m_from->setObjectName(QStringLiteral("from"));
    auto *toRow = new QWidget(m_form);
    m_to = NewDateBox(m_environment.month(), toRow);
    m_to->setObjectName(QStringLiteral("to"));
    m_openEnded = new QCheckBox(text(Msg::Kqd::OpenEndedKey), toRow);
    m_openEnded->setObjectName(QStringLiteral("openEnded"));
    auto *to = new QHBoxLayout(toRow);
    to->setContentsMargins(0, 0, 0, 0);
    to->addWidget(m_to);
    to->addWidget(m_openEnded);
    to->addStretch();
    toRow->setFocusProxy(m_to);

    m_plan = new QComboBox(m_form);
    m_plan->setObjectName(QStringLiteral("plan"));
    m_plan->addItems({text(Msg::Kqd::PlanFixed), text(Msg::Kqd::PlanRotation), text(Msg::Kqd::PlanCandidates)});
    m_shift = new QComboBox(m_form);
    m_shift->setObjectName(QStringLiteral("shift"));
    m_restRow = new QWidget(m_form);
    auto *rest = new QHBoxLayout(m_restRow);
    rest->setContentsMargins(0, 0, 0, 0);
    for (int day = 1; day <= 7; ++day) {
        auto *box = new QCheckBox(m_weekdays[day - 1], m_restRow);
        box->setObjectName(QStringLiteral("rest%1").arg(day));
        rest->addWidget(box);
        m_restDays += box;
    }
    rest->addStretch();
    m_restRow->setFocusProxy(m_restDays.first());
    m_rotation = new QComboBox(m_form);
    m_rotation->setObjectName(QStringLiteral("rotation"));
    m_anchor = NewDateBox(m_environment.month(), m_form);
    m_anchor->setObjectName(QStringLiteral("anchor"));
    m_candidates = new ShiftSequence({text(Msg::Kqd::AddCandidate), text(Msg::Kqd::RemoveCandidate), text(Msg::Kqd::MoveUp),
                                      text(Msg::Kqd::MoveDown), text(Msg::Kqd::CandidateShift), QString(),
                                      [this](int index, const QString &shift) {
                                          return m_environment.text(index == 0 ? Msg::Kqd::CandidateDefault : Msg::Kqd::CandidateEntry,
                                                                    {index + 1, VisibleText(shift)});
                                      }},
                                     QStringLiteral("candidates"), m_form);
    m_holidays = new QCheckBox(text(Msg::Kqd::HolidaysScheduled), m_form);
    m_holidays->setObjectName(QStringLiteral("holidaysScheduled"));

    m_formLayout = new QFormLayout(m_form);
    m_formLayout->setContentsMargins(0, 0, 0, 0);
    m_formLayout->addRow(text(Msg::Kqd::ColumnWhoOrTeam), whoRow);
    m_formLayout->addRow(text(Msg::Kqd::PlanFrom), m_from);
    m_formLayout->addRow(text(Msg::Kqd::PlanTo), toRow);
    m_formLayout->addRow(text(Msg::Kqd::PlanKind), m_plan);
    m_formLayout->addRow(text(Msg::Kqd::PlanShift), m_shift);
    m_formLayout->addRow(text(Msg::Kqd::PlanRestDays), m_restRow);
    m_formLayout->addRow(text(Msg::Kqd::PlanRotationName), m_rotation);
    m_formLayout->addRow(text(Msg::Kqd::PlanAnchor), m_anchor);
    m_formLayout->addRow(m_candidates);
    m_formLayout->addRow(m_holidays);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_table, 1);
    layout->addLayout(tableButtons);
    layout->addWidget(m_form);
    layout->addWidget(buttons);
    resize(720, 560);

    connect(m_table, &QTableWidget::currentCellChanged, this, [this](int row) { showAssignment(row); });
    connect(add, &QPushButton::clicked, this, &AssignmentsEditor::addAssignment);
    connect(remove, &QPushButton::clicked, this, &AssignmentsEditor::removeAssignment);
    for (QAbstractButton *box : std::initializer_list<QAbstractButton *>{m_byDepartment, m_byTeam, m_byEmployee, m_openEnded, m_holidays})
        connect(box, &QAbstractButton::toggled, this, &AssignmentsEditor::formChanged);
    for (QCheckBox *box : std::as_const(m_restDays))
        connect(box, &QCheckBox::toggled, this, &AssignmentsEditor::formChanged);
    connect(m_department, &QComboBox::editTextChanged, this, &AssignmentsEditor::formChanged);
    connect(m_employee, &QComboBox::editTextChanged, this, &AssignmentsEditor::formChanged);
    for (QComboBox *box : {m_team, m_shift, m_rotation})
        connect(box, &QComboBox::currentIndexChanged, this, &AssignmentsEditor::formChanged);
    connect(m_plan, &QComboBox::currentIndexChanged, this, &AssignmentsEditor::planChosen);
    for (QDateEdit *box : {m_from, m_to, m_anchor})
        connect(box, &QDateEdit::dateChanged, this, &AssignmentsEditor::formChanged);
    connect(m_candidates, &ShiftSequence::changed, this, &AssignmentsEditor::formChanged);
    connect(buttons, &QDialogButtonBox::accepted, this, &AssignmentsEditor::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &AssignmentsEditor::reject);
    showPlanRows();
    m_form->setEnabled(false);
}

bool AssignmentsEditor::load()
{
    if (!m_rules.open(this))
        return false;
    const SheetRules &rules = m_rules.rules();
    m_employee->setEmployees(m_rules.employees());
    m_names = m_rules.employeeNames();
    QList<int> departments = m_rules.departments();
    QStringList teams = m_rules.teams();
    for (const Assignment &assignment : rules.assignments) {
        if (assignment.department && !departments.contains(*assignment.department))
            departments += *assignment.department;
        // A team no employee is in any more is still shown as assigned.
        if (!assignment.team.isEmpty() && !teams.contains(assignment.team))
            teams += assignment.team;
    }
    std::sort(departments.begin(), departments.end());
    m_department->setDepartments(departments);
    teams.sort();
    m_team->addItems(teams);
    if (teams.isEmpty())
        m_team->setPlaceholderText(m_environment.text(Msg::Kqd::NoTeamsYet));
    QList<std::pair<int, QString>> candidates;
    for (const Shift &shift : rules.shifts) {
        candidates += std::pair{int(m_shiftNames.size()), shift.name};
        m_shiftNames += shift.name;
        m_shift->addItem(shift.name);
    }
    m_candidates->setChoices(candidates);
    if (m_shift->count() == 0)
        m_shift->setPlaceholderText(m_environment.text(Msg::Kqd::NoShiftsYet));
    for (const Rotation &rotation : rules.rotations)
        m_rotation->addItem(rotation.name);
    if (m_rotation->count() == 0)
        m_rotation->setPlaceholderText(m_environment.text(Msg::Kqd::NoRotationsYet));
    m_assignments = rules.assignments;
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

void AssignmentsEditor::planChosen()
{
    if (!m_filling) {
        // The new plan starts from the old one's shift and first day.
        m_filling = true;
        if (m_plan->currentIndex() == int(Plan::Candidates) && m_candidates->entries().isEmpty()
            && m_shift->currentIndex() >= 0)
            m_candidates->setEntries({int(m_shiftNames.indexOf(m_shift->currentText()))});
        if (m_plan->currentIndex() == int(Plan::Rotation)) {
            if (m_rotation->currentIndex() < 0)
                m_rotation->setCurrentIndex(0);
            m_anchor->setDate(m_from->date());
        }
        if (m_plan->currentIndex() == int(Plan::Fixed) && m_shift->currentIndex() < 0)
            m_shift->setCurrentIndex(0);
        m_filling = false;
    }
    showPlanRows();
    formChanged();
}

void AssignmentsEditor::showPlanRows()
{
    const auto plan = Plan(m_plan->currentIndex());
    m_formLayout->setRowVisible(m_shift, plan == Plan::Fixed);
    m_formLayout->setRowVisible(m_restRow, plan == Plan::Fixed);
    m_formLayout->setRowVisible(m_rotation, plan == Plan::Rotation);
    m_formLayout->setRowVisible(m_anchor, plan == Plan::Rotation);
    m_formLayout->setRowVisible(m_candidates, plan == Plan::Candidates);
}

void AssignmentsEditor::formChanged()
{
    m_department->setEnabled(m_byDepartment->isChecked());
    m_team->setEnabled(m_byTeam->isChecked());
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
    if (m_byDepartment->isChecked())
        assignment.department = m_department->department();
    else if (m_byTeam->isChecked())
        assignment.team = m_team->currentText();
    else
        assignment.employee = m_employee->employee();
    assignment.from = m_from->date();
    if (!m_openEnded->isChecked())
        assignment.to = m_to->date();
    switch (Plan(m_plan->currentIndex())) {
    case Plan::Fixed:
        assignment.shift = m_shift->currentText();
        for (int day = 1; day <= 7; ++day) {
            if (m_restDays[day - 1]->isChecked())
                assignment.restDays += day;
        }
        break;
    case Plan::Rotation:
        assignment.rotation = m_rotation->currentText();
        assignment.anchor = m_anchor->date();
        break;
    case Plan::Candidates:
        for (int key : m_candidates->entries())
            assignment.shifts += m_shiftNames.value(key);
        break;
    }
    assignment.holidaysScheduled = m_holidays->isChecked();
    return assignment;
}

void AssignmentsEditor::fillForm(const Assignment &assignment)
{
    m_filling = true;
    m_byDepartment->setChecked(assignment.department.has_value());
    m_byTeam->setChecked(!assignment.team.isEmpty());
    m_byEmployee->setChecked(!assignment.department && assignment.team.isEmpty());
    m_department->setDepartment(assignment.department.value_or(0));
    m_team->setCurrentIndex(m_team->findText(assignment.team));
    m_employee->setEmployee(assignment.employee);
    m_from->setDate(assignment.from);
    m_openEnded->setChecked(!assignment.to.isValid());
    m_to->setDate(assignment.to.isValid() ? assignment.to : assignment.from);
    const Plan plan = !assignment.rotation.isEmpty() ? Plan::Rotation
        : !assignment.shifts.isEmpty()               ? Plan::Candidates
                                                     : Plan::Fixed;
    m_plan->setCurrentIndex(int(plan));
    m_shift->setCurrentIndex(m_shift->findText(assignment.shift));
    for (int day = 1; day <= 7; ++day)
        m_restDays[day - 1]->setChecked(assignment.restDays.contains(day));
    m_rotation->setCurrentIndex(m_rotation->findText(assignment.rotation));
    m_anchor->setDate(assignment.anchor.isValid() ? assignment.anchor : assignment.from);
    QList<int> candidates;
    for (const QString &shift : assignment.shifts)
        candidates += int(m_shiftNames.indexOf(shift));
    m_candidates->setEntries(candidates);
    m_holidays->setChecked(assignment.holidaysScheduled);
    m_filling = false;
    showPlanRows();
    formChanged();
}

QString AssignmentsEditor::planWords(const Assignment &assignment) const
{
    QString words = VisibleText(assignment.shift);
    if (!assignment.rotation.isEmpty())
        words = m_environment.text(Msg::Kqd::PlanRotationWords,
                                   {VisibleText(assignment.rotation), assignment.anchor.toString(Qt::ISODate)});
    else if (!assignment.shifts.isEmpty())
        words = m_environment.text(Msg::Kqd::PlanCandidatesWords, {VisibleText(assignment.shifts.join(u'/'))});
    return assignment.holidaysScheduled ? m_environment.text(Msg::Kqd::PlanOnHolidays, {words}) : words;
}

void AssignmentsEditor::showRow(int row)
{
    const Assignment &assignment = m_assignments[row];
    QStringList rest;
    for (int day : assignment.restDays)
        rest += m_weekdays.value(day - 1);
    const QStringList cells{AssignmentWho(m_environment.language, assignment, m_names), planWords(assignment),
                            assignment.from.toString(Qt::ISODate),
                            assignment.to.isValid() ? assignment.to.toString(Qt::ISODate) : m_environment.text(Msg::Kqd::OpenEnded),
                            rest.join(u' ')};
    for (int column = 0; column < Columns; ++column) {
        if (!m_table->item(row, column))
            m_table->setItem(row, column, new QTableWidgetItem);
        m_table->item(row, column)->setText(cells[column]);
    }
}
