// The month grid's balance columns: each employee's 调休余额 and 年假余额 at
// the month's end, computed after the month is shown, on a thread of their own.
#include "AttendanceWindow.h"

#include "AttendanceMessages.h"
#include "BalanceDialog.h"
#include "SheetThread.h"

#include "core/BalanceColumns.h"

namespace {

struct BalanceJobResult
{
    bool read = false;
    DatabaseError error;
    std::optional<BalanceColumns> columns; // none: the rules keep no balance
};

} // namespace

void AttendanceWindow::stopBalances()
{
    if (SheetThread *old = std::exchange(m_balanceThread, nullptr)) {
        // Balances no longer wanted stop at the next employee, and are not shown.
        old->disconnect(this);
        old->requestInterruption();
        if (old->isFinished())
            old->deleteLater();
        else
            connect(old, &QThread::finished, old, &QObject::deleteLater);
    }
    updateActions();
}

void AttendanceWindow::startBalances()
{
    stopBalances();
    if (m_monthStatus != SheetOutcome::Done)
        return;
    auto result = std::make_shared<BalanceJobResult>();
    const BalanceRequest request{m_period.last(), {}, std::nullopt};
    const QDateTime moment = now();
    auto *thread = new SheetThread(
        m_setting, m_period,
        [result, request, moment](AttendanceDatabase &database, SheetStore &store, SheetSink &) {
            result->read = ReadUsedBalanceColumns(database, store, request, moment, &result->columns, &result->error,
                                                  [] { return QThread::currentThread()->isInterruptionRequested(); });
        },
        this);
    m_balanceThread = thread;
    connect(thread, &QThread::finished, this, [this, thread, result] {
        m_balanceThread = nullptr;
        thread->deleteLater();
        updateActions();
        if (!thread->opened() || !result->read) {
            const DatabaseError &error = !thread->opened() ? thread->openError() : result->error;
            addToStatus(m_language.message(Msg::Kqd::BalancesFailed, {error.text}));
            return;
        }
        m_model->useBalances(result->columns ? BalanceColumnTitles() : QStringList());
        if (!result->columns)
            return;
        const BalanceOutcome &outcome = result->columns->outcome;
        if (outcome.status == BalanceOutcome::TooLong)
            addToStatus(m_language.message(Msg::Kqd::BalancesTooLong, {outcome.start.toString(Qt::ISODate)}));
        QHash<QString, QList<BalanceCell>> cells;
        for (auto year = result->columns->years.cbegin(); year != result->columns->years.cend(); ++year)
            cells.insert(year.key(), BalanceCellsOf(*year));
        m_model->setBalances(cells);
    });
    thread->start();
    updateActions();
}

void AttendanceWindow::OnBalances()
{
    // Beside the grid rather than over it: the clerk may look up a day meanwhile.
    auto *dialog = new BalanceDialog(BalanceDialogSetup{m_setting, &m_language, m_period.last().year(), [this] { return now(); }}, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}
