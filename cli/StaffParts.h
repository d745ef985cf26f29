#pragma once

#include "CommandLine.h"

#include "database/AttendanceDatabase.h"
#include "employees/StaffStore.h"

#include <memory>

// What `kvq department` and `kvq employee` share: the database with the
// employee tables, the author of a change, a refusal in words.
struct StaffDatabase
{
    std::unique_ptr<AttendanceDatabase> database;
    std::unique_ptr<StaffStore> store;
};

// The database of --db or the settings, its employee tables made on first
// use; a failure is printed, nothing then.
std::optional<StaffDatabase> OpenStaffDatabase(const CommandLine &parser, const QString &command);

// The operating-system user, the server's role and now, by `via`.
StaffAuthor CommandAuthor(AttendanceDatabase &database, const QString &via);

// Why the store refused, for "kvq COMMAND: ..."; subject names what was
// asked for ("employee 12", "department 3"), aboutDepartment whether it is
// a department (its subject is translated, so it cannot tell by itself).
QString RefusalText(const StaffRefusal &refusal, const QString &subject, bool aboutDepartment);

// `kvq employee history` and `kvq department history`: every change of one,
// oldest first, with who, how and when.
int PrintHistory(StaffStore &store, const QString &subject, const QString &number);

// The "--department N" and "--parent N" values.
int DepartmentNumber(const QString &text, const QString &what);
