#pragma once

#include "ImportContext.h"

// Imports "YGDATA.KVQ" of the current terminal folder into Userinfo, in one
// transaction: a new employee is added with all five fields, a known one gets
// only its password replaced. The file stays as it is. A missing file says
// nothing; otherwise the count line is added, and a line for the employees
// the database would not store. Needs the database. A dry run rolls the
// transaction back.
void ImportEmployees(const ImportContext &context);
