#include "DepartmentEditor.h"

#include "DepartmentChoice.h"
#include "StaffMessages.h"
#include "StaffWords.h"

#include "core/RulesHistory.h"
#include "core/SheetStore.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Msg::Kqd;

DepartmentEditor::DepartmentEditor(const EditorEnvironment &environment, StaffSession &session, QWidget *parent)
    : QDialog(parent)
    , m_environment(environment)
    , m_session(session)
{
    setWindowTitle(environment.text(DepartmentsTitle));
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("departments"));
    m_tree->setHeaderLabels({environment.text(FieldDepartment), environment.text(DepartmentNumber)});
    connect(m_tree, &QTreeWidget::currentItemChanged, this, &DepartmentEditor::choose);
    m_number = new QLineEdit(this);
    m_number->setObjectName(QStringLiteral("number"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("name"));
    m_parent = new QComboBox(this);
    m_parent->setObjectName(QStringLiteral("parent"));
    auto *form = new QFormLayout;
    form->addRow(environment.text(DepartmentNumber), m_number);
    form->addRow(environment.text(DepartmentName), m_name);
    form->addRow(environment.text(FieldParent), m_parent);
    auto *buttons = new QHBoxLayout;
    const auto button = [&](const MessageText &text, const char *name, void (DepartmentEditor::*slot)()) {
        auto *push = new QPushButton(environment.text(text), this);
        push->setObjectName(QLatin1String(name));
        push->setAutoDefault(false);
        connect(push, &QPushButton::clicked, this, slot);
        buttons->addWidget(push);
    };
    button(DepartmentAdd, "add", &DepartmentEditor::addDepartment);
    button(DepartmentChange, "change", &DepartmentEditor::changeDepartment);
    button(DepartmentRemove, "remove", &DepartmentEditor::removeDepartment);
    buttons->addStretch(1);
    auto *close = new QPushButton(environment.text(StaffClose), this);
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tree, 1);
    layout->addLayout(form);
    layout->addLayout(buttons);
    resize(420, 460);
}

bool DepartmentEditor::load()
{
    DatabaseError error;
    if (!m_session.store->departments(&m_departments, &error)) {
        m_environment.tell(this, m_environment.text(DepartmentsNotRead, {error.text}));
        return false;
    }
    showTree();
    return true;
}

void DepartmentEditor::showTree()
{
    m_tree->clear();
    QList<QTreeWidgetItem *> above; // the last item of each depth
    for (const auto &[department, depth] : DepartmentTree(m_departments)) {
        auto *item = new QTreeWidgetItem({department.name, QString::number(department.number)});
        item->setData(0, Qt::UserRole, department.number);
        above.resize(depth);
        if (depth == 0)
            m_tree->addTopLevelItem(item);
        else
            above.last()->addChild(item);
        above += item;
    }
    m_tree->expandAll();
    m_parent->clear();
    m_parent->addItem(m_environment.text(NoDepartment), QVariant());
    for (const Department &department : std::as_const(m_departments))
        m_parent->addItem(QStringLiteral("%1 %2").arg(department.number).arg(department.name), department.number);
}

void DepartmentEditor::choose()
{
    const QTreeWidgetItem *item = m_tree->currentItem();
    if (!item)
        return;
    const int number = item->data(0, Qt::UserRole).toInt();
    for (const Department &department : std::as_const(m_departments)) {
        if (department.number != number)
            continue;
        m_number->setText(QString::number(number));
        m_name->setText(department.name);
        m_parent->setCurrentIndex(department.parent ? qMax(0, m_parent->findData(*department.parent)) : 0);
    }
}

std::optional<int> DepartmentEditor::numberField()
{
    bool ok = false;
    const int number = m_number->text().trimmed().toInt(&ok);
    if (!ok || number < 0) {
        m_environment.tell(this, m_environment.text(DepartmentNumberNeeded));
        m_number->setFocus();
        return std::nullopt;
    }
    return number;
}

bool DepartmentEditor::finish(bool worked, const DatabaseError &error, const StaffRefusal &refusal)
{
    if (!worked) {
        m_environment.tell(this, m_environment.text(StaffNotStored, {error.text}));
        return false;
    }
    if (refusal.kind != StaffRefusal::None) {
        StaffRefusal shown = refusal;
        if (shown.field == u"name") // a department's, not a person's
            shown.field = QStringLiteral("departmentName");
        m_environment.tell(this, RefusalWords(m_environment, shown));
        return false;
    }
    load();
    return true;
}

void DepartmentEditor::addDepartment()
{
    const std::optional<int> number = numberField();
    if (!number)
        return;
    const QVariant parent = m_parent->currentData();
    const Department department{*number, m_name->text().trimmed(),
                                parent.isValid() ? std::optional<int>(parent.toInt()) : std::nullopt};
    StaffRefusal refusal;
    DatabaseError error;
    finish(m_session.store->addDepartment(department, m_session.author(), &refusal, &error), error, refusal);
}

void DepartmentEditor::changeDepartment()
{
    const std::optional<int> number = numberField();
    if (!number)
        return;
    const QVariant parent = m_parent->currentData();
    StaffStore::DepartmentEdit edit;
    edit.name = m_name->text().trimmed();
    edit.parent = parent.isValid() ? std::optional<int>(parent.toInt()) : std::nullopt;
    StaffRefusal refusal;
    DatabaseError error;
    finish(m_session.store->changeDepartment(*number, edit, m_session.author(), &refusal, &error), error, refusal);
}

void DepartmentEditor::removeDepartment()
{
    const std::optional<int> number = numberField();
    if (!number || !m_environment.ask(this, m_environment.text(DepartmentRemoveAsk, {*number})))
        return;
    AttendanceDatabase &database = *m_session.database;
    // The rules' tables are made before the removal's transaction reads them.
    std::optional<SheetRules> rules;
    int version = 0;
    DatabaseError error;
    if (!RulesHistory(database).latest(&rules, &version, &error)) {
        m_environment.tell(this, m_environment.text(RulesNotRead, {error.text}));
        return;
    }
    const auto assignments = [&database, this](int department, QStringList *uses, DatabaseError *failure) {
        std::optional<SheetRules> stored;
        int number = 0;
        if (!RulesHistory(database).latest(&stored, &number, failure))
            return false;
        for (qsizetype i = 0; stored && i < stored->assignments.size(); ++i) {
            if (stored->assignments[i].department == department)
                *uses += m_environment.text(UsedByAssignment, {int(i + 1), stored->assignments[i].shift});
        }
        return true;
    };
    StaffRefusal refusal;
    const bool worked
        = m_session.store->removeDepartment(*number, WallClockNow().date(), assignments, m_session.author(), &refusal, &error);
    finish(worked, error, refusal);
}
