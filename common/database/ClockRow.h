#pragma once

#include <QByteArrayView>

#include <compare>
#include <cstring>

// One Checkinout row as the record import offers it: the employee number as
// its decimal text, the check time as calendar digits and the type letter.
// Flat and small: a file's records are sorted and stored in batches, and the
// texts the database gets are formatted straight from these digits.
struct ClockRow
{
    char userid[11] = {}; // "%d" of a 32-bit number, at most 11 characters
    quint8 useridLength = 0;
    char type = 'I';
    quint16 year = 0;
    quint8 month = 0, day = 0, hour = 0, minute = 0, second = 0;

    static constexpr qsizetype kTimeLength = 19;

    QByteArrayView useridText() const { return QByteArrayView(userid, useridLength); }
    void setUserid(int number);

    // "YYYY-MM-DD HH:MM:SS": SQLite's date functions read it, PostgreSQL
    // takes it for a timestamp, and it sorts as the time does.
    void formatTime(char out[kTimeLength]) const;

    // The order of the unique index on (Userid, CheckTime): Userid as text.
    std::strong_ordering operator<=>(const ClockRow &other) const;
    bool operator==(const ClockRow &other) const { return (*this <=> other) == 0; }
};
