/*
 * Runs the database layer against live PostgreSQL servers started for the test. initTestCase makes
 * the certificates and starts three servers, which the tests then share: one with TLS, one
 * without, and a standby of the second. The TLS and primary tests open a connection and ask the
 * server through it whether it is encrypted or which server answered; refusals are checked by
 * their words and for the absence of the password. Tables created on the plain server stay there
 * for the tests that follow.
 */
#include "PostgresCluster.h"
#include "PrivateKvq.h"
#include "database/AttendanceDatabase.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

// A central server as an office reaches it: over TLS, checked against the
// authority the connection string names, and as a primary with a standby,
// where the connection finds whichever host takes writes.
class TestPostgresServers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void tls_data();
    void tls();
    void primaryIsFound_data();
    void primaryIsFound();
    void statementsHaveATimeLimit();

private:
    // Declared first and so destroyed last: the folder has to outlast m_tls, which is given its
    // certificate and key by path.
    QTemporaryDir m_certificates;
    PostgresCluster m_tls;      // ssl=on, certificate of the test's authority
    PostgresCluster m_plain;    // no TLS; the primary of m_standby
    PostgresCluster m_standby;
};

namespace {

// Runs one openssl command in folder, so file names can be relative. The channels are merged
// because openssl writes its complaints to stderr. *error is set only on failure, which includes a
// program that cannot start and one still running after 60 seconds.
bool openssl(const QString &folder, const QStringList &arguments, QString *error)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("openssl"), arguments);
    if (process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return true;
    *error = QStringLiteral("openssl %1: %2 %3")
                 .arg(arguments.join(u' '), process.errorString(), QString::fromLocal8Bit(process.readAll()));
    return false;
}

// Two authorities (the right one and a stranger) and a server certificate
// for 127.0.0.1 and localhost signed by the right one.
bool makeCertificates(const QString &folder, QString *error)
{
    // -nodes leaves the private keys without a pass phrase; otherwise openssl would stop and ask
    // for one.
    const QStringList key{QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                          QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    const auto authority = [&](const QString &name) {
        return openssl(folder,
                       QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + key
                           + QStringList{QStringLiteral("-keyout"), name + QStringLiteral(".key"), QStringLiteral("-out"),
                                         name + QStringLiteral(".crt"), QStringLiteral("-days"), QStringLiteral("2"),
                                         QStringLiteral("-subj"), QStringLiteral("/CN=") + name},
                       error);
    };
    // x509 -req takes no names from the request by default, so they come from this file.
    // verify-full compares the host of the connection string with them.
    QFile names(folder + QStringLiteral("/names.ext"));
    if (!names.open(QIODevice::WriteOnly) || names.write("subjectAltName=DNS:localhost,IP:127.0.0.1\n") < 0)
        return false;
    names.close();
    // The order matters: signing needs authority.crt, authority.key and server.csr, and && stops
    // at the first step that fails. stranger signs nothing; it serves the row that names the wrong
    // authority.
    return authority(QStringLiteral("authority")) && authority(QStringLiteral("stranger"))
        && openssl(folder,
                   QStringList{QStringLiteral("req")} + key
                       + QStringList{QStringLiteral("-keyout"), QStringLiteral("server.key"), QStringLiteral("-out"),
                                     QStringLiteral("server.csr"), QStringLiteral("-subj"), QStringLiteral("/CN=localhost")},
                   error)
        && openssl(folder,
                   {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), QStringLiteral("server.csr"),
                    QStringLiteral("-CA"), QStringLiteral("authority.crt"), QStringLiteral("-CAkey"),
                    QStringLiteral("authority.key"), QStringLiteral("-CAcreateserial"), QStringLiteral("-days"),
                    QStringLiteral("2"), QStringLiteral("-extfile"), QStringLiteral("names.ext"), QStringLiteral("-out"),
                    QStringLiteral("server.crt")},
                   error);
}

