#include "CheckWatch.h"

#include "core/SheetJson.h"

#include <QPointer>
#include <QSqlQuery>

bool ReadChecksInSpan(AttendanceDatabase &database, const PunchSpan &span, ChecksInSpan *checks, DatabaseError *error)
{
    std::optional<QSqlQuery> query;
    if (!database.prepare(query, QStringLiteral("SELECT COUNT(*), MAX(CheckTime) FROM Checkinout "
                                                "WHERE CheckTime >= ? AND CheckTime < ?"),
                          error))
        return false;
    query->bindValue(0, SheetTimeText(span.first));
    query->bindValue(1, SheetTimeText(span.until));
    if (!database.exec(*query, error))
        return false;
    *checks = {};
    if (query->next()) {
        checks->count = query->value(0).toLongLong();
        checks->latest = query->value(1).toString();
    }
    query->finish();
    return true;
}

// Lives on the watch's thread and keeps its connection there.
class CheckWatch::Worker : public QObject
{
public:
    explicit Worker(DatabaseSetting setting)
        : m_setting(std::move(setting))
    {
    }

    void look(const PunchSpan &span, QPointer<CheckWatch> watch)
    {
        DatabaseError error;
        if (!m_database)
            m_database = AttendanceDatabase::open(m_setting, &error);
        ChecksInSpan checks;
        const bool read = m_database && ReadChecksInSpan(*m_database, span, &checks, &error);
        if (!read)
            m_database.reset(); // a connection that failed is opened afresh next time
        QMetaObject::invokeMethod(
            watch.data(),
            [watch, span, checks, read, error] {
                if (!watch)
                    return;
                watch->m_looking = false;
                if (read)
                    Q_EMIT watch->seen(span, checks);
                else
                    Q_EMIT watch->failed(error);
            },
            Qt::QueuedConnection);
    }

private:
    const DatabaseSetting m_setting;
    std::unique_ptr<AttendanceDatabase> m_database;
};

CheckWatch::CheckWatch(DatabaseSetting database, QObject *parent)
    : QObject(parent)
    , m_worker(new Worker(std::move(database)))
{
    m_worker->moveToThread(&m_thread);
    // Deleted on its own thread, with its connection, when the thread ends.
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread.start();
}

CheckWatch::~CheckWatch()
{
    m_thread.quit();
    m_thread.wait();
}

void CheckWatch::look(const PunchSpan &span)
{
    if (m_looking)
        return;
    m_looking = true;
    QPointer<CheckWatch> watch(this);
    Worker *worker = m_worker;
    QMetaObject::invokeMethod(worker, [worker, span, watch] { worker->look(span, watch); }, Qt::QueuedConnection);
}
