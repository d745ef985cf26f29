#include "PostgresCluster.h"
#include "TestDatabase.h"
#include "RecordingSinks.h"
#include "core/ImportRecordFile.h"
#include "core/RunImport.h"
#include "database/AttendanceDatabase.h"
#include "text/AnsiText.h"
#include "text/LanguageFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>

#include "disk/RunLock.h"

#include <sys/stat.h>
#include <unistd.h>

// Record files of a terminal folder into real databases: the rows stored, the
// lines shown and the names the files end up with.
class TestImportRecordFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void importsFile_data();
    void importsFile();
    void refusedRecordsKeepTheFile_data();
    void refusedRecordsKeepTheFile();
    void existingBackupsAreKept();
    void vanishedFileIsReported();
    void manyInvalidRecordsAreSummed();
    void longFileGoesInInIndexOrder_data();
    void longFileGoesInInIndexOrder();
    void progressOnlyWhenItChanges();
    void missingTableRefusesEveryRecord();
    void wholeRunOfADisk();
    void dryRunCountsWhatTheRunStores_data();
    void dryRunCountsWhatTheRunStores();
    void hostileEntriesAreNotRead_data();
    void hostileEntriesAreNotRead();
    void backupNameNeverFollowsALink();
    void fileChangedWhileReadKeepsItsName();
    void missingIndexLooksFirst_data();
    void missingIndexLooksFirst();
    void oneRunAtATime();

private:
    // A new database with the schema on the engine of the current data row
    // ("sqlite" when the test has no rows).
    QString freshDatabase();
    QSqlDatabase raw();
    bool rawExec(const QString &sql);
    QStringList rows();
    void writeFile(const QString &name, const QByteArray &bytes);
    RecordingSinks importFile(const QString &connection, const QString &fileName);
    QStringList folderEntries() const;

    QTemporaryDir m_dir;
    PostgresCluster m_postgres;
    int m_databases = 0;
    std::unique_ptr<TestDatabase> m_database; // of the current test
    std::unique_ptr<QTemporaryDir> m_folder; // the terminal folder of a test
};

namespace {

const LanguageFile kNoLanguageFile(QStringLiteral("/nonexistent/qetolvane.dat"));

const QByteArray kExample = "(cmd,kqdata,ok,2)\r\n(kqdata,000015,060321,081503,0)\r\n(kqdata,000015,060321,173010,1)\r\n";
const QStringList kExampleRows{QStringLiteral("15 2006-03-21 08:15:03 I"), QStringLiteral("15 2006-03-21 17:30:10 O")};

// A disk's files by their paths.
using DiskFiles = QMap<QString, QByteArray>;

// The line that sums up one record file.
QString summary(const QString &file, int added, int known, int left)
{
    return QStringLiteral("%1:新记录%2条,已有%3条,未导入%4条。").arg(file).arg(added).arg(known).arg(left);
}

QByteArray recordFile(int count, int firstEmployee = 1, const char *date = "240301")
{
    QByteArray text = "(cmd,kqdata,ok," + QByteArray::number(count) + ")\r\n";
    for (int i = 0; i < count; ++i)
        text += "(kqdata," + QByteArray::number(firstEmployee + i).rightJustified(6, '0') + ',' + date + ",080000,0)\r\n";
    return text;
}

} // namespace

void TestImportRecordFile::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QString error;
    QVERIFY2(m_postgres.start(&error), qPrintable(error));
}

void TestImportRecordFile::cleanup()
{
    m_database.reset();
    m_folder.reset();
}

QString TestImportRecordFile::freshDatabase()
{
    const bool postgres = QTest::currentDataTag() && QByteArray(QTest::currentDataTag()).startsWith("postgresql");
    m_folder = std::make_unique<QTemporaryDir>();
    const QString name = QStringLiteral("attendance%1").arg(++m_databases);
    m_database = std::make_unique<TestDatabase>();
    QString error;
    const bool created = postgres ? m_database->createPostgres(m_postgres, name, &error)
                                  : m_database->createSqlite(m_dir.filePath(name + QStringLiteral(".db")), &error);
    if (!created)
        qFatal("cannot create the database: %s", qPrintable(error));
    return m_database->connectionString();
}

QSqlDatabase TestImportRecordFile::raw()
{
    return m_database->raw();
}

