/*
 * Drives the attendance window: it opens the database, computes a month on a SheetThread and moves
 * the finished rows into the grid in small portions. showMonth resets the state of the month
 * before and hands a job to startJob; takeRows drains its rows on a timer, and finishWhenDrained
 * runs the job's closing function once none are left. One job at a time holds m_thread, which is
 * also what marks the window busy, and only a month being computed may be given up for another.
 * Work on a single day and unlocking use the window's own m_database and m_store, while jobs are
 * handed a database and store as arguments. OnInitDialog has to succeed before the other functions
 * are used, since it creates those two.
 */
#include "AttendanceWindow.h"

#include "AttendanceLockWords.h"
#include "AttendanceMessages.h"
#include "DayDialog.h"
#include "FrozenColumnsView.h"
#include "RosterView.h"
#include "editors/ReasonPrompt.h"
#include "SheetThread.h"
#include "staff/DepartmentChoice.h"

#include "core/AttendanceReport.h"
#include "core/SheetJson.h"
#include "database/ConnectionString.h"
#include "employees/StaffStore.h"
#include "text/VisibleText.h"
#include "widgets/DialogPrompts.h"
#include "widgets/ShowComError.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

// What a month's job reports back to the window.
struct AttendanceWindow::MonthState
{
    SheetOutcome outcome;
    std::optional<ChecksInSpan> checks; // as the month's computing began; none: checksError says why
    DatabaseError checksError;
    QList<LateCheckDay> lateDays;
    std::optional<SheetStore::LockEvent> lock;
    // While this is false an empty lock means "not known", not "not locked"; lockError then has
    // the reason. departmentsRead separates an unread list from an empty one in the same way.
    bool lockRead = false;
    DatabaseError lockError;
    QList<Department> departments;
    bool departmentsRead = false;
    DatabaseError departmentsError;
};

namespace {

// How long the window spends at most on the rows waiting, per turn.
constexpr int kDrainMilliseconds = 15;

} // namespace

// Builds the widgets and timers but does not open the database. Members are initialised in the
// order the class declares them, so m_env holds the environment before m_language and m_setting
// read their paths from it.
AttendanceWindow::AttendanceWindow(AttendanceEnvironment environment, QWidget *parent)
    : QMainWindow(parent)
    , m_env(std::move(environment))
    , m_language(m_env.locations.languageFile)
    , m_setting(ResolveDatabaseSetting(m_env.locations.settingsFile, m_env.locations.dataFolder))
    , m_model(new MonthGridModel(this))
{
    setObjectName(QStringLiteral("AttendanceWindow"));
    setWindowTitle(m_language.message(Msg::Kqd::WindowTitle));
    setWindowIcon(QIcon(QStringLiteral(":/Attendance/attendance.png")));
    // m_prompts only borrows: it points either at the caller's object, which must outlive the
    // window, or at the one m_ownPrompts owns.
    m_prompts = m_env.prompts;
    if (!m_prompts) {
        m_ownPrompts = std::make_unique<DialogPrompts>(this, windowTitle());
        m_prompts = m_ownPrompts.get();
    }
    // An unset askReason or choose is filled in here, so later code calls them without a test. now
    // and chooseSaveFile stay unset and are tested where they are used.
    if (!m_env.askReason) {
        m_env.askReason = [this](const QString &title, const QString &label) {
            return AskReason(this, title, label, m_language.message(Msg::Kqd::ReasonRequired));
        };
    }

    if (!m_env.choose) {
        m_env.choose = [this](const QString &title, const QString &text, const QStringList &buttons) {
            return ChooseButton(this, title, text, buttons);
        };
    }

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->addWidget(createFilterBar());
    createGrid(central);
    layout->addWidget(m_lockBanner);
    layout->addWidget(m_notice);
    layout->addWidget(m_noShiftLine);
    layout->addWidget(m_view, 1);
    layout->addWidget(createLegend());
    // The status line wraps rather than cut a long text off.
    m_status = new QLabel(central);
    m_status->setObjectName(QStringLiteral("statusLine"));
    m_status->setWordWrap(true);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_status);
    setCentralWidget(central);
    createMenus();

    // A tick every 40 ms with about 15 ms of work in it leaves the larger part of the time to
    // painting and input while rows arrive.
    m_drain.setInterval(40);
    connect(&m_drain, &QTimer::timeout, this, &AttendanceWindow::takeRows);
    // The interval is set here, but the timer starts in OnInitDialog, after m_watch has been made.
    m_watchTimer.setInterval(m_env.watchMilliseconds);
    connect(&m_watchTimer, &QTimer::timeout, this, &AttendanceWindow::watchTick);
    // Keyboard focus starts in the grid.
    m_view->setFocus();
    resize(1200, 700);
}

