#pragma once

#include <memory>

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class PostgresCluster;

// A new attendance database, with the schema unless a test builds its own
// tables, on SQLite (a file) or on the private PostgreSQL server, either
// directly or behind unixODBC, and a connection of the test's own beside the
// ones the code under test opens.
class TestDatabase
{
public:
    TestDatabase();
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    enum class Schema { With, Without };
    bool createSqlite(const QString &file, QString *error, Schema schema = Schema::With);
    bool createSqliteOverOdbc(const QString &driver, const QString &file, QString *error,
                              Schema schema = Schema::With);
    bool createPostgres(PostgresCluster &cluster, const QString &name, QString *error,
                        Schema schema = Schema::With);
    // The schema made directly; the code under test reaches it through
    // unixODBC and Debian's psqlODBC driver.
    bool createPostgresOverOdbc(PostgresCluster &cluster, const QString &name, QString *error);

    QString connectionString() const { return m_connection; }
    bool isPostgres() const { return m_cluster != nullptr; }
    QString file() const { return m_file; }

    // The test's own connection, for set-up and checks without the layer.
    QSqlDatabase raw();
    // Runs a statement on the test's connection; false with a warning.
    bool exec(const QString &sql);
    // Every Checkinout row as "userid yyyy-MM-dd HH:mm:ss", doubles kept.
    QStringList rows();
    // Every Userinfo row as "userid name password department doorflag".
    QStringList employees();
    // Lets go of the test's connection (it is opened again when needed).
    void closeRaw();

private:
    bool createEmptyFile(const QString &file, QString *error);
    bool createSchema(Schema schema, QString *error);

    QString m_rawName;
    QString m_connection;
    QString m_file;
    QString m_database;
    PostgresCluster *m_cluster = nullptr;
};

// The engines a store is tested on, as the column "engine" of a _data()
// table: SQLite, PostgreSQL, and each behind unixODBC.
void AddEngineRows();
// A new database of an engine of AddEngineRows named `name`, its file (SQLite)
// in `folder`; nothing, with a warning, when it cannot be made.
std::unique_ptr<TestDatabase> CreateTestDatabase(const QString &engine, PostgresCluster &cluster, const QString &folder,
                                                 const QString &name);
