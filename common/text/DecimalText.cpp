/*
 * Parses decimal numbers from UTF-16 text and from raw bytes with one template; the codeAt
 * overloads hide the difference between the two.
 */
#include "DecimalText.h"

#include <climits>

namespace {

bool isBlank(char32_t c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

char32_t codeAt(QStringView text, qsizetype i)
{
    return text[i].unicode();
}

char32_t codeAt(QByteArrayView bytes, qsizetype i)
{
    return uchar(bytes[i]);
}

bool isDigit(char32_t c)
{
    return c >= '0' && c <= '9';
}

// Stops at the first character that does not fit: " -12a" gives -12, and "- 5" gives 0.
template<typename Text>
int convert(Text text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && isBlank(codeAt(text, i)))
        ++i;
    bool negative = false;
    if (i < n && (codeAt(text, i) == '+' || codeAt(text, i) == '-')) {
        negative = codeAt(text, i) == '-';
        ++i;
    }
    long long value = 0;
    for (; i < n && isDigit(codeAt(text, i)); ++i) {
        value = value * 10 + (codeAt(text, i) - '0');
        // Holding the value at 2147483648 keeps long digit strings from overflowing, yet leaves
        // room for INT_MIN, whose magnitude is one above INT_MAX. The limits below then settle the
        // sign's side.
        if (value > 1LL + INT_MAX)
            value = 1LL + INT_MAX;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return int(value);
}

} // namespace

int decimalToInt(QStringView text)
{
    return convert(text);
}

int decimalToInt(QByteArrayView bytes)
{
    return convert(bytes);
}

bool isAllDigits(QStringView text)
{
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}
