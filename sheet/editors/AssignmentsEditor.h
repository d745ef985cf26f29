#pragma once

#include "EditedRules.h"
#include "EditorEnvironment.h"

#include <QDialog>

class DepartmentBox;
class EmployeeBox;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFormLayout;
class QRadioButton;
class QTableWidget;
class ShiftSequence;

// Who works which plan when: a department, a team (班组) or one employee; a
// span of dates (open at its end or not); and the plan: a shift with the
// weekdays of rest, a rotation from its first day, or candidate shifts of
// which the first punch chooses. The form shows the controls of the plan
// chosen only.
class AssignmentsEditor : public QDialog
{
    Q_OBJECT
public:
    explicit AssignmentsEditor(EditorEnvironment environment, QWidget *parent = nullptr);

    bool load();
    void accept() override;

private:
    enum class Plan { Fixed, Rotation, Candidates };

    void addAssignment();
    void removeAssignment();
    void showAssignment(int row);
    void formChanged();
    // A plan chosen: the controls of it, started from what the form holds
    // (or the first shift or rotation).
    void planChosen();
    void showPlanRows();
    Assignment formAssignment() const;
    void fillForm(const Assignment &assignment);
    void showRow(int row);
    QString planWords(const Assignment &assignment) const;

    EditorEnvironment m_environment;
    EditedRules m_rules;
    QList<Assignment> m_assignments;
    QStringList m_weekdays;
    EmployeeNames m_names;
    QStringList m_shiftNames; // the candidates' keys are places in it
    int m_current = -1;
    bool m_filling = false;

    QTableWidget *m_table;
    QWidget *m_form;
    QFormLayout *m_formLayout;
    QRadioButton *m_byDepartment;
    QRadioButton *m_byTeam;
    QRadioButton *m_byEmployee;
    DepartmentBox *m_department;
    QComboBox *m_team;
    EmployeeBox *m_employee;
    QDateEdit *m_from;
    QDateEdit *m_to;
    QCheckBox *m_openEnded;
    QComboBox *m_plan;
    QComboBox *m_shift;
    QWidget *m_restRow;
    QList<QCheckBox *> m_restDays;
    QComboBox *m_rotation;
    QDateEdit *m_anchor;
    ShiftSequence *m_candidates;
    QCheckBox *m_holidays;
};
