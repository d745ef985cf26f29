#pragma once

#include "SheetStore.h"

#include "database/AttendanceDatabase.h"

#include <memory>
#include <optional>

// The attendance database with the sheet's tables, made on first use: what
// kvq's sheet commands and the attendance program's windows open.
struct SheetDatabase
{
    std::unique_ptr<AttendanceDatabase> database;
    std::unique_ptr<SheetStore> store;
};

// Nothing with the reason; *tablesFailed tells a database that opened but
// whose sheet tables cannot be used.
std::optional<SheetDatabase> OpenSheetDatabase(const DatabaseSetting &setting, DatabaseError *error, bool *tablesFailed);
