#pragma once

#include "EditedRules.h"
#include "EditorEnvironment.h"

#include "core/SheetStore.h"

#include <QDialog>

class EmployeeBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QTableWidget;
class QTimeEdit;

// The leave entered by hand (as kvq leave enters it), by employee and month:
// who entered each and when, and who withdrew it. Adding and withdrawing are
// stored at once; nothing is ever erased.
class LeaveEditor : public QDialog
{
    Q_OBJECT
public:
    explicit LeaveEditor(EditorEnvironment environment, QWidget *parent = nullptr);

    bool load();

private:
    void showList();
    void addLeave();
    void withdrawLeave();
    bool hoursMeetTheShift(const LeaveEntry &leave);

    EditorEnvironment m_environment;
    EditedRules m_rules;
    QList<SheetStore::Leave> m_shown;

    EmployeeBox *m_employee;
    QDateEdit *m_month;
    QTableWidget *m_table;
    QLabel *m_count;
    QDateEdit *m_from;
    QDateEdit *m_to;
    QComboBox *m_kind;
    QComboBox *m_half; // whole day, morning, afternoon, by the hour
    QTimeEdit *m_fromTime;
    QTimeEdit *m_toTime;
};
