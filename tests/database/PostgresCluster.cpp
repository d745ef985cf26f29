#include "PostgresCluster.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVersionNumber>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Versions are compared as numbers, because by name 9.6 would sort after 16. A folder without
// initdb is passed over, as it cannot create a cluster. The result is empty if none fits.
QString newestServerBin()
{
    QString best;
    QVersionNumber bestVersion;
    const QDir root(QStringLiteral("/usr/lib/postgresql"));
    for (const QString &version : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString bin = root.filePath(version + QStringLiteral("/bin"));
        const QVersionNumber number = QVersionNumber::fromString(version);
        if (QFile::exists(bin + QStringLiteral("/initdb")) && (best.isEmpty() || number > bestVersion)) {
            best = bin;
            bestVersion = number;
        }
    }
    return best;
}

int freeLoopbackPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return 0;
    // The port stays 0 from the zeroed structure, which asks the kernel to choose a free one;
    // getsockname then tells which. A return of 0 therefore means failure.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

bool runningAsRoot()
{
    return ::geteuid() == 0;
}

// As root the server's files must belong to the postgres account.
bool handToServerAccount(const QString &path, QString *error)
{
    // Without root the server runs under the caller's own account, which already owns the files.
    if (!runningAsRoot())
        return true;
    const passwd *account = ::getpwnam("postgres");
    if (!account || ::chown(QFile::encodeName(path).constData(), account->pw_uid, account->pw_gid) != 0) {
        *error = QStringLiteral("cannot give %1 to the postgres account").arg(path);
        return false;
    }
    return true;
}

} // namespace

PostgresCluster::~PostgresCluster()
{
    // This runs before the members are destroyed, so the server is down by the time the temporary
    // folder is removed.
    stop();
}

// Needs makeBase first, which sets m_bin and m_base. As root, initdb -D x becomes runuser -u
// postgres -- followed by the full path of initdb and -D x; the two dashes keep runuser from
// taking -D as its own option.
bool PostgresCluster::run(const QString &program, const QStringList &arguments, QString *error) const
{
    QProcess process;
    QStringList command = arguments;
    QString executable = m_bin + u'/' + program;
    if (runningAsRoot()) {
        command.prepend(executable);
        command = QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--")} + command;
        executable = QStringLiteral("runuser");
    }
    // The caller's current folder may be closed to the postgres account, while the base folder is
    // open to it.
    process.setWorkingDirectory(m_base->path());
    // Error output joins normal output, so the message below holds both.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(executable, command);
    // The wait also fails when the program could not be started, so this covers a missing runuser
    // as well as a time-out after two minutes.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *error = QStringLiteral("%1 failed: %2 %3").arg(program, process.errorString(),
                                                        QString::fromLocal8Bit(process.readAll()));
        return false;
    }
    return true;
}

void PostgresCluster::useTls(const QString &certificateFile, const QString &keyFile)
{
    m_certificateFile = certificateFile;
    m_keyFile = keyFile;
}

