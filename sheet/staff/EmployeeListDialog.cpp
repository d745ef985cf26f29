#include "EmployeeListDialog.h"

#include "DepartmentChoice.h"
#include "DepartmentEditor.h"
#include "EmployeeDialog.h"
#include "RosterImportDialog.h"
#include "StaffMessages.h"

#include "core/SheetStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

using namespace Msg::Kqd;

const QList<const MessageText *> kColumns{&FieldNumber, &FieldName, &FieldDepartment, &FieldHired,
                                          &FieldLeft,   &FieldWorkStart, &FieldTeam};

} // namespace

EmployeeListDialog::EmployeeListDialog(EditorEnvironment environment, QWidget *parent)
    : QDialog(parent)
    , m_environment(std::move(environment))
{
    setWindowTitle(m_environment.text(StaffTitle));
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("search"));
    m_search->setPlaceholderText(m_environment.text(StaffSearch));
    m_department = new QComboBox(this);
    m_department->setObjectName(QStringLiteral("departmentFilter"));
    m_leavers = new QCheckBox(m_environment.text(StaffShowLeavers), this);
    m_leavers->setObjectName(QStringLiteral("showLeavers"));
    m_table = new QTableWidget(0, int(kColumns.size()), this);
    m_table->setObjectName(QStringLiteral("employees"));
    QStringList titles;
    for (const MessageText *column : kColumns)
        titles += m_environment.text(*column);
    m_table->setHorizontalHeaderLabels(titles);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setTabKeyNavigation(false); // rows are chosen, not cells: Tab goes on to the buttons
    m_table->verticalHeader()->hide();
    connect(m_search, &QLineEdit::textChanged, this, &EmployeeListDialog::showList);
    connect(m_department, &QComboBox::currentIndexChanged, this, &EmployeeListDialog::showList);
    connect(m_leavers, &QCheckBox::toggled, this, &EmployeeListDialog::showList);
    connect(m_table, &QTableWidget::cellDoubleClicked, this, &EmployeeListDialog::editEmployee);

    auto *filters = new QHBoxLayout;
    filters->addWidget(m_search, 1);
    filters->addWidget(m_department);
    filters->addWidget(m_leavers);
    auto *buttons = new QHBoxLayout;
    const auto button = [&](const MessageText &text, const char *name, void (EmployeeListDialog::*slot)()) {
        auto *push = new QPushButton(m_environment.text(text), this);
        push->setObjectName(QLatin1String(name));
        push->setAutoDefault(false);
        connect(push, &QPushButton::clicked, this, slot);
        buttons->addWidget(push);
    };
    button(StaffAdd, "add", &EmployeeListDialog::addEmployee);
    button(StaffEdit, "edit", &EmployeeListDialog::editEmployee);
    button(StaffLeave, "leave", &EmployeeListDialog::markLeft);
    button(StaffDepartments, "departments", &EmployeeListDialog::editDepartments);
    button(StaffImport, "import", &EmployeeListDialog::importRoster);
    buttons->addStretch(1);
    auto *close = new QPushButton(m_environment.text(StaffClose), this);
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(m_table, 1);
    layout->addLayout(buttons);
    resize(760, 480);
}

EmployeeListDialog::~EmployeeListDialog() = default;

bool EmployeeListDialog::load()
{
    DatabaseError error;
    m_session = StaffSession::open(m_environment.database, &error);
    if (!m_session) {
        m_environment.tell(parentWidget(), m_environment.text(StaffNotOpened, {error.text}));
        return false;
    }
    return refresh();
}

bool EmployeeListDialog::refresh()
{
    DatabaseError error;
    if (!m_session->store->employees(&m_employees, &error) || !m_session->store->departments(&m_departments, &error)) {
        m_environment.tell(this, m_environment.text(StaffNotRead, {error.text}));
        return false;
    }
    const QVariant chosen = m_department->currentData();
    {
        const QSignalBlocker quiet(m_department);
        m_department->clear();
        m_department->addItem(m_environment.text(StaffAllDepartments), QVariant());
        AddDepartmentTree(m_department, m_departments);
        m_department->setCurrentIndex(qMax(0, m_department->findData(chosen)));
    }
    showList();
    return true;
}

void EmployeeListDialog::showList()
{
    const QString search = m_search->text().trimmed();
    const QVariant department = m_department->currentData();
    const QSet<int> chosen = department.isValid() ? DepartmentAndBelow(m_departments, department.toInt()) : QSet<int>();
    const QDate today = WallClockNow().date();
    m_shown.clear();
    for (const StaffEmployee &employee : std::as_const(m_employees)) {
        if (!search.isEmpty() && employee.userid != search && !employee.name.contains(search, Qt::CaseInsensitive))
            continue;
        if (department.isValid() && !(employee.department && chosen.contains(*employee.department)))
            continue;
        if (!m_leavers->isChecked() && employee.leftBefore(today))
            continue;
        m_shown += employee;
    }
    m_table->setRowCount(int(m_shown.size()));
    for (int row = 0; row < m_shown.size(); ++row) {
        const StaffEmployee &employee = m_shown[row];
        const QString department = employee.department
            ? QString::number(*employee.department) + (employee.departmentName.isEmpty() ? QString() : u' ' + employee.departmentName)
            : QString();
        const QStringList cells{employee.userid, employee.name, department, StaffDateText(employee.hired),
                                StaffDateText(employee.left), StaffDateText(employee.workStart), employee.team.value_or(QString())};
        for (int column = 0; column < cells.size(); ++column)
            m_table->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
}

std::optional<StaffEmployee> EmployeeListDialog::selected() const
{
    const int row = m_table->currentRow();
    if (row < 0 || row >= m_shown.size())
        return std::nullopt;
    return m_shown[row];
}

void EmployeeListDialog::addEmployee()
{
    EmployeeDialog dialog(m_environment, *m_session, m_departments, std::nullopt, this);
    if (dialog.exec() == QDialog::Accepted)
        refresh();
}

void EmployeeListDialog::editEmployee()
{
    const std::optional<StaffEmployee> employee = selected();
    if (!employee)
        return;
    EmployeeDialog dialog(m_environment, *m_session, m_departments, employee, this);
    if (dialog.exec() == QDialog::Accepted)
        refresh();
}

void EmployeeListDialog::markLeft()
{
    const std::optional<StaffEmployee> employee = selected();
    if (employee && AskLeavingDate(m_environment, *m_session, *employee, this))
        refresh();
}

void EmployeeListDialog::editDepartments()
{
    DepartmentEditor editor(m_environment, *m_session, this);
    if (editor.load())
        editor.exec();
    refresh();
}

void EmployeeListDialog::importRoster()
{
    RosterImportDialog dialog(m_environment, this);
    if (dialog.choose())
        dialog.exec();
    refresh();
}
