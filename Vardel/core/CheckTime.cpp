#include "CheckTime.h"

#include <cmath>

namespace {

const QDate kDateValueEpoch(1899, 12, 30);

} // namespace

int FullYear(int twoDigitYear)
{
    if (twoDigitYear < 0 || twoDigitYear > 99)
        return twoDigitYear;
    return twoDigitYear < 30 ? 2000 + twoDigitYear : 1900 + twoDigitYear;
}

std::optional<double> DateValue(int year, int month, int day, int hour, int minute, int second)
{
    // Date values cover the years 100 to 9999.
    const QDate date(year, month, day);
    if (year < 100 || year > 9999 || !date.isValid() || !QTime::isValid(hour, minute, second))
        return std::nullopt;
    return double(kDateValueEpoch.daysTo(date)) + (hour * 3600 + minute * 60 + second) / 86400.0;
}

QDateTime DateTimeFromValue(double value)
{
    // The values stored here lie after the epoch, where the fraction is the
    // time of day; rounding to the second undoes the binary fraction's error.
    const double days = std::floor(value);
    const int seconds = int(std::lround((value - days) * 86400.0));
    return QDateTime(kDateValueEpoch.addDays(qint64(days)), QTime(0, 0), Qt::UTC).addSecs(seconds);
}
