/*
 * Orders employee numbers by comparing digit texts, falling back to plain text order for ties and
 * for texts that are no number.
 */
#include "EmployeeNumberOrder.h"

#include "DecimalText.h"

QStringView WithoutLeadingZeros(QStringView digits)
{
    qsizetype zeros = 0;
    // Stopping before the last digit keeps "000" as "0".
    while (zeros < digits.size() - 1 && digits[zeros] == u'0')
        ++zeros;
    return digits.sliced(zeros);
}

int CompareDigitValues(QStringView a, QStringView b)
{
    // An empty text is the number 0.
    const QStringView aDigits = a.isEmpty() ? u"0" : WithoutLeadingZeros(a);
    const QStringView bDigits = b.isEmpty() ? u"0" : WithoutLeadingZeros(b);
    // Without leading zeros the longer text is the larger number: "10" is above "9".
    if (aDigits.size() != bDigits.size())
        return aDigits.size() < bDigits.size() ? -1 : 1;
    return aDigits.compare(bDigits);
}

bool EmployeeNumberLess(QStringView a, QStringView b)
{
    // isAllDigits accepts an empty text, so emptiness is tested separately.
    const bool aNumber = !a.isEmpty() && isAllDigits(a);
    const bool bNumber = !b.isEmpty() && isAllDigits(b);
    if (aNumber != bNumber)
        return aNumber;
    if (aNumber) {
        if (const int order = CompareDigitValues(a, b); order != 0)
            return order < 0;
    }
    return a < b;
}
