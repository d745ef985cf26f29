#pragma once

#include "DatabaseValues.h"

// Checks a Data Source file before the embedded engine opens it, which would
// otherwise create a missing file silently or fail later with vague words.
// A missing file is allowed only for the embedded default, which is then
// made empty in its data folder, safely (*mustCreate is set for an empty
// default); an Access file is refused with what to configure instead.
bool checkSqliteFile(const QString &path, bool embeddedDefault, bool *mustCreate, DatabaseError *error);