// A value of the open connection's server, through the layer's own connection.
QVariant ask(AttendanceDatabase &database, const QString &sql)
{
    // A statement that fails or returns no row gives an invalid QVariant, so a failed question
    // shows up as a wrong answer in the comparison.
    QSqlQuery query(database.sqlDatabase());
    return query.exec(sql) && query.next() ? query.value(0) : QVariant();
}

} // namespace

// The certificates come before useTls, useTls before start, and the primary runs before its
// standby is made from it. Qt skips the tests when this function fails, so they can take all three
// servers as running.
void TestPostgresServers::initTestCase()
{
    QVERIFY(m_certificates.isValid());
    QString error;
    QVERIFY2(makeCertificates(m_certificates.path(), &error), qPrintable(error));
    m_tls.useTls(m_certificates.filePath(QStringLiteral("server.crt")), m_certificates.filePath(QStringLiteral("server.key")));
    QVERIFY2(m_tls.start(&error), qPrintable(error));
    QVERIFY2(m_plain.start(&error), qPrintable(error));
    QVERIFY2(m_standby.startStandbyOf(m_plain, &error), qPrintable(error));
}

void TestPostgresServers::tls_data()
{
    QTest::addColumn<bool>("withTls");   // the server
    QTest::addColumn<QString>("keys");   // %1: the folder of the certificates
    QTest::addColumn<QString>("refusal"); // empty: the connection opens, encrypted

    QTest::newRow("verify-full, the server's authority") << true
        << "SSL Mode=verify-full;Root Certificate=%1/authority.crt" << QString();
    QTest::newRow("verify-ca, the server's authority") << true
        << "SSL Mode=Verify-CA;Root Certificate=%1/authority.crt" << QString();
    QTest::newRow("require, certificate unchecked") << true << "SSL Mode=require" << QString();
    QTest::newRow("verify-full, another authority") << true
        << "SSL Mode=verify-full;Root Certificate=%1/stranger.crt" << "certificate verify failed";
    QTest::newRow("verify-full, no authority file") << true
        << "SSL Mode=verify-full;Root Certificate=%1/missing.crt" << "missing.crt";
    QTest::newRow("require, server without tls") << false << "SSL Mode=require" << "does not support SSL";
}

// Each connection also goes through kvq import, which ends with exit 2 and
// the same words; no message holds the password.
void TestPostgresServers::tls()
{
    QFETCH(bool, withTls);
    QFETCH(QString, keys);
    QFETCH(QString, refusal);
    const PostgresCluster &server = withTls ? m_tls : m_plain;
    const QString connection = server.connectionString(QStringLiteral("postgres")) + u';'
                               + QString(keys).replace(QStringLiteral("%1"), m_certificates.path());

    DatabaseError error;
    const std::unique_ptr<AttendanceDatabase> database = AttendanceDatabase::open(connection, &error);
    QVERIFY(!error.text.contains(server.password()));
    if (refusal.isEmpty()) {
        QVERIFY2(database, qPrintable(error.text));
        // An open connection alone does not prove encryption, so the server is asked about this
        // very session. Accepted rows return after this, which leaves the kvq run below to the
        // refused ones.
        QCOMPARE(ask(*database, QStringLiteral("SELECT ssl FROM pg_stat_ssl WHERE pid = pg_backend_pid()")), QVariant(true));
        return;
    }
    QVERIFY(!database);
    QVERIFY2(error.text.contains(refusal), qPrintable(error.text));

    PrivateKvq kvq;
    QVERIFY(kvq.isInstalled());
    QTemporaryDir disk;
    const PrivateKvq::Run run = kvq.run({QStringLiteral("import"), QStringLiteral("--drive"), disk.path(),
                                         QStringLiteral("--db"), connection});
    QCOMPARE(run.status, 2);
    QVERIFY2(run.err.contains(refusal), qPrintable(run.err));
    QVERIFY(!run.err.contains(server.password()));
    QVERIFY(!run.lines.join(u'\n').contains(server.password()));
}

