#pragma once

#include <QCollator>
#include <QList>
#include <QStringView>

#include <functional>

// The collator the report lists order names with: Chinese (pinyin), case
// sensitive, whatever the locale of the machine. Each thread that sorts makes
// its own: a collator is not shared between threads.
QCollator ListCollator();

// The report list's rule for ordering two rows by one column's texts. Only
// A's text chooses the kind of comparison: all digits (or empty) compares
// both as decimal numbers, dd/mm/yyyy compares both as dates (year, month,
// day), anything else compares with the collator. Negative, 0 or positive.
int compareListTexts(QStringView a, QStringView b, const QCollator &collator);

// The rows 0..rows-1 of one column in the rule's order, rows of equal texts
// in their order; descending puts B before A where the rule puts A before B.
// Each text is read once (its number, its date fields, the collator's key),
// so that a column of hundreds of thousands of rows sorts in a fraction of a
// second. TEXT must stay valid until the order is made.
QList<int> ListSortOrder(int rows, const std::function<QStringView(int row)> &text, bool ascending,
                         const QCollator &collator);
