#pragma once

#include "EditedRules.h"
#include "EditorEnvironment.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

// The kinds of leave (how payroll counts each, the balance it uses) and the
// balances' settings: which overtime is banked as 调休, when banked time
// expires, annual leave carried into the next year, where balances start.
class LeaveKindsEditor : public QDialog
{
    Q_OBJECT
public:
    explicit LeaveKindsEditor(EditorEnvironment environment, QWidget *parent = nullptr);

    bool load();
    void accept() override;

private:
    void addKind();
    void removeKind();
    void select(int row);
    void kindEdited();
    void showBalances(const BalanceRules &balances);
    BalanceRules balancesShown() const;

    EditorEnvironment m_environment;
    EditedRules m_rules;
    QList<LeaveKindRule> m_kinds;

    QListWidget *m_list;
    QPushButton *m_remove;
    QLineEdit *m_name;
    QComboBox *m_counts;
    QComboBox *m_balance;
    std::array<QComboBox *, 3> m_overtime; // by OvertimeKind: weekday, rest, holiday
    QSpinBox *m_expires;
    QSpinBox *m_carryOver;
    QLineEdit *m_carryUntil;
    QCheckBox *m_fromGiven;
    QDateEdit *m_from;
};
