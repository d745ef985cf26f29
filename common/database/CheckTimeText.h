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

// What a reader of the checks says of a time it cannot read.
QString NotACheckTimeText(const QString &userid, const QString &text);
