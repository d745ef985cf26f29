#pragma once

#include "CheckWatch.h"
#include "core/LateCheckDays.h"
#include "MonthGridModel.h"

#include "core/SheetExport.h"
#include "core/SheetStore.h"
#include "database/AttendanceDatabase.h"
#include "employees/StaffValues.h"
#include "text/LanguageFile.h"
#include "text/ProgramLocations.h"

#include "RosterChanges.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

class FrozenColumnsView;
class OperatorPrompts;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPagedPaintDevice;
class QTableView;
class RosterView;
class SheetThread;

// Everything the window takes from outside. The program fills it from its
// locations; tests point it at databases and folders of their own.
struct AttendanceEnvironment
{
    ProgramLocations locations; // VOVavov.dat (the database), "qetolvane.dat"
    QDate month;                // a day of the month shown first; the present month when invalid
    OperatorPrompts *prompts = nullptr; // message boxes; the window's own when null
    // Where to save a file, given the dialog's title (what it does), a name
    // to offer and a file-dialog filter; empty: not saved. A file dialog when not set.
    std::function<QString(const QString &title, const QString &suggestedName, const QString &filter)> chooseSaveFile;
    // A reason asked for (a lock's, an unlock's); none: cancelled. An input
    // dialog when not set.
    std::function<std::optional<QString>(const QString &title, const QString &label)> askReason;
    // The present moment as the checks' wall-clock time; WallClockNow when not set.
    std::function<QDateTime()> now;
    // A question with buttons: the index of the one chosen, -1 for none
    // (closed). A message box when not set.
    std::function<int(const QString &title, const QString &text, const QStringList &buttons)> choose;
    // How often the window looks for checks imported while it is open.
    int watchMilliseconds = 3000;
};

