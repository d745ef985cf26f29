#pragma once

#include "EditedRules.h"
#include "EditorEnvironment.h"

#include <QDialog>

class DepartmentBox;
class EmployeeBox;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QRadioButton;
class QTableWidget;

// Who works which shift when: a department or one employee, a shift, a span
// of dates (open at its end or not) and the weekdays of rest.
class AssignmentsEditor : public QDialog
{
    Q_OBJECT
public:
    explicit AssignmentsEditor(EditorEnvironment environment, QWidget *parent = nullptr);

    bool load();
    void accept() override;

private:
    void addAssignment();
    void removeAssignment();
    void showAssignment(int row);
    void formChanged();
    Assignment formAssignment() const;
    void fillForm(const Assignment &assignment);
    void showRow(int row);

    EditorEnvironment m_environment;
    EditedRules m_rules;
    QList<Assignment> m_assignments;
    QStringList m_weekdays;
    EmployeeNames m_names;
    int m_current = -1;
    bool m_filling = false;

    QTableWidget *m_table;
    QWidget *m_form;
    QRadioButton *m_byDepartment;
    QRadioButton *m_byEmployee;
    DepartmentBox *m_department;
    EmployeeBox *m_employee;
    QComboBox *m_shift;
    QDateEdit *m_from;
    QDateEdit *m_to;
    QCheckBox *m_openEnded;
    QList<QCheckBox *> m_restDays;
};