AttendanceWindow::~AttendanceWindow()
{
    // The roster view shows the grid's model: it goes first.
    delete m_roster;
    // The job in hand, months given up that are still stopping, and a
    // roster's batch being written.
    const QList<QThread *> threads = findChildren<QThread *>();
    // All threads are asked to stop before the first wait, so they wind down side by side and
    // closing takes about as long as the slowest, not the sum. The search covers threads m_thread
    // no longer points to, as they are still children of the window.
    for (QThread *thread : threads)
        thread->requestInterruption();
    // The wait is required: the window's children are deleted after this, and Qt ends the program
    // when a QThread is destroyed while running.
    for (QThread *thread : threads)
        thread->wait();
}

bool AttendanceWindow::OnInitDialog()
{
    DatabaseError error;
    m_database = AttendanceDatabase::open(m_setting, &error);
    if (m_database) {
        m_store = std::make_unique<SheetStore>(*m_database);
        // A store that will not open drops the database as well, so the one test below covers both
        // failures, with error holding the cause.
        if (!m_store->open(&error))
            m_database.reset();
    }
    if (!m_database) {
        ShowComError(this, error);
        return false;
    }
    m_watch = new CheckWatch(m_setting, this);
    connect(m_watch, &CheckWatch::seen, this, &AttendanceWindow::checksSeen);
    connect(m_watch, &CheckWatch::failed, this, [this](const DatabaseError &failure) {
        m_status->setText(m_language.message(Msg::Kqd::WatchFailed, {failure.text}));
    });
    m_watchTimer.start();
    const int startDay = periodStartDay();
    if (m_env.month.isValid()) {
        showMonth(PayPeriod::of(m_env.month, startDay).name());
        return true;
    }
    // The present month, unless it holds no checks: then the latest that does,
    // as the report window opens. Read on the thread, as it may read every check.
    m_period = PayPeriod::of(now().date(), startDay);
    auto held = std::make_shared<std::optional<HeldDates>>();
    startJob([held](AttendanceDatabase &database, SheetStore &, SheetSink &) {
        DatabaseError ignored;
        ReadHeldDates(database, held.get(), &ignored);
    },
             [this, held] {
                 // With May 2024 as the present month and checks held from 2023-01-03 to
                 // 2024-03-20, the last date lies before 1 May, so the month of 20 March is shown.
                 // If no dates were read, the present month stays.
                 const bool inMonth = *held && (*held)->first <= m_period.last() && (*held)->last >= m_period.first();
                 // showMonth may start a new job from here, since finishWhenDrained has already
                 // cleared m_thread when it calls this.
                 showMonth(*held && !inMonth ? PayPeriod::of((*held)->last, m_period.startDay()).name() : m_period.name());
             });
    return true;
}

QString AttendanceWindow::month() const
{
    return m_period.name();
}

// Asks the store at each call, so a changed rule is picked up without a restart.
int AttendanceWindow::periodStartDay()
{
    int day = 1;
    DatabaseError ignored;
    return m_store->periodStartDay(&day, &ignored) ? day : 1;
}

QString AttendanceWindow::monthWithDates() const
{
    return withPeriodDates(month());
}

