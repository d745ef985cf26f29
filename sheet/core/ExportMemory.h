#pragma once

#include "SheetRows.h"

#include "database/AttendanceDatabase.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QSqlQuery>

#include <memory>
#include <optional>

struct sqlite3;

// The days of the last export written to a file, which --changed compares
// with (table SheetExportedDay). Each day is kept as the digest of its result
// (ResultDigest), not the result itself, which would make a year's export of
// 1,000 employees some 300 MB.

// Members the daily JSON gained after exports were first remembered. The
// digest leaves such a member out while it holds its neutral value (what a
// day of the older form meant by not having it), so that a day that computes
// as before digests as before, and --changed does not list every day
// exported or locked before the member came. A new member of the daily JSON
// joins here: its key, and when it is neutral.
enum class LaterDayMember { Plan, OvertimeMeasured, OvertimeApproved, LeaveMinutes, CompEarned, CompUsed, Period };
inline constexpr LaterDayMember kLaterDayMembers[] = {LaterDayMember::Plan,         LaterDayMember::OvertimeMeasured,
                                                      LaterDayMember::OvertimeApproved, LaterDayMember::LeaveMinutes,
                                                      LaterDayMember::CompEarned,   LaterDayMember::CompUsed,
                                                      LaterDayMember::Period};
QString LaterDayMemberKey(LaterDayMember member);
bool DigestLeavesOut(const DailyRow &day, LaterDayMember member);

// The daily JSON as the digest sees it: without the members that
// DigestLeavesOut for the day it holds (read back from the JSON).
QJsonObject DigestedDayJson(QJsonObject dayJson);

// A day's result as the last export remembers it: SHA-256 of its compact
// JSON, the bytes QJsonDocument makes of DigestedDayJson(DailyRowJson)
// (appended to out).
void DayResultJson(const SheetEmployee &employee, const DailyRow &day, QByteArray &out);
QString ResultDigest(const SheetEmployee &employee, const DailyRow &day);

// What one export wrote, gathered while the sheet is written and stored once
// the file is in place: the days of each employee as raw digests, 40 bytes a
// day (15 MB for a year of 1,000 employees). The digests are made on a
// thread of their own while the sheet goes on, a few employees behind it.
class ExportedDays
{
public:
    ExportedDays();
    ~ExportedDays(); // waits for the thread
    ExportedDays(const ExportedDays &) = delete;
    ExportedDays &operator=(const ExportedDays &) = delete;

    void add(const SheetEmployee &employee, const QList<DailyRow> &days);
    // Waits until every day added has its digest.
    void finish();

private:
    friend class ExportMemory;
    struct Employee
    {
        QString userid;
        QList<QDate> days;
        QByteArray digests; // 32 bytes a day, in the order of days
    };
    // The days of every employee, whole once finish() returned.
    qsizetype dayCount() const;
    struct Pending;
    std::unique_ptr<Pending> d;
    QList<Employee> m_employees; // whole once finish() returned
};

class ExportMemory
{
public:
    explicit ExportMemory(AttendanceDatabase &database);

    // The digests the last exports remember for the employee's days in [from, to], by day.
    bool exportedDays(const QString &userid, QDate from, QDate to, QHash<QDate, QString> *digests, DatabaseError *error);

    // Stores the export's days in one transaction of their own, each replacing
    // what was remembered for that employee and day: of two exports at once
    // the later stored wins whole per day. Exports wait for each other (on a
    // server an advisory lock, on SQLite its write lock) so that none is
    // refused for the other's rows; a role that may only read is refused with
    // the server's words and nothing is stored.
    bool remember(ExportedDays &written, DatabaseError *error);

private:
    bool storeRows(const ExportedDays &written, DatabaseError *error);
    static bool storeSqliteRows(sqlite3 *handle, const ExportedDays &written, DatabaseError *error);

    AttendanceDatabase &m_database;
    std::optional<QSqlQuery> m_exportedDays;
    std::optional<QSqlQuery> m_storeBatch;
    std::optional<QSqlQuery> m_storeOne;
};
