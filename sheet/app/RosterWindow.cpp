// The attendance window's side of the roster view (排班): opening it over
// the month grid, and storing each gesture's entries as one batch.
#include "AttendanceWindow.h"

#include "AttendanceLockWords.h"
#include "AttendanceMessages.h"
#include "FrozenColumnsView.h"
#include "RosterView.h"

#include "database/AttendanceDatabase.h"
#include "widgets/ShowComError.h"

#include <QLabel>
#include <QThread>

// What became of one gesture's batch.
struct AttendanceWindow::RosterWrite
{
    bool stored = false; // false: error says why
    QList<SheetStore::LockRefusal> refused;
    DatabaseError error;
    int withdrawn = 0;
};

namespace {

// A batch of more changes than this is written on a thread of its own with
// a connection of its own: 31,000 (a month of 1,000 employees) take about
// 150 ms, which the window would stall for.
constexpr qsizetype kWrittenHere = 500;
// More employees than this are computed again with the whole month, on the
// sheet's thread, rather than one by one on the window's.
constexpr qsizetype kRecomputedEach = 8;

} // namespace

void AttendanceWindow::OnRoster()
{
    if (m_roster) {
        m_roster->raise();
        m_roster->activateWindow();
        return;
    }
    // The rules give the brushes and the rotations: one short read.
    std::optional<SheetRules> rules;
    DatabaseError error;
    if (!m_store->loadRules(&rules, &error)) {
        ShowComError(this, error);
        return;
    }
    if (!rules) {
        message(m_language.message(Msg::Kqd::NoRules));
        return;
    }
    RosterViewSetup setup;
    setup.grid = m_model;
    setup.rules = std::move(*rules);
    setup.language = &m_language;
    setup.monthTitle = m_monthLabel->text();
    setup.store = [this](const QList<RosterChange> &changes, std::function<void(const QString &)> done) {
        storeRoster(changes, std::move(done));
    };
    setup.employeeWidth = [this](int column) { return m_view->columnWidth(column); };
    m_roster = new RosterView(std::move(setup), this);
    m_roster->setAttribute(Qt::WA_DeleteOnClose);
    m_roster->open();
}

RosterView *AttendanceWindow::rosterView() const
{
    return m_roster;
}

void AttendanceWindow::storeRoster(const QList<RosterChange> &changes, std::function<void(const QString &)> done)
{
    const QString user = OperatingSystemUser();
    const QDateTime moment = now();
    if (changes.size() <= kWrittenHere) {
        RosterWrite write;
        QList<qint64> ids;
        write.stored = m_store->changeRoster(changes, user, moment, &ids, &write.refused, &write.error, &write.withdrawn);
        done(rosterStored(changes, write));
        return;
    }
    auto write = std::make_shared<RosterWrite>();
    QThread *thread = QThread::create([setting = m_setting, changes, user, moment, write] {
        const std::unique_ptr<AttendanceDatabase> database = AttendanceDatabase::open(setting, &write->error);
        if (!database)
            return;
        SheetStore store(*database);
        QList<qint64> ids;
        write->stored = store.open(&write->error)
            && store.changeRoster(changes, user, moment, &ids, &write->refused, &write->error, &write->withdrawn);
    });
    thread->setParent(this);
    connect(thread, &QThread::finished, this, [this, thread, changes, write, done = std::move(done)] {
        thread->deleteLater();
        done(rosterStored(changes, *write));
    });
    thread->start();
}

QString AttendanceWindow::rosterStored(const QList<RosterChange> &changes, const RosterWrite &write)
{
    using namespace Msg::Kqd;
    if (!write.stored) {
        message(m_language.message(RosterSaveFailed, {write.error.text}));
        return {};
    }
    if (!write.refused.isEmpty()) {
        // Refused whole: each locked month with who locked it, when and why.
        QStringList words;
        for (const SheetStore::LockRefusal &month : write.refused)
            words += LockStandingText(RosterInLockedMonth, month.month, *month.standing, m_language);
        message(words.join(u'\n'));
        return {};
    }
    // The grid shows the entries as it shows a correction: its rows computed again.
    const QStringList employees = EmployeesOf(changes);
    if (m_thread || employees.size() > kRecomputedEach) {
        OnReload();
    } else {
        for (const QString &userid : employees)
            recomputeEmployee(userid);
    }
    const bool clearing = std::all_of(changes.cbegin(), changes.cend(),
                                      [](const RosterChange &change) { return change.what == RosterChange::Clear; });
    if (clearing && write.withdrawn == 0)
        return m_language.message(RosterNothingCleared);
    if (clearing)
        return m_language.message(RosterCleared, {write.withdrawn, int(employees.size())});
    return m_language.message(RosterSaved, {int(changes.size()), int(employees.size())});
}
