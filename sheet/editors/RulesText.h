#pragma once

#include "EditorEnvironment.h"

#include "core/RulesCheck.h"
#include "disk/SmallFile.h"

// The core's problems with the rules in the operator's words: each names its
// field, its place in the rules file and what is wrong.

// The field a rules-file path names ("$.shifts[0].lateGrace": 迟到宽限).
QString RulesFieldName(const LanguageFile &language, const QString &path);
QString RulesProblemLine(const LanguageFile &language, const RulesProblem &problem);
// The heading and one line per problem.
QString RulesProblemsMessage(const LanguageFile &language, const QString &heading, const QList<RulesProblem> &problems);

// Why a file from outside was not read; empty when it was.
QString SmallFileProblem(const LanguageFile &language, const QString &path, const SmallFile &file, qint64 maxBytes);
