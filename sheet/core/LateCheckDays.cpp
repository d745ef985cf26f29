#include "LateCheckDays.h"

#include "PayPeriod.h"
#include "SheetJson.h"

#include <QSet>

namespace {

QSet<QDateTime> clockTimes(const DailyRow &day)
{
    QSet<QDateTime> times;
    for (const SheetPunch &punch : day.punches) {
        if (!punch.correction)
            times.insert(punch.time);
    }
    return times;
}

// Takes the days that differ from the lock's and keeps those with clock
// records the stored day lacks.
class LateDaysSink : public SheetSink
{
public:
    LateDaysSink(SheetStore &store, QString month, QList<LateCheckDay> *found)
        : m_store(store)
        , m_month(std::move(month))
        , m_found(found)
    {
    }

    bool addEmployee(const SheetEmployee &employee, const QList<DailyRow> &days, const MonthRow &) override
    {
        if (days.isEmpty())
            return true;
        QList<QJsonObject> stored;
        if (!m_store.lockedDays(m_month, employee.userid, &stored, &error))
            return false;
        QHash<QDate, QSet<QDateTime>> locked;
        for (const QJsonObject &json : std::as_const(stored)) {
            if (const std::optional<DailyRow> row = DailyRowFromJson(json))
                locked.insert(row->date, clockTimes(*row));
        }
        for (const DailyRow &day : days) {
            const QSet<QDateTime> late = clockTimes(day) - locked.value(day.date);
            if (!late.isEmpty())
                *m_found += LateCheckDay{employee, day.date, int(late.size())};
        }
        return true;
    }

    DatabaseError error;

private:
    SheetStore &m_store;
    const QString m_month;
    QList<LateCheckDay> *m_found;
};

} // namespace

SheetOutcome FindLateCheckDays(AttendanceDatabase &database, SheetStore &store, const QString &month,
                               const QDateTime &now, QList<LateCheckDay> *days)
{
    days->clear();
    SheetOutcome outcome;
    int startDay = 1;
    if (!store.periodStartDay(&startDay, &outcome.error)) {
        outcome.status = SheetOutcome::DatabaseFailed;
        return outcome;
    }
    const std::optional<PayPeriod> period = PayPeriod::named(month, startDay);
    if (!period)
        return outcome;
    SheetRequest request;
    request.from = period->first();
    request.to = period->last();
    // The days as computed now that differ from the lock's.
    request.changedOnly = true;
    LateDaysSink sink(store, month, days);
    outcome = RunSheet(database, store, request, now, sink);
    if (outcome.status == SheetOutcome::Stopped) {
        outcome.status = SheetOutcome::DatabaseFailed;
        outcome.error = sink.error;
    }
    return outcome;
}
