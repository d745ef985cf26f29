#include "PayPeriod.h"

#include <QRegularExpression>

#include <algorithm>

PayPeriod::PayPeriod(QDate nameMonth, int startDay)
    : m_name(nameMonth)
    , m_startDay(std::clamp(startDay, 1, 28))
{
    // Up to 28, the start day is a day of every month.
    m_first = m_startDay == 1 ? m_name : m_name.addMonths(-1).addDays(m_startDay - 1);
}

std::optional<PayPeriod> PayPeriod::named(const QString &name, int startDay)
{
    static const QRegularExpression form(QStringLiteral("^\\d{4}-\\d{2}$"));
    const QDate month = QDate::fromString(name + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
    if (!form.match(name).hasMatch() || !month.isValid())
        return std::nullopt;
    return PayPeriod(month, startDay);
}

PayPeriod PayPeriod::of(QDate date, int startDay)
{
    const QDate month(date.year(), date.month(), 1);
    return PayPeriod(startDay > 1 && date.day() >= startDay ? month.addMonths(1) : month, startDay);
}

QStringList PeriodNamesOf(QDate from, QDate to, int startDay)
{
    QStringList names;
    for (PayPeriod period = PayPeriod::of(from, startDay); period.first() <= to; period = period.next())
        names += period.name();
    return names;
}
