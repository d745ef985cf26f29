#pragma once

#include <QDateTime>

#include <optional>

// The terminal writes two-digit years: 00 to 29 are 2000 to 2029, 30 to 99 are
// 1930 to 1999, as the platform's rule for date values reads them.
int FullYear(int twoDigitYear);

// The platform's date value: days since 30 December 1899 with the time of day
// as fraction. Nothing when the numbers are no real calendar date and time
// (month 13, 30 February, hour 24), which must not become the zero date.
std::optional<double> DateValue(int year, int month, int day, int hour, int minute, int second);

// A date value as the database's date-time, to the second.
QDateTime DateTimeFromValue(double value);
