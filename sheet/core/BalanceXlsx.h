#pragma once

#include "BalanceWriters.h"

// The balances as a workbook: one sheet, 假期余额, with the CSV form's
// columns and rows, numbers as numbers, an overdrawn balance on red.
std::unique_ptr<BalanceFileWriter> MakeXlsxBalanceWriter(QIODevice *device);
