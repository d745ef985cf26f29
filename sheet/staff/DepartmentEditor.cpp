#include "DepartmentEditor.h"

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

DepartmentEditor::DepartmentEditor(const EditorEnvironment &environment, StaffSession &session, QWidget *parent)
    : QDialog(parent)
    , m_environment(environment)
    , m_session(session)
{
    setWindowTitle(QStringLiteral("部门"));
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("departments"));
    m_tree->setHeaderLabels({QStringLiteral("部门"), QStringLiteral("编号")});
    connect(m_tree, &QTreeWidget::currentItemChanged, this, &DepartmentEditor::choose);
    m_number = new QLineEdit(this);
    m_number->setObjectName(QStringLiteral("number"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("name"));
    m_parent = new QComboBox(this);
    m_parent->setObjectName(QStringLiteral("parent"));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("编号"), m_number);
    form->addRow(QStringLiteral("名称"), m_name);
    form->addRow(QStringLiteral("上级部门"), m_parent);
    auto *buttons = new QHBoxLayout;
    const auto button = [&](const QString &text, const char *name, void (DepartmentEditor::*slot)()) {
        auto *push = new QPushButton(text, this);
        push->setObjectName(QLatin1String(name));
        push->setAutoDefault(false);
        connect(push, &QPushButton::clicked, this, slot);
        buttons->addWidget(push);
    };
    button(QStringLiteral("新增"), "add", &DepartmentEditor::addDepartment);
    button(QStringLiteral("修改"), "change", &DepartmentEditor::changeDepartment);
    button(QStringLiteral("删除"), "remove", &DepartmentEditor::removeDepartment);
    buttons->addStretch(1);
    auto *close = new QPushButton(QStringLiteral("关闭"), this);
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
        m_environment.tell(this, QStringLiteral("部门不能读取: %1").arg(error.text));
        return false;
    }
    showTree();
    return true;
}

void DepartmentEditor::showTree()
{
    m_tree->clear();
    QHash<int, QTreeWidgetItem *> items;
    for (const Department &department : std::as_const(m_departments)) {
        auto *item = new QTreeWidgetItem({department.name, QString::number(department.number)});
        item->setData(0, Qt::UserRole, department.number);
        items.insert(department.number, item);
    }
    for (const Department &department : std::as_const(m_departments)) {
        QTreeWidgetItem *parent = department.parent ? items.value(*department.parent) : nullptr;
        if (parent)
            parent->addChild(items[department.number]);
        else
            m_tree->addTopLevelItem(items[department.number]);
    }
    m_tree->expandAll();
    m_parent->clear();
    m_parent->addItem(QStringLiteral("(无)"), QVariant());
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
        m_environment.tell(this, QStringLiteral("编号: 请输入部门编号(考勤机的部门号)。"));
        m_number->setFocus();
        return std::nullopt;
    }
    return number;
}

bool DepartmentEditor::finish(bool worked, const DatabaseError &error, const StaffRefusal &refusal)
{
    if (!worked) {
        m_environment.tell(this, QStringLiteral("数据库出错,未保存: %1").arg(error.text));
        return false;
    }
    if (refusal.kind != StaffRefusal::None) {
        m_environment.tell(this, RefusalWords(refusal));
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
    if (!number || !m_environment.ask(this, QStringLiteral("删除部门%1?").arg(*number)))
        return;
    AttendanceDatabase &database = *m_session.database;
    // The rules' tables are made before the removal's transaction reads them.
    std::optional<SheetRules> rules;
    int version = 0;
    DatabaseError error;
    if (!RulesHistory(database).latest(&rules, &version, &error)) {
        m_environment.tell(this, QStringLiteral("考勤规则不能读取,未删除: %1").arg(error.text));
        return;
    }
    const auto assignments = [&database](int department, QStringList *uses, DatabaseError *failure) {
        std::optional<SheetRules> stored;
        int number = 0;
        if (!RulesHistory(database).latest(&stored, &number, failure))
            return false;
        for (qsizetype i = 0; stored && i < stored->assignments.size(); ++i) {
            if (stored->assignments[i].department == department)
                *uses += QStringLiteral("排班第%1条(%2)").arg(i + 1).arg(stored->assignments[i].shift);
        }
        return true;
    };
    StaffRefusal refusal;
    const bool worked
        = m_session.store->removeDepartment(*number, WallClockNow().date(), assignments, m_session.author(), &refusal, &error);
    finish(worked, error, refusal);
}
