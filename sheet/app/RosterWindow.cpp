// The attendance window's side of the roster view (排班): opening it over
// the month grid, and storing each gesture's entries as one batch.
#include "AttendanceWindow.h"

#include "AttendanceMessages.h"
#include "FrozenColumnsView.h"
#include "RosterView.h"

#include "core/SheetJson.h"
#include "text/VisibleText.h"
#include "widgets/ShowComError.h"

#include <QLabel>

namespace {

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
    setup.store = [this](const QList<RosterChange> &changes) { return storeRoster(changes); };
    setup.employeeWidth = [this](int column) { return m_view->columnWidth(column); };
    m_roster = new RosterView(std::move(setup), this);
    m_roster->setAttribute(Qt::WA_DeleteOnClose);
    m_roster->open();
}

RosterView *AttendanceWindow::rosterView() const
{
    return m_roster;
}

QString AttendanceWindow::storeRoster(const QList<RosterChange> &changes)
{
    using namespace Msg::Kqd;
    QList<qint64> ids;
    QList<SheetStore::LockRefusal> refused;
    DatabaseError error;
    int withdrawn = 0;
    if (!m_store->changeRoster(changes, OperatingSystemUser(), now(), &ids, &refused, &error, &withdrawn)) {
        message(m_language.message(RosterSaveFailed, {error.text}));
        return {};
    }
    if (!refused.isEmpty()) {
        // Refused whole: each locked month with who locked it, when and why.
        QStringList words;
        for (const SheetStore::LockRefusal &month : std::as_const(refused)) {
            const SheetStore::LockEvent &lock = *month.standing;
            words += m_language.message(RosterInLockedMonth,
                                        {month.month, who(lock), SheetTimeText(lock.at), VisibleText(lock.reason)});
        }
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
    if (clearing && withdrawn == 0)
        return m_language.message(RosterNothingCleared);
    if (clearing)
        return m_language.message(RosterCleared, {withdrawn, int(employees.size())});
    return m_language.message(RosterSaved, {int(changes.size()), int(employees.size())});
}
