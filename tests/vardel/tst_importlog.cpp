/*
 * Runs whole imports against a throwaway disk, program folder and SQLite database, then reads the
 * month's log back from the file system. The set-up before a test builds all three afresh, and a
 * test hands them to RunImport through one setup that varies only in its connection string. What
 * the run told its sinks is compared with what the log holds, once the stamps are checked and
 * stripped. Most tests first put an obstacle at the database, the log's name or the lock's name
 * and check whether the run goes on or stops.
 */
#include "RecordingSinks.h"
#include "TestDatabase.h"
#include "TestFiles.h"
#include "core/ImportLog.h"
#include "core/RunImport.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// The month's import log of a run: its heading, every event line with the
// date and time, runs appended one after the other, and a log that cannot be
// written told in one line while the import goes on.
class TestImportLog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void runsAppendTheirLines();
    void databaseThatCannotBeOpened();
    void logThatCannotBeWritten_data();
    void logThatCannotBeWritten();
    void lockThatCannotBeTakenStopsTheRun();

private:
    ImportRunSetup setup(const QString &connection) const;
    QString logPath() const { return m_program->filePath(ImportLogName(QDate::currentDate())); }
    // The log's entries as their texts, after checking each one's stamp.
    QStringList logTexts() const;

    std::unique_ptr<QTemporaryDir> m_program;
    std::unique_ptr<QTemporaryDir> m_disk;
    std::unique_ptr<TestDatabase> m_database;
};

namespace {

// Employee 15 twice on 2006-03-21, at 08:15:03 and 17:30:10, so a first import stores two rows.
const QByteArray kRecords = "(cmd,kqdata,ok,2)\r\n(kqdata,000015,060321,081503,0)\r\n(kqdata,000015,060321,173010,1)\r\n";

} // namespace

// Qt calls this before a test function and again before each of its data rows, so a log, lock or
// renamed file of one case cannot reach the next.
void TestImportLog::init()
{
    m_program = std::make_unique<QTemporaryDir>();
    m_disk = std::make_unique<QTemporaryDir>();
    m_database = std::make_unique<TestDatabase>();
    QString error;
    QVERIFY2(m_database->createSqlite(m_program->filePath(QStringLiteral("attendance.db")), &error), qPrintable(error));
    writeTestFile(m_disk->filePath(QStringLiteral("KVQ002/SAVEINFO.LOG")), "KVQ,7001,x");
    writeTestFile(m_disk->filePath(QStringLiteral("KVQ002/KQDATA.kvq")), kRecords);
}

ImportRunSetup TestImportLog::setup(const QString &connection) const
{
    ImportRunSetup s;
    s.driveText = m_disk->path();
    s.connectionString = connection;
    // logPath() looks in this same folder. VOVavov.dat and qetolvane.dat are only named here; no
    // test creates them.
    s.dataFolder = m_program->path() + u'/';
    s.settingsFile = s.dataFolder + QStringLiteral("VOVavov.dat");
    s.languageFile = m_program->filePath(QStringLiteral("qetolvane.dat"));
    return s;
}

