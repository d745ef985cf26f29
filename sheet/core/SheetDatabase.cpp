/*
 * Opens the attendance database, then the sheet store on top of it; *tablesFailed becomes true
 * only when the database opened but the store did not.
 */
#include "SheetDatabase.h"

std::optional<SheetDatabase> OpenSheetDatabase(const DatabaseSetting &setting, DatabaseError *error, bool *tablesFailed)
{
    *tablesFailed = false;
    SheetDatabase opened;
    opened.database = AttendanceDatabase::open(setting, error);
    if (!opened.database)
        return std::nullopt;
    opened.store = std::make_unique<SheetStore>(*opened.database);
    if (!opened.store->open(error)) {
        *tablesFailed = true;
        return std::nullopt;
    }
    return opened;
}
