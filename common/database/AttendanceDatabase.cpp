#include "AttendanceDatabase.h"

#include "ClockIndex.h"
#include "ConnectionString.h"
#include "DatabaseErrorText.h"
#include "EmployeeConversion.h"
#include "OdbcClockWriter.h"
#include "PostgresClockWriter.h"
#include "Schema.h"
#include "SqliteClockWriter.h"
#include "SqliteFile.h"
#include "text/ProgramLocations.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>

#include <libpq-fe.h>

#include <atomic>
#include <mutex>

using Engine = DatabaseTarget::Engine;

struct AttendanceDatabase::Private
{
    QString connectionName;
    Engine engine = Engine::SQLite;
    QList<Secret> secrets;
    QSqlDatabase db;

    // Prepared once and reused: an import adds up to millions of rows.
    std::unique_ptr<ClockRecordWriter> clockWriter;
    bool clockIndexMissing = false;
    std::optional<QSqlQuery> findEmployee;
    std::optional<QSqlQuery> insertEmployee;
    std::optional<QSqlQuery> updatePassword;

    bool inTransaction = false;
    bool inRecord = false;
    std::optional<bool> postgres;
    std::optional<DatabaseError> abortedBy; // the failure that ended the transaction

    DatabaseError errorOf(const QSqlError &error) const { return databaseError(error, secrets); }

