#pragma once

#include <QStringView>

class QCollator;

// The report list's rule for ordering two rows by one column's texts. Only
// A's text chooses the kind of comparison: all digits (or empty) compares
// both as decimal numbers, dd/mm/yyyy compares both as dates (year, month,
// day), anything else compares with the collator. Negative, 0 or positive.
int compareListTexts(QStringView a, QStringView b, const QCollator &collator);
