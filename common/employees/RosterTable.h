#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The cells of an employee file (花名册) as they stand, before any is
// understood: a CSV file in UTF-8 (with or without a byte-order mark) or GBK,
// or the first sheet of an XLSX workbook.

struct RosterCell
{
    QString text;                 // as written; a number cell's value as text
    std::optional<double> number; // a number cell of a workbook (a date cell is one)
};

// A row holds at most a sheet's columns, so that a crafted file cannot hold
// the program with cells by the million.
inline constexpr int kMaxRosterColumns = 16384;

// Called once per row that holds any cell, in order, with its line (the
// first line of the file, or the sheet's row number, is 1) and its cells by
// column. False stops the reading there; that is no failure.
using RosterRowHandler = std::function<bool(int line, const QList<RosterCell> &cells)>;

// Whether a row holds any cell that is not blank.
bool RosterRowHoldsAny(const QList<RosterCell> &cells);

// Reads the bytes of a whole file; false with the reason when they are no
// table of either kind (a damaged workbook, a line of too many cells).
bool ReadRosterTable(const QByteArray &bytes, const RosterRowHandler &onRow, QString *error);

// The first sheet of a workbook; the zip's parts are read within a bound.
bool ReadRosterWorkbook(const QByteArray &bytes, const RosterRowHandler &onRow, QString *error);

// A workbook is a zip file: it starts with a zip's local header.
bool IsZipFile(const QByteArray &bytes);
