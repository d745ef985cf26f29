// What the attendance window says over its grid: the month's lock, checks
// imported while it is open, and the employees with days without a shift.
#include "AttendanceWindow.h"

#include "AttendanceLockWords.h"
#include "AttendanceMessages.h"
#include "SheetThread.h"

#include "core/SheetJson.h"
#include "editors/EditorMessages.h"
#include "text/VisibleText.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

namespace {

QString link(const QString &target, const QString &text)
{
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(target, text.toHtmlEscaped());
}

QString employeeText(const QString &userid, const QString &name)
{
    return name.isEmpty() ? userid : userid + u' ' + name;
}

} // namespace

QString AttendanceWindow::shownList(const QStringList &items) const
{
    // A long list is cut at a number of items, and says how many it left out.
    constexpr qsizetype kShown = 30;
    QString text = items.first(std::min(kShown, items.size())).join(m_language.message(Msg::Kqd::ListSeparator));
    if (items.size() > kShown)
        text += m_language.message(Msg::Kqd::MoreItems, {int(items.size() - kShown)});
    return text;
}

void AttendanceWindow::showLockState()
{
    if (!isLocked()) {
        m_lockBanner->hide();
        setWindowTitle(m_language.message(Msg::Kqd::WindowTitle) + QStringLiteral(" - ") + m_monthLabel->text());
        return;
    }
    const QString locked = LockStandingText(Msg::Kqd::LockedBanner, monthWithDates(), *m_lock, m_language);
    // The checks the days found hold are the count, where there are any: they
    // are assigned to their days by the rules, not by the calendar.
    qint64 count = m_lateDays.isEmpty() ? m_lateChecks : 0;
    QStringList days;
    for (const LateCheckDay &day : std::as_const(m_lateDays)) {
        count += day.checks;
        days += m_language.message(Msg::Kqd::LateCheckDayItem, {VisibleText(employeeText(day.employee.userid, day.employee.name)),
                                                                day.date.toString(Qt::ISODate), day.checks});
    }
    QString late = count > 0 ? m_language.message(Msg::Kqd::LateChecks, {int(count)})
                             : m_language.message(Msg::Kqd::NoLateChecks);
    if (!days.isEmpty())
        late += m_language.message(Msg::Kqd::LateCheckDays, {shownList(days)});
    m_lockBanner->setText((locked + u' ' + late).toHtmlEscaped());
    m_lockBanner->show();
    setWindowTitle(m_language.message(Msg::Kqd::WindowTitle) + QStringLiteral(" - ") + m_monthLabel->text()
                   + m_language.message(Msg::Kqd::LockedPrintNote));
}

void AttendanceWindow::watchTick()
{
    // Only once the month shown is computed, and never in the way of a job.
    if (!m_watch || m_thread || !m_checksThen)
        return;
    m_watch->look(m_span);
}

void AttendanceWindow::checksSeen(const PunchSpan &span, const ChecksInSpan &checks)
{
    if (span.first != m_span.first || span.until != m_span.until || !m_checksThen || m_thread)
        return;
    const ChecksInSpan &known = m_checksNow ? *m_checksNow : *m_checksThen;
    if (checks == known)
        return;
    m_checksNow = checks;
    if (isLocked())
        nameLateDays();
    else
        showNotice();
}

void AttendanceWindow::nameLateDays()
{
    // A locked month is not computed again: the days the new checks belong
    // to are named beside the lock.
    auto days = std::make_shared<QList<LateCheckDay>>();
    auto outcome = std::make_shared<SheetOutcome>();
    const QString locked = month();
    const QDateTime moment = now();
    startJob(
        [days, outcome, locked, moment](AttendanceDatabase &database, SheetStore &store, SheetSink &) {
            *outcome = FindLateCheckDays(database, store, locked, moment, days.get());
        },
        [this, days, outcome, locked] {
            if (locked != month())
                return;
            if (outcome->status != SheetOutcome::Done) {
                m_status->setText(m_language.message(Msg::Kqd::SheetDatabaseFailed, {outcome->error.text}));
                return;
            }
            m_lateChecks = 0;
            for (const LateChecks &late : std::as_const(outcome->lateChecks))
                m_lateChecks += late.checks;
            m_lateDays = *days;
            showLockState();
        });
}

void AttendanceWindow::showNotice()
{
    if (!m_checksNow || !m_checksThen || isLocked()) {
        m_notice->hide();
        return;
    }
    m_notice->setText(m_language.message(Msg::Kqd::NewChecks, {int(m_checksNow->count), int(m_checksThen->count)})
                          .toHtmlEscaped()
                      + u' ' + link(QStringLiteral("recompute"), m_language.message(Msg::Kqd::RecomputeLink)));
    m_notice->show();
}

void AttendanceWindow::showNoShift(const QList<NoShiftEmployee> &employees)
{
    if (employees.isEmpty()) {
        m_noShiftLine->hide();
        return;
    }
    QStringList items;
    for (const NoShiftEmployee &employee : employees)
        items += m_language.message(Msg::Kqd::NoShiftItem, {VisibleText(employeeText(employee.userid, employee.name)),
                                                            employee.days});
    m_noShiftLine->setText(m_language.message(Msg::Kqd::NoShiftLine, {shownList(items)}).toHtmlEscaped() + u' '
                           + link(QStringLiteral("assignments"), m_language.message(Msg::Kqd::NoShiftLink)));
    m_noShiftLine->show();
}

void AttendanceWindow::openAssignments()
{
    // The rules menu's own entry, so that the editor opens as the menu opens it.
    const QString wanted = m_language.message(Msg::Kqd::MenuAssignments);
    for (QAction *action : menuBar()->findChildren<QAction *>()) {
        if (action->text() == wanted && !action->menu()) {
            action->trigger();
            return;
        }
    }
}