QString AttendanceWindow::withPeriodDates(const QString &name) const
{
    // The dates come from m_period whatever name is passed, so this suits only names of the month
    // shown.
    return m_period.isCalendarMonth()
        ? name
        : m_language.message(Msg::Kqd::PeriodWithDates,
                             {name, m_period.first().toString(Qt::ISODate), m_period.last().toString(Qt::ISODate)});
}

QDateTime AttendanceWindow::now() const
{
    return m_env.now ? m_env.now() : WallClockNow();
}

void AttendanceWindow::message(const QString &text)
{
    m_prompts->showMessage(text);
}

// Enter opens the current day. The key is swallowed even when no cell is current, so the grid
// never acts on it as well.
bool AttendanceWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            const QModelIndex current = m_view->currentIndex();
            if (current.isValid())
                OnDay(current.row(), current.column());
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Replaces the month shown. A month still being computed is abandoned, but any other job, such as
// an export or a lock, is left to finish and the call is refused with a message.
void AttendanceWindow::showMonth(const QString &month)
{
    if (m_thread && !m_computingMonth) {
        message(m_language.message(Msg::Kqd::Busy));
        return;
    }
    if (m_thread) {
        // The month no longer wanted stops at its next employee and goes.
        SheetThread *old = std::exchange(m_thread, nullptr);
        // Without this the old thread's finished signal would reach finishWhenDrained and close
        // the new month's job in its place.
        old->disconnect(this);
        old->requestInterruption();
        // A thread that has already finished will not send the signal again, so it is deleted
        // directly; a running one deletes itself when it ends.
        if (old->isFinished())
            old->deleteLater();
        else
            connect(old, &QThread::finished, old, &QObject::deleteLater);
        // Rows still waiting belong to the old month and would otherwise be added to the new grid;
        // the old closing function goes with them.
        m_incoming.clear();
        m_finishing = {};
        m_drain.stop();
    }
    // Cut by the rules as they are now: a rules change shows on the next month shown.
    m_period = PayPeriod::named(month, periodStartDay()).value_or(m_period);
    const PayPeriod period = m_period;
    m_lock.reset();
    m_lateChecks = 0;
    m_lateDays.clear();
    m_monthStatus.reset();
    m_span = PunchSpanFor(period.first(), period.last());
    m_checksThen.reset();
    m_checksNow.reset();
    showNotice();
    showNoShift({});
    // The label takes its year and month from the period's last day: 2024-04-26 to 2024-05-25 is
    // shown as May 2024, followed by both dates.
    m_monthLabel->setText(
        withPeriodDates(m_language.message(Msg::Kqd::MonthShown, {period.last().year(), period.last().month()})));
    stopBalances();
    m_model->startMonth(period);
    showLockState();
    SheetRequest request;
    request.from = period.first();
    request.to = period.last();
    // Each call gets a fresh state, held by the job as well as by m_state. An abandoned job that
    // is still writing therefore fills its own copy and cannot disturb the new month's.
    auto state = std::make_shared<MonthState>();
    m_state = state;
    const QDateTime moment = now();
    const PunchSpan span = m_span;
    // Tells takeRows and showStatus that m_thread delivers rows for the grid; finishWhenDrained
    // takes it back.
    m_computingMonth = true;
    startJob(
        [request, state, month = period.name(), moment, span](AttendanceDatabase &database, SheetStore &store, SheetSink &rows) {
            // The checks as computing begins: what the watch compares with later.
            ChecksInSpan checks;
            // This has to come before RunSheet. A check imported during the computing then differs
            // from this reading; read afterwards, it would be counted as already included.
            if (ReadChecksInSpan(database, span, &checks, &state->checksError))
                state->checks = checks;
            state->lockRead = store.lockState(month, &state->lock, &state->lockError);
            state->departmentsRead = KeptDepartments(database, &state->departments, &state->departmentsError);
            state->outcome = RunSheet(database, store, request, moment, rows);
            // A locked month names the days of checks its lock did not see; a
            // night's morning check may lie in the next month, so every locked month is looked at.
            if (state->outcome.status == SheetOutcome::Done && !state->outcome.lockedMonths.isEmpty()) {
                // A search that fails leaves the list empty rather than partly filled, and does
                // not fail the month, whose outcome is kept apart in late.
                SheetOutcome late = FindLateCheckDays(database, store, month, moment, &state->lateDays);
                if (late.status != SheetOutcome::Done)
                    state->lateDays.clear();
            }
        },
        [this] { monthFinished(); });
    showStatus();
}

