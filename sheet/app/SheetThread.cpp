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

    bool addEmployee(const SheetEmployee &employee, const QList<DailyRow> &days, const MonthRow &totals) override
    {
        MonthGridRow row = MakeMonthGridRow(m_thread.m_period, employee, days, totals);
        const QMutexLocker locked(&m_thread.m_lock);
        m_thread.m_waiting += std::move(row);
        ++m_thread.m_computed;
        return !m_thread.isInterruptionRequested();
    }

private:
    SheetThread &m_thread;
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
