#pragma once

#include "database/AttendanceDatabase.h"

#include "EmployeeSelection.h"
#include "SelectionFilters.h"
#include "text/LanguageFile.h"

#include <QDate>

class CSortListCtrl;
class QCheckBox;
class QComboBox;
class QMenu;

// Where the chooser takes its employees and templates from.
struct ChooserSources
{
    DatabaseSetting database;
    QString storeFolder;
    QString languageFile;
};

// Dialog 129, the employee chooser behind the main dialog's four select
// buttons: every employee of the database with its store files, check boxes,
// quick filters and a context menu. It is created hidden with the main dialog
// and reads the employees once, then; each opening shows the choice last
// confirmed for that button, in the full list. OK hands the checked rows
// back; cancel or clicking elsewhere hands back nothing. The leavers' check
// box narrows the list to those who have left, so that they are easy to tick
// for deletion from the terminals.
class CUpTemplate : public EmployeeSelection
{
    Q_OBJECT

public:
    CUpTemplate(QWidget *parent, ChooserSources sources);
    ~CUpTemplate() override;

    void setTarget(EntryMode mode, SelectionList *target) override;

    CSortListCtrl *employeeList() const { return m_list; }
    QMenu *contextMenu() const { return m_menu; }

    void accept() override;
    void reject() override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void OnInitDialog();
    void readEmployees();
    void showEmptyReason();
    void fitEmptyReason();
    void OnFilter(int index);
    void OnLeaversOnly(bool leaversOnly);
    bool isRowShown(int row) const;
    void OnContextMenu(const QPoint &position);
    void OnCommand(SelectionCommand command);
    void restoreConfirmedChecks();
    void forgetTargets();

    ChooserSources m_sources;
    LanguageFile m_language;
    QList<EmployeeRow> m_rows; // in the list's order; a list row keeps its index in its value
    QDate m_readOn;            // who has left is judged as of the day the employees were read
    CSortListCtrl *m_list = nullptr;
    QComboBox *m_filter = nullptr;
    QCheckBox *m_leaversOnly = nullptr;
    QMenu *m_menu = nullptr;
    EntryMode m_mode = EntryMode::Employee;
    SelectionList *m_target = nullptr;
};
