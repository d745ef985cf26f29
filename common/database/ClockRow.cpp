#include "ClockRow.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <utility>

void ClockRow::setUserid(int number)
{
    // Written from the end: an import sets a million of these.
    char text[12];
    char *end = text + sizeof text;
    char *begin = end;
    quint32 magnitude = number < 0 ? 0u - quint32(number) : quint32(number);
    do {
        *--begin = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (number < 0)
        *--begin = '-';
    useridLength = quint8(end - begin);
    std::memcpy(userid, begin, useridLength);
    // Each character a nibble, the first one highest: "-" 1, "0" to "9" 2 to
    // 11, and 0 past the end, so a text that is the start of another sorts
    // first, as in the database's order of the texts.
    useridOrder = 0;
    for (int i = 0; i < 11; ++i) {
        const quint64 code = i < useridLength ? (userid[i] == '-' ? 1 : quint64(userid[i] - '0') + 2) : 0;
        useridOrder = (useridOrder << 4) | code;
    }
}

ClockRow ClockRow::unpacked(const Packed &packed)
{
    ClockRow row;
    row.useridOrder = packed.useridOrder;
    for (int i = 0; i < 11; ++i) {
        const quint64 code = (packed.useridOrder >> (4 * (10 - i))) & 0xF;
        if (code == 0)
            break;
        row.userid[row.useridLength++] = code == 1 ? '-' : char('0' + code - 2);
    }
    row.type = packed.type;
    row.year = packed.year;
    row.month = packed.month;
    row.day = packed.day;
    row.hour = packed.hour;
    row.minute = packed.minute;
    row.second = packed.second;
    return row;
}

namespace {

void twoDigits(char *out, int value)
{
    out[0] = char('0' + value / 10);
    out[1] = char('0' + value % 10);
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

void SortInIndexOrder(std::vector<ClockRow> &rows, std::vector<ClockRow> &scratch)
{
    // A counting sort by employee: how many rows each has, where its rows
    // start in index order, then every row put in its place.
    std::unordered_map<quint64, std::size_t> next;
    for (const ClockRow &row : rows)
        ++next[row.useridOrder];
    std::vector<std::pair<quint64, std::size_t>> groups(next.begin(), next.end());
    std::sort(groups.begin(), groups.end());
    std::size_t start = 0;
    for (auto &[key, size] : groups) {
        next[key] = start;
        start += std::exchange(size, start);
    }
    scratch.resize(rows.size());
    for (const ClockRow &row : rows)
        scratch[next[row.useridOrder]++] = row;
    for (const auto &[key, begin] : groups) {
        const auto first = scratch.begin() + std::ptrdiff_t(begin);
        const auto last = scratch.begin() + std::ptrdiff_t(next[key]);
        if (!std::is_sorted(first, last))
            std::stable_sort(first, last);
    }
    rows.swap(scratch);
}
