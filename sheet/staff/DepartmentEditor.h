#pragma once

#include "editors/EditorEnvironment.h"
#include "StaffSession.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QTreeWidget;

// The department tree: a chosen department's number, name and parent fill
// the fields below it; 新增, 修改 and 删除 store at once, and a refusal
// (a name twice, a loop, a department still used) is told as the core says.
class DepartmentEditor : public QDialog
{
    Q_OBJECT
public:
    DepartmentEditor(const EditorEnvironment &environment, StaffSession &session, QWidget *parent = nullptr);

    bool load();

private:
    void showTree();
    void choose();
    std::optional<int> numberField();
    void addDepartment();
    void changeDepartment();
    void removeDepartment();
    bool finish(bool worked, const DatabaseError &error, const StaffRefusal &refusal);

    const EditorEnvironment &m_environment;
    StaffSession &m_session;
    QList<Department> m_departments;

    QTreeWidget *m_tree;
    QLineEdit *m_number;
    QLineEdit *m_name;
    QComboBox *m_parent;
};
