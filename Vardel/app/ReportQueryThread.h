#pragma once

#include "core/AttendanceReport.h"
#include "ReportRowsModel.h"
#include "core/ReportWriters.h"
#include "database/DatabaseValues.h"

#include <QMutex>
#include <QThread>

// One job of the report window on a thread of its own, with a connection of
// its own: the dates the database holds, or the rows of a request. Rows wait
// in a queue that the window empties at its own pace, so the window never
// spends longer on them than it chooses; requestInterruption() stops the
// query at the next row.
class ReportQueryThread : public QThread
{
public:
    // Without a request: only the dates held.
    ReportQueryThread(DatabaseSetting database, std::optional<ReportRequest> request, ReportWords words,
                      QObject *parent);

    // The rows waiting, in their order, each cell's control characters
    // shown escaped.
    QList<ReportShownRow> takeRows();

    // After finished():
    bool opened() const { return m_opened; } // false: openError says why
    const DatabaseError &openError() const { return m_openError; }
    const ReportOutcome &outcome() const { return m_outcome; }
    const std::optional<HeldDates> &heldDates() const { return m_held; }
    bool heldDatesRead() const { return m_heldRead; }

protected:
    void run() override;

private:
    class QueueSink;

    const DatabaseSetting m_database;
    const std::optional<ReportRequest> m_request;
    const ReportWords m_words;

    QMutex m_lock;
    QList<ReportShownRow> m_waiting; // guarded by m_lock

    bool m_opened = false;
    DatabaseError m_openError;
    ReportOutcome m_outcome;
    std::optional<HeldDates> m_held;
    bool m_heldRead = false;
};
