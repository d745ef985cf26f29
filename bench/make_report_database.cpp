// Fills a SQLite database that has the attendance schema (res/schema/sqlite.sql)
// for the report benchmark: EMPLOYEES employees clocking through 2024, four
// times on most days and five on every tenth, about 1.5 million records for
// 1,000 employees. The records go in day by day, as imports of the terminals'
// files would store them; every twentieth employee has no Userinfo row.
//
//   make_report_database DB_FILE [EMPLOYEES]
#include "Year2024.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Shares its index with kTypes: a record's place in the day picks both. The fifth pair, 21 and
// "M", is reached just on days with five records.
constexpr int kHours[] = {8, 12, 13, 18, 21};
constexpr const char *kTypes[] = {"I", "O", "i", "o", "M"};
constexpr const char *kSurnames[] = {"张", "王", "李", "赵", "刘", "陈", "杨", "黄"};
constexpr const char *kGivenNames[] = {"伟", "芳", "娜", "敏", "静", "强", "磊", "洋", "艳", "军"};

// SQLite allocates the message, so it is released with sqlite3_free. The false result ends the &&
// chains in main.
bool exec(sqlite3 *db, const char *sql)
{
    char *message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    std::fprintf(stderr, "make_report_database: %s: %s\n", sql, message);
    sqlite3_free(message);
    return false;
}

// An INSERT returns no rows, so SQLITE_DONE is its success. The error text is read before the
// reset, and the reset makes the statement ready for new values.
bool step(sqlite3 *db, sqlite3_stmt *statement)
{
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    if (!done)
        std::fprintf(stderr, "make_report_database: %s\n", sqlite3_errmsg(db));
    sqlite3_reset(statement);
    return done;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_report_database DB_FILE [EMPLOYEES]\n");
        return 2;
    }
    const int employees = argc > 2 ? std::atoi(argv[2]) : 1000;
    if (employees <= 0) {
        std::fprintf(stderr, "make_report_database: EMPLOYEES must be a positive number\n");
        return 2;
    }
    sqlite3 *db = nullptr;
    // Without the CREATE flag a missing file is an error, not a new empty database without the
    // tables.
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "make_report_database: %s: %s\n", argv[1], sqlite3_errmsg(db));
        return 1;
    }
    sqlite3_stmt *employee = nullptr;
    sqlite3_stmt *check = nullptr;
    bool ok = exec(db, "PRAGMA journal_mode = OFF") && exec(db, "PRAGMA synchronous = OFF") && exec(db, "BEGIN")
              && sqlite3_prepare_v2(db, "INSERT INTO Userinfo (Userid, Name, Pwd, MgFlag, Deptid) VALUES (?, ?, '', 0, ?)",
                                    -1, &employee, nullptr) == SQLITE_OK
              && sqlite3_prepare_v2(db, "INSERT INTO Checkinout (Userid, CheckTime, CheckType) VALUES (?, ?, ?)", -1,
                                    &check, nullptr) == SQLITE_OK;
    for (int e = 1; ok && e <= employees; ++e) {
        if (e % 20 == 0)
            continue;
        const std::string userid = std::to_string(e);
        // Employee 123 gets 赵 (123 % 8 = 3), 强 (15 % 10 = 5) and 芳 (1 % 10 = 1). Names repeat
        // after 800 employees.
        const std::string name = std::string(kSurnames[e % 8]) + kGivenNames[e / 8 % 10] + kGivenNames[e / 80 % 10];
        // SQLITE_TRANSIENT has SQLite copy the text, as the strings end with this turn of the
        // loop.
        sqlite3_bind_text(employee, 1, userid.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(employee, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(employee, 3, e % 12 + 1);
        ok = step(db, employee);
    }
    long records = 0;
    for (int d = 0; ok && d < kDaysOf2024; ++d) {
        int month = 0;
        int day = 0;
        monthDay(d, &month, &day);
        for (int e = 1; ok && e <= employees; ++e) {
            const std::string userid = std::to_string(e);
            // The factor 7 spreads the five-record days over the employees: employee 1 has one at
            // d = 3 (7 + 3 = 10), employee 2 at d = 6 (14 + 6 = 20).
            const int checks = (e * 7 + d) % 10 == 0 ? 5 : 4;
            for (int c = 0; ok && c < checks; ++c) {
                char time[32];
                // Employee 75 on day 100 first clocks at "2024-04-10 08:15:40": minute 75 % 60,
                // second 100 % 60.
                std::snprintf(time, sizeof time, "2024-%02d-%02d %02d:%02d:%02d", month, day, kHours[c], e % 60, d % 60);
                sqlite3_bind_text(check, 1, userid.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(check, 2, time, -1, SQLITE_TRANSIENT);
                // The type texts are literals that outlive the statement, so no copy is needed.
                sqlite3_bind_text(check, 3, kTypes[c], -1, SQLITE_STATIC);
                ok = step(db, check);
                ++records;
            }
        }
    }
    // Both statements must be finalized before the close, which otherwise refuses. Finalizing a
    // null one does nothing.
    sqlite3_finalize(employee);
    sqlite3_finalize(check);
    ok = ok && exec(db, "COMMIT");
    sqlite3_close(db);
    if (ok)
        std::printf("%d employees, %ld records\n", employees, records);
    return ok ? 0 : 1;
}