void AttendanceWindow::OnPreviousMonth()
{
    showMonth(m_period.previous().name());
}

void AttendanceWindow::OnNextMonth()
{
    showMonth(m_period.next().name());
}

// Goes through showMonth, so the rules are read again and the same month name may come back with
// other dates.
void AttendanceWindow::OnReload()
{
    showMonth(m_period.name());
}

// Starts the job on a new SheetThread. finished runs later on the window's thread, after the rows
// are in the grid, and not at all if the thread could not open its database. Whatever either
// function needs must be captured by value or shared, as the caller has returned by then.
bool AttendanceWindow::startJob(std::function<void(AttendanceDatabase &, SheetStore &, SheetSink &)> job,
                                std::function<void()> finished)
{
    if (m_thread) {
        message(m_language.message(Msg::Kqd::Busy));
        return false;
    }
    m_thread = new SheetThread(m_setting, m_period, std::move(job), this);
    m_finishing = std::move(finished);
    // Connected before start(), so even a job that ends at once is noticed. The signal comes from
    // the other thread and is delivered through the window's event loop.
    connect(m_thread, &QThread::finished, this, &AttendanceWindow::finishWhenDrained);
    m_thread->start();
    m_drain.start();
    updateActions();
    return true;
}

void AttendanceWindow::finishWhenDrained()
{
    // The job's end is told once its rows are all in the grid; the window
    // stays busy until then.
    takeRows();
    if (!m_incoming.isEmpty()) {
        // Comes back through the event loop instead of looping here, so the window keeps
        // responding while a long backlog is added.
        QTimer::singleShot(0, this, &AttendanceWindow::finishWhenDrained);
        return;
    }
    m_drain.stop();
    // m_thread and m_finishing are emptied before the closing function runs, because that function
    // may itself call startJob, which refuses while m_thread is set and stores a new m_finishing.
    SheetThread *thread = std::exchange(m_thread, nullptr);
    const std::function<void()> finished = std::exchange(m_finishing, {});
    m_computingMonth = false;
    if (!thread->opened())
        ShowComError(this, thread->openError());
    else if (finished)
        finished();
    thread->deleteLater();
    // Comes after the closing function so that the actions reflect a job it may have started.
    updateActions();
}

// Runs on each tick of m_drain and from finishWhenDrained. It collects what the month's thread has
// ready, then adds as much as the time allows; the remainder stays in m_incoming in its order.
void AttendanceWindow::takeRows()
{
    if (m_thread && m_computingMonth) {
        // The shifts come before the first row; a reset for them fits the columns again.
        m_incoming += m_thread->takeRows();
        if (!m_incoming.isEmpty())
            m_model->useShifts(m_thread->shifts());
    }
    if (m_incoming.isEmpty())
        return;
    // A few hundred rows at a time, for kDrainMilliseconds at most a turn;
    // the rest waits for the next.
    constexpr qsizetype kBatch = 100;
    // Noted before rows are added, so the current cell is placed only with the first ones. Later
    // portions leave the user's position alone.
    const bool first = m_model->employeeCount() == 0;
    QElapsedTimer spent;
    spent.start();
    while (!m_incoming.isEmpty() && spent.elapsed() < kDrainMilliseconds) {
        // 250 waiting rows go in as 100, 100 and 50. The clock is read between portions, so one
        // already begun is completed even if it runs past the limit.
        const qsizetype count = std::min(kBatch, m_incoming.size());
        fitEmployeeColumns(m_incoming.first(count));
        m_model->appendRows(m_incoming.first(count));
        m_incoming.remove(0, count);
    }
    fillDepartments();
    if (first)
        m_view->setCurrentIndex(m_model->index(0, MonthGridModel::kEmployeeColumns));
    showStatus();
}

