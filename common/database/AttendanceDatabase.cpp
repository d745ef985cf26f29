#include "AttendanceDatabase.h"

#include "ConnectionString.h"
#include "DatabaseErrorText.h"
#include "EmployeeConversion.h"
#include "Schema.h"
#include "SqliteFile.h"
#include "SqliteInsert.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <atomic>
#include <cstdio>

using Engine = DatabaseTarget::Engine;

struct AttendanceDatabase::Private
{
    QString connectionName;
    Engine engine = Engine::SQLite;
    QStringList secrets;
    QSqlDatabase db;

    // Prepared once and reused: an import adds up to a million rows.
    std::optional<QSqlQuery> insertClock;
    std::unique_ptr<SqliteInsert> sqliteInsertClock; // the embedded engine's instead of insertClock
    std::optional<QSqlQuery> findClock;
    std::optional<QSqlQuery> findEmployee;
    std::optional<QSqlQuery> insertEmployee;
    std::optional<QSqlQuery> updatePassword;

    bool inTransaction = false;
    std::optional<DatabaseError> abortedBy; // the failure that ended the transaction

    DatabaseError errorOf(const QSqlError &error) const { return databaseError(error, secrets); }

    bool prepare(std::optional<QSqlQuery> &query, const QString &sql, DatabaseError *error)
    {
        if (query)
            return true;
        QSqlQuery prepared(db);
        if (!prepared.prepare(sql))
            return failed(prepared, error);
        query = std::move(prepared);
        return true;
    }

    bool exec(QSqlQuery &query, DatabaseError *error)
    {
        // Past the end of its transaction a statement would stand on its own:
        // SQLite would store it at once, outside the file's transaction.
        if (inTransaction && abortedBy) {
            *error = *abortedBy;
            return false;
        }
        return query.exec() || failed(query, error);
    }

    // PostgreSQL gives up a transaction at any failed statement; SQLite when
    // the disk is full or failing, memory runs out or the file is busy.
    bool endsTransaction(const QSqlError &error) const
    {
        if (engine == Engine::PostgreSQL)
            return true;
        if (engine != Engine::SQLite)
            return false;
        const int primaryCode = error.nativeErrorCode().toInt() & 0xFF;
        return primaryCode == 13 /* FULL */ || primaryCode == 10 /* IOERR */ || primaryCode == 7 /* NOMEM */
               || primaryCode == 5 /* BUSY */;
    }

    bool failed(const QSqlQuery &query, DatabaseError *error) { return failed(query.lastError(), error); }

    bool failed(const QSqlError &sqlError, DatabaseError *error)
    {
        *error = errorOf(sqlError);
        if (inTransaction && !abortedBy && endsTransaction(sqlError))
            abortedBy = *error;
        return false;
    }

    bool clockRecordsOpen() const { return insertClock || sqliteInsertClock; }

    void dropStatements()
    {
        insertClock.reset();
        sqliteInsertClock.reset();
        findClock.reset();
        findEmployee.reset();
        insertEmployee.reset();
        updatePassword.reset();
    }
};

namespace {

QString driverName(Engine engine)
{
    switch (engine) {
    case Engine::SQLite:
        return QStringLiteral("QSQLITE");
    case Engine::PostgreSQL:
        return QStringLiteral("QPSQL");
    case Engine::Odbc:
        return QStringLiteral("QODBC");
    }
    return {};
}

QString driverPackage(Engine engine)
{
    switch (engine) {
    case Engine::SQLite:
        return QStringLiteral("libqt6sql6-sqlite");
    case Engine::PostgreSQL:
        return QStringLiteral("libqt6sql6-psql");
    case Engine::Odbc:
        return QStringLiteral("libqt6sql6-odbc");
    }
    return {};
}

QString newConnectionName()
{
    static std::atomic<int> counter = 0;
    return QStringLiteral("attendance-%1").arg(++counter);
}

// SQLite's date functions read this form; PostgreSQL takes it for a timestamp.
QByteArray checkTimeText(const QDateTime &time)
{
    const QDate date = time.date();
    const QTime clock = time.time();
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", date.year(), date.month(),
                                     date.day(), clock.hour(), clock.minute(), clock.second());
    return QByteArray(text, length);
}

} // namespace

