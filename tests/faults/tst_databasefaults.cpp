#include "GeneratedDisk.h"
#include "PostgresCluster.h"
#include "RunSinks.h"
#include "TestDatabase.h"
#include "DiskMount.h"
#include "core/RunImport.h"

#include <QDir>
#include <QFile>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>

// The database refuses rows in the middle of a run: a trigger on a chosen
// employee, a read-only or full disk under the database file, another
// program's lock, a PostgreSQL server that stops. Each run reports it and
// keeps the files it could not store whole; the next run, with the fault
// gone, stores every record and employee exactly once and every template.
class TestDatabaseFaults : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void refusedRunIsRepaired_data();
    void refusedRunIsRepaired();

private:
    PostgresCluster m_postgres;
    int m_databases = 0;
};

namespace {

enum class Fault { Trigger, ReadOnlyDisk, DiskFull, Locked, ServerStopped };

const QString kNoLanguageFile = QStringLiteral("/nonexistent/qetolvane.dat");

} // namespace

void TestDatabaseFaults::initTestCase()
{
    QString error;
    QVERIFY2(m_postgres.start(&error), qPrintable(error));
}

void TestDatabaseFaults::refusedRunIsRepaired_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("reason"); // words of the database in the failure line, or why the run did not start

    QTest::newRow("sqlite: trigger on one employee") << QStringLiteral("sqlite") << Fault::Trigger
                                                     << QStringLiteral("employee 1007 is locked");
    QTest::newRow("postgresql: trigger on one employee") << QStringLiteral("postgresql") << Fault::Trigger
                                                         << QStringLiteral("employee 1007 is locked");
    // No lock can be made beside the database: the run does not start.
    QTest::newRow("sqlite: read-only disk") << QStringLiteral("sqlite") << Fault::ReadOnlyDisk
                                            << QStringLiteral("attendance.db.import-lock\":Read-only file system");
    QTest::newRow("sqlite: disk full") << QStringLiteral("sqlite") << Fault::DiskFull << QStringLiteral("full");
    QTest::newRow("sqlite: locked by another program") << QStringLiteral("sqlite") << Fault::Locked
                                                       << QStringLiteral("locked");
    QTest::newRow("postgresql: server stopped") << QStringLiteral("postgresql") << Fault::ServerStopped << QString();
}

