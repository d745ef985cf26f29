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

// What a reader of the checks says of a time it cannot read.
QString NotACheckTimeText(const QString &userid, const QString &text);
