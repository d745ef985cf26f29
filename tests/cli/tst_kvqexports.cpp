#include "PostgresCluster.h"
#include "SheetCases.h"
#include "TestDatabase.h"

#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Clerks writing one month to files at once, each a kvq process of its own
// started together, on SQLite and on a private PostgreSQL server; and a
// server role that may only read.
class TestKvqExports : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void exportsAtOnceAllRemember_data();
    void exportsAtOnceAllRemember();
    void readOnlyRoleGetsItsFile();

private:
    struct Run
    {
        int status = -1;
        QString err;
    };
    std::unique_ptr<TestDatabase> create(const QString &engine);
    Run sheet(const QString &connection, const QStringList &more);
    static qint64 rememberedDays(TestDatabase &database);
    static int lines(const QString &file);

    QTemporaryDir m_dir;
    PostgresCluster m_postgres;
    int m_created = 0;
};

namespace {

constexpr int kEmployees = 12;
constexpr int kMarchDays = 31;
const QStringList kMarch{QStringLiteral("sheet"),   QStringLiteral("--month"),  QStringLiteral("2024-03"),
                         QStringLiteral("--daily"), QStringLiteral("--format"), QStringLiteral("csv")};

} // namespace

void TestKvqExports::initTestCase()
{
    QVERIFY(QFile::exists(QStringLiteral(KVQ_BIN_DIR "/kvq")));
    QVERIFY(m_dir.isValid());
    QString error;
    QVERIFY2(m_postgres.start(&error), qPrintable(error));
}

// Employees of the day shift's department with checks on March's first
// days, and the rules of the table of cases.
std::unique_ptr<TestDatabase> TestKvqExports::create(const QString &engine)
{
    auto db = std::make_unique<TestDatabase>();
    const QString name = QStringLiteral("exports%1").arg(++m_created);
    QString error;
    const bool made = engine == u"postgresql" ? db->createPostgres(m_postgres, name, &error)
                                              : db->createSqlite(m_dir.filePath(name + QStringLiteral(".db")), &error);
    if (!made) {
        qWarning("%s", qPrintable(error));
        return nullptr;
    }
    for (int e = 1; e <= kEmployees; ++e) {
        bool stored = db->exec(
            QStringLiteral("INSERT INTO Userinfo (Userid, Name, Pwd, MgFlag, Deptid) VALUES ('%1', '员工%1', '', 0, 1)")
                .arg(e));
        for (int day = 1; day <= 8 && stored; ++day)
            stored = db->exec(QStringLiteral("INSERT INTO Checkinout (Userid, CheckTime, CheckType) VALUES "
                                             "('%1', '2024-03-%2 08:5%3:00', 'I'), ('%1', '2024-03-%2 18:0%3:00', 'O')")
                                  .arg(e)
                                  .arg(day, 2, 10, QLatin1Char('0'))
                                  .arg(e % 10));
        if (!stored)
            return nullptr;
    }
    db->closeRaw();
    const QString rules = SheetCases::dataPath(SheetCases::table().value(QStringLiteral("rules")).toString());
    QProcess process;
    process.start(
        QStringLiteral(KVQ_BIN_DIR "/kvq"),
        {QStringLiteral("rules"), QStringLiteral("import"), rules, QStringLiteral("--db"), db->connectionString()});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        qWarning("%s", process.readAllStandardError().constData());
        return nullptr;
    }
    return db;
}

