#pragma once

#include "StaffValues.h"

#include "database/AttendanceDatabase.h"

#include <QHash>
#include <QSqlQuery>
#include <QVariantList>

#include <functional>
#include <optional>

// Employees and departments in the attendance database: names and Deptid in
// Userinfo, the rest in the suite's own tables (res/schema/staff-*.sql), made
// on first use. Every write is decided inside one transaction that waits for
// the other clerks' (an advisory lock on PostgreSQL, the write lock on
// SQLite), and every change is appended to the change list with its author.
// Whether the suite's own tables have been made: a listing reads them only
// then, and never makes them.
bool StaffTablesKept(AttendanceDatabase &database);
// The departments the office keeps; none where its tables are not made.
bool KeptDepartments(AttendanceDatabase &database, QList<Department> *departments, DatabaseError *error);

class StaffStore
{
public:
    explicit StaffStore(AttendanceDatabase &database);

    // Makes the tables that are missing, all in one transaction; a database
    // without them is otherwise left as it is.
    bool open(DatabaseError *error);

    bool departments(QList<Department> *departments, DatabaseError *error);
    // Every employee of Userinfo in the one employee order.
    bool employees(QList<StaffEmployee> *employees, DatabaseError *error);
    // The changes of one employee ("employee") or department ("department"),
    // oldest first.
    bool history(const QString &subject, const QString &number, QList<StaffChangeEntry> *changes, DatabaseError *error);

    // Each returns false on a database failure; a refusal stores nothing and
    // says why in *refusal (kind None when done).
    bool addDepartment(const Department &department, const StaffAuthor &author, StaffRefusal *refusal,
                       DatabaseError *error);
    struct DepartmentEdit
    {
        std::optional<QString> name;
        std::optional<std::optional<int>> parent; // nothing inside: no parent
    };
    bool changeDepartment(int number, const DepartmentEdit &edit, const StaffAuthor &author, StaffRefusal *refusal,
                          DatabaseError *error);
    // Uses of a department outside these tables (the stored rules'
    // assignments), asked inside the removal's transaction.
    using OtherUses = std::function<bool(int department, QStringList *uses, DatabaseError *error)>;
    bool removeDepartment(int number, QDate today, const OtherUses &otherUses, const StaffAuthor &author,
                          StaffRefusal *refusal, DatabaseError *error);

    enum class Applied { Added, Changed, Unchanged };
    // One employee; one missing from Userinfo is added there (no password,
    // door flag 0), as the employee file adds them.
    bool changeEmployee(const QString &userid, const EmployeeChange &change, const StaffAuthor &author,
                        Applied *applied, StaffRefusal *refusal, DatabaseError *error);

    // Many changes in one transaction (the employee file): each change is
    // checked as it is made; endBatch(false) keeps none of them.
    bool beginBatch(DatabaseError *error);
    bool applyInBatch(const QString &userid, const EmployeeChange &change, const StaffAuthor &author, Applied *applied,
                      StaffRefusal *refusal, DatabaseError *error);
    bool endBatch(bool keep, DatabaseError *error);
    // The departments as the batch's transaction sees them.
    const QHash<int, Department> &batchDepartments() const { return m_departments; }

private:
    bool run(QSqlQuery &query, const QString &sql, const QVariantList &values, DatabaseError *error);
    // A statement of the employee file's many lines, prepared once.
    bool runKept(std::optional<QSqlQuery> &statement, const QString &sql, const QVariantList &values, DatabaseError *error);
    bool onPostgres();
    bool beginWrite(DatabaseError *error);
    // Commits when keep, else rolls back; false only when the commit failed.
    bool finishWrite(bool keep, DatabaseError *error);
    bool loadDepartments(DatabaseError *error);
    bool readEmployee(const QString &userid, std::optional<StaffEmployee> *employee, bool *kept, DatabaseError *error);
    bool applyChange(const QString &userid, const EmployeeChange &change, const StaffAuthor &author, Applied *applied,
                     StaffRefusal *refusal, DatabaseError *error);
    bool record(const QString &subject, const QString &number, const QString &field, const std::optional<QString> &before,
                const std::optional<QString> &after, const StaffAuthor &author, DatabaseError *error);

    AttendanceDatabase &m_database;
    QHash<int, Department> m_departments; // inside a write: as its transaction sees them
    std::optional<QSqlQuery> m_readUserinfo;
    std::optional<QSqlQuery> m_readOwnFields;
    std::optional<QSqlQuery> m_updateUserinfo;
    std::optional<QSqlQuery> m_insertOwnFields;
    std::optional<QSqlQuery> m_updateOwnFields;
    std::optional<QSqlQuery> m_insertChange;
};
