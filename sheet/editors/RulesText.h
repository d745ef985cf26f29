#pragma once

#include "EditorEnvironment.h"

#include "core/RulesWords.h"
#include "disk/SmallFile.h"

// Why a file from outside was not read; empty when it was.
QString SmallFileProblem(const LanguageFile &language, const QString &path, const SmallFile &file, qint64 maxBytes);

// Whom an assignment is for: 部门3, 班组甲班, 员工15(王五).
QString AssignmentWho(const LanguageFile &language, const Assignment &assignment, const EmployeeNames &names);
