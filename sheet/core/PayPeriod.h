#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

// A pay period of the rules' periodStartDay (1..28): named by the month it
// ends in, it runs from that day of the month before to the day before it in
// its own month; with 1 it is the calendar month. With 26 the period
// "2024-03" runs 2024-02-26..2024-03-25. Everything that works by month
// (the range of --month, the lock, the grid, the workbook's grids) asks here.
class PayPeriod
{
public:
    PayPeriod() = default;
    // The period named "YYYY-MM"; none when the name is not a month.
    static std::optional<PayPeriod> named(const QString &name, int startDay);
    // The period the date belongs to.
    static PayPeriod of(QDate date, int startDay);

    bool isValid() const { return m_first.isValid(); }
    QString name() const { return m_name.toString(QStringLiteral("yyyy-MM")); }
    QDate first() const { return m_first; }
    QDate last() const { return next().m_first.addDays(-1); }
    int days() const { return int(m_first.daysTo(last())) + 1; }
    int startDay() const { return m_startDay; }
    // Whether it is a calendar month (periodStartDay 1), which is shown by its
    // name alone, as before pay periods.
    bool isCalendarMonth() const { return m_startDay == 1; }
    PayPeriod next() const { return PayPeriod(m_name.addMonths(1), m_startDay); }
    PayPeriod previous() const { return PayPeriod(m_name.addMonths(-1), m_startDay); }

    bool operator==(const PayPeriod &other) const = default;

private:
    PayPeriod(QDate nameMonth, int startDay);

    QDate m_name;  // the first of the month that names it
    QDate m_first; // its first day
    int m_startDay = 1;
};

// The names of the periods from..to touches, in order.
QStringList PeriodNamesOf(QDate from, QDate to, int startDay);
