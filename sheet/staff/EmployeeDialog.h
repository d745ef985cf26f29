#pragma once

#include "editors/EditorEnvironment.h"
#include "StaffSession.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

// One employee's fields (工号 fixed once it exists). OK stores them; a field
// the core refuses is named and takes the focus, and nothing is stored.
class EmployeeDialog : public QDialog
{
    Q_OBJECT
public:
    // existing: the employee to edit; none to add one.
    EmployeeDialog(const EditorEnvironment &environment, StaffSession &session, const QList<Department> &departments,
                   const std::optional<StaffEmployee> &existing, QWidget *parent = nullptr);

    void accept() override;

private:
    QLineEdit *field(const QString &name) const;

    const EditorEnvironment &m_environment;
    StaffSession &m_session;
    QLineEdit *m_number;
    QLineEdit *m_name;
    QComboBox *m_department;
    QLineEdit *m_hired;
    QLineEdit *m_left;
    QLineEdit *m_workStart;
    QLineEdit *m_team;
};

// 离职: asks the leaving date (today first) and stores it; true when stored.
bool AskLeavingDate(const EditorEnvironment &environment, StaffSession &session, const StaffEmployee &employee,
                    QWidget *parent);
