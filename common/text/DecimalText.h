#pragma once

#include <QByteArrayView>
#include <QStringView>

// The usual decimal text-to-integer conversion of the terminal's files and the
// operator's fields: leading blanks skipped, an optional sign, then digits up to
// the first other character; no digits gives 0. Values beyond the 32-bit range
// are held at its limits.
int decimalToInt(QStringView text);
int decimalToInt(QByteArrayView bytes);

// True when every character is a decimal digit (an empty text counts as numeric).
bool isAllDigits(QStringView text);
