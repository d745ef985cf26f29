#pragma once

#include "AttendanceDatabase.h"

#include <QDateTime>

#include <functional>

struct sqlite3;
struct sqlite3_stmt;

// The report's read of one employee's checks on the embedded engine, on
// SQLite's own interface over the connection QtSql opened: a year's report
// reads a million and a half records, and QtSql's values and UTF-16 texts per
// record cost more than SQLite's read itself.
class SqliteCheckReader
{
public:
    using CheckHandler = std::function<bool(const QDateTime &time, const QString &type)>;

    explicit SqliteCheckReader(sqlite3 *handle);
    ~SqliteCheckReader();
    SqliteCheckReader(const SqliteCheckReader &) = delete;
    SqliteCheckReader &operator=(const SqliteCheckReader &) = delete;

    // The employee's checks with from <= CheckTime < until (the texts as
    // stored) in time order, as ReportQuery::readChecks delivers them.
    bool read(const QString &userid, const QString &from, const QString &until, const CheckHandler &onCheck,
              DatabaseError *error);

private:
    DatabaseError lastError() const;

    sqlite3 *m_handle;
    sqlite3_stmt *m_checks = nullptr;
    // The type of the check before: most are one of a few letters, and the
    // same text is shared instead of made anew per record.
    QByteArray m_typeBytes;
    QString m_type;
};
