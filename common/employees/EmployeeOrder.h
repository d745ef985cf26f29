#pragma once

#include "database/AttendanceDatabase.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <QStringView>

#include <optional>

// The employee numbers of a typed list ("7, 12,015"): digits only, without
// leading zeros, as the importer stores them; empty pieces are skipped.
// Nothing, with the piece in *notANumber, when a piece is no number.
std::optional<QStringList> ParseEmployeeNumbers(QStringView text, QString *notANumber);

struct ReportEmployee
{
    QString userid;
    QString name;                  // empty without a Userinfo row
    std::optional<int> department; // none without a Userinfo row or with a null Deptid
    bool registered = false;       // has a Userinfo row
    // Where the office keeps its employees (docs/employees.md); empty otherwise.
    QString departmentName{};      // empty when the department is not kept
    QDate hired{};                 // 入职日期
    QDate left{};                  // 离职日期; invalid while employed
};

class ReportQuery;
// The employees of these numbers in the one employee order, each once, with
// their Userinfo rows; with a department, only that department's and, where
// the office keeps a department tree (docs/employees.md), those of the
// departments below it. The sheet and kvq list employees through this; the
// department names and the dates are read once for the whole list.
bool OrderedEmployees(AttendanceDatabase &database, ReportQuery &query, QStringList userids,
                      std::optional<int> department, QList<ReportEmployee> *employees, DatabaseError *error);
