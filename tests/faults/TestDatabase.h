#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class PostgresCluster;

// A new attendance database with the schema, on SQLite (a file) or on the
// private PostgreSQL server, and a connection of the test's own beside the
// one the import opens.
class TestDatabase
{
public:
    TestDatabase();
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    bool createSqlite(const QString &file, QString *error);
    bool createPostgres(PostgresCluster &cluster, const QString &name, QString *error);

    QString connectionString() const { return m_connection; }
    bool isPostgres() const { return m_cluster != nullptr; }
    QString file() const { return m_file; }

    // Runs a statement on the test's connection; false with a warning.
    bool exec(const QString &sql);
    // Every Checkinout row as "userid yyyy-MM-dd HH:mm:ss", doubles kept.
    QStringList rows();
    // Every Userinfo row as "userid name password department doorflag".
    QStringList employees();
    // Lets go of the test's connection (it is opened again when needed).
    void closeRaw();

private:
    QSqlDatabase raw();
    bool createSchema(QString *error);

    QString m_rawName;
    QString m_connection;
    QString m_file;
    QString m_database;
    PostgresCluster *m_cluster = nullptr;
};
