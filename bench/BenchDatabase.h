/*
 * Inserts rows through two statements that stay prepared for the whole run. A caller goes through
 * readArguments, open, any number of addEmployee and addCheck calls, then commit. The database
 * steps report failure on stderr and return false, so callers chain them with && and stop at the
 * first one. The transaction begun in open ends only in commit; the destructor does not commit.
 */
#pragma once

// What the benchmark databases' generators share: their command line, the
// attendance database (res/schema/sqlite.sql) filled in one transaction
// without a journal, each employee's name made from the number, and one
// prepared statement per table.

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <string>

class BenchDatabase
{
public:
    explicit BenchDatabase(const char *program)
        : m_program(program)
    {
    }
    // Statements go before the connection, because sqlite3_close refuses while one is unfinalized.
    // Null handles are ignored, so this also works after open failed halfway.
    ~BenchDatabase()
    {
        sqlite3_finalize(m_employee);
        sqlite3_finalize(m_check);
        sqlite3_close(m_db);
    }
    BenchDatabase(const BenchDatabase &) = delete;
    BenchDatabase &operator=(const BenchDatabase &) = delete;

    // "PROGRAM DB_FILE [EMPLOYEES]": the exit status of a usage error, or 0 with *employees.
    int readArguments(int argc, char *argv[], int *employees) const
    {
        if (argc < 2) {
            std::fprintf(stderr, "usage: %s DB_FILE [EMPLOYEES]\n", m_program);
            return 2;
        }
        *employees = argc > 2 ? std::atoi(argv[2]) : 1000;
        // atoi gives 0 for text without a leading number, so "abc" ends here, while "12x" passes
        // as 12.
        if (*employees <= 0) {
            std::fprintf(stderr, "%s: EMPLOYEES must be a positive number\n", m_program);
            return 2;
        }
        return 0;
    }

    bool open(const char *file)
    {
        // Without SQLITE_OPEN_CREATE a missing file is an error.
        if (sqlite3_open_v2(file, &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "%s: %s: %s\n", m_program, file, sqlite3_errmsg(m_db));
            return false;
        }
        return exec("PRAGMA journal_mode = OFF") && exec("PRAGMA synchronous = OFF") && exec("BEGIN")
               && prepare("INSERT INTO Userinfo (Userid, Name, Pwd, MgFlag, Deptid) VALUES (?, ?, '', 0, ?)", &m_employee)
               && prepare("INSERT INTO Checkinout (Userid, CheckTime, CheckType) VALUES (?, ?, ?)", &m_check);
    }

    // Employee e with a Chinese name of its own, in a department 1 to 12.
    bool addEmployee(int e)
    {
        static constexpr const char *kSurnames[] = {"张", "王", "李", "赵", "刘", "陈", "杨", "黄"};
        static constexpr const char *kGivenNames[] = {"伟", "芳", "娜", "敏", "静", "强", "磊", "洋", "艳", "军"};
        const std::string userid = std::to_string(e);
        // Three digits of e pick the characters: 123 gives 3, 5 and 1, so 赵强芳. The combinations
        // recur every 800 numbers.
        const std::string name = std::string(kSurnames[e % 8]) + kGivenNames[e / 8 % 10] + kGivenNames[e / 80 % 10];
        sqlite3_bind_text(m_employee, 1, userid.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(m_employee, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(m_employee, 3, e % 12 + 1);
        return step(m_employee);
    }

    // time: "yyyy-MM-dd HH:mm:ss"; type: a string that outlives the fill.
    bool addCheck(const std::string &userid, const char *time, const char *type)
    {
        sqlite3_bind_text(m_check, 1, userid.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(m_check, 2, time, -1, SQLITE_TRANSIENT);
        // SQLite keeps this pointer, and a reset does not clear it; the other two texts are
        // copied.
        sqlite3_bind_text(m_check, 3, type, -1, SQLITE_STATIC);
        return step(m_check);
    }

    bool commit() { return exec("COMMIT"); }

private:
    bool exec(const char *sql)
    {
        char *message = nullptr;
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) == SQLITE_OK)
            return true;
        std::fprintf(stderr, "%s: %s: %s\n", m_program, sql, message);
        sqlite3_free(message);
        return false;
    }
    bool prepare(const char *sql, sqlite3_stmt **statement)
    {
        if (sqlite3_prepare_v2(m_db, sql, -1, statement, nullptr) == SQLITE_OK)
            return true;
        std::fprintf(stderr, "%s: %s\n", m_program, sqlite3_errmsg(m_db));
        return false;
    }
    bool step(sqlite3_stmt *statement)
    {
        const bool done = sqlite3_step(statement) == SQLITE_DONE;
        if (!done)
            std::fprintf(stderr, "%s: %s\n", m_program, sqlite3_errmsg(m_db));
        // Needed after failure too: a stepped statement takes new bindings only once reset.
        sqlite3_reset(statement);
        return done;
    }

    const char *m_program;
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_employee = nullptr;
    sqlite3_stmt *m_check = nullptr;
};
