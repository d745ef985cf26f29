#pragma once

#include "core/DayCalculation.h"
#include "database/AttendanceDatabase.h"
#include "database/DatabaseValues.h"

#include <QObject>
#include <QThread>

// How many clock records a span holds and the latest of them: two cheap
// figures that change when an import adds records to the span.
struct ChecksInSpan
{
    qint64 count = 0;
    QString latest; // the latest CheckTime as the engine gives it back; empty without any

    bool operator==(const ChecksInSpan &) const = default;
};
bool ReadChecksInSpan(AttendanceDatabase &database, const PunchSpan &span, ChecksInSpan *checks, DatabaseError *error);

// Looks at the clock records of a span on a thread of its own with a
// connection of its own, so that the window never waits for the database:
// look() asks, seen() answers with the span asked for. A look asked while
// one is under way is dropped (the next tick asks again).
class CheckWatch : public QObject
{
    Q_OBJECT

public:
    CheckWatch(DatabaseSetting database, QObject *parent);
    ~CheckWatch() override;

    void look(const PunchSpan &span);
    bool isLooking() const { return m_looking; }

Q_SIGNALS:
    void seen(const PunchSpan &span, const ChecksInSpan &checks);
    void failed(const DatabaseError &error);

private:
    class Worker;
    QThread m_thread;
    Worker *m_worker;
    bool m_looking = false;
};