TestKvqExports::Run TestKvqExports::sheet(const QString &connection, const QStringList &more)
{
    QProcess process;
    process.start(QStringLiteral(KVQ_BIN_DIR "/kvq"), kMarch + more + QStringList{QStringLiteral("--db"), connection});
    process.waitForFinished(60000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
}

qint64 TestKvqExports::rememberedDays(TestDatabase &database)
{
    QSqlQuery query(database.raw());
    const qint64 days = query.exec(QStringLiteral("SELECT COUNT(*) FROM SheetExportedDay")) && query.next()
        ? query.value(0).toLongLong()
        : -1;
    query.finish();
    database.closeRaw();
    return days;
}

int TestKvqExports::lines(const QString &file)
{
    QFile read(file);
    return read.open(QIODevice::ReadOnly) ? int(read.readAll().count('\n')) : -1;
}

void TestKvqExports::exportsAtOnceAllRemember_data()
{
    QTest::addColumn<QString>("engine");
    QTest::newRow("sqlite") << QStringLiteral("sqlite");
    QTest::newRow("postgresql") << QStringLiteral("postgresql");
}

// Every clerk gets the whole file and exit 0, every day is remembered once,
// and --changed then finds nothing changed: the exports did not spoil each
// other's days, whichever was stored last.
void TestKvqExports::exportsAtOnceAllRemember()
{
    QFETCH(QString, engine);
    const std::unique_ptr<TestDatabase> db = create(engine);
    QVERIFY(db);
    constexpr int kRounds = 8;
    constexpr int kClerks = 3;
    for (int round = 0; round < kRounds; ++round) {
        std::vector<std::unique_ptr<QProcess>> clerks;
        QStringList files;
        for (int clerk = 0; clerk < kClerks; ++clerk) {
            files += m_dir.filePath(QStringLiteral("%1-%2-%3.csv").arg(engine).arg(round).arg(clerk));
            clerks.push_back(std::make_unique<QProcess>());
            clerks.back()->start(QStringLiteral(KVQ_BIN_DIR "/kvq"),
                                 kMarch
                                     + QStringList{QStringLiteral("--output"), files.last(), QStringLiteral("--db"),
                                                   db->connectionString()});
        }
        for (int clerk = 0; clerk < kClerks; ++clerk) {
            QProcess &process = *clerks[clerk];
            QVERIFY(process.waitForFinished(60000));
            const QString err = QString::fromUtf8(process.readAllStandardError());
            QVERIFY2(process.exitCode() == 0 && err.isEmpty(),
                     qPrintable(QStringLiteral("round %1: %2").arg(round).arg(err)));
            QCOMPARE(lines(files[clerk]), 1 + kEmployees * kMarchDays);
        }
    }
    QCOMPARE(rememberedDays(*db), qint64(kEmployees * kMarchDays));
    const QString changed = m_dir.filePath(engine + QStringLiteral("-changed.csv"));
    const Run run = sheet(db->connectionString(), {QStringLiteral("--changed"), QStringLiteral("--output"), changed});
    QVERIFY2(run.status == 0, qPrintable(run.err));
    QCOMPARE(lines(changed), 1);
}

// The role's file is written whole; a line and exit status 3 say that its
// days were not remembered, and nothing of them is stored.
void TestKvqExports::readOnlyRoleGetsItsFile()
{
    const std::unique_ptr<TestDatabase> db = create(QStringLiteral("postgresql"));
    QVERIFY(db);
    QVERIFY(db->exec(QStringLiteral("CREATE ROLE sheet_reader LOGIN PASSWORD 'Reader-pw-7'")));
    QVERIFY(db->exec(QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA public TO sheet_reader")));
    db->closeRaw();
    const QString reader = QStringLiteral("Provider=PostgreSQL;Data Source=%1;Port=%2;Initial Catalog=exports%3;"
                                          "User ID=sheet_reader;Password=Reader-pw-7")
                               .arg(m_postgres.host())
                               .arg(m_postgres.port())
                               .arg(m_created);
    const QString file = m_dir.filePath(QStringLiteral("reader.csv"));
    const Run run = sheet(reader, {QStringLiteral("--output"), file});
    QCOMPARE(run.status, 3);
    QVERIFY2(
        run.err.contains(file + QStringLiteral(" is written, but its days could not be remembered for --changed: ")),
        qPrintable(run.err));
    QVERIFY2(run.err.count(u'\n') == 1, qPrintable(run.err));
    QCOMPARE(lines(file), 1 + kEmployees * kMarchDays);
    QCOMPARE(rememberedDays(*db), qint64(0));
}

QTEST_GUILESS_MAIN(TestKvqExports)
#include "tst_kvqexports.moc"