QTableView *AttendanceWindow::grid() const
{
    return m_view;
}

// Widths only ever grow here: a text 80 pixels wide asks for 92 with its margin, so a column of 70
// is widened and one of 100 is kept.
void AttendanceWindow::fitEmployeeColumns(const QList<MonthGridRow> &rows)
{
    // A number or a name is never cut off: its column grows to the widest.
    const QFontMetrics metrics = m_view->fontMetrics();
    for (int column = 0; column < MonthGridModel::kEmployeeColumns; ++column) {
        int widest = m_view->columnWidth(column);
        for (const MonthGridRow &row : rows)
            widest = std::max(widest, metrics.horizontalAdvance(row.employeeTexts.value(column)) + 12);
        if (widest > m_view->columnWidth(column))
            m_view->setColumnWidth(column, widest);
    }
}

// Closes the month's job: reports what failed, then takes over whatever was read. It reads
// m_state, which the thread no longer writes by now.
void AttendanceWindow::monthFinished()
{
    const MonthState &state = *m_state;
    m_monthStatus = state.outcome.status;
    // The chain shows one error at most, the first in this order, so a lost connection does not
    // bring up several boxes in a row.
    if (state.outcome.status == SheetOutcome::NoRules)
        message(m_language.message(Msg::Kqd::NoRules));
    else if (state.outcome.status == SheetOutcome::DatabaseFailed)
        ShowComError(this, state.outcome.error);
    else if (!state.lockRead)
        ShowComError(this, state.lockError);
    else if (!state.departmentsRead)
        ShowComError(this, state.departmentsError);
    // Only a changed tree rebuilds the list. The filter is then applied again if a department is
    // chosen, because the departments below it are worked out from the tree.
    if (state.departmentsRead && state.departments != m_departments) {
        m_departments = state.departments;
        fillDepartments();
        if (m_department->currentData().isValid())
            applyFilter();
    }
    m_lock = state.lock;
    // Adds up the late checks of all entries: 2, 1 and 4 give 7.
    m_lateChecks = 0;
    for (const LateChecks &late : state.outcome.lateChecks)
        m_lateChecks += late.checks;
    m_lateDays = state.lateDays;
    m_checksThen = state.checks;
    showLockState();
    showNoShift(state.outcome.noShift);
    showStatus();
    // Must follow showStatus, which replaces the whole line and would wipe these words out.
    if (!state.checks)
        addToStatus(m_language.message(Msg::Kqd::WatchFailed, {state.checksError.text}));
    startBalances();
}

// Needs a call whenever m_thread or the lock changes. Job actions are off during a job, and those
// also listed in m_printActions stay off while balances are computed. At most one of lock and
// unlock is enabled at a time.
void AttendanceWindow::updateActions()
{
    for (QAction *action : std::as_const(m_jobActions))
        action->setEnabled(!m_thread && !(m_balanceThread && m_printActions.contains(action)));
    m_lockAction->setEnabled(!m_thread && !isLocked());
    m_unlockAction->setEnabled(!m_thread && isLocked());
}

// Counts the rows computed so far while a month runs; afterwards it gives the employees shown
// against all of them, such as 12 of 80 under a filter.
void AttendanceWindow::showStatus()
{
    if (m_thread && m_computingMonth)
        m_status->setText(m_language.message(Msg::Kqd::Computing, {m_monthLabel->text(), int(m_thread->rowsComputed())}));
    else
        m_status->setText(m_language.message(Msg::Kqd::Computed,
                                             {m_monthLabel->text(), m_model->rowCount(), m_model->employeeCount()}));
}