// The main window of 考勤统计: the month grid of employees by days with the
// status symbols (工号 and 姓名 frozen at the left), the totals of `kvq
// sheet`, a legend, a department filter, an employee search and 只看异常; a
// click on a totals heading sorts by it. The month is computed on a thread of
// its own and fills the grid as it goes; checks imported meanwhile are seen
// within seconds. A click (or Enter) on a day opens the day explained, where
// corrections and leave are entered. The menu bar reaches every function:
// export XLSX and CSV, print and PDF, previous and next month (the pay
// period of the rules: Ctrl+PgUp,
// Ctrl+PgDown, or Alt+Left, Alt+Right), lock and unlock, the rules editors,
// About.
class AttendanceWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit AttendanceWindow(AttendanceEnvironment environment, QWidget *parent = nullptr);
    ~AttendanceWindow() override;

    // Opens the database and starts computing the first month. False when it
    // cannot be opened: the error has been shown and the program ends.
    bool OnInitDialog();
    // Shows the window, maximised when the screen is narrower than the grid.
    void showInitially();

    bool isBusy() const { return m_thread != nullptr; }
    // The month's balance columns are still being computed.
    bool balancesBusy() const { return m_balanceThread != nullptr; }
    // The 假期余额 view of the shown month's year.
    void OnBalances();
    QString month() const; // "yyyy-MM", the name of the pay period shown
    MonthGridModel *model() const { return m_model; }
    QTableView *grid() const;
    bool isLocked() const { return m_lock && m_lock->locked; }
    // The days of a locked month that checks imported after its lock belong to.
    const QList<LateCheckDay> &lateCheckDays() const { return m_lateDays; }

    // The month of that name ("yyyy-MM"): the pay period of the rules stored.
    void showMonth(const QString &month);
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
    void OnSortBy(int column);
    // 排班: the roster view over the month shown (Ctrl+R); its edits are
    // stored at once and the grid computes the employees again.
    void OnRoster();
    RosterView *rosterView() const; // the one open, or null
    // Shows the month's days without a shift over the grid (the month's job
    // reports them).
    void showNoShift(const QList<NoShiftEmployee> &employees);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createMenus();
    QWidget *createFilterBar();
    QWidget *createLegend();
    void createGrid(QWidget *parent);
    int widthWanted() const; // of every column of a month of 31 days
    void fitColumns();
    QString shownList(const QStringList &items) const;
    // New checks: the watch's ticks, what it saw, and a locked month's days named.
    void watchTick();
    void checksSeen(const PunchSpan &span, const ChecksInSpan &checks);
    void nameLateDays();
    void showNotice();
    void openAssignments();
    void applyFilter();
    void fillDepartments();
    void takeRows();
    void finishWhenDrained();
    void fitEmployeeColumns(const QList<MonthGridRow> &rows);
    void monthFinished();
    // The balance columns of the month shown, after it: they need every day since the first counted.
    void startBalances();
    void stopBalances();
    void showLockState();
    void updateActions();
    void showStatus();
    // Words after what the status line says, unless it ends with them already.
    void addToStatus(const QString &words);
    // Runs a job on the sheet thread; false with a message while another runs.
    bool startJob(std::function<void(AttendanceDatabase &, SheetStore &, SheetSink &)> job,
                  std::function<void()> finished);
    void recomputeEmployee(const QString &userid);
    // Stores one gesture of the roster view as one batch, a large one on a
    // thread of its own; then done is told the words of what was stored, or
    // an empty text when nothing was (said in a message).
    struct RosterWrite;
    void storeRoster(const QList<RosterChange> &changes, std::function<void(const QString &)> done);
    QString rosterStored(const QList<RosterChange> &changes, const RosterWrite &write);
    QString chooseFile(const QString &title, const QString &suggested, const QString &filter);
    int print(QPagedPaintDevice *device);
    QDateTime now() const;
    // The rules' periodStartDay as stored now; 1 when they cannot be read
    // (the month's job then says why).
    int periodStartDay();
    // The month's name, with its dates when it is not a calendar month.
    QString monthWithDates() const;
    // A name of the month shown, its dates after it when it is not a calendar month.
    QString withPeriodDates(const QString &name) const;
    void message(const QString &text);

    AttendanceEnvironment m_env;
    LanguageFile m_language;
    DatabaseSetting m_setting;
    std::unique_ptr<OperatorPrompts> m_ownPrompts;
    OperatorPrompts *m_prompts = nullptr;
    std::unique_ptr<AttendanceDatabase> m_database; // the window's own, for a day's work
    std::unique_ptr<SheetStore> m_store;

    PayPeriod m_period; // the month shown
    SheetThread *m_thread = nullptr;
    SheetThread *m_balanceThread = nullptr; // the month's balance columns, beside any job
    bool m_computingMonth = false;
    std::function<void()> m_finishing; // what the job in hand does when its rows are all shown
    QList<MonthGridRow> m_incoming;    // rows taken from the job, not yet in the grid
    QTimer m_drain;
    struct MonthState;
    std::shared_ptr<MonthState> m_state; // what the month's job reports
    std::optional<SheetStore::LockEvent> m_lock;
    qint64 m_lateChecks = 0;
    std::optional<SheetOutcome::Status> m_monthStatus;
    PunchSpan m_span;                          // the checks the month shown takes
    std::optional<ChecksInSpan> m_checksThen;  // as the month was computed
    std::optional<ChecksInSpan> m_checksNow;   // as the watch saw them since, when different
    QList<LateCheckDay> m_lateDays;
    QList<Department> m_departments; // the office's tree, as the month's job read it
    CheckWatch *m_watch = nullptr;
    QTimer m_watchTimer;

    MonthGridModel *m_model;
    FrozenColumnsView *m_view;
    QLabel *m_monthLabel;
    QComboBox *m_department;
    QLineEdit *m_search;
    QCheckBox *m_problemsOnly;
    QLabel *m_lockBanner;
    QLabel *m_notice;      // new checks
    QLabel *m_noShiftLine; // employees with days without a shift
    QLabel *m_status;
    QList<QAction *> m_jobActions; // unavailable while a job runs
    QList<QAction *> m_printActions; // and while the balance columns are computed: paper shows the grid whole
    QAction *m_lockAction = nullptr;
    QAction *m_unlockAction = nullptr;
    QPointer<RosterView> m_roster;
};
