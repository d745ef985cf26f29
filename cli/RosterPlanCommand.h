#pragma once

#include "CommandLine.h"

#include "core/RosterPlanFile.h"
#include "core/SheetDatabase.h"

// `kvq roster show` and `kvq roster import FILE`: the plan of each
// employee's days as the sheet computes it, and such a file read back into
// roster entries. A UsageError or a Refusal is thrown for CommandLine::run.
struct RosterShowForm
{
    SheetRequest request;
    RosterPlanFormat format = RosterPlanFormat::Text;
    QString month; // with --month: its days are the rules' pay period of that name
};
RosterShowForm RosterShowFormOf(const CommandLine &parser);
int ShowRosterPlan(const RosterShowForm &form, SheetDatabase &opened);
int ImportRosterPlan(const CommandLine &parser, SheetDatabase &opened, const QString &path);
