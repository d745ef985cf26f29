#include "RecordingSinks.h"
#include "TestDatabase.h"
#include "TestFiles.h"
#include "core/ImportLog.h"
#include "core/RunImport.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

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

private:
    ImportRunSetup setup(const QString &connection) const;
    QString logPath() const { return ImportLogPath(m_program->path() + u'/', QDate::currentDate()); }
    // The log's entries as their texts, after checking each one's stamp.
    QStringList logTexts() const;

    std::unique_ptr<QTemporaryDir> m_program;
    std::unique_ptr<QTemporaryDir> m_disk;
    std::unique_ptr<TestDatabase> m_database;
};

namespace {

const QByteArray kRecords = "(cmd,kqdata,ok,2)\r\n(kqdata,000015,060321,081503,0)\r\n(kqdata,000015,060321,173010,1)\r\n";

} // namespace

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
    s.dataFolder = m_program->path() + u'/';
    s.settingsFile = s.dataFolder + QStringLiteral("VOVavov.dat");
    s.languageFile = m_program->filePath(QStringLiteral("qetolvane.dat"));
    return s;
}

QStringList TestImportLog::logTexts() const
{
    static const QRegularExpression stamped(QStringLiteral("^(\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d)\\t(.*)$"));
    QStringList texts;
    const QString log = QString::fromUtf8(fileContent(logPath()));
    for (const QString &entry : log.split(u'\n', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = stamped.match(entry);
        if (!match.hasMatch()) {
            qWarning("an entry without its date and time: %s", qPrintable(entry));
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

    const QString heading = QStringLiteral("处理%1/,数据库:%2;Password=****")
                                .arg(m_disk->path(), m_database->connectionString());
    const QStringList expected = QStringList{heading} + first.texts() + QStringList{heading} + second.texts();
    QCOMPARE(logTexts(), expected);
    QVERIFY(!fileContent(logPath()).contains("Secret1"));
    // Both runs told what they did: the second found the file renamed.
    QVERIFY(first.texts().contains(QStringLiteral("KQDATA.kvq:新记录2条,已有0条,未导入0条。")));
    QVERIFY(!second.texts().contains(QStringLiteral("共有记录2条")));
}

void TestImportLog::databaseThatCannotBeOpened()
{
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
    QTest::addColumn<QString>("kind");
    QTest::newRow("a folder in its place: cannot be opened") << QStringLiteral("folder");
    QTest::newRow("a device that is full: cannot be written") << QStringLiteral("full");
}

void TestImportLog::logThatCannotBeWritten()
{
    QFETCH(QString, kind);
    if (kind == u"folder")
        QVERIFY(QDir().mkpath(logPath()));
    else
        QVERIFY(QFile::link(QStringLiteral("/dev/full"), logPath()));

    RecordingSinks sinks;
    QCOMPARE(RunImport(setup(m_database->connectionString()), sinks, sinks).outcome, ImportRunResult::Done);
    const QStringList told = sinks.texts().filter(QStringLiteral("无法写入导入日志"));
    QCOMPARE(told.size(), 1);
    QVERIFY2(told[0].startsWith(QStringLiteral("无法写入导入日志%1:").arg(logPath())), qPrintable(told[0]));
    QCOMPARE(sinks.lines.constFirst().failure, true);
    // The import itself went on.
    QCOMPARE(m_database->rows().size(), 2);
    QVERIFY(QFile::exists(m_disk->filePath(QStringLiteral("KVQ002/KQDATA.kvq.bak"))));
}

QTEST_GUILESS_MAIN(TestImportLog)
#include "tst_importlog.moc"
