#pragma once

#include "ClockRecordWriter.h"
#include "ConnectionString.h"
#include "DatabaseValues.h"

#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>
#include <span>

class QSqlDatabase;
class QSqlError;
class QSqlQuery;

// The attendance database (tables Userinfo and Checkinout) behind one QtSql
// connection of its own. A QtSql connection belongs to the thread that opened
// it: a worker opens its own.
class AttendanceDatabase
{
public:
    // Maps the connection string's provider to a QtSql driver and opens it.
    // The built-in default database is created with the attendance schema
    // when it is missing; any other missing database file is an error.
    static std::unique_ptr<AttendanceDatabase> open(const DatabaseSetting &setting, DatabaseError *error);
    ~AttendanceDatabase(); // closes the connection

    AttendanceDatabase(const AttendanceDatabase &) = delete;
    AttendanceDatabase &operator=(const AttendanceDatabase &) = delete;

    // The updatable record source on Checkinout. While it is not open every
    // clock record offered is refused.
    bool openClockRecords(DatabaseError *error);
    bool clockRecordsOpen() const;
    // Checkinout lacks the unique index on (Userid, CheckTime) that refuses a
    // record offered twice: each record is looked for before it is stored.
    bool clockIndexMissing() const;

    // One imported file is one transaction: its rows become visible together.
    // PostgreSQL gives up a transaction at its first failed statement, SQLite
    // at a full or failing disk: every later one fails too and
    // commitTransaction refuses with that first error, storing nothing.
    // Otherwise SQLite and ODBC sources drop only the failed statement.
    bool beginTransaction(DatabaseError *error);
    bool commitTransaction(DatabaseError *error);
    void rollbackTransaction();

    // Stores clock records in the order given. A duplicate (same Userid and
    // CheckTime) drops only its own row; the transaction goes on.
    ClockBatchOutcome addClockRecords(std::span<const ClockRow> rows);

    // One employee record inside the file's transaction: on PostgreSQL a
    // refused record would otherwise end the transaction of the whole file.
    // finishRecord(false) undoes what the record did and keeps the file going.
    void beginRecord();
    void finishRecord(bool stored);

    // Whether Userinfo has the employee; nothing on a database error.
    std::optional<bool> hasEmployee(const QString &userid, DatabaseError *error);
    bool addEmployee(const EmployeeRecord &employee, DatabaseError *error);
    bool replaceEmployeePassword(const QString &userid, const QString &password, DatabaseError *error);

    // Every employee of Userinfo in table order, converted as
    // ReadEmployeeRecords describes.
    bool readEmployees(const std::function<void(const EmployeeRecord &)> &onRecord, DatabaseError *error);

    // Creates the attendance tables and index that are missing (the embedded
    // default gets them on creation; a new server database through this).
    bool createSchema(DatabaseError *error);

    // A statement prepared once on this connection (nothing happens when
    // query holds one already) and its runs, for the layer's own statements
    // and for reads that live in files of their own (the attendance report).
    // A failure comes in words without the connection's secrets; a statement
    // past a failure that ended the transaction is refused with that failure.
    bool prepare(std::optional<QSqlQuery> &query, const QString &sql, DatabaseError *error);
    bool exec(QSqlQuery &query, DatabaseError *error);
    // A statement prepared once into `statement` (kept for its next run), its
    // values bound in order, and run; it stays positioned for reading.
    bool run(std::optional<QSqlQuery> &statement, const QString &sql, const QVariantList &values, DatabaseError *error);
    // The same for a statement run once: `query` first lets go of the one it
    // held, which PostgreSQL would otherwise drop in the middle of reading
    // this one's rows.
    bool runOnce(QSqlQuery &query, const QString &sql, const QVariantList &values, DatabaseError *error);

    // Whether a PostgreSQL server answers, natively or behind ODBC (where the
    // SQL of PostgreSQL and not of SQLite must be spoken); asked once.
    bool onPostgres();

    // The open connection, and a failure in words without its secrets.
    QSqlDatabase sqlDatabase() const;
    DatabaseError errorOf(const QSqlError &error) const;

private:
    AttendanceDatabase();
    struct Private;
    std::unique_ptr<Private> d;
};

// The composer's one read pass over Userinfo: every employee in table order.
// A record that cannot be converted (a null MgFlag) stops the read with an
// error; the records delivered before it stay delivered. Returns false with
// the error when the read could not start or stopped.
bool ReadEmployeeRecords(const DatabaseSetting &setting, const std::function<void(const EmployeeRecord &)> &onRecord,
                         DatabaseError *error);

// The importer's start: its work folder, the connection and the record source
// on Checkinout. Without a database the connection failed (fatal for the
// importer); a failed record source leaves the database open without it.
struct AttendanceConnection
{
    std::unique_ptr<AttendanceDatabase> database;
    std::optional<DatabaseError> connectionError;
    std::optional<DatabaseError> clockRecordsError;
};
AttendanceConnection OpenAttendanceConnection(const QString &settingsFile, const QString &dataFolder);
// Closes the connection and releases it.
void CloseAttendanceConnection(AttendanceConnection &connection);