AttendanceDatabase::AttendanceDatabase()
    : d(std::make_unique<Private>())
{
}

AttendanceDatabase::~AttendanceDatabase()
{
    d->dropStatements();
    if (d->inTransaction)
        d->db.rollback();
    d->db.close();
    d->db = QSqlDatabase();
    QSqlDatabase::removeDatabase(d->connectionName);
}

std::unique_ptr<AttendanceDatabase> AttendanceDatabase::open(const QString &connectionString, DatabaseError *error)
{
    const std::optional<DatabaseTarget> target = ResolveDatabaseTarget(connectionString, error);
    if (!target)
        return nullptr;
    const QString driver = driverName(target->engine);
    if (!QSqlDatabase::isDriverAvailable(driver)) {
        error->text = QStringLiteral("The database driver %1 is not installed (Debian package %2).")
                          .arg(driver, driverPackage(target->engine));
        return nullptr;
    }
    bool mustCreate = false;
    if (target->engine == Engine::SQLite && !checkSqliteFile(target->file, target->embeddedDefault, &mustCreate, error))
        return nullptr;

    std::unique_ptr<AttendanceDatabase> database(new AttendanceDatabase);
    Private &p = *database->d;
    p.connectionName = newConnectionName();
    p.engine = target->engine;
    p.secrets = target->secrets;
    p.db = QSqlDatabase::addDatabase(driver, p.connectionName);
    switch (target->engine) {
    case Engine::SQLite:
        p.db.setDatabaseName(target->file);
        break;
    case Engine::PostgreSQL:
        p.db.setHostName(target->host);
        if (target->port > 0)
            p.db.setPort(target->port);
        p.db.setDatabaseName(target->database);
        p.db.setUserName(target->user);
        p.db.setPassword(target->password);
        p.db.setConnectOptions(QStringLiteral("connect_timeout=10"));
        break;
    case Engine::Odbc:
        p.db.setDatabaseName(target->odbcConnection);
        break;
    }
    if (!p.db.open()) {
        *error = p.errorOf(p.db.lastError());
        if (mustCreate)
            error->text = QStringLiteral("The default database \"%1\" cannot be created: %2")
                              .arg(target->file, error->text);
        return nullptr;
    }
    if (mustCreate && !database->createSchema(error)) {
        database.reset();
        QFile::remove(target->file); // a half-made default is made again at the next start
        return nullptr;
    }
    return database;
}

bool AttendanceDatabase::createSchema(DatabaseError *error)
{
    if (!d->db.transaction()) {
        *error = d->errorOf(d->db.lastError());
        return false;
    }
    if (!createAttendanceSchema(d->db, d->engine, d->secrets, error)) {
        d->db.rollback();
        return false;
    }
    if (!d->db.commit()) {
        *error = d->errorOf(d->db.lastError());
        d->db.rollback();
        return false;
    }
    return true;
}

