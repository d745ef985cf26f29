#pragma once

#include <QByteArrayView>
#include <QDateTime>
#include <QStringView>

// A check time as the embedded engine stores it, "YYYY-MM-DD HH:MM:SS" (a T
// for the blank and fractional seconds are taken too), as the stored
// wall-clock time in UTC: local time would look up the time zone for every
// record and move times that fall into a DST gap. Invalid when the text is no
// date and time.
QDateTime CheckTimeFromText(QStringView text);
QDateTime CheckTimeFromText(QByteArrayView utf8);

// The stored form of a check time, "YYYY-MM-DD HH:MM:SS", as the import
// writes it and the sheets show it. Made digit by digit: a year's sheet
// formats several million times, and QDateTime::toString took a tenth of it.
// A year outside 1 to 9999 is left to Qt.
QString CheckTimeText(const QDateTime &time);

// The upper bound of a range of stored times that ends before `until`, as
// the texts compare. Past the calendar's last day the next day's midnight
// would be "10000-01-01", which sorts before "2024"; the bound is then
// "9999-12-31 24:00:00", after every time of that day (a server reads it as
// that midnight).
QString CheckTimeUntilText(const QDateTime &until);

// What a reader of the checks says of a time it cannot read.
QString NotACheckTimeText(const QString &userid, const QString &text);
