#pragma once

#include "editors/EditorEnvironment.h"
#include "employees/RosterFile.h"
#include "employees/StaffValues.h"

#include <QString>

// The employee windows' words for what the core refused or found in an
// employee file: the field's own title first, so the operator sees which.
QString FieldTitle(const EditorEnvironment &environment, const QString &field); // "name" -> "姓名"
QString RefusalWords(const EditorEnvironment &environment, const StaffRefusal &refusal);
QString ProblemWords(const EditorEnvironment &environment, const RosterProblem &problem);
