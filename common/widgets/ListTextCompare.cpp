#include "ListTextCompare.h"

#include "text/DecimalText.h"
#include "text/EmployeeNumberOrder.h"

#include <QCollator>

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isDate(QStringView text)
{
    if (text.size() != 10 || text[2] != u'/' || text[5] != u'/')
        return false;
    for (int i : {0, 1, 3, 4, 6, 7, 8, 9}) {
        if (!isDigit(text[i]))
            return false;
    }
    return true;
}

int compareInts(int a, int b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

// B is read at the same places whatever it holds, as the rule asks; a short
// B reads as 0 where it has no characters.
int fieldOf(QStringView text, qsizetype from, qsizetype length)
{
    if (from >= text.size())
        return 0;
    return decimalToInt(text.sliced(from, qMin(length, text.size() - from)));
}

int compareDates(QStringView a, QStringView b)
{
    for (const auto &[from, length] : {std::pair<qsizetype, qsizetype>{6, 4}, {3, 2}, {0, 2}}) {
        if (const int order = compareInts(fieldOf(a, from, length), fieldOf(b, from, length)))
            return order;
    }
    return 0;
}

} // namespace

int compareListTexts(QStringView a, QStringView b, const QCollator &collator)
{
    if (isAllDigits(a)) {
        // B is read as a number whatever it holds; two numbers by their whole value.
        return isAllDigits(b) ? CompareDigitValues(a, b) : compareInts(decimalToInt(a), decimalToInt(b));
    }
    if (isDate(a))
        return compareDates(a, b);
    return collator.compare(a, b);
}