bool AttendanceDatabase::openClockRecords(DatabaseError *error)
{
    d->insertClock.reset();
    d->sqliteInsertClock.reset();
    d->findClock.reset();
    // Prepared statements may not look at the table before their first run:
    // ask for its columns now, so that a missing table is known at start.
    QSqlQuery probe(d->db);
    if (!probe.exec(QStringLiteral("SELECT Userid, CheckTime, CheckType FROM Checkinout WHERE 1 = 0"))) {
        *error = d->errorOf(probe.lastError());
        return false;
    }
    // ODBC sources differ in how they ignore a conflict: there a record that
    // is present already is looked for first and not offered.
    const QString insert = d->engine == Engine::Odbc
        ? QStringLiteral("INSERT INTO Checkinout (Userid, CheckTime, CheckType) VALUES (?, ?, ?)")
        : QStringLiteral("INSERT INTO Checkinout (Userid, CheckTime, CheckType) VALUES (?, ?, ?) "
                         "ON CONFLICT DO NOTHING");
    if (d->engine == Engine::SQLite) {
        QString message;
        d->sqliteInsertClock = SqliteInsert::prepare(d->db, insert.toUtf8(), &message);
        if (!d->sqliteInsertClock)
            error->text = message;
        return d->sqliteInsertClock != nullptr;
    }
    if (!d->prepare(d->insertClock, insert, error))
        return false;
    if (d->engine == Engine::Odbc
        && !d->prepare(d->findClock, QStringLiteral("SELECT 1 FROM Checkinout WHERE Userid = ? AND CheckTime = ?"),
                       error)) {
        d->insertClock.reset();
        return false;
    }
    return true;
}

bool AttendanceDatabase::clockRecordsOpen() const
{
    return d->clockRecordsOpen();
}

bool AttendanceDatabase::beginTransaction(DatabaseError *error)
{
    // SQLite would take its write lock only at the first insert: with another
    // program holding the database, every record of a file would wait out the
    // busy timeout on its own. Taken at the start, a locked database refuses
    // the file once.
    if (d->engine == Engine::SQLite) {
        QSqlQuery begin(d->db);
        if (!begin.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
            *error = d->errorOf(begin.lastError());
            return false;
        }
    } else if (!d->db.transaction()) {
        *error = d->errorOf(d->db.lastError());
        return false;
    }
    d->inTransaction = true;
    d->abortedBy.reset();
    return true;
}

bool AttendanceDatabase::commitTransaction(DatabaseError *error)
{
    if (d->abortedBy) {
        // PostgreSQL would answer COMMIT with a silent rollback, SQLite with
        // "no transaction is active".
        error->text = QStringLiteral("Nothing of this file was saved: %1").arg(d->abortedBy->text);
        rollbackTransaction();
        return false;
    }
    if (!d->db.commit()) {
        *error = d->errorOf(d->db.lastError());
        rollbackTransaction();
        return false;
    }
    d->inTransaction = false;
    return true;
}

void AttendanceDatabase::rollbackTransaction()
{
    d->db.rollback();
    d->inTransaction = false;
    d->abortedBy.reset();
}

AttendanceDatabase::AddResult AttendanceDatabase::addClockRecord(const QString &userid, const QDateTime &checkTime,
                                                                 const QString &checkType, DatabaseError *error)
{
    if (!d->clockRecordsOpen()) {
        error->text = QStringLiteral("The clock record table Checkinout is not open.");
        return AddResult::Failed;
    }
    if (!checkTime.isValid()) {
        error->text = QStringLiteral("The check time of employee %1 is not a valid date and time.").arg(userid);
        return AddResult::Failed;
    }
    const QByteArray timeText = checkTimeText(checkTime);
    if (d->sqliteInsertClock) {
        if (d->inTransaction && d->abortedBy) {
            *error = *d->abortedBy;
            return AddResult::Failed;
        }
        const SqliteInsert::Outcome outcome =
            d->sqliteInsertClock->run({userid.toUtf8(), timeText, checkType.toUtf8()});
        if (!outcome.ok) {
            d->failed(QSqlError(QString(), outcome.message, QSqlError::StatementError,
                                QString::number(outcome.primaryCode)),
                      error);
            return AddResult::Failed;
        }
        return outcome.rowsChanged == 0 ? AddResult::Duplicate : AddResult::Added;
    }
    const QString time = QString::fromLatin1(timeText);
    if (d->findClock) {
        QSqlQuery &find = *d->findClock;
        find.bindValue(0, userid);
        find.bindValue(1, time);
        if (!d->exec(find, error))
            return AddResult::Failed;
        const bool present = find.next();
        find.finish();
        if (present)
            return AddResult::Duplicate;
    }
    QSqlQuery &insert = *d->insertClock;
    insert.bindValue(0, userid);
    insert.bindValue(1, time);
    insert.bindValue(2, checkType);
    if (!d->exec(insert, error))
        return AddResult::Failed;
    if (!d->findClock && insert.numRowsAffected() == 0)
        return AddResult::Duplicate;
    return AddResult::Added;
}