QStringList TestImportLog::logTexts() const
{
    // Group 1 is the stamp and group 2 the text after the tab: "2024-03-01 08:00:00", a tab and
    // "abc" give "abc".
    static const QRegularExpression stamped(QStringLiteral("^(\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d)\\t(.*)$"));
    QStringList texts;
    const QString log = QString::fromUtf8(fileContent(logPath()));
    for (const QString &entry : log.split(u'\n', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = stamped.match(entry);
        if (!match.hasMatch()) {
            qWarning("an entry without its date and time: %s", qPrintable(entry));
            // QVERIFY cannot stand in a function that returns a value, so a bad entry gives an
            // empty list, which fails the callers' checks.
            return {};
        }
        const QDateTime when = QDateTime::fromString(match.captured(1), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (qAbs(when.secsTo(QDateTime::currentDateTime())) > 600) {
            qWarning("an entry with another date: %s", qPrintable(entry));
            return {};
        }
        texts += match.captured(2);
    }
    return texts;
}

void TestImportLog::runsAppendTheirLines()
{
    // The password stands in the string; the log shows its place only.
    const QString connection = m_database->connectionString() + QStringLiteral(";Password=Secret1");
    RecordingSinks first;
    QCOMPARE(RunImport(setup(connection), first, first).outcome, ImportRunResult::Done);
    RecordingSinks second;
    QCOMPARE(RunImport(setup(connection), second, second).outcome, ImportRunResult::Done);

    // setup() passes the disk path without a final slash and the heading shows it with one. Both
    // values go in with one arg() call, so a percent sign in a path is not taken for a marker.
    const QString heading = QStringLiteral("处理%1/,数据库:%2;Password=****")
                                .arg(m_disk->path(), m_database->connectionString());
    // Two headings mean that the second run appended; a run that truncated the log would leave
    // one.
    const QStringList expected = QStringList{heading} + first.texts() + QStringList{heading} + second.texts();
    QCOMPARE(logTexts(), expected);
    QVERIFY(!fileContent(logPath()).contains("Secret1"));
    // Both runs told what they did: the second found the file renamed.
    QVERIFY(first.texts().contains(QStringLiteral("KQDATA.kvq:新记录2条,已有0条,未导入0条。")));
    QVERIFY(!second.texts().contains(QStringLiteral("共有记录2条")));
}

void TestImportLog::databaseThatCannotBeOpened()
{
    // SQLite by default creates a missing file on opening; here the run must report it as
    // unavailable instead.
    const QString missing = m_program->filePath(QStringLiteral("missing.db"));
    RecordingSinks sinks;
    const QString connection = QStringLiteral("Provider=SQLite;Data Source=") + missing + QStringLiteral(";Pwd=hidden");
    QCOMPARE(RunImport(setup(connection), sinks, sinks).outcome, ImportRunResult::DatabaseUnavailable);
    const QStringList texts = logTexts();
    QCOMPARE(texts.size(), 2);
    QVERIFY2(texts[1].startsWith(QStringLiteral("数据库无法打开:")) && texts[1].contains(missing), qPrintable(texts[1]));
    QVERIFY(!fileContent(logPath()).contains("hidden"));
    QVERIFY(sinks.lines.isEmpty()); // the dialog and kvq tell it their own way
}

void TestImportLog::logThatCannotBeWritten_data()
{
    // What stands at the log's name, and the words that name it.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a folder") << QStringLiteral("folder") << QStringLiteral("它是文件夹");
    QTest::newRow("a link to another user's file: not written through") << QStringLiteral("link")
                                                                        << QStringLiteral("它是符号链接");
    // Writes to /dev/full fail for lack of space, yet the reason expected is the link itself: the
    // entry is judged, not its target.
    QTest::newRow("a link to a full device") << QStringLiteral("device") << QStringLiteral("它是符号链接");
    QTest::newRow("a named pipe: never waited on") << QStringLiteral("pipe") << QStringLiteral("它是命名管道");
}

void TestImportLog::logThatCannotBeWritten()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    const QString profile = m_disk->filePath(QStringLiteral("profile"));
    writeTestFile(profile, "PATH=/usr/bin\n");
    // The entry has to stand there before the run opens its log. The pipe has no reader, so a
    // plain open for writing would block the test.
    if (kind == u"folder")
        QVERIFY(QDir().mkpath(logPath()));
    else if (kind == u"link")
        QVERIFY(QFile::link(profile, logPath()));
    else if (kind == u"device")
        QVERIFY(QFile::link(QStringLiteral("/dev/full"), logPath()));
    else
        QCOMPARE(::mkfifo(QFile::encodeName(logPath()).constData(), 0600), 0);

    RecordingSinks sinks;
    QCOMPARE(RunImport(setup(m_database->connectionString()), sinks, sinks).outcome, ImportRunResult::Done);
    // The run has several lines to log, but the failure is told once, and before any other line.
    const QStringList told = sinks.texts().filter(QStringLiteral("无法写入导入日志"));
    QCOMPARE(told.size(), 1);
    QVERIFY2(told[0].startsWith(QStringLiteral("无法写入导入日志%1:%2").arg(logPath(), reason)), qPrintable(told[0]));
    QCOMPARE(sinks.lines.constFirst().failure, true);
    QCOMPARE(fileContent(profile), QByteArray("PATH=/usr/bin\n"));
    // The import itself went on.
    QCOMPARE(m_database->rows().size(), 2);
    QVERIFY(QFile::exists(m_disk->filePath(QStringLiteral("KVQ002/KQDATA.kvq.bak"))));
}

void TestImportLog::lockThatCannotBeTakenStopsTheRun()
{
    // A link planted at the lock's name: no lock, so no run, and nothing
    // written through it.
    const QString victim = m_disk->filePath(QStringLiteral("victim"));
    writeTestFile(victim, "not yours");
    const QString lock = m_program->filePath(QStringLiteral("import.lock"));
    QVERIFY(QFile::link(victim, lock));
    RecordingSinks sinks;
    const ImportRunResult result = RunImport(setup(m_database->connectionString()), sinks, sinks);
    // Unlike a log that cannot be written, a lock that cannot be taken ends the run before a row
    // is stored or a log begun.
    QCOMPARE(result.outcome, ImportRunResult::FolderUnusable);
    QCOMPARE(result.message, QStringLiteral("无法锁定%1/:\"%2\":它是符号链接,不是普通文件,未打开。导入没有进行。")
                                 .arg(m_program->path(), lock));
    QCOMPARE(fileContent(victim), QByteArray("not yours"));
    QVERIFY(m_database->rows().isEmpty());
    QVERIFY(!QFile::exists(logPath()));
}

// No GUI is needed, so the tests run without a display. The moc file is included because the
// Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestImportLog)
#include "tst_importlog.moc"
