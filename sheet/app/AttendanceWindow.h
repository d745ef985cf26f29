#pragma once

#include "MonthGridModel.h"

#include "core/SheetExport.h"
#include "core/SheetStore.h"
#include "database/AttendanceDatabase.h"
#include "text/LanguageFile.h"
#include "text/ProgramLocations.h"

#include <QMainWindow>
#include <QTimer>

#include <functional>
#include <memory>

class OperatorPrompts;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPagedPaintDevice;
class QTableView;
class SheetThread;

// Everything the window takes from outside. The program fills it from its
// locations; tests point it at databases and folders of their own.
struct AttendanceEnvironment
{
    ProgramLocations locations; // VOVavov.dat (the database), "qetolvane.dat"
    QDate month;                // a day of the month shown first; the present month when invalid
    OperatorPrompts *prompts = nullptr; // message boxes; the window's own when null
    // Where to save a file, given a name to offer and a file-dialog filter;
    // empty: not saved. A file dialog when not set.
    std::function<QString(const QString &suggestedName, const QString &filter)> chooseSaveFile;
    // A reason asked for (a lock's, an unlock's); none: cancelled. An input
    // dialog when not set.
    std::function<std::optional<QString>(const QString &title, const QString &label)> askReason;
    // The present moment as the checks' wall-clock time; WallClockNow when not set.
    std::function<QDateTime()> now;
};

// The main window of 考勤统计: the month grid of employees by days with the
// status symbols, the totals of `kvq sheet`, a legend, a department filter and
// an employee search. The month is computed on a thread of its own and fills
// the grid as it goes. A click (or Enter) on a day opens the day explained,
// where corrections and leave are entered. The menu bar reaches every
// function: export XLSX and CSV, print and PDF, previous and next month
// (PgUp, PgDown), lock and unlock, the rules editors, About.
class AttendanceWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit AttendanceWindow(AttendanceEnvironment environment, QWidget *parent = nullptr);
    ~AttendanceWindow() override;

    // Opens the database and starts computing the first month. False when it
    // cannot be opened: the error has been shown and the program ends.
    bool OnInitDialog();

    bool isBusy() const { return m_thread != nullptr; }
    QString month() const; // "yyyy-MM"
    MonthGridModel *model() const { return m_model; }
    QTableView *grid() const { return m_view; }
    bool isLocked() const { return m_lock && m_lock->locked; }

    void showMonth(QDate first);
    void OnPreviousMonth();
    void OnNextMonth();
    void OnReload();
    // The day explained, of the shown row and the column's date.
    void OnDay(int row, int column);
    void OnLock();
    void OnUnlock();
    void OnExport(SheetFormat format);
    void OnPrint();
    void OnPdf();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createMenus();
    QWidget *createFilterBar();
    QWidget *createLegend();
    void applyFilter();
    void fillDepartments();
    void takeRows();
    void finishWhenDrained();
    void fitEmployeeColumns(const QList<MonthGridRow> &rows);
    void monthFinished();
    void showLockState();
    // Who locked or unlocked, with the server's role when there is one.
    QString who(const SheetStore::LockEvent &event) const;
    void updateActions();
    void showStatus();
    // Runs a job on the sheet thread; false with a message while another runs.
    bool startJob(std::function<void(AttendanceDatabase &, SheetStore &, SheetSink &)> job,
                  std::function<void()> finished);
    void recomputeEmployee(const QString &userid);
    QString chooseFile(const QString &suggested, const QString &filter);
    int print(QPagedPaintDevice *device);
    QDateTime now() const;
    void message(const QString &text);

    AttendanceEnvironment m_env;
    LanguageFile m_language;
    DatabaseSetting m_setting;
    std::unique_ptr<OperatorPrompts> m_ownPrompts;
    OperatorPrompts *m_prompts = nullptr;
    std::unique_ptr<AttendanceDatabase> m_database; // the window's own, for a day's work
    std::unique_ptr<SheetStore> m_store;

    QDate m_first; // of the month shown
    SheetThread *m_thread = nullptr;
    bool m_computingMonth = false;
    std::function<void()> m_finishing; // what the job in hand does when its rows are all shown
    QList<MonthGridRow> m_incoming;    // rows taken from the job, not yet in the grid
    QTimer m_drain;
    struct MonthState;
    std::shared_ptr<MonthState> m_state; // what the month's job reports
    std::optional<SheetStore::LockEvent> m_lock;
    qint64 m_lateChecks = 0;
    std::optional<SheetOutcome::Status> m_monthStatus;

    MonthGridModel *m_model;
    QTableView *m_view;
    QLabel *m_monthLabel;
    QComboBox *m_department;
    QLineEdit *m_search;
    QLabel *m_lockBanner;
    QLabel *m_status;
    QList<QAction *> m_jobActions; // unavailable while a job runs
    QAction *m_lockAction = nullptr;
    QAction *m_unlockAction = nullptr;
};
