#pragma once

#include "EditorEnvironment.h"

#include "core/RulesWords.h"
#include "disk/SmallFile.h"

// Why a file from outside was not read; empty when it was.
QString SmallFileProblem(const LanguageFile &language, const QString &path, const SmallFile &file, qint64 maxBytes);