void TestDatabaseFaults::refusedRunIsRepaired()
{
    QFETCH(QString, engine);
    QFETCH(Fault, fault);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    std::optional<DiskMount> mount;
    QString databaseFolder = dir.path();
    if (fault == Fault::ReadOnlyDisk || fault == Fault::DiskFull) {
        mount.emplace(DiskMount::tmpfs(dir.filePath(QStringLiteral("dbdisk")), 8 << 20));
        if (!mount->isMounted())
            QSKIP(qPrintable(QStringLiteral("cannot mount a tmpfs: ") + mount->error()));
        databaseFolder = mount->folder();
    }
    TestDatabase database;
    QString error;
    if (engine == u"postgresql")
        QVERIFY2(database.createPostgres(m_postgres, QStringLiteral("faults%1").arg(++m_databases), &error), qPrintable(error));
    else
        QVERIFY2(database.createSqlite(databaseFolder + QStringLiteral("/attendance.db"), &error), qPrintable(error));

    const GeneratedDisk disk = GeneratedDisk::write(dir.path() + QStringLiteral("/disk/"), 3, 300,
                                                    GeneratedDisk::WithEmployeesAndTemplates);
    const QString store = dir.path() + QStringLiteral("/Template");
    const QString staging = dir.path() + QStringLiteral("/TempTept");
    const auto faults = [&](bool finished) {
        return disk.faults(database.rows(), finished) + disk.employeeFaults(database.employees(), finished)
               + disk.templateFaults(store, staging, finished);
    };
    const ImportRunSetup setup{disk.driveFolder, database.connectionString(), dir.path() + u'/', kNoLanguageFile};

    RunSinks sinks;
    switch (fault) {
    case Fault::Trigger:
        QVERIFY(database.exec(database.isPostgres()
            ? QStringLiteral("CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN IF NEW.Userid = '1007' THEN "
                             "RAISE EXCEPTION 'employee 1007 is locked'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql; "
                             "CREATE TRIGGER refuse BEFORE INSERT ON Checkinout FOR EACH ROW EXECUTE FUNCTION refuse()")
            : QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Checkinout WHEN NEW.Userid = '1007' "
                             "BEGIN SELECT RAISE(ABORT, 'employee 1007 is locked'); END")));
        break;
    case Fault::ReadOnlyDisk:
        database.closeRaw();
        QVERIFY(mount->setReadOnly(true));
        break;
    case Fault::DiskFull: {
        // Room for a few hundred rows.
        QStorageInfo disk(mount->folder());
        QFile filler(mount->folder() + QStringLiteral("/filler"));
        QVERIFY(filler.open(QIODevice::WriteOnly));
        QVERIFY(filler.write(QByteArray(disk.bytesAvailable() - (40 << 10), 'f')) > 0);
        break;
    }
    case Fault::Locked:
        // Another program starts writing between two files of the import
        // and holds its lock until the import has given up on a file.
        sinks.onLine = [&, locked = false, released = false](int folder, const EventLine &line) mutable {
            if (!locked && folder == 1 && line.text.startsWith(QStringLiteral("共有记录")))
                locked = database.exec(QStringLiteral("BEGIN EXCLUSIVE"));
            else if (locked && !released && line.failure)
                released = database.exec(QStringLiteral("COMMIT"));
        };
        break;
    case Fault::ServerStopped:
        database.closeRaw();
        sinks.onProgress = [&, stopped = false](int folder, int percent) mutable {
            QString ignored;
            if (!stopped && folder == 1 && percent >= 50)
                stopped = m_postgres.kill(&ignored);
        };
        break;
    }

    ImportRunResult result = RunImport(setup, sinks, sinks);
    if (fault == Fault::ReadOnlyDisk) {
        // The database's run lock cannot be made on a read-only disk, and a
        // run without its lock is no run: it does not start, and says why.
        QCOMPARE(result.outcome, ImportRunResult::FolderUnusable);
        QVERIFY2(result.message.contains(reason), qPrintable(result.message));
    } else {
        QCOMPARE(result.outcome, ImportRunResult::Done);
        QVERIFY2(!sinks.failures.isEmpty(), "the refusal is reported");
        QVERIFY2(sinks.failures.first().contains(reason), qPrintable(sinks.failures.first()));
    }

    // The fault is gone; what is there already must not be doubled.
    switch (fault) {
    case Fault::Trigger:
        QVERIFY(database.exec(database.isPostgres() ? QStringLiteral("DROP TRIGGER refuse ON Checkinout")
                                                    : QStringLiteral("DROP TRIGGER refuse")));
        break;
    case Fault::ReadOnlyDisk:
        QVERIFY(mount->setReadOnly(false));
        break;
    case Fault::DiskFull:
        QVERIFY(QFile::remove(mount->folder() + QStringLiteral("/filler")));
        break;
    case Fault::Locked:
        break;
    case Fault::ServerStopped:
        QVERIFY2(m_postgres.restart(&error), qPrintable(error));
        break;
    }
    QStringList found = faults(false);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
    QVERIFY2(!disk.faults(database.rows(), true).isEmpty(), "some file waits for the next run");

    RunSinks repair;
    result = RunImport(setup, repair, repair);
    QCOMPARE(result.outcome, ImportRunResult::Done);
    QVERIFY2(repair.failures.isEmpty(), qPrintable(repair.failures.join(u'\n')));
    found = faults(true);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
    QCOMPARE(database.rows().size(), disk.allRecords().size());
}

QTEST_GUILESS_MAIN(TestDatabaseFaults)
#include "tst_databasefaults.moc"
