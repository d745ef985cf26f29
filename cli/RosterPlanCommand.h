#pragma once

#include "CommandLine.h"

#include "core/SheetDatabase.h"

// `kvq roster show` and `kvq roster import FILE`: the plan of each
// employee's days as the sheet computes it, and such a file read back into
// roster entries. A UsageError or a Refusal is thrown for CommandLine::run.
int ShowRosterPlan(const CommandLine &parser, SheetDatabase &opened);
int ImportRosterPlan(const CommandLine &parser, SheetDatabase &opened, const QString &path);