bool TestImportRecordFile::rawExec(const QString &sql)
{
    QSqlQuery query(raw());
    if (!query.exec(sql))
        qWarning("%s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
    return query.isActive();
}

QStringList TestImportRecordFile::rows()
{
    QSqlQuery query(raw());
    if (!query.exec(QStringLiteral("SELECT Userid, CheckTime, CheckType FROM Checkinout ORDER BY Userid, CheckTime")))
        return {query.lastError().text()};
    QStringList out;
    while (query.next()) {
        const QVariant time = query.value(1);
        const QString timeText = time.metaType().id() == QMetaType::QDateTime
            ? time.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : time.toString();
        out += query.value(0).toString() + u' ' + timeText + u' ' + query.value(2).toString();
    }
    return out;
}

void TestImportRecordFile::writeFile(const QString &name, const QByteArray &bytes)
{
    QFile file(m_folder->filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

RecordingSinks TestImportRecordFile::importFile(const QString &connection, const QString &fileName)
{
    RecordingSinks sinks;
    DatabaseError error;
    const auto db = AttendanceDatabase::open(connection, &error);
    if (!db || !db->openClockRecords(&error))
        qFatal("cannot open the database: %s", qPrintable(error.text));
    ImportContext context(kNoLanguageFile, sinks, sinks);
    context.database = db.get();
    context.terminalFolder = m_folder->path();
    ImportRecordFile(context, fileName);
    return sinks;
}

QStringList TestImportRecordFile::folderEntries() const
{
    return QDir(m_folder->path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

void TestImportRecordFile::importsFile_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QList<bool>>("failures");
    QTest::addColumn<QStringList>("expectedRows");
    QTest::addColumn<QStringList>("entries");

    const QString kq = QStringLiteral("KQDATA.kvq");
    const QString kqne = QStringLiteral("KQNEDATA.kvq");
    const QString renamed = QStringLiteral("重命名KQDATA.kvq文件,为KQDATA.kvq.bak文件。");
    for (const char *engine : {"sqlite", "postgresql"}) {
        const auto row = [engine](const char *name) -> QTestData & { return QTest::addRow("%s: %s", engine, name); };
        row("example") << kq << kExample << QStringList{QStringLiteral("共有记录2条"), summary(kq, 2, 0, 0), renamed}
                       << QList<bool>{false, false, false} << kExampleRows << QStringList{QStringLiteral("KQDATA.kvq.bak")};
        row("new records with the all-records header")
            << kqne << kExample
            << QStringList{QStringLiteral("共有记录2条"), summary(kqne, 2, 0, 0),
                           QStringLiteral("重命名KQNEDATA.kvq文件,为KQNEDATA.kvq.bak文件。")}
            << QList<bool>{false, false, false} << kExampleRows << QStringList{QStringLiteral("KQNEDATA.kvq.bak")};
        row("header without records stays") << kq << QByteArray("(cmd,kqdata,ok,0)\r\n") << QStringList{QStringLiteral("共有记录0条")}
                                             << QList<bool>{false} << QStringList{} << QStringList{kq};
        row("wrong format stays") << kq << QByteArray("(cmd,kqdata,err)") << QStringList{QStringLiteral("KQDATA.kvq是错误的文件格式。")}
                                  << QList<bool>{true} << QStringList{} << QStringList{kq};
        row("duplicate dropped silently")
            << kq << QByteArray(kExample).append("(kqdata,15,060321,081503,5)")
            << QStringList{QStringLiteral("共有记录2条"), summary(kq, 2, 1, 0), renamed}
            << QList<bool>{false, false, false} << kExampleRows << QStringList{QStringLiteral("KQDATA.kvq.bak")};
        row("check types, years and numbers")
            << kq << QByteArray("(cmd,kqdata,ok,3)(kqdata,000123,291231,235959,4)(kqdata,abc,300101,000000,-1)(kqdata,7,000229,120000,6)")
            << QStringList{QStringLiteral("共有记录3条"), summary(kq, 3, 0, 0), renamed} << QList<bool>{false, false, false}
            << QStringList{QStringLiteral("0 1930-01-01 00:00:00 w"), QStringLiteral("123 2029-12-31 23:59:59 i"),
                           QStringLiteral("7 2000-02-29 12:00:00 M")}
            << QStringList{QStringLiteral("KQDATA.kvq.bak")};
        row("invalid date reported and left out")
            << kq << QByteArray("(cmd,kqdata,ok,2)(kqdata,000015,061321,081503,0)\r\n(kqdata,000015,060321,173010,1)\r\n")
            << QStringList{QStringLiteral("共有记录2条"), QStringLiteral("KQDATA.kvq中的记录\"(kqdata,000015,061321,081503,0\"日期或时间无效,未导入。"),
                           summary(kq, 1, 0, 1), renamed}
            << QList<bool>{false, true, false, false} << QStringList{kExampleRows[1]} << QStringList{QStringLiteral("KQDATA.kvq.bak")};
        row("record cut off at the end")
            << kq << QByteArray(kExample).append("(kqdata,000016,0603")
            << QStringList{QStringLiteral("共有记录2条"), QStringLiteral("KQDATA.kvq末尾的记录\"(kqdata,000016,0603\"不完整,未导入。"),
                           summary(kq, 2, 0, 1), renamed}
            << QList<bool>{false, true, false, false} << kExampleRows << QStringList{QStringLiteral("KQDATA.kvq.bak")};
        // The flag of a record short of a field stops at the next record's
        // mark: that record is stored too, not swallowed.
        row("a record short of its flag keeps the next one")
            << kq << QByteArray("(cmd,kqdata,ok,2)(kqdata,000015,060321,081503)\r\n(kqdata,000015,060321,173010,1)\r\n")
            << QStringList{QStringLiteral("共有记录2条"), summary(kq, 2, 0, 0), renamed} << QList<bool>{false, false, false}
            << kExampleRows << QStringList{QStringLiteral("KQDATA.kvq.bak")};
        row("a file named regardless of case, renamed beside the name found")
            << QStringLiteral("kqdata.KVQ") << kExample
            << QStringList{QStringLiteral("共有记录2条"), summary(QStringLiteral("kqdata.KVQ"), 2, 0, 0),
                           QStringLiteral("重命名kqdata.KVQ文件,为kqdata.KVQ.bak文件。")}
            << QList<bool>{false, false, false} << kExampleRows << QStringList{QStringLiteral("kqdata.KVQ.bak")};
        row("a folder of that name is not read")
            << kq << QByteArray() << QStringList{QStringLiteral("KQDATA.kvq是文件夹,不是普通文件,未读取。")} << QList<bool>{true}
            << QStringList{} << QStringList{kq};
        row("missing file says nothing") << kq << QByteArray() << QStringList{} << QList<bool>{} << QStringList{} << QStringList{};
    }
}

void TestImportRecordFile::importsFile()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, file);
    QFETCH(QStringList, lines);
    QFETCH(QList<bool>, failures);
    QFETCH(QStringList, expectedRows);
    QFETCH(QStringList, entries);

    const QString connection = freshDatabase();
    if (!file.isEmpty())
        writeFile(fileName, file);
    else if (!entries.isEmpty())
        QDir(m_folder->path()).mkdir(fileName);
    const RecordingSinks sinks = importFile(connection, QStringLiteral("KQDATA.kvq").compare(fileName, Qt::CaseInsensitive) == 0
                                                            ? QStringLiteral("KQDATA.kvq") : fileName);

    QCOMPARE(sinks.texts(), lines);
    QCOMPARE(sinks.failures(), failures);
    QCOMPARE(rows(), expectedRows);
    QCOMPARE(folderEntries(), entries);
}

void TestImportRecordFile::refusedRecordsKeepTheFile_data()
{
    QTest::addColumn<int>("records"); // employees 12 on, one record each
    QTest::addColumn<QString>("refuseEmployee13");
    QTest::addColumn<QString>("allowAgain");
    QTest::addColumn<QString>("refusedLine");
    QTest::addColumn<int>("storedAfterRefusal");

    const QString sqliteTrigger = QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Checkinout WHEN NEW.Userid = '13' "
                                                 "BEGIN SELECT RAISE(ABORT, 'employee 13 is locked'); END");
    QTest::newRow("sqlite") << 3 << sqliteTrigger << QStringLiteral("DROP TRIGGER refuse")
                            << QStringLiteral("KQDATA.kvq中有1条记录未能存入数据库:") << 2;
    // Rows go in many to a statement: the refusal still stays with its record.
    QTest::newRow("sqlite, among many") << 300 << sqliteTrigger << QStringLiteral("DROP TRIGGER refuse")
                                        << QStringLiteral("KQDATA.kvq中有1条记录未能存入数据库:") << 299;
    // The server abandons the whole transaction at the first refusal.
    QTest::newRow("postgresql")
        << 3
        << QStringLiteral("CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN IF NEW.Userid = '13' THEN "
                          "RAISE EXCEPTION 'employee 13 is locked'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql; "
                          "CREATE TRIGGER refuse BEFORE INSERT ON Checkinout FOR EACH ROW EXECUTE FUNCTION refuse()")
        << QStringLiteral("DROP TRIGGER refuse ON Checkinout") << QStringLiteral("KQDATA.kvq中有") << 0;
}

void TestImportRecordFile::refusedRecordsKeepTheFile()
{
    QFETCH(int, records);
    QFETCH(QString, refuseEmployee13);
    QFETCH(QString, allowAgain);
    QFETCH(QString, refusedLine);
    QFETCH(int, storedAfterRefusal);

    const QString connection = freshDatabase();
    writeFile(QStringLiteral("KQDATA.kvq"), recordFile(records, 12));
    QVERIFY(rawExec(refuseEmployee13));

    RecordingSinks sinks = importFile(connection, QStringLiteral("KQDATA.kvq"));
    QCOMPARE(sinks.texts().size(), 3);
    QCOMPARE(sinks.texts()[1], QStringLiteral("KQDATA.kvq:新记录%1条,已有0条,未导入%2条。")
                                   .arg(storedAfterRefusal)
                                   .arg(records - storedAfterRefusal));
    QVERIFY2(sinks.texts()[2].startsWith(refusedLine), qPrintable(sinks.texts()[2]));
    QVERIFY2(sinks.texts()[2].contains(QStringLiteral("employee 13 is locked")), qPrintable(sinks.texts()[2]));
    QCOMPARE(sinks.failures(), (QList<bool>{false, false, true}));
    const QStringList stored = rows();
    QCOMPARE(stored.size(), storedAfterRefusal);
    QVERIFY(std::none_of(stored.begin(), stored.end(), [](const QString &row) { return row.startsWith(u"13 "); }));
    QCOMPARE(folderEntries(), QStringList{QStringLiteral("KQDATA.kvq")});

    // The next run stores what is missing; what is there is not doubled.
    QVERIFY(rawExec(allowAgain));
    sinks = importFile(connection, QStringLiteral("KQDATA.kvq"));
    QCOMPARE(sinks.failures(), (QList<bool>{false, false, false}));
    QCOMPARE(sinks.texts()[1], QStringLiteral("KQDATA.kvq:新记录%1条,已有%2条,未导入0条。")
                                   .arg(records - storedAfterRefusal)
                                   .arg(storedAfterRefusal));
    QCOMPARE(rows().size(), records);
    QCOMPARE(folderEntries(), QStringList{QStringLiteral("KQDATA.kvq.bak")});
}

void TestImportRecordFile::existingBackupsAreKept()
{
    const QString connection = freshDatabase();
    writeFile(QStringLiteral("KQDATA.kvq"), kExample);
    writeFile(QStringLiteral("KQDATA.kvq.bak"), "first");
    writeFile(QStringLiteral("KQDATA.kvq.1.bak"), "second");

    const RecordingSinks sinks = importFile(connection, QStringLiteral("KQDATA.kvq"));
    QCOMPARE(sinks.texts().value(2), QStringLiteral("重命名KQDATA.kvq文件,为KQDATA.kvq.2.bak文件。"));
    QCOMPARE(folderEntries(), (QStringList{QStringLiteral("KQDATA.kvq.1.bak"), QStringLiteral("KQDATA.kvq.2.bak"),
                                           QStringLiteral("KQDATA.kvq.bak")}));
    QFile first(m_folder->filePath(QStringLiteral("KQDATA.kvq.bak")));
    QVERIFY(first.open(QIODevice::ReadOnly));
    QCOMPARE(first.readAll(), QByteArray("first"));
}

void TestImportRecordFile::vanishedFileIsReported()
{
    // The disk is pulled after the file was read: the records are stored, the
    // rename cannot happen and says so.
    const QString connection = freshDatabase();
    writeFile(QStringLiteral("KQDATA.kvq"), kExample);
    RecordingSinks sinks;
    sinks.onProgress = [this](int percent) {
        if (percent > 0)
            QFile::remove(m_folder->filePath(QStringLiteral("KQDATA.kvq")));
    };
    DatabaseError error;
    const auto db = AttendanceDatabase::open(connection, &error);
    QVERIFY(db && db->openClockRecords(&error));
    ImportContext context(kNoLanguageFile, sinks, sinks);
    context.database = db.get();
    context.terminalFolder = m_folder->path();
    ImportRecordFile(context, QStringLiteral("KQDATA.kvq"));

    QCOMPARE(sinks.texts().size(), 3);
    QCOMPARE(sinks.texts()[2], QStringLiteral("KQDATA.kvq在导入期间被改动过,未重命名,下次处理时将再次导入(已存入的记录不会重复存入)。"));
    QCOMPARE(sinks.failures(), (QList<bool>{false, false, true}));
    QCOMPARE(rows(), kExampleRows);
}

void TestImportRecordFile::manyInvalidRecordsAreSummed()
{
    const QString connection = freshDatabase();
    writeFile(QStringLiteral("KQDATA.kvq"), recordFile(15, 1, "241301"));
    const RecordingSinks sinks = importFile(connection, QStringLiteral("KQDATA.kvq"));
    QCOMPARE(sinks.texts().size(), 1 + 10 + 1 + 1 + 1);
    QCOMPARE(sinks.texts()[11], QStringLiteral("KQDATA.kvq中另有5条日期或时间无效的记录未导入。"));
    QCOMPARE(sinks.texts()[12], summary(QStringLiteral("KQDATA.kvq"), 0, 0, 15));
    QCOMPARE(sinks.texts()[13], QStringLiteral("重命名KQDATA.kvq文件,为KQDATA.kvq.bak文件。"));
}

void TestImportRecordFile::longFileGoesInInIndexOrder_data()
{
    QTest::addColumn<bool>("sortingRoom"); // the temporary folder exists
    QTest::newRow("runs merged") << true;
    QTest::newRow("no room to sort") << false;
}

// A file longer than one sorted run: 600,000 records in time order, 1,000
// employees interleaved, the last record again with another type, and one
// impossible date. Everything reaches the table in index order, in one pass;
// of a record twice the first is kept. Without room to sort nothing is stored
// and the line says why.
void TestImportRecordFile::longFileGoesInInIndexOrder()
{
    QFETCH(bool, sortingRoom);
    const QString connection = freshDatabase();
    constexpr int kRecords = 600000;
    QByteArray text = "(cmd,kqdata,ok," + QByteArray::number(kRecords + 2) + ")\r\n";
    text.reserve(34 * (kRecords + 2) + 32);
    const auto record = [&](int employee, int day, int minute, char flag) {
        char line[40];
        std::snprintf(line, sizeof line, "(kqdata,%06d,24%02d%02d,%02d%02d00,%c)\r\n", employee, 1 + day / 28,
                      1 + day % 28, minute / 60, minute % 60, flag);
        text += line;
    };
    for (int i = 0; i < kRecords; ++i)
        record(1 + i % 1000, i / 1000 / 48, i / 1000 % 48 * 30, '0');
    record(1 + (kRecords - 1) % 1000, (kRecords - 1) / 1000 / 48, (kRecords - 1) / 1000 % 48 * 30, '1');
    text += "(kqdata,000001,241399,000000,0)\r\n";
    writeFile(QStringLiteral("KQDATA.kvq"), text);

    const QByteArray savedTemp = qgetenv("TMPDIR");
    if (!sortingRoom)
        qputenv("TMPDIR", m_dir.filePath(QStringLiteral("missing")).toLocal8Bit());
    RecordingSinks sinks = importFile(connection, QStringLiteral("KQDATA.kvq"));
    qputenv("TMPDIR", savedTemp);

    QSqlQuery query(raw());
    QVERIFY(query.exec(QStringLiteral("SELECT COUNT(*), SUM(CheckType = 'O') FROM Checkinout")) && query.next());
    if (!sortingRoom) {
        QCOMPARE(query.value(0).toInt(), 0);
        const QString refused = QStringLiteral("KQDATA.kvq中有%1条记录未能存入数据库:The records cannot be sorted in "
                                               "%2: No such file or directory。")
                                    .arg(kRecords + 1)
                                    .arg(m_dir.filePath(QStringLiteral("missing")));
        QVERIFY2(sinks.texts().last().startsWith(refused), qPrintable(sinks.texts().last()));
        QCOMPARE(folderEntries(), QStringList{QStringLiteral("KQDATA.kvq")});
        return;
    }
    QCOMPARE(query.value(0).toInt(), kRecords);
    QCOMPARE(query.value(1).toInt(), 0); // the later copy, type O, was not kept
    QVERIFY(sinks.texts().contains(summary(QStringLiteral("KQDATA.kvq"), kRecords, 1, 1)));
    // Stored in one pass: the rows were inserted in the order of the index.
    QVERIFY(query.exec(QStringLiteral("SELECT COUNT(*) FROM Checkinout a JOIN Checkinout b ON b.rowid = a.rowid + 1 "
                                      "WHERE (b.Userid, b.CheckTime) < (a.Userid, a.CheckTime)")) && query.next());
    QCOMPARE(query.value(0).toInt(), 0);
    QCOMPARE(folderEntries(), QStringList{QStringLiteral("KQDATA.kvq.bak")});
}

void TestImportRecordFile::progressOnlyWhenItChanges()
{
    const QString connection = freshDatabase();
    writeFile(QStringLiteral("KQDATA.kvq"), recordFile(5000));
    const RecordingSinks sinks = importFile(connection, QStringLiteral("KQDATA.kvq"));
    QCOMPARE(sinks.progress.value(0), 0);
    QVERIFY(sinks.progress.size() <= 101);
    QVERIFY(std::is_sorted(sinks.progress.begin(), sinks.progress.end()));
    QVERIFY(std::adjacent_find(sinks.progress.begin(), sinks.progress.end()) == sinks.progress.end());
    QVERIFY(sinks.progress.last() >= 99);
    QCOMPARE(rows().size(), 5000);
}

void TestImportRecordFile::missingTableRefusesEveryRecord()
{
    const QString connection = freshDatabase();
    QVERIFY(rawExec(QStringLiteral("DROP TABLE Checkinout")));
    m_database->closeRaw();
    QDir(m_folder->path()).mkdir(QStringLiteral("KVQ000"));
    QFile file(m_folder->filePath(QStringLiteral("KVQ000/KQDATA.kvq")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(kExample);
    file.close();

    RecordingSinks sinks;
    const ImportRunResult result = RunImport({m_folder->path() + u'/', connection, m_dir.path() + u'/', kNoLanguageFile.filePath()}, sinks, sinks);
    QCOMPARE(result.outcome, ImportRunResult::Done);
    QCOMPARE(sinks.texts().size(), 6);
    QVERIFY2(sinks.texts()[4].startsWith(QStringLiteral("KQDATA.kvq中有2条记录未能存入数据库:")), qPrintable(sinks.texts()[4]));
    QVERIFY(QFile::exists(file.fileName()));
}

void TestImportRecordFile::wholeRunOfADisk()
{
    // Two terminals; the second delivered both files, and the new records are
    // among all records: offered twice, stored once.
    const QString connection = freshDatabase();
    const QString disk = m_folder->path() + u'/';
    QDir(disk).mkdir(QStringLiteral("KVQ003"));
    QDir(disk).mkdir(QStringLiteral("KVQ010"));
    const auto write = [&](const QString &name, const QByteArray &bytes) {
        QFile file(disk + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    write(QStringLiteral("KVQ003/SAVEINFO.LOG"), "KVQ,5512,1.0");
    write(QStringLiteral("KVQ003/KQNEDATA.kvq"), recordFile(1, 3));
    write(QStringLiteral("KVQ010/KQDATA.kvq"), kExample);
    write(QStringLiteral("KVQ010/KQNEDATA.kvq"), QByteArray("(cmd,kqnewdata,ok,1)(kqdata,000015,060321,173010,1)"));

    RecordingSinks sinks;
    const ImportRunResult result = RunImport({disk, connection, m_dir.path() + u'/', kNoLanguageFile.filePath()}, sinks, sinks);
    QCOMPARE(result.outcome, ImportRunResult::Done);
    const QString separator(55, u'*');
    const QString kq = QStringLiteral("KQDATA.kvq"), kqne = QStringLiteral("KQNEDATA.kvq");
    QCOMPARE(sinks.texts(), (QStringList{
        separator, QStringLiteral("序列号为\"5512\"的考勤机数据"),
        QStringLiteral("共有记录1条"), summary(kqne, 1, 0, 0), QStringLiteral("重命名KQNEDATA.kvq文件,为KQNEDATA.kvq.bak文件。"),
        separator, QStringLiteral("序列号为\"未知的\"的考勤机数据"),
        QStringLiteral("共有记录2条"), summary(kq, 2, 0, 0), QStringLiteral("重命名KQDATA.kvq文件,为KQDATA.kvq.bak文件。"),
        QStringLiteral("共有记录1条"), summary(kqne, 0, 1, 0), QStringLiteral("重命名KQNEDATA.kvq文件,为KQNEDATA.kvq.bak文件。"),
        QStringLiteral("本次处理:考勤记录新增3条,已有1条,未导入0条;员工资料导入0名,未导入0名;指纹模板存入0个,已有0个,未存入0个。")}));
    QVERIFY(!sinks.failures().contains(true));
    QCOMPARE(rows(), (QStringList{kExampleRows[0], kExampleRows[1], QStringLiteral("3 2024-03-01 08:00:00 I")}));
}

void TestImportRecordFile::dryRunCountsWhatTheRunStores_data()
{
    QTest::addColumn<DiskFiles>("files");
    const QByteArray a = "(kqdata,000015,060321,081503,0)", b = "(kqdata,000015,060321,173010,1)";
    const QByteArray c = "(kqdata,000016,060321,080000,0)", d = "(kqdata,000017,060321,080000,0)";
    const QByteArray e = "(kqdata,000018,060321,080000,0)";
    const auto file = [](const QList<QByteArray> &records) {
        return "(cmd,kqdata,ok," + QByteArray::number(records.size()) + ")" + QByteArrayList(records).join();
    };
    // Two files of one terminal share b, two terminals share a, c and d; c
    // is stored already, e is twice in its file.
    const DiskFiles shared{{QStringLiteral("KVQ003/KQDATA.kvq"), file({a, b, c})},
                                           {QStringLiteral("KVQ003/KQNEDATA.kvq"), file({b, d})},
                                           {QStringLiteral("KVQ010/KQDATA.kvq"), file({e, a, c, e})},
                                           {QStringLiteral("KVQ010/KQNEDATA.kvq"), file({d})}};
    // Thousands of keys: several blocks of them, and runs merged as files come.
    const DiskFiles many{{QStringLiteral("KVQ000/KQDATA.kvq"), recordFile(6000, 1)},
                                         {QStringLiteral("KVQ000/KQNEDATA.kvq"), recordFile(6000, 3001)},
                                         {QStringLiteral("KVQ001/KQDATA.kvq"), recordFile(5000, 8000)},
                                         {QStringLiteral("KVQ002/KQDATA.kvq"), recordFile(3000, 20000)},
                                         {QStringLiteral("KVQ003/KQDATA.kvq"), recordFile(30000, 1)}};
    for (const char *engine : {"sqlite", "postgresql"}) {
        QTest::addRow("%s: shared records", engine) << shared;
        QTest::addRow("%s: thousands", engine) << many;
    }
}

// The dry run's line for each file and its sums are the run's, on a disk
// where records recur in a terminal's two files and across terminals.
void TestImportRecordFile::dryRunCountsWhatTheRunStores()
{
    QFETCH(DiskFiles, files);
    const QString connection = freshDatabase();
    QVERIFY(rawExec(QStringLiteral("INSERT INTO Checkinout (Userid, CheckTime, CheckType) VALUES ('16', '2006-03-21 08:00:00', 'I')")));
    const QStringList stored = rows();
    m_database->closeRaw();
    const QString disk = m_folder->path() + u'/';
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        QDir(disk).mkpath(it.key().section(u'/', 0, 0));
        QFile file(disk + it.key());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(it.value());
    }
    // Each file's line and the figures of the last, without its words.
    const auto figures = [](const RecordingSinks &sinks) {
        static const QRegularExpression sums(QStringLiteral("\\d+"));
        QStringList out;
        for (const QString &text : sinks.texts()) {
            if (text.contains(QStringLiteral("新记录")))
                out += text;
        }
        QStringList last;
        for (const QRegularExpressionMatch &match : sums.globalMatch(sinks.texts().constLast()))
            last += match.captured();
        return out << last.join(u' ');
    };
    ImportRunSetup setup{disk, connection, m_dir.path() + u'/', kNoLanguageFile.filePath()};
    setup.dryRun = true;
    RecordingSinks dry;
    QCOMPARE(RunImport(setup, dry, dry).outcome, ImportRunResult::Done);
    QCOMPARE(rows(), stored);
    m_database->closeRaw();
    setup.dryRun = false;
    RecordingSinks real;
    QCOMPARE(RunImport(setup, real, real).outcome, ImportRunResult::Done);
    QCOMPARE(figures(dry), figures(real));
    QVERIFY(!real.failures().contains(true));
    QCOMPARE(figures(real).constLast().section(u' ', 0, 0).toInt(), rows().size() - stored.size());
}

void TestImportRecordFile::hostileEntriesAreNotRead_data()
{
    QTest::addColumn<QString>("threat");
    QTest::addColumn<QString>("line");
    QTest::newRow("link to a file elsewhere") << QStringLiteral("link") << QStringLiteral("KQDATA.kvq是符号链接,不是普通文件,未读取。");
    QTest::newRow("dangling link") << QStringLiteral("dangling") << QStringLiteral("KQDATA.kvq是符号链接,不是普通文件,未读取。");
    QTest::newRow("link to an endless device") << QStringLiteral("zero") << QStringLiteral("KQDATA.kvq是符号链接,不是普通文件,未读取。");
    QTest::newRow("named pipe: no wait for a writer") << QStringLiteral("pipe") << QStringLiteral("KQDATA.kvq是命名管道,不是普通文件,未读取。");
    QTest::newRow("sparse file beyond what a terminal writes")
        << QStringLiteral("sparse") << QStringLiteral("KQDATA.kvq有3221225472字节,超过考勤机能写出的上限2147483648字节,未读取。");
}

void TestImportRecordFile::hostileEntriesAreNotRead()
{
    QFETCH(QString, threat);
    QFETCH(QString, line);
    const QString connection = freshDatabase();
    const QString path = m_folder->filePath(QStringLiteral("KQDATA.kvq"));
    const QString outside = m_dir.filePath(QStringLiteral("outside.kvq"));
    QFile::remove(outside);
    if (threat == u"link") {
        QFile file(outside);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kExample);
        file.close();
        QVERIFY(QFile::link(outside, path));
    } else if (threat == u"dangling") {
        QVERIFY(QFile::link(outside, path));
    } else if (threat == u"zero") {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else if (threat == u"pipe") {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kExample);
        QVERIFY(file.resize(qint64(3) << 30));
    }
    const RecordingSinks sinks = importFile(connection, QStringLiteral("KQDATA.kvq"));
    QCOMPARE(sinks.texts(), QStringList{line});
    QCOMPARE(sinks.failures(), QList<bool>{true});
    QCOMPARE(rows(), QStringList());
    QCOMPARE(folderEntries(), QStringList{QStringLiteral("KQDATA.kvq")});
    QCOMPARE(QFile::exists(outside), threat == u"link");
}

void TestImportRecordFile::backupNameNeverFollowsALink()
{
    // A backup name taken by a dangling link: the rename must neither follow
    // it (creating the file outside) nor replace it.
    const QString connection = freshDatabase();
    const QString outside = m_dir.filePath(QStringLiteral("outside.bak"));
    writeFile(QStringLiteral("KQDATA.kvq"), kExample);
    QVERIFY(QFile::link(outside, m_folder->filePath(QStringLiteral("KQDATA.kvq.bak"))));
    const RecordingSinks sinks = importFile(connection, QStringLiteral("KQDATA.kvq"));
    QCOMPARE(sinks.texts().last(), QStringLiteral("重命名KQDATA.kvq文件,为KQDATA.kvq.1.bak文件。"));
    QVERIFY(!QFile::exists(outside));
    QCOMPARE(QFileInfo(m_folder->filePath(QStringLiteral("KQDATA.kvq.bak"))).symLinkTarget(), outside);
    QCOMPARE(folderEntries(), (QStringList{QStringLiteral("KQDATA.kvq.1.bak"), QStringLiteral("KQDATA.kvq.bak")}));
}

void TestImportRecordFile::fileChangedWhileReadKeepsItsName()
{
    // The terminal (or someone) appends records while the file is imported:
    // those were never read and must not vanish into the backup.
    const QString connection = freshDatabase();
    const QString path = m_folder->filePath(QStringLiteral("KQDATA.kvq"));
    writeFile(QStringLiteral("KQDATA.kvq"), recordFile(5000));
    RecordingSinks sinks;
    bool appended = false;
    sinks.onProgress = [&](int percent) {
        if (percent < 50 || appended)
            return;
        QFile file(path);
        QVERIFY(file.open(QIODevice::Append));
        file.write("(kqdata,009999,240301,080000,0)\r\n");
        appended = true;
    };
    DatabaseError error;
    auto db = AttendanceDatabase::open(connection, &error);
    QVERIFY(db && db->openClockRecords(&error));
    ImportContext context(kNoLanguageFile, sinks, sinks);
    context.database = db.get();
    context.terminalFolder = m_folder->path();
    ImportRecordFile(context, QStringLiteral("KQDATA.kvq"));
    QVERIFY(appended);
    QCOMPARE(sinks.texts().last(), QStringLiteral("KQDATA.kvq在导入期间被改动过,未重命名,下次处理时将再次导入(已存入的记录不会重复存入)。"));
    QCOMPARE(rows().size(), 5000);
    QCOMPARE(folderEntries(), QStringList{QStringLiteral("KQDATA.kvq")});

    // The next run stores the appended record, the others once.
    const RecordingSinks again = importFile(connection, QStringLiteral("KQDATA.kvq"));
    QCOMPARE(again.texts().value(1), summary(QStringLiteral("KQDATA.kvq"), 1, 5000, 0));
    QCOMPARE(rows().size(), 5001);
    QCOMPARE(folderEntries(), QStringList{QStringLiteral("KQDATA.kvq.bak")});
}

void TestImportRecordFile::missingIndexLooksFirst_data()
{
    QTest::addColumn<QString>("dropIndex");
    QTest::newRow("sqlite") << QStringLiteral("DROP INDEX Checkinout_Userid_CheckTime");
    QTest::newRow("postgresql") << QStringLiteral("DROP INDEX checkinout_userid_checktime");
}

void TestImportRecordFile::missingIndexLooksFirst()
{
    // An operator's own Checkinout without the unique index: a record in both
    // files of a terminal is still stored once, and the run says why it is slow.
    QFETCH(QString, dropIndex);
    const QString connection = freshDatabase();
    QVERIFY(rawExec(dropIndex));
    m_database->closeRaw();
    const QString disk = m_folder->path() + u'/';
    QDir(disk).mkdir(QStringLiteral("KVQ000"));
    QFile all(disk + QStringLiteral("KVQ000/KQDATA.kvq"));
    QVERIFY(all.open(QIODevice::WriteOnly));
    all.write(kExample + "(kqdata,000015,060321,081503,0)");
    all.close();
    QFile fresh(disk + QStringLiteral("KVQ000/KQNEDATA.kvq"));
    QVERIFY(fresh.open(QIODevice::WriteOnly));
    fresh.write("(cmd,kqnewdata,ok,1)(kqdata,000015,060321,173010,1)");
    fresh.close();

    RecordingSinks sinks;
    const ImportRunResult result = RunImport({disk, connection, m_dir.path() + u'/', kNoLanguageFile.filePath()}, sinks, sinks);
    QCOMPARE(result.outcome, ImportRunResult::Done);
    QCOMPARE(sinks.texts().count(QStringLiteral("表Checkinout缺少(Userid, CheckTime)唯一索引:每条记录先查询是否已存入,导入较慢。建议建立该索引。")), 1);
    QVERIFY(sinks.texts().contains(summary(QStringLiteral("KQDATA.kvq"), 2, 1, 0)));
    QVERIFY(sinks.texts().contains(summary(QStringLiteral("KQNEDATA.kvq"), 0, 1, 0)));
    QVERIFY(!sinks.failures().contains(true));
    QCOMPARE(rows(), kExampleRows);
}

void TestImportRecordFile::oneRunAtATime()
{
    // A second run, from another data folder or the same, stops at once
    // with words while the first holds what it shares.
    const QString connection = freshDatabase();
    const QString program = m_dir.filePath(QStringLiteral("program-a/"));
    QDir().mkpath(program);
    const QString databaseFile = m_database->file();
    const struct
    {
        QString lockFolder;
        QString lockName;
        QString dataFolder;
        QString named;
    } cases[] = {{program, QStringLiteral("import.lock"), program, program},
                 {QFileInfo(databaseFile).path(), QFileInfo(databaseFile).fileName() + QStringLiteral(".import-lock"),
                  m_dir.filePath(QStringLiteral("program-b/")), databaseFile}};
    for (const auto &c : cases) {
        QDir().mkpath(c.dataFolder);
        bool busy = false;
        QString error;
        const auto folder = LocalFolder::open(c.lockFolder, LocalFolder::Trust::Any, &error);
        QVERIFY2(folder, qPrintable(error));
        const auto held = RunLock::take(*folder, c.lockName, &busy, &error);
        QVERIFY2(held, qPrintable(error));
        RecordingSinks sinks;
        const ImportRunResult result =
            RunImport({m_folder->path() + u'/', connection, c.dataFolder, kNoLanguageFile.filePath()}, sinks, sinks);
        QCOMPARE(result.outcome, ImportRunResult::Busy);
        QCOMPARE(result.message, QStringLiteral("另一个导入正在使用%1,请等它结束后再处理。").arg(c.named));
        QVERIFY(sinks.lines.isEmpty());
    }
}

QTEST_GUILESS_MAIN(TestImportRecordFile)
#include "tst_importrecordfile.moc"
