#pragma once

#include "SheetRules.h"

// How much a rules body holds, part by part: what an import shows before it
// replaces the stored rules, and what it says it stored.
struct RulesCounts
{
    int shifts = 0;
    int assignments = 0;
    int holidays = 0;
    int workdays = 0;
    int leave = 0;
};

RulesCounts CountRules(const SheetRules &rules);
