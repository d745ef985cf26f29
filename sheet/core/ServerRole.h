#pragma once

#include <QString>

class AttendanceDatabase;

// The role the database server authenticated for this connection
// (PostgreSQL's session_user, behind ODBC too): what an entry, a withdrawal,
// a lock or a rules import keeps beside the operating-system user, since one
// OS account may work under several roles. Empty on SQLite, on ODBC sources
// without roles, and when the server does not say (empty, never null, so
// that it is stored as the text '').
QString ServerRole(AttendanceDatabase &database);
