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
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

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
    void progressOnlyWhenItChanges();
    void missingTableRefusesEveryRecord();
    void wholeRunOfADisk();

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
    return QDir(m_folder->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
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
        row("example") << kq << kExample << QStringList{QStringLiteral("共有记录2条"), renamed} << QList<bool>{false, false}
                       << kExampleRows << QStringList{QStringLiteral("KQDATA.kvq.bak")};
        row("new records with the all-records header")
            << kqne << kExample
            << QStringList{QStringLiteral("共有记录2条"), QStringLiteral("重命名KQNEDATA.kvq文件,为KQNEDATA.kvq.bak文件。")}
            << QList<bool>{false, false} << kExampleRows << QStringList{QStringLiteral("KQNEDATA.kvq.bak")};
        row("header without records stays") << kq << QByteArray("(cmd,kqdata,ok,0)\r\n") << QStringList{QStringLiteral("共有记录0条")}
                                             << QList<bool>{false} << QStringList{} << QStringList{kq};
        row("wrong format stays") << kq << QByteArray("(cmd,kqdata,err)") << QStringList{QStringLiteral("KQDATA.kvq是错误的文件格式。")}
                                  << QList<bool>{true} << QStringList{} << QStringList{kq};
        row("duplicate dropped silently")
            << kq << QByteArray(kExample).append("(kqdata,15,060321,081503,5)") << QStringList{QStringLiteral("共有记录2条"), renamed}
            << QList<bool>{false, false} << kExampleRows << QStringList{QStringLiteral("KQDATA.kvq.bak")};
        row("check types, years and numbers")
            << kq << QByteArray("(cmd,kqdata,ok,3)(kqdata,000123,291231,235959,4)(kqdata,abc,300101,000000,-1)(kqdata,7,000229,120000,6)")
            << QStringList{QStringLiteral("共有记录3条"), renamed} << QList<bool>{false, false}
            << QStringList{QStringLiteral("0 1930-01-01 00:00:00 w"), QStringLiteral("123 2029-12-31 23:59:59 i"),
                           QStringLiteral("7 2000-02-29 12:00:00 M")}
            << QStringList{QStringLiteral("KQDATA.kvq.bak")};
        row("invalid date reported and left out")
            << kq << QByteArray("(cmd,kqdata,ok,2)(kqdata,000015,061321,081503,0)\r\n(kqdata,000015,060321,173010,1)\r\n")
            << QStringList{QStringLiteral("共有记录2条"), QStringLiteral("KQDATA.kvq中的记录\"(kqdata,000015,061321,081503,0\"日期或时间无效,未导入。"), renamed}
            << QList<bool>{false, true, false} << QStringList{kExampleRows[1]} << QStringList{QStringLiteral("KQDATA.kvq.bak")};
        row("record cut off at the end")
            << kq << QByteArray(kExample).append("(kqdata,000016,0603")
            << QStringList{QStringLiteral("共有记录2条"), QStringLiteral("KQDATA.kvq末尾的记录\"(kqdata,000016,0603\"不完整,未导入。"), renamed}
            << QList<bool>{false, true, false} << kExampleRows << QStringList{QStringLiteral("KQDATA.kvq.bak")};
        row("a folder of that name cannot be read")
            << kq << QByteArray() << QStringList{QStringLiteral("无法读取文件KQDATA.kvq:")} << QList<bool>{true} << QStringList{}
            << QStringList{kq};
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
    const RecordingSinks sinks = importFile(connection, fileName);

    QStringList texts = sinks.texts();
    if (lines.value(0).startsWith(QStringLiteral("无法读取")))
        texts[0] = texts[0].section(u':', 0, 0) + u':'; // the system's words follow
    QCOMPARE(texts, lines);
    QCOMPARE(sinks.failures(), failures);
    QCOMPARE(rows(), expectedRows);
    QCOMPARE(folderEntries(), entries);
}

void TestImportRecordFile::refusedRecordsKeepTheFile_data()
{
    QTest::addColumn<QString>("refuseEmployee13");
    QTest::addColumn<QString>("allowAgain");
    QTest::addColumn<QString>("refusedLine");
    QTest::addColumn<QStringList>("rowsAfterRefusal");

    QTest::newRow("sqlite")
        << QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Checkinout WHEN NEW.Userid = '13' "
                          "BEGIN SELECT RAISE(ABORT, 'employee 13 is locked'); END")
        << QStringLiteral("DROP TRIGGER refuse") << QStringLiteral("KQDATA.kvq中有1条记录未能存入数据库:")
        << QStringList{QStringLiteral("12 2024-03-01 08:00:00 I"), QStringLiteral("14 2024-03-01 08:00:00 I")};
    // The server abandons the whole transaction at the first refusal.
    QTest::newRow("postgresql")
        << QStringLiteral("CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN IF NEW.Userid = '13' THEN "
                          "RAISE EXCEPTION 'employee 13 is locked'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql; "
                          "CREATE TRIGGER refuse BEFORE INSERT ON Checkinout FOR EACH ROW EXECUTE FUNCTION refuse()")
        << QStringLiteral("DROP TRIGGER refuse ON Checkinout") << QStringLiteral("KQDATA.kvq中有")
        << QStringList{};
}

