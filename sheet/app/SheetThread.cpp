#include "SheetThread.h"

#include "core/SheetStore.h"
#include "database/AttendanceDatabase.h"

#include <utility>

class SheetThread::QueueSink : public SheetSink
{
public:
    explicit QueueSink(SheetThread &thread)
        : m_thread(thread)
    {
    }

    void useShifts(const QStringList &shifts) override
    {
        m_shifts = shifts;
        const QMutexLocker locked(&m_thread.m_lock);
        m_thread.m_shifts = shifts;
    }
    bool addEmployee(const SheetEmployee &employee, const QList<DailyRow> &days, const MonthRow &totals) override
    {
        MonthGridRow row = MakeMonthGridRow(m_thread.m_period, employee, days, totals, m_shifts);
        const QMutexLocker locked(&m_thread.m_lock);
        m_thread.m_waiting += std::move(row);
        ++m_thread.m_computed;
        return !m_thread.isInterruptionRequested();
    }

private:
    SheetThread &m_thread;
    QStringList m_shifts;
};

SheetThread::SheetThread(DatabaseSetting database, PayPeriod period, Job job, QObject *parent)
    : QThread(parent)
    , m_database(std::move(database))
    , m_period(period)
    , m_job(std::move(job))
{
}

QList<MonthGridRow> SheetThread::takeRows()
{
    const QMutexLocker locked(&m_lock);
    return std::exchange(m_waiting, {});
}

QStringList SheetThread::shifts() const
{
    const QMutexLocker locked(&m_lock);
    return m_shifts;
}

qint64 SheetThread::rowsComputed() const
{
    const QMutexLocker locked(&m_lock);
    return m_computed;
}

void SheetThread::run()
{
    const std::unique_ptr<AttendanceDatabase> database = AttendanceDatabase::open(m_database, &m_openError);
    if (!database)
        return;
    SheetStore store(*database);
    if (!store.open(&m_openError))
        return;
    m_opened = true;
    QueueSink sink(*this);
    m_job(*database, store, sink);
}