    // Runs a statement of the layer's own (savepoints) on the connection.
    bool run(const QString &sql)
    {
        QSqlQuery query(db);
        return query.exec(sql);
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

    void dropStatements()
    {
        clockWriter.reset();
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

// Without a passphrase in the string OpenSSL would ask for an encrypted
// client key's one at the terminal, and a run would wait there for ever:
// libpq's own answer gives the SSL Password of the string, or none.
void answerKeyPassphrasesQuietly()
{
    static std::once_flag once;
    std::call_once(once, [] { PQsetSSLKeyPassHook_OpenSSL(PQdefaultSSLKeyPassHook_OpenSSL); });
}

QString newConnectionName()
{
    static std::atomic<int> counter = 0;
    return QStringLiteral("attendance-%1").arg(++counter);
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

std::unique_ptr<AttendanceDatabase> AttendanceDatabase::open(const DatabaseSetting &setting, DatabaseError *error)
{
    const std::optional<DatabaseTarget> &target = setting.target;
    if (!target) {
        *error = setting.problem;
        return nullptr;
    }
    const QString driver = driverName(target->engine);
    if (!QSqlDatabase::isDriverAvailable(driver)) {
        error->text = QStringLiteral("The database driver %1 is not installed (Debian package %2).")
                          .arg(driver, driverPackage(target->engine));
        return nullptr;
    }
    bool mustCreate = false;
    if (target->engine == Engine::SQLite && !checkSqliteFile(target->file, setting.builtInDefault, &mustCreate, error))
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
        p.db.setConnectOptions(target->connectOptions);
        break;
    case Engine::PostgreSQL:
        p.db.setHostName(target->host);
        if (target->port > 0)
            p.db.setPort(target->port);
        p.db.setDatabaseName(target->database);
        p.db.setUserName(target->user);
        p.db.setPassword(target->password);
        p.db.setConnectOptions(target->connectOptions);
        answerKeyPassphrasesQuietly();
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

bool AttendanceDatabase::prepare(std::optional<QSqlQuery> &query, const QString &sql, DatabaseError *error)
{
    if (query)
        return true;
    QSqlQuery prepared(d->db);
    prepared.setForwardOnly(true);
    if (!prepared.prepare(sql))
        return d->failed(prepared, error);
    query = std::move(prepared);
    return true;
}

bool AttendanceDatabase::exec(QSqlQuery &query, DatabaseError *error)
{
    // Past the end of its transaction a statement would stand on its own:
    // SQLite would store it at once, outside the file's transaction.
    if (d->inTransaction && d->abortedBy) {
        *error = *d->abortedBy;
        return false;
    }
    return query.exec() || d->failed(query, error);
}

bool AttendanceDatabase::run(std::optional<QSqlQuery> &statement, const QString &sql, const QVariantList &values,
                             DatabaseError *error)
{
    if (!prepare(statement, sql, error))
        return false;
    for (qsizetype i = 0; i < values.size(); ++i)
        statement->bindValue(int(i), values[i]);
    return exec(*statement, error);
}

bool AttendanceDatabase::runOnce(QSqlQuery &query, const QString &sql, const QVariantList &values, DatabaseError *error)
{
    query.clear();
    std::optional<QSqlQuery> prepared;
    if (!run(prepared, sql, values, error))
        return false;
    query = std::move(*prepared);
    return true;
}

bool AttendanceDatabase::onPostgres()
{
    if (!d->postgres) {
        d->postgres = d->db.driver()->dbmsType() == QSqlDriver::PostgreSQL;
        if (!*d->postgres && d->engine == Engine::Odbc) {
            QSqlQuery probe(d->db);
            d->postgres = probe.exec(QStringLiteral("SELECT version()")) && probe.next()
                && probe.value(0).toString().startsWith(u"PostgreSQL");
        }
    }
    return *d->postgres;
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
    d->clockWriter.reset();
    // Prepared statements may not look at the table before their first run:
    // ask for its columns now, so that a missing table is known at start.
    QSqlQuery probe(d->db);
    if (!probe.exec(QStringLiteral("SELECT Userid, CheckTime, CheckType FROM Checkinout WHERE 1 = 0"))) {
        *error = d->errorOf(probe.lastError());
        return false;
    }
    // ODBC sources differ in how they ignore a conflict: there a record is
    // always looked for first, row by row.
    d->clockIndexMissing = d->engine != Engine::Odbc && !HasUniqueClockIndex(d->db, d->engine);
    const DuplicateCheck check = d->clockIndexMissing ? DuplicateCheck::LookFirst : DuplicateCheck::ByIndex;
    QString message;
    if (d->engine == Engine::SQLite) {
        d->clockWriter = OpenSqliteClockWriter(d->db, check, &message);
    } else if (d->engine == Engine::PostgreSQL) {
        d->clockWriter = OpenPostgresClockWriter(
            d->db, check, [secrets = d->secrets](const QString &text) { return databaseError(text, secrets).text; },
            &message);
    } else {
        d->clockWriter = OpenOdbcClockWriter(
            d->db, [secrets = d->secrets](const QSqlError &e) { return databaseError(e, secrets).text; }, &message);
    }
    if (!d->clockWriter)
        error->text = message;
    return d->clockWriter != nullptr;
}

bool AttendanceDatabase::clockRecordsOpen() const
{
    return d->clockWriter != nullptr;
}

bool AttendanceDatabase::clockIndexMissing() const
{
    return d->clockWriter && d->clockIndexMissing;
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

ClockBatchOutcome AttendanceDatabase::addClockRecords(std::span<const ClockRow> rows)
{
    ClockBatchOutcome outcome;
    if (rows.empty())
        return outcome;
    if (!d->clockWriter) {
        outcome.refuse(int(rows.size()), QStringLiteral("The clock record table Checkinout is not open."));
        return outcome;
    }
    if (d->inTransaction && d->abortedBy) {
        outcome.refuse(int(rows.size()), d->abortedBy->text);
        return outcome;
    }
    outcome = d->clockWriter->write(rows);
    if (outcome.transactionEnded && d->inTransaction && !d->abortedBy)
        d->abortedBy = DatabaseError{outcome.reason};
    return outcome;
}

void AttendanceDatabase::beginRecord()
{
    if (d->engine != Engine::PostgreSQL || !d->inTransaction || d->abortedBy)
        return;
    d->inRecord = d->run(QStringLiteral("SAVEPOINT kvq_record"));
}

void AttendanceDatabase::finishRecord(bool stored)
{
    if (!d->inRecord)
        return;
    d->inRecord = false;
    if (stored) {
        d->run(QStringLiteral("RELEASE SAVEPOINT kvq_record"));
        return;
    }
    // Back to before the record: the transaction of the file lives on.
    if (d->run(QStringLiteral("ROLLBACK TO SAVEPOINT kvq_record")))
        d->abortedBy.reset();
}

std::optional<bool> AttendanceDatabase::hasEmployee(const QString &userid, DatabaseError *error)
{
    if (!prepare(d->findEmployee, QStringLiteral("SELECT 1 FROM Userinfo WHERE Userid = ?"), error))
        return std::nullopt;
    QSqlQuery &find = *d->findEmployee;
    find.bindValue(0, userid);
    if (!exec(find, error))
        return std::nullopt;
    const bool found = find.next();
    find.finish();
    return found;
}

bool AttendanceDatabase::addEmployee(const EmployeeRecord &employee, DatabaseError *error)
{
    if (!prepare(d->insertEmployee,
                    QStringLiteral("INSERT INTO Userinfo (Userid, Name, Deptid, Pwd, MgFlag) VALUES (?, ?, ?, ?, ?)"),
                    error))
        return false;
    QSqlQuery &insert = *d->insertEmployee;
    insert.bindValue(0, employee.userid);
    // An empty name field is an empty text, not a missing value.
    insert.bindValue(1, employee.name.isNull() ? QStringLiteral("") : employee.name);
    insert.bindValue(2, employee.department);
    insert.bindValue(3, employee.password);
    insert.bindValue(4, employee.doorFlag);
    return exec(insert, error);
}

bool AttendanceDatabase::replaceEmployeePassword(const QString &userid, const QString &password, DatabaseError *error)
{
    if (!prepare(d->updatePassword, QStringLiteral("UPDATE Userinfo SET Pwd = ? WHERE Userid = ?"), error))
        return false;
    QSqlQuery &update = *d->updatePassword;
    update.bindValue(0, password);
    update.bindValue(1, userid);
    return exec(update, error);
}

QSqlDatabase AttendanceDatabase::sqlDatabase() const
{
    return d->db;
}

DatabaseError AttendanceDatabase::errorOf(const QSqlError &error) const
{
    return d->errorOf(error);
}

AttendanceConnection OpenAttendanceConnection(const QString &settingsFile, const QString &dataFolder)
{
    AttendanceConnection connection;
    CreateWorkFolder(dataFolder, kTemplateStagingFolder);
    DatabaseError error;
    connection.database = AttendanceDatabase::open(ResolveDatabaseSetting(settingsFile, dataFolder), &error);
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

bool ReadEmployeeRecords(const DatabaseSetting &setting, const std::function<void(const EmployeeRecord &)> &onRecord,
                         DatabaseError *error)
{
    const std::unique_ptr<AttendanceDatabase> database = AttendanceDatabase::open(setting, error);
    return database && database->readEmployees(onRecord, error);
}
