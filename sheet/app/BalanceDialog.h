#pragma once

#include "core/BalanceColumns.h"
#include "database/DatabaseValues.h"

#include <QAbstractTableModel>
#include <QDialog>

#include <functional>

class LanguageFile;
class QLabel;
class QPlainTextEdit;
class QSpinBox;
class QTableView;
class SheetThread;

// The balances of a year as rows: employees by the columns of `kvq balance`.
class BalanceTableModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setBalances(BalanceColumns balances);
    const BalanceColumns &balances() const { return m_balances; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    BalanceColumns m_balances;
    QList<QStringList> m_texts;
};

struct BalanceDialogSetup
{
    DatabaseSetting database;
    const LanguageFile *language = nullptr;
    int year = 0;
    std::function<QDateTime()> now;
};

// 假期余额: a year chosen, each employee's 调休 and annual leave through its
// end (computed on a thread of its own), and for the employee selected the
// explanation of every figure, day by day, below.
class BalanceDialog : public QDialog
{
public:
    BalanceDialog(BalanceDialogSetup setup, QWidget *parent = nullptr);
    ~BalanceDialog() override;

    bool isBusy() const { return m_thread != nullptr; }
    void showYear(int year);

private:
    void explainSelected();

    BalanceDialogSetup m_setup;
    BalanceTableModel *m_model;
    QSpinBox *m_year;
    QTableView *m_table;
    QPlainTextEdit *m_explanation;
    QLabel *m_status;
    SheetThread *m_thread = nullptr;
};