void AttendanceWindow::addToStatus(const QString &words)
{
    // Once: the balances are computed again after each correction, and say the same.
    const QString shown = m_status->text();
    if (!shown.endsWith(words))
        m_status->setText(shown + u' ' + words);
}

// Called on every turn that adds rows, so it compares the new items with the present ones and
// leaves the box untouched when nothing changed. The data of an item tells its kind: invalid for
// every department, a number for one department, the text "none" for employees without one.
// applyFilter relies on that.
void AttendanceWindow::fillDepartments()
{
    // The office's tree first, then the departments of the month's employees
    // it does not keep, then those without a department.
    QList<std::pair<QString, QVariant>> items{{m_language.message(Msg::Kqd::EveryDepartment), QVariant()}};
    QSet<int> kept;
    for (const auto &[text, number] : DepartmentTreeItems(m_departments)) {
        items += {text, number};
        kept.insert(number);
    }
    for (const std::optional<int> &department : m_model->departments()) {
        if (department && !kept.contains(*department))
            items += {m_language.message(Msg::Kqd::DepartmentItem, {*department}), *department};
        else if (!department)
            items += {m_language.message(Msg::Kqd::NoDepartmentItem), QStringLiteral("none")};
    }
    bool same = items.size() == m_department->count();
    for (int i = 0; same && i < items.size(); ++i)
        same = items[i].first == m_department->itemText(i) && items[i].second == m_department->itemData(i);
    if (same)
        return;
    const QVariant chosen = m_department->currentData();
    m_department->clear();
    for (const auto &[text, data] : std::as_const(items))
        m_department->addItem(text, data);
    // findData gives -1 when the chosen department is no longer listed, and the choice then falls
    // back to item 0, every department.
    const int at = m_department->findData(chosen);
    m_department->setCurrentIndex(std::max(at, 0));
}

void AttendanceWindow::applyFilter()
{
    MonthGridFilter filter;
    const QVariant department = m_department->currentData();
    // filter.department is an optional within an optional. Left empty it means every department;
    // holding an empty inner value it means employees without one. The conditional yields an
    // optional<int>, so its nullopt fills the inner level and does not clear the outer.
    if (department.isValid())
        filter.department = department.typeId() == QMetaType::Int ? std::optional<int>(department.toInt()) : std::nullopt;
    // Both levels must hold a value, so departments below are looked up only for a real number.
    if (filter.department && *filter.department)
        filter.below = DepartmentAndBelow(m_departments, **filter.department);
    filter.search = m_search->text();
    filter.problemsOnly = m_problemsOnly->isChecked();
    m_model->setFilter(filter);
    if (m_model->rowCount() > 0)
        m_view->setCurrentIndex(m_model->index(0, MonthGridModel::kEmployeeColumns));
    showStatus();
}

// A click on a column without a date, or a row outside those shown, does nothing. The dialog works
// on the window's own database and store, and each change entered makes recomputeEmployee update
// the grid while it is still open.
void AttendanceWindow::OnDay(int row, int column)
{
    const QDate date = m_model->dateOfColumn(column);
    if (!date.isValid() || row < 0 || row >= m_model->rowCount())
        return;
    DayDialogSetup setup;
    setup.database = m_database.get();
    setup.store = m_store.get();
    setup.employee = m_model->shownRow(row).employee;
    setup.date = date;
    setup.month = monthWithDates();
    setup.language = &m_language;
    setup.prompts = m_prompts;
    setup.now = [this] { return now(); };
    setup.askReason = m_env.askReason;
    DayDialog dialog(setup, this);
    connect(&dialog, &DayDialog::entriesChanged, this, &AttendanceWindow::recomputeEmployee);
    dialog.exec();
}

