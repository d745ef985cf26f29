#pragma once

#include "core/BalanceColumns.h"

class LanguageFile;

// What the day dialog says of a leave about to be entered: "调休余额 240 分钟
// → -240 分钟(透支)"; empty for a kind that keeps no balance.
QString BalanceChangeLine(const LeaveBalanceChange &change, const LanguageFile &language);
// "当天之后调休余额 -240 分钟(透支)"; empty where the day's leave uses no balance.
QString BalanceLeftLine(const DayBalanceLeft &left, const LanguageFile &language);