bool PostgresCluster::makeBase(QString *error)
{
    m_bin = newestServerBin();
    if (m_bin.isEmpty()) {
        *error = QStringLiteral("no PostgreSQL server under /usr/lib/postgresql (Debian package postgresql)");
        return false;
    }
    m_base = std::make_unique<QTemporaryDir>();
    if (!m_base->isValid()) {
        *error = m_base->errorString();
        return false;
    }
    // The server account must reach its folder inside ours.
    QFile::setPermissions(m_base->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                              | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    // Only this inner folder goes to the postgres account; the base stays the caller's, who has to
    // delete it.
    const QString server = m_base->filePath(QStringLiteral("server"));
    if (!QDir().mkpath(server) || !handToServerAccount(server, error))
        return false;
    m_port = freeLoopbackPort();
    if (m_port == 0) {
        *error = QStringLiteral("no free loopback port");
        return false;
    }
    return true;
}

bool PostgresCluster::start(QString *error)
{
    if (!makeBase(error))
        return false;
    const QString server = m_base->filePath(QStringLiteral("server"));
    const QString passwordFile = server + QStringLiteral("/password");
    QFile file(passwordFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(password().toUtf8()) < 0)
        return false;
    // The password must be on disk before initdb, a separate process, reads it.
    file.close();
    if (!handToServerAccount(passwordFile, error))
        return false;
    // Connections through the local socket need the password too. Fixed encoding and locale make
    // sorting the same on every machine, and skipping the sync saves time on data that is thrown
    // away.
    if (!run(QStringLiteral("initdb"),
             {QStringLiteral("-D"), server + QStringLiteral("/data"), QStringLiteral("-U"), user(),
              QStringLiteral("-A"), QStringLiteral("scram-sha-256"), QStringLiteral("--pwfile=") + passwordFile,
              QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--locale=C"), QStringLiteral("--no-sync")},
             error))
        return false;
    // The TLS files come after initdb, which creates the data folder and refuses one that already
    // has files in it.
    return takeTls(error) && startServer(error);
}

// The server reads its certificate and key from its data folder; the key
// must be the server account's alone.
bool PostgresCluster::takeTls(QString *error)
{
    if (m_certificateFile.isEmpty())
        return true;
    const QString data = m_base->filePath(QStringLiteral("server/data/"));
    const QString certificate = data + QStringLiteral("server.crt");
    const QString key = data + QStringLiteral("server.key");
    // QFile::copy does not overwrite and carries the source's permissions over, so the key is
    // narrowed to its owner whatever they were. PostgreSQL rejects a key that others can read.
    if (!QFile::copy(m_certificateFile, certificate) || !QFile::copy(m_keyFile, key)
        || !QFile::setPermissions(key, QFile::ReadOwner | QFile::WriteOwner)) {
        *error = QStringLiteral("cannot copy the server's certificate and key into %1").arg(data);
        return false;
    }
    return handToServerAccount(certificate, error) && handToServerAccount(key, error);
}

bool PostgresCluster::startStandbyOf(const PostgresCluster &primary, QString *error)
{
    if (!makeBase(error))
        return false;
    // Remembered only so that startServer turns TLS on. The files need no copying, because the
    // backup brings server.crt and server.key along with the primary's data folder.
    m_certificateFile = primary.m_certificateFile;
    m_keyFile = primary.m_keyFile;
    // -R leaves standby.signal and the primary's address behind: the copy
    // starts in recovery and follows the primary.
    const QString primaryAddress = QStringLiteral("host=%1 port=%2 user=%3 password=%4")
                                       .arg(primary.host()).arg(primary.port()).arg(user(), password());
    // The primary must be running. The fast checkpoint spares the wait for a spread-out one, and
    // streaming the log during the copy makes the copy complete in itself.
    return run(QStringLiteral("pg_basebackup"),
               {QStringLiteral("-D"), m_base->filePath(QStringLiteral("server/data")), QStringLiteral("-R"),
                QStringLiteral("-X"), QStringLiteral("stream"), QStringLiteral("-c"), QStringLiteral("fast"),
                QStringLiteral("--no-sync"), QStringLiteral("-d"), primaryAddress},
               error)
        && startServer(error);
}

bool PostgresCluster::startServer(QString *error)
{
    const QString server = m_base->filePath(QStringLiteral("server"));
    // The socket goes into the server's own folder, since the built-in default may not be writable
    // for this account. Turning fsync off risks data only if the machine itself goes down; after
    // kill the system still holds what the server wrote.
    QString options = QStringLiteral("-p %1 -k %2 -c listen_addresses=127.0.0.1 -c fsync=off").arg(m_port).arg(server);
    if (!m_certificateFile.isEmpty())
        options += QStringLiteral(" -c ssl=on");
    // pg_ctl returns once the server accepts connections or 60 seconds have passed, well within
    // the two minutes run allows.
    if (!run(QStringLiteral("pg_ctl"),
             {QStringLiteral("-D"), server + QStringLiteral("/data"), QStringLiteral("-l"),
              server + QStringLiteral("/log"), QStringLiteral("-o"), options, QStringLiteral("-w"),
              QStringLiteral("-t"), QStringLiteral("60"), QStringLiteral("start")},
             error))
        return false;
    m_running = true;
    return true;
}

bool PostgresCluster::kill(QString *error)
{
    if (!m_running)
        return true;
    // Cleared before the attempt, so a later stop, such as the destructor's, does not run pg_ctl
    // again.
    m_running = false;
    // Immediate mode ends the server without a closing checkpoint, as a crash would. The data
    // folder stays, and the next start recovers from the log.
    return run(QStringLiteral("pg_ctl"),
               {QStringLiteral("-D"), m_base->filePath(QStringLiteral("server/data")), QStringLiteral("-m"),
                QStringLiteral("immediate"), QStringLiteral("-w"), QStringLiteral("stop")},
               error);
}

// A frozen server keeps its connections open but answers nothing, unlike a killed one. Thaw it
// before kill or stop, because a stopped process does not act on the signal pg_ctl sends.
bool PostgresCluster::freeze(bool frozen, QString *error)
{
    QFile pidFile(m_base->filePath(QStringLiteral("server/data/postmaster.pid")));
    // The first line of postmaster.pid is the server's process number; a missing file gives 0.
    const qint64 server = pidFile.open(QIODevice::ReadOnly) ? pidFile.readLine().trimmed().toLongLong() : 0;
    if (server <= 0) {
        *error = QStringLiteral("no server is running");
        return false;
    }
    // The server and every process it started; the fourth field of stat is the parent.
    QList<qint64> processes{server};
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        // Entries that are not processes have no such file, and a process may end between the
        // listing and this line.
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        // The name in parentheses may hold blanks, so splitting starts after the last one. From
        // 412 (postgres) S 400 the rest is S 400, which puts the parent at index 1.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[1].toLongLong() == server)
            processes += entry.toLongLong();
    }
    // The leading colons are needed, since the member kill would hide the system call.
    for (const qint64 process : processes)
        ::kill(pid_t(process), frozen ? SIGSTOP : SIGCONT);
    return true;
}

bool PostgresCluster::restart(QString *error)
{
    // Data folder and port are kept, so connection strings handed out earlier still hold.
    return m_running || startServer(error);
}

void PostgresCluster::stop()
{
    // The destructor has nobody to report to, so the error is dropped.
    QString ignored;
    kill(&ignored);
}

bool PostgresCluster::createDatabase(const QString &name, QString *error)
{
    const QString connectionName = QStringLiteral("postgres-cluster-admin");
    // The connection and its query live in the inner block and are gone before removeDatabase,
    // which warns when a connection is still in use.
    bool done = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
        db.setHostName(host());
        db.setPort(m_port);
        // A connection needs a database that exists, and initdb always makes this one.
        db.setDatabaseName(QStringLiteral("postgres"));
        db.setUserName(user());
        db.setPassword(password());
        if (db.open()) {
            QSqlQuery query(db);
            // The quotes keep capital letters, which PostgreSQL would otherwise fold to lower
            // case.
            done = query.exec(QStringLiteral("CREATE DATABASE \"%1\"").arg(name));
            if (!done)
                *error = query.lastError().text();
        } else {
            *error = db.lastError().text();
        }
    }
    QSqlDatabase::removeDatabase(connectionName);
    return done;
}

QString PostgresCluster::connectionString(const QString &database, const QString &password) const
{
    // The password parameter hides the member of that name, so a caller can pass a different one.
    // The last three values go in with one call, so a %1 inside a password is not taken for a
    // placeholder.
    return QStringLiteral("Provider=PostgreSQL;Data Source=%1;Port=%2;Initial Catalog=%3;User ID=%4;Password=%5")
        .arg(host())
        .arg(m_port)
        .arg(database, user(), password);
}
