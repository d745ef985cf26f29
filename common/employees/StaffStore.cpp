#include "StaffStore.h"

#include "database/Schema.h"
#include "text/EmployeeNumberOrder.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

namespace {

constexpr int kSchemaVersion = 1;

// Any key of the suite's own: the clerks' writes to these tables wait for
// each other here on PostgreSQL.
constexpr qint64 kStaffLock = 0x4b565374616666; // "KVStaff"

QVariant textOrNull(const QString &text)
{
    return text.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
}

QVariant dateOrNull(QDate date)
{
    return date.isValid() ? QVariant(StaffDateText(date)) : QVariant(QMetaType(QMetaType::QString));
}

// An empty text, never a null one: SQLite stores a null QString as NULL.
QString notNull(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

QDate dateOf(const QVariant &value)
{
    return value.isNull() ? QDate() : QDate::fromString(value.toString(), Qt::ISODate);
}

std::optional<QString> shownDate(QDate date)
{
    return date.isValid() ? std::optional<QString>(StaffDateText(date)) : std::nullopt;
}

std::optional<QString> shownNumber(std::optional<int> number)
{
    return number ? std::optional<QString>(QString::number(*number)) : std::nullopt;
}

std::optional<QString> optionalText(const QVariant &value)
{
    return value.isNull() ? std::nullopt : std::optional<QString>(value.toString());
}

// Engines differ in the case they report a table's name in.
bool hasTable(AttendanceDatabase &database, QStringView name)
{
    const QStringList tables = database.sqlDatabase().tables();
    return std::any_of(tables.cbegin(), tables.cend(),
                       [name](const QString &table) { return table.compare(name, Qt::CaseInsensitive) == 0; });
}

StaffRefusal refused(StaffRefusal::Kind kind, const QString &field)
{
    return StaffRefusal{kind, field, {}, {}, {}};
}

} // namespace

StaffStore::StaffStore(AttendanceDatabase &database)
    : m_database(database)
{
}

bool StaffStore::run(QSqlQuery &query, const QString &sql, const QVariantList &values, DatabaseError *error)
{
    return m_database.runOnce(query, sql, values, error);
}

bool StaffStore::runKept(std::optional<QSqlQuery> &statement, const QString &sql, const QVariantList &values,
                         DatabaseError *error)
{
    return m_database.run(statement, sql, values, error);
}

// PostgreSQL natively or behind ODBC: its own DDL numbers the change list,
// and an advisory lock orders the writes.
bool StaffStore::onPostgres()
{
    return m_database.onPostgres();
}

bool StaffTablesKept(AttendanceDatabase &database)
{
    return hasTable(database, u"StaffDepartment");
}

bool KeptDepartments(AttendanceDatabase &database, QList<Department> *departments, DatabaseError *error)
{
    departments->clear();
    return !StaffTablesKept(database) || StaffStore(database).departments(departments, error);
}

bool StaffStore::open(DatabaseError *error)
{
    QSqlDatabase db = m_database.sqlDatabase();
    QSqlQuery query;
    if (hasTable(m_database, u"StaffSchema")) {
        if (!run(query, QStringLiteral("SELECT MAX(Version) FROM StaffSchema"), {}, error))
            return false;
        const int version = query.next() ? query.value(0).toInt() : 0;
        query.clear();
        if (version > kSchemaVersion) {
            error->text = QStringLiteral("The employee tables are of version %1, made by a newer program; "
                                         "this one knows version %2 and leaves them alone.")
                              .arg(version)
                              .arg(kSchemaVersion);
            return false;
        }
        if (version == kSchemaVersion)
            return true;
    }
    const bool postgres = onPostgres();
    const QStringList statements = SchemaStatements(postgres ? QStringLiteral(":/schema/staff-postgresql.sql")
                                                             : QStringLiteral(":/schema/staff-sqlite.sql"));
    if (statements.isEmpty()) {
        error->text = QStringLiteral("The employee tables' schema is missing from the program.");
        return false;
    }
    if (!m_database.beginTransaction(error))
        return false;
    if (postgres && !run(query, QStringLiteral("SELECT pg_advisory_xact_lock(?)"), {kStaffLock}, error)) {
        m_database.rollbackTransaction();
        return false;
    }
    query.clear();
    // Unprepared: PostgreSQL prepares no DDL. Every statement may find its
    // table made by a clerk who came first.
    for (const QString &statement : statements) {
        QSqlQuery direct(db);
        if (!direct.exec(statement)) {
            *error = m_database.errorOf(direct.lastError());
            m_database.rollbackTransaction();
            return false;
        }
    }
    if (!run(query, QStringLiteral("INSERT INTO StaffSchema (Version) SELECT ? WHERE NOT EXISTS (SELECT 1 FROM StaffSchema)"),
             {kSchemaVersion}, error)) {
        m_database.rollbackTransaction();
        return false;
    }
    query.clear();
    return m_database.commitTransaction(error);
}

bool StaffStore::beginWrite(DatabaseError *error)
{
    if (!m_database.beginTransaction(error))
        return false;
    QSqlQuery query;
    // Written first, so that SQLite behind ODBC takes its write lock now and
    // waits for a busy file rather than give up later.
    const bool locked = onPostgres()
        ? run(query, QStringLiteral("SELECT pg_advisory_xact_lock(?)"), {kStaffLock}, error)
        : run(query, QStringLiteral("UPDATE StaffSchema SET Version = Version"), {}, error);
    query.clear();
    if (!locked || !loadDepartments(error)) {
        m_database.rollbackTransaction();
        return false;
    }
    return true;
}

bool StaffStore::finishWrite(bool keep, DatabaseError *error)
{
    m_departments.clear();
    if (keep)
        return m_database.commitTransaction(error);
    m_database.rollbackTransaction();
    return true;
}

bool StaffStore::loadDepartments(DatabaseError *error)
{
    QList<Department> all;
    if (!departments(&all, error))
        return false;
    m_departments.clear();
    for (const Department &department : std::as_const(all))
        m_departments.insert(department.number, department);
    return true;
}

bool StaffStore::departments(QList<Department> *departments, DatabaseError *error)
{
    departments->clear();
    QSqlQuery query;
    if (!run(query, QStringLiteral("SELECT Deptid, Name, Parent FROM StaffDepartment ORDER BY Deptid"), {}, error))
        return false;
    while (query.next()) {
        const QVariant parent = query.value(2);
        *departments += Department{query.value(0).toInt(), query.value(1).toString(),
                                   parent.isNull() ? std::nullopt : std::optional<int>(parent.toInt())};
    }
    return true;
}

bool StaffStore::employees(QList<StaffEmployee> *employees, DatabaseError *error)
{
    employees->clear();
    QSqlQuery query;
    if (!run(query,
             QStringLiteral("SELECT u.Userid, u.Name, u.Deptid, d.Name, e.Hired, e.LeftOn, e.WorkStart, e.Team "
                            "FROM Userinfo u LEFT JOIN StaffEmployee e ON e.Userid = u.Userid "
                            "LEFT JOIN StaffDepartment d ON d.Deptid = u.Deptid"),
             {}, error))
        return false;
    while (query.next()) {
        const QVariant department = query.value(2);
        *employees += StaffEmployee{query.value(0).toString().trimmed(),
                                    query.value(1).toString(),
                                    department.isNull() ? std::nullopt : std::optional<int>(department.toInt()),
                                    query.value(3).toString(),
                                    dateOf(query.value(4)),
                                    dateOf(query.value(5)),
                                    dateOf(query.value(6)),
                                    optionalText(query.value(7))};
    }
    std::sort(employees->begin(), employees->end(), [](const StaffEmployee &a, const StaffEmployee &b) {
        return EmployeeNumberLess(a.userid, b.userid);
    });
    return true;
}

bool StaffStore::history(const QString &subject, const QString &number, QList<StaffChangeEntry> *changes,
                         DatabaseError *error)
{
    changes->clear();
    QSqlQuery query;
    if (!run(query,
             QStringLiteral("SELECT Id, Field, OldValue, NewValue, Via, ChangedBy, ChangedRole, ChangedAt FROM StaffChange "
                            "WHERE Subject = ? AND Number = ? ORDER BY Id"),
             {subject, number}, error))
        return false;
    while (query.next()) {
        *changes += StaffChangeEntry{query.value(0).toLongLong(),
                                     subject,
                                     number,
                                     query.value(1).toString(),
                                     optionalText(query.value(2)),
                                     optionalText(query.value(3)),
                                     StaffAuthor{query.value(5).toString(), query.value(6).toString(),
                                                 query.value(4).toString(),
                                                 QDateTime::fromString(query.value(7).toString(),
                                                                       QStringLiteral("yyyy-MM-dd HH:mm:ss"))}};
    }
    return true;
}

bool StaffStore::record(const QString &subject, const QString &number, const QString &field,
                        const std::optional<QString> &before, const std::optional<QString> &after,
                        const StaffAuthor &author, DatabaseError *error)
{
    return runKept(m_insertChange,
               QStringLiteral("INSERT INTO StaffChange (Subject, Number, Field, OldValue, NewValue, Via, ChangedBy, "
                              "ChangedRole, ChangedAt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {subject, number, field, before ? QVariant(*before) : QVariant(QMetaType(QMetaType::QString)),
                after ? QVariant(*after) : QVariant(QMetaType(QMetaType::QString)), notNull(author.via),
                notNull(author.user), notNull(author.role), author.at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
               error);
}

bool StaffStore::addDepartment(const Department &department, const StaffAuthor &author, StaffRefusal *refusal,
                               DatabaseError *error)
{
    *refusal = {};
    if (department.name.trimmed().isEmpty())
        *refusal = refused(StaffRefusal::EmptyName, QStringLiteral("name"));
    else if (department.name.size() > kMaxTextLength)
        *refusal = refused(StaffRefusal::TooLong, QStringLiteral("name"));
    if (refusal->kind != StaffRefusal::None)
        return true;
    if (!beginWrite(error))
        return false;
    const auto sameName = [&](const Department &other) { return other.name == department.name; };
    if (m_departments.contains(department.number))
        *refusal = refused(StaffRefusal::DepartmentExists, QStringLiteral("department"));
    else if (std::any_of(m_departments.cbegin(), m_departments.cend(), sameName))
        *refusal = refused(StaffRefusal::DuplicateName, QStringLiteral("name"));
    else if (department.parent && !m_departments.contains(*department.parent))
        *refusal = refused(StaffRefusal::UnknownDepartment, QStringLiteral("parent"));
    if (refusal->kind != StaffRefusal::None)
        return finishWrite(false, error);
    const QString number = QString::number(department.number);
    QSqlQuery query;
    const bool stored = run(query, QStringLiteral("INSERT INTO StaffDepartment (Deptid, Name, Parent) VALUES (?, ?, ?)"),
                            {department.number, department.name,
                             department.parent ? QVariant(*department.parent) : QVariant(QMetaType(QMetaType::Int))},
                            error)
        && record(QStringLiteral("department"), number, QStringLiteral("name"), std::nullopt, department.name, author, error)
        && (!department.parent
            || record(QStringLiteral("department"), number, QStringLiteral("parent"), std::nullopt,
                      shownNumber(department.parent), author, error));
    return finishWrite(stored, error) && stored;
}

bool StaffStore::changeDepartment(int number, const DepartmentEdit &edit, const StaffAuthor &author,
                                  StaffRefusal *refusal, DatabaseError *error)
{
    *refusal = {};
    if (edit.name && edit.name->trimmed().isEmpty())
        *refusal = refused(StaffRefusal::EmptyName, QStringLiteral("name"));
    else if (edit.name && edit.name->size() > kMaxTextLength)
        *refusal = refused(StaffRefusal::TooLong, QStringLiteral("name"));
    if (refusal->kind != StaffRefusal::None)
        return true;
    if (!beginWrite(error))
        return false;
    const auto found = m_departments.constFind(number);
    if (found == m_departments.cend()) {
        *refusal = refused(StaffRefusal::UnknownDepartment, QStringLiteral("department"));
        return finishWrite(false, error);
    }
    const Department before = *found;
    Department after = before;
    if (edit.name)
        after.name = *edit.name;
    if (edit.parent)
        after.parent = *edit.parent;
    if (after.name != before.name) {
        for (const Department &other : std::as_const(m_departments)) {
            if (other.number != number && other.name == after.name)
                *refusal = refused(StaffRefusal::DuplicateName, QStringLiteral("name"));
        }
    }
    if (refusal->kind == StaffRefusal::None && after.parent && after.parent != before.parent) {
        if (!m_departments.contains(*after.parent)) {
            *refusal = refused(StaffRefusal::UnknownDepartment, QStringLiteral("parent"));
        } else {
            // The parent's own line upwards must not pass through this one.
            std::optional<int> step = after.parent;
            for (qsizetype guard = 0; step && guard <= m_departments.size(); ++guard) {
                if (*step == number) {
                    *refusal = refused(StaffRefusal::ParentLoop, QStringLiteral("parent"));
                    break;
                }
                step = m_departments.value(*step).parent;
            }
        }
    }
    if (refusal->kind != StaffRefusal::None)
        return finishWrite(false, error);
    const QString shown = QString::number(number);
    QSqlQuery query;
    const bool stored
        = run(query, QStringLiteral("UPDATE StaffDepartment SET Name = ?, Parent = ? WHERE Deptid = ?"),
              {after.name, after.parent ? QVariant(*after.parent) : QVariant(QMetaType(QMetaType::Int)), number}, error)
        && (after.name == before.name
            || record(QStringLiteral("department"), shown, QStringLiteral("name"), before.name, after.name, author, error))
        && (after.parent == before.parent
            || record(QStringLiteral("department"), shown, QStringLiteral("parent"), shownNumber(before.parent),
                      shownNumber(after.parent), author, error));
    return finishWrite(stored, error) && stored;
}

bool StaffStore::removeDepartment(int number, QDate today, const OtherUses &otherUses, const StaffAuthor &author,
                                  StaffRefusal *refusal, DatabaseError *error)
{
    *refusal = {};
    if (!beginWrite(error))
        return false;
    const auto found = m_departments.constFind(number);
    if (found == m_departments.cend()) {
        *refusal = refused(StaffRefusal::UnknownDepartment, QStringLiteral("department"));
        return finishWrite(false, error);
    }
    const Department gone = *found;
    StaffRefusal uses = refused(StaffRefusal::DepartmentInUse, QStringLiteral("department"));
    for (const Department &other : std::as_const(m_departments)) {
        if (other.parent == number)
            uses.departments += other.number;
    }
    std::sort(uses.departments.begin(), uses.departments.end());
    QList<StaffEmployee> all;
    if (!employees(&all, error)) {
        finishWrite(false, error);
        return false;
    }
    for (const StaffEmployee &employee : std::as_const(all)) {
        if (employee.department == number && !employee.leftBefore(today))
            uses.employees += employee.userid;
    }
    if (otherUses && !otherUses(number, &uses.others, error)) {
        finishWrite(false, error);
        return false;
    }
    if (!uses.departments.isEmpty() || !uses.employees.isEmpty() || !uses.others.isEmpty()) {
        *refusal = uses;
        return finishWrite(false, error);
    }
    const QString shown = QString::number(number);
    QSqlQuery query;
    const bool stored = run(query, QStringLiteral("DELETE FROM StaffDepartment WHERE Deptid = ?"), {number}, error)
        && record(QStringLiteral("department"), shown, QStringLiteral("removed"), gone.name, std::nullopt, author, error);
    return finishWrite(stored, error) && stored;
}

bool StaffStore::readEmployee(const QString &userid, std::optional<StaffEmployee> *employee, bool *kept,
                              DatabaseError *error)
{
    employee->reset();
    *kept = false;
    if (!runKept(m_readUserinfo, QStringLiteral("SELECT Name, Deptid FROM Userinfo WHERE Userid = ?"), {userid}, error))
        return false;
    QSqlQuery &userinfo = *m_readUserinfo;
    if (!userinfo.next()) {
        userinfo.finish();
        return true;
    }
    const QVariant department = userinfo.value(1);
    StaffEmployee found;
    found.userid = userid;
    found.name = userinfo.value(0).toString();
    if (!department.isNull())
        found.department = department.toInt();
    userinfo.finish();
    if (!runKept(m_readOwnFields, QStringLiteral("SELECT Hired, LeftOn, WorkStart, Team FROM StaffEmployee WHERE Userid = ?"),
                 {userid}, error))
        return false;
    QSqlQuery &own = *m_readOwnFields;
    if (own.next()) {
        *kept = true;
        found.hired = dateOf(own.value(0));
        found.left = dateOf(own.value(1));
        found.workStart = dateOf(own.value(2));
        found.team = optionalText(own.value(3));
    }
    own.finish();
    *employee = found;
    return true;
}

bool StaffStore::applyChange(const QString &userid, const EmployeeChange &change, const StaffAuthor &author,
                             Applied *applied, StaffRefusal *refusal, DatabaseError *error)
{
    *refusal = {};
    std::optional<StaffEmployee> current;
    bool kept = false;
    if (!readEmployee(userid, &current, &kept, error))
        return false;
    const bool added = !current;
    StaffEmployee fresh;
    fresh.userid = userid;
    fresh.department = 0; // as Userinfo's column defaults
    const StaffEmployee before = current.value_or(fresh);
    StaffEmployee after = before;
    if (change.name)
        after.name = *change.name;
    if (change.department)
        after.department = *change.department;
    if (change.hired)
        after.hired = *change.hired;
    if (change.left)
        after.left = *change.left;
    if (change.workStart)
        after.workStart = *change.workStart;
    if (change.team)
        after.team = change.team->isEmpty() ? std::nullopt : change.team;

    // What stands as it is was taken in before and is not judged again.
    if (after.name != before.name && after.name.size() > kMaxTextLength)
        *refusal = refused(StaffRefusal::TooLong, QStringLiteral("name"));
    else if (after.name != before.name && after.name.trimmed().isEmpty())
        *refusal = refused(StaffRefusal::EmptyName, QStringLiteral("name"));
    else if (after.department != before.department && !m_departments.contains(after.department.value_or(0)))
        *refusal = refused(StaffRefusal::UnknownDepartment, QStringLiteral("department"));
    else if (after.team != before.team && after.team && after.team->size() > kMaxTextLength)
        *refusal = refused(StaffRefusal::TooLong, QStringLiteral("team"));
    else if (after.hired.isValid() && after.left.isValid() && after.left < after.hired
             && (after.left != before.left || after.hired != before.hired))
        *refusal = refused(StaffRefusal::LeftBeforeHired,
                           after.left != before.left ? QStringLiteral("left") : QStringLiteral("hired"));
    if (refusal->kind != StaffRefusal::None)
        return true;

    struct Field
    {
        QString name;
        std::optional<QString> before;
        std::optional<QString> after;
    };
    const QList<Field> fields{
        {QStringLiteral("name"), added ? std::nullopt : std::optional<QString>(before.name),
         added && after.name.isEmpty() ? std::nullopt : std::optional<QString>(after.name)},
        {QStringLiteral("department"), added ? std::nullopt : shownNumber(before.department),
         added && !change.department ? std::nullopt : shownNumber(after.department)},
        {QStringLiteral("hired"), shownDate(before.hired), shownDate(after.hired)},
        {QStringLiteral("left"), shownDate(before.left), shownDate(after.left)},
        {QStringLiteral("workStart"), shownDate(before.workStart), shownDate(after.workStart)},
        {QStringLiteral("team"), before.team, after.team},
    };
    const bool changed = std::any_of(fields.cbegin(), fields.cend(), [](const Field &field) {
        return field.before != field.after;
    });
    *applied = added ? Applied::Added : changed ? Applied::Changed : Applied::Unchanged;
    if (!added && !changed)
        return true;

    const QVariant department = after.department ? QVariant(*after.department) : QVariant(QMetaType(QMetaType::Int));
    if (added) {
        EmployeeRecord record{userid, after.name, QString(), 0, after.department.value_or(0)};
        if (!m_database.addEmployee(record, error))
            return false;
    } else if ((after.name != before.name || after.department != before.department)
               && !runKept(m_updateUserinfo, QStringLiteral("UPDATE Userinfo SET Name = ?, Deptid = ? WHERE Userid = ?"),
                           {after.name, department, userid}, error)) {
        return false;
    }
    const QVariantList ownValues{dateOrNull(after.hired), dateOrNull(after.left), dateOrNull(after.workStart),
                             after.team ? QVariant(*after.team) : textOrNull(QString())};
    const bool ownFieldsChanged = after.hired != before.hired || after.left != before.left
        || after.workStart != before.workStart || after.team != before.team;
    if (ownFieldsChanged) {
        const bool stored = kept
            ? runKept(m_updateOwnFields,
                      QStringLiteral("UPDATE StaffEmployee SET Hired = ?, LeftOn = ?, WorkStart = ?, Team = ? WHERE Userid = ?"),
                      ownValues + QVariantList{userid}, error)
            : runKept(m_insertOwnFields,
                      QStringLiteral("INSERT INTO StaffEmployee (Userid, Hired, LeftOn, WorkStart, Team) VALUES (?, ?, ?, ?, ?)"),
                      QVariantList{userid} + ownValues, error);
        if (!stored)
            return false;
    }
    for (const Field &field : fields) {
        if (field.before != field.after
            && !record(QStringLiteral("employee"), userid, field.name, field.before, field.after, author, error))
            return false;
    }
    return true;
}

bool StaffStore::changeEmployee(const QString &userid, const EmployeeChange &change, const StaffAuthor &author,
                                Applied *applied, StaffRefusal *refusal, DatabaseError *error)
{
    if (!beginWrite(error))
        return false;
    if (!applyChange(userid, change, author, applied, refusal, error)) {
        finishWrite(false, error);
        return false;
    }
    return finishWrite(refusal->kind == StaffRefusal::None, error);
}

bool StaffStore::beginBatch(DatabaseError *error)
{
    return beginWrite(error);
}

bool StaffStore::applyInBatch(const QString &userid, const EmployeeChange &change, const StaffAuthor &author,
                              Applied *applied, StaffRefusal *refusal, DatabaseError *error)
{
    return applyChange(userid, change, author, applied, refusal, error);
}

bool StaffStore::endBatch(bool keep, DatabaseError *error)
{
    return finishWrite(keep, error);
}
