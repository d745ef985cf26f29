#pragma once

#include "MonthGridModel.h"

#include "core/SheetRun.h"
#include "database/DatabaseValues.h"

#include <QMutex>
#include <QThread>

#include <functional>

class AttendanceDatabase;
class SheetStore;

// One piece of the window's sheet work (a month computed, locked, written
// out) on a thread of its own with a connection of its own. The rows the job
// gives its sink wait in a queue that the window empties at its own pace, so
// the window never spends long on them; requestInterruption() stops the
// sheet at the next employee.
class SheetThread : public QThread
{
public:
    using Job = std::function<void(AttendanceDatabase &database, SheetStore &store, SheetSink &rows)>;

    // period: the month whose grid the rows are for.
    SheetThread(DatabaseSetting database, PayPeriod period, Job job, QObject *parent);

    QList<MonthGridRow> takeRows();
    // The rules' shifts the rows count days of, once the job has told them.
    QStringList shifts() const;
    qint64 rowsComputed() const;

    // After finished(): false when the database or its sheet tables could
    // not be opened, openError says why; the job did not run then.
    bool opened() const { return m_opened; }
    const DatabaseError &openError() const { return m_openError; }

protected:
    void run() override;

private:
    class QueueSink;

    const DatabaseSetting m_database;
    const PayPeriod m_period;
    const Job m_job;

    mutable QMutex m_lock;
    QList<MonthGridRow> m_waiting; // guarded by m_lock
    qint64 m_computed = 0;         // likewise
    QStringList m_shifts;          // likewise

    bool m_opened = false;
    DatabaseError m_openError;
};
