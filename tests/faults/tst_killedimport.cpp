#include "GeneratedDisk.h"
#include "PostgresCluster.h"
#include "TestDatabase.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

// kvq import killed with SIGKILL at random moments of a run over a generated
// disk, each time followed by a normal run. After the kill a file is renamed
// only if all its records are stored, and every employee and stored template
// is whole; after the normal run every record and employee is stored exactly
// once, every file is renamed and every template is in the store.
//
// KVQ_KILL_TRIALS sets the trials per engine (default 100 on SQLite, 20 on
// PostgreSQL) and KVQ_KILL_SEED the random seed, for longer runs.
class TestKilledImport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void killedRunsLoseAndDoubleNothing_data();
    void killedRunsLoseAndDoubleNothing();

private:
    PostgresCluster m_postgres;
};

namespace {

constexpr int kFolders = 5;
constexpr int kRecordsPerFolder = 500;

int setting(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

// kvq runs from a folder of the test, which holds its template store.
QProcess *startImport(const QString &kvq, const QString &drive, const QString &connection)
{
    auto *process = new QProcess;
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->setStandardOutputFile(QProcess::nullDevice());
    process->start(kvq, {QStringLiteral("import"), QStringLiteral("--drive"), drive, QStringLiteral("--db"), connection,
                         QStringLiteral("--yes")});
    return process;
}

// A fresh copy of the generated disk's files under the drive folder.
bool copyDisk(const QString &from, const QString &to)
{
    QDir(to).removeRecursively();
    for (const QString &folder : QDir(from).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!QDir().mkpath(to + folder))
            return false;
        for (const QString &name : QDir(from + folder).entryList(QDir::Files)) {
            if (!QFile::copy(from + folder + u'/' + name, to + folder + u'/' + name))
                return false;
        }
    }
    return true;
}

int renamedFiles(const GeneratedDisk &disk)
{
    int renamed = 0;
    for (const GeneratedDisk::File &file : disk.files)
        renamed += QFile::exists(file.path + QStringLiteral(".bak")) ? 1 : 0;
    return renamed;
}

} // namespace

void TestKilledImport::initTestCase()
{
    QVERIFY(QFile::exists(QStringLiteral(KVQ_BIN_DIR "/kvq")));
    QString error;
    QVERIFY2(m_postgres.start(&error), qPrintable(error));
}

void TestKilledImport::killedRunsLoseAndDoubleNothing_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<int>("trials");
    QTest::newRow("sqlite") << QStringLiteral("sqlite") << setting("KVQ_KILL_TRIALS", 100);
    QTest::newRow("postgresql") << QStringLiteral("postgresql") << setting("KVQ_KILL_TRIALS", 20);
}

void TestKilledImport::killedRunsLoseAndDoubleNothing()
{
    QFETCH(QString, engine);
    QFETCH(int, trials);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    TestDatabase database;
    QString error;
    if (engine == u"postgresql")
        QVERIFY2(database.createPostgres(m_postgres, QStringLiteral("killed"), &error), qPrintable(error));
    else
        QVERIFY2(database.createSqlite(dir.filePath(QStringLiteral("attendance.db")), &error), qPrintable(error));

    const QString original = dir.path() + QStringLiteral("/original/");
    const QString drive = dir.path() + QStringLiteral("/disk/");
    GeneratedDisk disk = GeneratedDisk::write(original, kFolders, kRecordsPerFolder, GeneratedDisk::WithEmployeesAndTemplates);
    for (GeneratedDisk::File &file : disk.files)
        file.path.replace(original, drive);
    disk.driveFolder = drive;
    const qsizetype records = disk.allRecords().size();
    const QString program = dir.path() + QStringLiteral("/bin/");
    const QString kvq = program + QStringLiteral("kvq");
    QVERIFY(QDir().mkpath(program) && QFile::copy(QStringLiteral(KVQ_BIN_DIR "/kvq"), kvq));
    const QString store = program + QStringLiteral("Template");
    const QString staging = program + QStringLiteral("TempTept");
    const auto reset = [&] {
        QVERIFY(copyDisk(original, drive));
        QVERIFY(database.exec(QStringLiteral("DELETE FROM Checkinout")) && database.exec(QStringLiteral("DELETE FROM Userinfo")));
        QVERIFY(QDir(store).removeRecursively() && QDir(staging).removeRecursively());
    };
    const auto faults = [&](bool finished) {
        return disk.faults(database.rows(), finished) + disk.employeeFaults(database.employees(), finished)
               + disk.templateFaults(store, staging, finished);
    };

    // How long a whole run takes (the shortest of three, the first being
    // cold). A run under load takes longer: the kills fall within twice that.
    qint64 runMs = std::numeric_limits<qint64>::max();
    for (int run = 0; run < 3; ++run) {
        reset();
        QElapsedTimer timer;
        timer.start();
        std::unique_ptr<QProcess> whole(startImport(kvq, drive, database.connectionString()));
        QVERIFY(whole->waitForFinished(120000));
        runMs = qMin(runMs, qMax<qint64>(timer.elapsed(), 1));
        QCOMPARE(whole->exitCode(), 0);
        const QStringList found = faults(true);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
    }

    const quint32 seed = quint32(setting("KVQ_KILL_SEED", int(QRandomGenerator::global()->generate() & 0x7fffffff)));
    QRandomGenerator random(seed);
    int killedMidRun = 0;
    int killedWithSomeRenamed = 0;
    for (int trial = 0; trial < trials; ++trial) {
        reset();
        const int delayMs = int(random.bounded(quint32(2 * runMs)));
        std::unique_ptr<QProcess> killed(startImport(kvq, drive, database.connectionString()));
        QVERIFY(killed->waitForStarted());
        if (!killed->waitForFinished(delayMs)) {
            killed->kill();
            QVERIFY(killed->waitForFinished(30000));
            ++killedMidRun;
            const int renamed = renamedFiles(disk);
            killedWithSomeRenamed += renamed > 0 && renamed < disk.files.size() ? 1 : 0;
        }
        const QString context = QStringLiteral("trial %1, seed %2, killed after %3 ms").arg(trial).arg(seed).arg(delayMs);
        QStringList found = faults(false);
        QVERIFY2(found.isEmpty(), qPrintable(context + u'\n' + found.join(u'\n')));

        std::unique_ptr<QProcess> normal(startImport(kvq, drive, database.connectionString()));
        QVERIFY(normal->waitForFinished(120000));
        QVERIFY2(normal->exitStatus() == QProcess::NormalExit && normal->exitCode() == 0, qPrintable(context));
        found = faults(true);
        QVERIFY2(found.isEmpty(), qPrintable(context + u'\n' + found.join(u'\n')));
        QCOMPARE(database.rows().size(), records);
    }
    qInfo("%s: %d trials (seed %u) on %d record files, %lld records, %d employees, %d templates, a whole run "
          "%lld ms; %d killed mid-run, %d of them with some files renamed; nothing lost, nothing doubled",
          qPrintable(engine), trials, seed, int(disk.files.size()), qint64(records), int(disk.employees.size()),
          int(disk.templates.size()), runMs, killedMidRun, killedWithSomeRenamed);
}

QTEST_GUILESS_MAIN(TestKilledImport)
#include "tst_killedimport.moc"
