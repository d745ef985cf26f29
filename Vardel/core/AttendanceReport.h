#pragma once

#include "database/AttendanceDatabase.h"
#include "employees/EmployeeOrder.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <QTime>

#include <optional>

// Employee numbers first to last, both included, as digit texts without
// leading zeros.
struct EmployeeRange
{
    QString first;
    QString last;
};

// What the operator asks the attendance report for.
struct ReportRequest
{
    QDate from; // first day, included
    QDate to;   // last day, included
    // Without numbers, ranges and names: every employee with clock records.
    QStringList employees;               // employee numbers
    std::optional<int> department;       // only employees whose Userinfo row has this Deptid
    QList<EmployeeRange> employeeRanges; // besides the numbers, the employees with records in these ranges
    QStringList nameParts;               // and those whose name holds one of these (any case)
};

// The report window's employee filter: pieces apart by ",", "，", "、" or
// blanks; a number ("015" is 15), a range ("15-23", either order, "－" or "~"
// as well) or a part of a name.
void ParseEmployeeFilter(QStringView text, ReportRequest *request);

struct ReportCheck
{
    QTime time;
    QString type; // CheckType as stored
};

// One employee's calendar day with at least one check, the checks in time
// order. A night shift's checks after midnight belong to the next day.
struct ReportDay
{
    QDate date;
    QList<ReportCheck> checks;
};

// Where the report goes: a file writer, the report window's list.
class ReportSink
{
public:
    virtual ~ReportSink() = default;
    // Once, before any day: every employee the report covers, in its order.
    virtual bool begin(const QList<ReportEmployee> &employees) = 0;
    // One row, by employee and then date. False stops the report.
    virtual bool addDay(const ReportEmployee &employee, const ReportDay &day) = 0;
};

struct ReportOutcome
{
    enum Status { Done, DatabaseFailed, Stopped }; // Stopped: the sink refused
    Status status = Done;
    DatabaseError error;          // when DatabaseFailed
    qint64 days = 0;              // rows delivered
    QStringList withoutChecks;    // employees asked for by number with no check in the range
};

// Runs the report on the database: one ordered range read per employee on
// the index of Checkinout, grouped into days as it streams, so that memory
// holds one day of one employee whatever the range.
ReportOutcome RunAttendanceReport(AttendanceDatabase &database, const ReportRequest &request, ReportSink &sink);

// The first and the last day with checks; nothing when the database holds
// none. False when the database failed.
struct HeldDates
{
    QDate first;
    QDate last;
};
bool ReadHeldDates(AttendanceDatabase &database, std::optional<HeldDates> *held, DatabaseError *error);