void TestPostgresServers::primaryIsFound_data()
{
    QTest::addColumn<bool>("standbyFirst");
    QTest::addColumn<bool>("standbyOnly");

    QTest::newRow("standby named first") << true << false;
    QTest::newRow("primary named first") << false << false;
    QTest::newRow("only the standby: refused") << true << true;
}

void TestPostgresServers::primaryIsFound()
{
    QFETCH(bool, standbyFirst);
    QFETCH(bool, standbyOnly);
    // The list starts with the standby; the primary goes in before it at 0 or after it at 1. With
    // 5001 for the standby and 5000 for the primary, standbyFirst gives 5001,5000. With
    // standbyOnly the list keeps its one entry and standbyFirst has no effect.
    QStringList ports{QString::number(m_standby.port())};
    if (!standbyOnly)
        ports.insert(standbyFirst ? 1 : 0, QString::number(m_plain.port()));
    QStringList hosts;
    // libpq pairs hosts and ports by position, so the same address is repeated once per port.
    for (int i = 0; i < ports.size(); ++i)
        hosts += m_plain.host();
    const QString connection = QStringLiteral("Provider=PostgreSQL;Data Source=%1;Port=%2;Initial Catalog=postgres;"
                                              "User ID=%3;Password=%4;Target Session Attributes=read-write")
                                   .arg(hosts.join(u','), ports.join(u','), m_plain.user(), m_plain.password());

    DatabaseError error;
    const std::unique_ptr<AttendanceDatabase> database = AttendanceDatabase::open(connection, &error);
    QVERIFY(!error.text.contains(m_plain.password()));
    if (standbyOnly) {
        QVERIFY(!database);
        QVERIFY2(error.text.contains(u"read-only") || error.text.contains(u"read-write"), qPrintable(error.text));
        return;
    }
    QVERIFY2(database, qPrintable(error.text));
    QCOMPARE(ask(*database, QStringLiteral("SELECT pg_is_in_recovery()")), QVariant(false));
    QCOMPARE(ask(*database, QStringLiteral("SHOW port")).toString(), QString::number(m_plain.port()));
    // This needs a server that takes writes. Both accepted rows and the next test run it on the
    // same database, so createSchema has to cope with tables that are already there.
    QVERIFY2(database->createSchema(&error), qPrintable(error.text));
}

// A statement that waits for a lock another session holds is ended by the
// server after Command Timeout, with words, and the connection stays usable.
void TestPostgresServers::statementsHaveATimeLimit()
{
    DatabaseError error;
    const auto holder = AttendanceDatabase::open(m_plain.connectionString(QStringLiteral("postgres")), &error);
    QVERIFY2(holder && holder->createSchema(&error), qPrintable(error.text));
    QVERIFY2(holder->beginTransaction(&error), qPrintable(error.text));
    // The query uses holder's own connection, so the lock belongs to the open transaction and
    // lasts until the rollback. ACCESS EXCLUSIVE blocks even plain reads by other sessions.
    QSqlQuery lock(holder->sqlDatabase());
    QVERIFY(lock.exec(QStringLiteral("LOCK TABLE Userinfo IN ACCESS EXCLUSIVE MODE")));

    const auto waiter =
        AttendanceDatabase::open(m_plain.connectionString(QStringLiteral("postgres")) + QStringLiteral(";Command Timeout=1"), &error);
    QVERIFY2(waiter, qPrintable(error.text));
    // nullopt means the question could not be answered, false that there is no such employee.
    // After the rollback the same call on the same connection therefore has to give false.
    QCOMPARE(waiter->hasEmployee(QStringLiteral("7"), &error), std::nullopt);
    QVERIFY2(error.text.contains(u"statement timeout"), qPrintable(error.text));
    holder->rollbackTransaction();
    QCOMPARE(waiter->hasEmployee(QStringLiteral("7"), &error), std::optional<bool>(false));
}

QTEST_GUILESS_MAIN(TestPostgresServers)
#include "tst_postgresservers.moc"
