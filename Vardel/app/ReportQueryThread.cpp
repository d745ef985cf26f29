#include "ReportQueryThread.h"

#include <utility>

class ReportQueryThread::QueueSink : public ReportSink
{
public:
    explicit QueueSink(ReportQueryThread &thread)
        : m_thread(thread)
    {
    }

    bool begin(const QList<ReportEmployee> &) override { return !m_thread.isInterruptionRequested(); }

    bool addDay(const ReportEmployee &employee, const ReportDay &day) override
    {
        ReportShownRow row(ReportRowTexts(employee, day, &m_thread.m_words));
        const QMutexLocker locked(&m_thread.m_lock);
        m_thread.m_waiting += std::move(row);
        return !m_thread.isInterruptionRequested();
    }

private:
    ReportQueryThread &m_thread;
};

ReportQueryThread::ReportQueryThread(DatabaseSetting database, std::optional<ReportRequest> request, ReportWords words,
                                     QObject *parent)
    : QThread(parent)
    , m_database(std::move(database))
    , m_request(std::move(request))
    , m_words(std::move(words))
{
}

QList<ReportShownRow> ReportQueryThread::takeRows()
{
    const QMutexLocker locked(&m_lock);
    return std::exchange(m_waiting, {});
}

void ReportQueryThread::run()
{
    const std::unique_ptr<AttendanceDatabase> database = AttendanceDatabase::open(m_database, &m_openError);
    m_opened = database != nullptr;
    if (!database)
        return;
    if (!m_request) {
        m_heldRead = ReadHeldDates(*database, &m_held, &m_openError);
        return;
    }
    QueueSink sink(*this);
    m_outcome = RunAttendanceReport(*database, *m_request, sink);
}
