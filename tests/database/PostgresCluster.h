#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

// A private PostgreSQL cluster for tests: Debian's server binaries, a data
// folder in a temporary directory, a free loopback port, password login for
// the superuser. Run as root (as CI does) the server runs as "postgres".
// Stopped and removed when the object goes.
class PostgresCluster
{
public:
    PostgresCluster() = default;
    ~PostgresCluster();
    PostgresCluster(const PostgresCluster &) = delete;
    PostgresCluster &operator=(const PostgresCluster &) = delete;

    bool start(QString *error);
    void stop();

    // Before start(): the server takes TLS (ssl=on) with this certificate and
    // key, and still takes connections without it.
    void useTls(const QString &certificateFile, const QString &keyFile);
    // A standby of a running primary: a copy made with pg_basebackup that
    // follows it in recovery, read-only, on a port of its own.
    bool startStandbyOf(const PostgresCluster &primary, QString *error);

    // Stops the server at once, as a crash would; start() brings it back on
    // the same data and port.
    bool kill(QString *error);
    bool restart(QString *error);
    // Stops the server and its processes where they are (SIGSTOP), as a
    // server that no longer answers, or lets them go on (SIGCONT).
    bool freeze(bool frozen, QString *error);

    // A new empty database owned by the superuser.
    bool createDatabase(const QString &name, QString *error);

    // The attendance programs' connection string for a database here.
    QString connectionString(const QString &database, const QString &password) const;
    QString connectionString(const QString &database) const { return connectionString(database, password()); }

    QString host() const { return QStringLiteral("127.0.0.1"); }
    int port() const { return m_port; }
    QString user() const { return QStringLiteral("postgres"); }
    QString password() const { return QStringLiteral("S3cret-attendance-pw"); }

private:
    bool run(const QString &program, const QStringList &arguments, QString *error) const;
    bool makeBase(QString *error);
    bool takeTls(QString *error);
    bool startServer(QString *error);

    std::unique_ptr<QTemporaryDir> m_base;
    QString m_bin;
    int m_port = 0;
    bool m_running = false;
    QString m_certificateFile;
    QString m_keyFile;
};
