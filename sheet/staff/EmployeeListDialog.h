#pragma once

#include "editors/EditorEnvironment.h"
#include "StaffSession.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTableWidget;

// 员工: the employees as the office keeps them, found by number or a part of
// the name, by department (with those below it), those who left on request;
// each edited in its dialog, marked as left with a date, the departments
// edited, an employee file read in after a preview.
class EmployeeListDialog : public QDialog
{
    Q_OBJECT
public:
    EmployeeListDialog(EditorEnvironment environment, QWidget *parent = nullptr);
    ~EmployeeListDialog() override;

    // Opens the connection and reads the list; false after telling why.
    bool load();
    // Reads the list again and shows it as the filters say.
    bool refresh();

    // The employees shown, in order.
    const QList<StaffEmployee> &shown() const { return m_shown; }

private:
    void showList();
    std::optional<StaffEmployee> selected() const;
    void addEmployee();
    void editEmployee();
    void markLeft();
    void editDepartments();
    void importRoster();

    EditorEnvironment m_environment;
    std::unique_ptr<StaffSession> m_session;
    QList<StaffEmployee> m_employees;
    QList<Department> m_departments;
    QList<StaffEmployee> m_shown;

    QLineEdit *m_search;
    QComboBox *m_department;
    QCheckBox *m_leavers;
    QTableWidget *m_table;
};