// Computes one employee over the whole period directly on the window's thread, without startJob.
// If that fails the old row stays in the grid.
void AttendanceWindow::recomputeEmployee(const QString &userid)
{
    const EmployeeSheet sheet =
        RunEmployeeSheet(*m_database, *m_store, userid, m_period.first(), m_period.last(), now());
    if (sheet.outcome.status != SheetOutcome::Done) {
        ShowComError(this, sheet.outcome.error);
        return;
    }
    // The row is made with the shifts the model already holds, so it agrees with the rows around
    // it.
    m_model->replaceRow(MakeMonthGridRow(m_period, sheet.employee, sheet.days, sheet.totals, m_model->shifts()));
    // The employee's days may have changed what the balance columns say, so they are computed
    // again.
    startBalances();
}

// Asks for a reason, locks the month as a job and then shows the month afresh; no reason means
// nothing is done.
void AttendanceWindow::OnLock()
{
    // Whether the month may be locked is the core's word, taken when it
    // locks: another clerk may have locked it since it was shown.
    const std::optional<QString> reason = m_env.askReason(
        m_language.message(Msg::Kqd::LockTitle, {monthWithDates()}),
        m_language.message(Msg::Kqd::LockCovers, {m_monthLabel->text(), m_model->employeeCount()}) + u'\n'
            + m_language.message(Msg::Kqd::LockReason));
    if (!reason)
        return;
    auto outcome = std::make_shared<LockOutcome>();
    // Name, user and moment are fixed before the job starts, so the lock is stored, and later
    // reported, for the month the user was asked about.
    const QString locked = month();
    const QString user = OperatingSystemUser();
    const QDateTime moment = now();
    startJob(
        [outcome, locked, reason, user, moment](AttendanceDatabase &database, SheetStore &store, SheetSink &) {
            *outcome = LockMonth(database, store, locked, *reason, user, moment);
        },
        [this, outcome, locked] {
            // A refusal is looked at first, as it is kept apart from the status of the sheet; the
            // status is consulted only when the lock was not refused.
            if (const auto &refused = outcome->refused)
                message(LockStandingText(Msg::Kqd::AlreadyLocked, locked, *refused->standing, m_language));
            else if (outcome->sheet.status == SheetOutcome::NoRules)
                message(m_language.message(Msg::Kqd::NoRules));
            else if (outcome->sheet.status != SheetOutcome::Done)
                message(m_language.message(Msg::Kqd::LockFailed, {locked, outcome->sheet.error.text}));
            else
                m_status->setText(m_language.message(Msg::Kqd::LockDone, {monthWithDates(), int(outcome->sheet.employees)}));
            // Done after a refusal or failure too: another clerk's lock may be the reason, and the
            // grid should show the state as stored.
            OnReload();
        });
}

// Unlike locking, this computes no sheet, so it runs at once on the window's own store.
void AttendanceWindow::OnUnlock()
{
    const std::optional<QString> reason = m_env.askReason(m_language.message(Msg::Kqd::UnlockTitle, {monthWithDates()}),
                                                          m_language.message(Msg::Kqd::UnlockReason));
    if (!reason)
        return;
    std::optional<SheetStore::LockRefusal> refused;
    DatabaseError error;
    // A false result means the database failed, and the month shown is left alone. A refusal comes
    // back as true with refused filled in.
    if (!m_store->unlock(month(), *reason, OperatingSystemUser(), now(), &refused, &error)) {
        message(m_language.message(Msg::Kqd::UnlockFailed, {month(), error.text}));
        return;
    }
    // standing, when present, is the stored event that LockStandingText describes; without it the
    // plain words that the month is not locked are used.
    if (refused && refused->standing)
        message(LockStandingText(Msg::Kqd::NotLockedSince, month(), *refused->standing, m_language));
    else if (refused)
        message(m_language.message(Msg::Kqd::NotLocked, {month()}));
    else
        m_status->setText(m_language.message(Msg::Kqd::UnlockDone, {monthWithDates()}));
    // Reached after a refusal as well, since the window then showed a lock that no longer stood.
    OnReload();
}
