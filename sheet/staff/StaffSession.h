#pragma once

#include "database/AttendanceDatabase.h"
#include "employees/StaffStore.h"

#include <memory>

// The employee windows' own connection, with the employee tables made on
// first use, and the author of what they change.
struct StaffSession
{
    std::unique_ptr<AttendanceDatabase> database;
    std::unique_ptr<StaffStore> store;

    // Nothing with the reason in *error.
    static std::unique_ptr<StaffSession> open(const DatabaseSetting &setting, DatabaseError *error);
    // The operating-system user, the server's role, "window" and now.
    StaffAuthor author() const;
};