void TestImportRecordFile::refusedRecordsKeepTheFile()
{
    QFETCH(QString, refuseEmployee13);
    QFETCH(QString, allowAgain);
    QFETCH(QString, refusedLine);
    QFETCH(QStringList, rowsAfterRefusal);

    const QString connection = freshDatabase();
    writeFile(QStringLiteral("KQDATA.kvq"), recordFile(3, 12));
    QVERIFY(rawExec(refuseEmployee13));

    RecordingSinks sinks = importFile(connection, QStringLiteral("KQDATA.kvq"));
    QCOMPARE(sinks.texts().size(), 2);
    QVERIFY2(sinks.texts()[1].startsWith(refusedLine), qPrintable(sinks.texts()[1]));
    QVERIFY2(sinks.texts()[1].contains(QStringLiteral("employee 13 is locked")), qPrintable(sinks.texts()[1]));
    QCOMPARE(sinks.failures(), (QList<bool>{false, true}));
    QCOMPARE(rows(), rowsAfterRefusal);
    QCOMPARE(folderEntries(), QStringList{QStringLiteral("KQDATA.kvq")});

    // The next run stores what is missing; what is there is not doubled.
    QVERIFY(rawExec(allowAgain));
    sinks = importFile(connection, QStringLiteral("KQDATA.kvq"));
    QCOMPARE(sinks.failures(), (QList<bool>{false, false}));
    QCOMPARE(rows().size(), 3);
    QCOMPARE(folderEntries(), QStringList{QStringLiteral("KQDATA.kvq.bak")});
}

void TestImportRecordFile::existingBackupsAreKept()
{
    const QString connection = freshDatabase();
    writeFile(QStringLiteral("KQDATA.kvq"), kExample);
    writeFile(QStringLiteral("KQDATA.kvq.bak"), "first");
    writeFile(QStringLiteral("KQDATA.kvq.1.bak"), "second");

    const RecordingSinks sinks = importFile(connection, QStringLiteral("KQDATA.kvq"));
    QCOMPARE(sinks.texts().value(1), QStringLiteral("重命名KQDATA.kvq文件,为KQDATA.kvq.2.bak文件。"));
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

    QCOMPARE(sinks.texts().size(), 2);
    QVERIFY2(sinks.texts()[1].startsWith(QStringLiteral("重命名KQDATA.kvq文件,为KQDATA.kvq.bak文件失败:")), qPrintable(sinks.texts()[1]));
    QCOMPARE(sinks.failures(), (QList<bool>{false, true}));
    QCOMPARE(rows(), kExampleRows);
}

void TestImportRecordFile::manyInvalidRecordsAreSummed()
{
    const QString connection = freshDatabase();
    writeFile(QStringLiteral("KQDATA.kvq"), recordFile(15, 1, "241301"));
    const RecordingSinks sinks = importFile(connection, QStringLiteral("KQDATA.kvq"));
    QCOMPARE(sinks.texts().size(), 1 + 10 + 1 + 1);
    QCOMPARE(sinks.texts()[11], QStringLiteral("KQDATA.kvq中另有5条日期或时间无效的记录未导入。"));
    QCOMPARE(sinks.texts()[12], QStringLiteral("重命名KQDATA.kvq文件,为KQDATA.kvq.bak文件。"));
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
    QCOMPARE(sinks.texts().size(), 4);
    QVERIFY2(sinks.texts()[3].startsWith(QStringLiteral("KQDATA.kvq中有2条记录未能存入数据库:")), qPrintable(sinks.texts()[3]));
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
    QCOMPARE(sinks.texts(), (QStringList{
        separator, QStringLiteral("序列号为\"5512\"的考勤机数据"),
        QStringLiteral("共有记录1条"), QStringLiteral("重命名KQNEDATA.kvq文件,为KQNEDATA.kvq.bak文件。"),
        separator, QStringLiteral("序列号为\"未知的\"的考勤机数据"),
        QStringLiteral("共有记录2条"), QStringLiteral("重命名KQDATA.kvq文件,为KQDATA.kvq.bak文件。"),
        QStringLiteral("共有记录1条"), QStringLiteral("重命名KQNEDATA.kvq文件,为KQNEDATA.kvq.bak文件。")}));
    QCOMPARE(rows(), (QStringList{kExampleRows[0], kExampleRows[1], QStringLiteral("3 2024-03-01 08:00:00 I")}));
}

QTEST_GUILESS_MAIN(TestImportRecordFile)
#include "tst_importrecordfile.moc"
