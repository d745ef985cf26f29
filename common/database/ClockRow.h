#pragma once

#include <QByteArrayView>

#include <compare>
#include <vector>

// One Checkinout row as the record import offers it: the employee number as
// its decimal text, the check time as calendar digits and the type letter.
// Flat and small: a file's records are sorted and stored in batches, and the
// texts the database gets are formatted straight from these digits.
struct ClockRow
{
    char userid[11] = {}; // "%d" of a 32-bit number, at most 11 characters
    quint8 useridLength = 0;
    quint64 useridOrder = 0;  // the text's order as a number: sorting compares no bytes
    char type = 'I';
    quint16 year = 0;
    quint8 month = 0, day = 0, hour = 0, minute = 0, second = 0;

    static constexpr qsizetype kTimeLength = 19;

    QByteArrayView useridText() const { return QByteArrayView(userid, useridLength); }
    void setUserid(int number);

    // The row in 16 bytes instead of 40, as a long file's sorted runs are set
    // aside: the employee's text is read back from its order.
    struct Packed
    {
        quint64 useridOrder;
        quint16 year;
        quint8 month, day, hour, minute, second;
        char type;
    };
    Packed packed() const { return {useridOrder, year, month, day, hour, minute, second, type}; }
    static ClockRow unpacked(const Packed &packed);

    // "YYYY-MM-DD HH:MM:SS": SQLite's date functions read it, PostgreSQL
    // takes it for a timestamp, and it sorts as the time does.
    void formatTime(char out[kTimeLength]) const;

    // The order of the unique index on (Userid, CheckTime): Userid as text.
    std::strong_ordering operator<=>(const ClockRow &other) const
    {
        if (useridOrder != other.useridOrder)
            return useridOrder <=> other.useridOrder;
        return timeOrder() <=> other.timeOrder();
    }
    bool operator==(const ClockRow &other) const { return (*this <=> other) == 0; }

    // The check time as one number in the order of the times.
    quint64 timeOrder() const
    {
        return (quint64(year) << 40) | (quint64(month) << 32) | (quint64(day) << 24) | (quint64(hour) << 16)
               | (quint64(minute) << 8) | quint64(second);
    }
};

// Puts the rows in the order of the unique index, stably: of two rows with the
// same key the first given comes first. The rows of one employee usually
// come in time order already; they are grouped by employee, and only a group
// out of order is sorted, so a batch costs little more than two copies.
// scratch is storage of the caller's, kept from batch to batch: a long file
// allocates it once.
void SortInIndexOrder(std::vector<ClockRow> &rows, std::vector<ClockRow> &scratch);
