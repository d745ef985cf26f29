#include "RulesCounts.h"

RulesCounts CountRules(const SheetRules &rules)
{
    return {int(rules.shifts.size()), int(rules.assignments.size()), int(rules.holidays.size()),
            int(rules.workdays.size()), int(rules.leave.size())};
}
