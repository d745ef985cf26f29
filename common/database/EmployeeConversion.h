#pragma once

#include "DatabaseValues.h"

class QSqlRecord;

// Where the five columns the programs use lie in a row of Userinfo; names are
// found without regard to case, as the attendance software's engine does.
struct EmployeeColumns
{
    int userid = -1;
    int name = -1;
    int password = -1;
    int doorFlag = -1;
    int department = -1;
};
std::optional<EmployeeColumns> findEmployeeColumns(const QSqlRecord &record, DatabaseError *error);

// One row as the composer reads it: nulls become empty texts, the number and
// the name lose trailing white space, a door flag that is not a number (a
// null) is an error.
std::optional<EmployeeRecord> toEmployeeRecord(const QSqlRecord &row, const EmployeeColumns &columns,
                                               DatabaseError *error);
