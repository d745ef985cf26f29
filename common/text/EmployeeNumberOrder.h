#pragma once

#include <QStringView>

// The one order of employee numbers, wherever employees are listed (the
// composer's chooser, kvq compose, the attendance report): numbers by value,
// whatever their length or leading zeros, the same value by text ("007"
// before "7"); texts that are no number come after them, by text.
bool EmployeeNumberLess(QStringView a, QStringView b);

// Two texts of decimal digits compared by value without converting them, so
// no length overflows: negative, 0 ("007" and "7") or positive. An empty text
// is 0.
int CompareDigitValues(QStringView a, QStringView b);

// Digits without their leading zeros ("0" stays, "" stays empty).
QStringView WithoutLeadingZeros(QStringView digits);