std::optional<bool> AttendanceDatabase::hasEmployee(const QString &userid, DatabaseError *error)
{
    if (!d->prepare(d->findEmployee, QStringLiteral("SELECT 1 FROM Userinfo WHERE Userid = ?"), error))
        return std::nullopt;
    QSqlQuery &find = *d->findEmployee;
    find.bindValue(0, userid);
    if (!d->exec(find, error))
        return std::nullopt;
    const bool found = find.next();
    find.finish();
    return found;
}

bool AttendanceDatabase::addEmployee(const EmployeeRecord &employee, DatabaseError *error)
{
    if (!d->prepare(d->insertEmployee,
                    QStringLiteral("INSERT INTO Userinfo (Userid, Name, Deptid, Pwd, MgFlag) VALUES (?, ?, ?, ?, ?)"),
                    error))
        return false;
    QSqlQuery &insert = *d->insertEmployee;
    insert.bindValue(0, employee.userid);
    insert.bindValue(1, employee.name);
    insert.bindValue(2, employee.department);
    insert.bindValue(3, employee.password);
    insert.bindValue(4, employee.doorFlag);
    return d->exec(insert, error);
}

bool AttendanceDatabase::replaceEmployeePassword(const QString &userid, const QString &password, DatabaseError *error)
{
    if (!d->prepare(d->updatePassword, QStringLiteral("UPDATE Userinfo SET Pwd = ? WHERE Userid = ?"), error))
        return false;
    QSqlQuery &update = *d->updatePassword;
    update.bindValue(0, password);
    update.bindValue(1, userid);
    return d->exec(update, error);
}

void CreateWorkFolder(const QString &programFolder, QStringView name)
{
    QDir().mkpath(programFolder + name.toString());
}

AttendanceConnection OpenAttendanceConnection(const QString &programFolder)
{
    AttendanceConnection connection;
    CreateWorkFolder(programFolder, kTemplateStagingFolder);
    DatabaseError error;
    connection.database = AttendanceDatabase::open(ResolveConnectionString(programFolder), &error);
    if (!connection.database) {
        connection.connectionError = error;
        return connection;
    }
    if (!connection.database->openClockRecords(&error))
        connection.clockRecordsError = error;
    return connection;
}

void CloseAttendanceConnection(AttendanceConnection &connection)
{
    connection.database.reset();
}

bool AttendanceDatabase::readEmployees(const std::function<void(const EmployeeRecord &)> &onRecord,
                                       DatabaseError *error)
{
    QSqlQuery query(d->db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT * FROM Userinfo"))) {
        *error = d->errorOf(query.lastError());
        return false;
    }
    const std::optional<EmployeeColumns> columns = findEmployeeColumns(query.record(), error);
    if (!columns)
        return false;
    while (query.next()) {
        const std::optional<EmployeeRecord> employee = toEmployeeRecord(query.record(), *columns, error);
        if (!employee)
            return false;
        onRecord(*employee);
    }
    if (query.lastError().isValid()) {
        *error = d->errorOf(query.lastError());
        return false;
    }
    return true;
}

bool ReadEmployeeRecords(const QString &connectionString, const std::function<void(const EmployeeRecord &)> &onRecord,
                         DatabaseError *error)
{
    const std::unique_ptr<AttendanceDatabase> database = AttendanceDatabase::open(connectionString, error);
    return database && database->readEmployees(onRecord, error);
}
