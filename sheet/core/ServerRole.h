#pragma once

#include "database/AttendanceDatabase.h"

#include <QString>

// The role the server authenticated this connection as (session_user), kept
// beside the operating-system user of every entry; empty on SQLite, where
// there is none.
QString ServerRole(AttendanceDatabase &database);
