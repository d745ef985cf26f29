#include "ClockRow.h"

#include <algorithm>
#include <cstdio>

void ClockRow::setUserid(int number)
{
    char text[16];
    const int length = std::snprintf(text, sizeof text, "%d", number);
    useridLength = quint8(length);
    std::memcpy(userid, text, size_t(length));
}

namespace {

void twoDigits(char *out, int value)
{
    out[0] = char('0' + value / 10);
    out[1] = char('0' + value % 10);
}

quint64 timeKey(const ClockRow &row)
{
    return (quint64(row.year) << 40) | (quint64(row.month) << 32) | (quint64(row.day) << 24)
           | (quint64(row.hour) << 16) | (quint64(row.minute) << 8) | quint64(row.second);
}

} // namespace

void ClockRow::formatTime(char out[kTimeLength]) const
{
    twoDigits(out, year / 100);
    twoDigits(out + 2, year % 100);
    out[4] = '-';
    twoDigits(out + 5, month);
    out[7] = '-';
    twoDigits(out + 8, day);
    out[10] = ' ';
    twoDigits(out + 11, hour);
    out[13] = ':';
    twoDigits(out + 14, minute);
    out[16] = ':';
    twoDigits(out + 17, second);
}

std::strong_ordering ClockRow::operator<=>(const ClockRow &other) const
{
    const int byText = std::memcmp(userid, other.userid, std::min(useridLength, other.useridLength));
    if (byText != 0)
        return byText <=> 0;
    if (useridLength != other.useridLength)
        return useridLength <=> other.useridLength;
    return timeKey(*this) <=> timeKey(other);
}
