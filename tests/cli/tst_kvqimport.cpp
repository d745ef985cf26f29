/*
 * Starts kvq import as a process and checks what a caller sees: the lines on standard output, the
 * text on standard error and the exit status. Status 0 means that the records were stored, 1 that
 * something was wrong with the disk or its data, and 2 that the options or the database were
 * unusable and no line was printed. Most tests go through kvq(), which collects these three, and
 * take a new database from freshDatabase(), so the counts of known records start at zero. Printed
 * lines begin with a time, which is taken off or skipped before texts are compared.
 */
#include "database/AttendanceDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// Runs the real kvq program on disk folders and databases of its own.
class TestKvqImport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void printsLinesAndExitStatus_data();
    void printsLinesAndExitStatus();
    void usageAndDatabaseErrors_data();
    void usageAndDatabaseErrors();
    void aDiskWithNothingToImport();
    void controlCharactersAreShownEscaped();
    void helpDescribesTheImports();

private:
    // What one run left behind: lines holds standard output without its blank lines, err holds
    // standard error undivided.
    struct Run
    {
        int status;
        QStringList lines;
        QString err;
    };
    Run kvq(const QStringList &arguments);
    QString freshDatabase();

    QTemporaryDir m_dir;
    // Numbers the database files, so that each call of freshDatabase() gets a file of its own in
    // m_dir: attendance1.db, attendance2.db and so on.
    int m_databases = 0;
};

void TestKvqImport::initTestCase()
{
    QVERIFY(QFile::exists(QStringLiteral(KVQ_BIN_DIR "/kvq")));
}

TestKvqImport::Run TestKvqImport::kvq(const QStringList &arguments)
{
    QProcess process;
    // Puts "import" in front, so callers pass only the options.
    process.start(QStringLiteral(KVQ_BIN_DIR "/kvq"), QStringList{QStringLiteral("import")} + arguments);
    process.waitForFinished(60000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts),
            QString::fromUtf8(process.readAllStandardError())};
}

QString TestKvqImport::freshDatabase()
{
    const QString file = m_dir.filePath(QStringLiteral("attendance%1.db").arg(++m_databases));
    QFile empty(file);
    // Opening for writing creates the file. SQLite takes a file of zero length as a database
    // without tables, which createSchema() then fills.
    empty.open(QIODevice::WriteOnly);
    empty.close();
    const QString connection = QStringLiteral("Provider=SQLite;Data Source=") + file;
    DatabaseError error;
    const auto db = AttendanceDatabase::open(connection, &error);
    // Ends the whole program, since QVERIFY contains a plain return and cannot be used in a
    // function that returns a value. db is tested first, so createSchema() is not called without a
    // database.
    if (!db || !db->createSchema(&error))
        qFatal("cannot create the schema: %s", qPrintable(error.text));
    return connection;
}

void TestKvqImport::printsLinesAndExitStatus_data()
{
    QTest::addColumn<QByteArray>("recordFile");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("status");

    const QString separator(55, u'*');
    const QString serial = QStringLiteral("序列号为\"5512\"的考勤机数据");
    // Only the record figures vary; the employee and template figures stay 0 because these disks
    // hold a record file alone.
    const auto runSummary = [](int added, int left) {
        return QStringLiteral("本次处理:考勤记录新增%1条,已有0条,未导入%2条;员工资料导入0名,未导入0名;指纹模板存入0个,已有0个,未存入0个。")
            .arg(added).arg(left);
    };
    QTest::newRow("records stored")
        << QByteArray("(cmd,kqdata,ok,2)\r\n(kqdata,000015,060321,081503,0)\r\n(kqdata,000015,060321,173010,1)\r\n")
        << QStringList{separator, serial, QStringLiteral("共有记录2条"), QStringLiteral("KQDATA.kvq:新记录2条,已有0条,未导入0条。"),
                       QStringLiteral("重命名KQDATA.kvq文件,为KQDATA.kvq.bak文件。"), runSummary(2, 0)}
        << 0;
    // An error header gives neither a record count nor a rename line. The summary is all zeros and
    // the status is still 1, so the figures alone do not tell a failure.
    QTest::newRow("wrong format is a failure")
        << QByteArray("(cmd,kqdata,err)") << QStringList{separator, serial, QStringLiteral("KQDATA.kvq是错误的文件格式。"), runSummary(0, 0)}
        << 1;
    // 060231 is February 31. The record follows its header without a line break and is still
    // found; the message quotes it without its closing bracket. The file is renamed even though
    // its only record was refused.
    QTest::newRow("invalid date is a failure")
        << QByteArray("(cmd,kqdata,ok,1)(kqdata,1,060231,081503,0)")
        << QStringList{separator, serial, QStringLiteral("共有记录1条"),
                       QStringLiteral("KQDATA.kvq中的记录\"(kqdata,1,060231,081503,0\"日期或时间无效,未导入。"),
                       QStringLiteral("KQDATA.kvq:新记录0条,已有0条,未导入1条。"),
                       QStringLiteral("重命名KQDATA.kvq文件,为KQDATA.kvq.bak文件。"), runSummary(0, 1)}
        << 1;
}

void TestKvqImport::printsLinesAndExitStatus()
{
    QFETCH(QByteArray, recordFile);
    QFETCH(QStringList, lines);
    QFETCH(int, status);

    QTemporaryDir disk;
    QVERIFY(QDir(disk.path()).mkdir(QStringLiteral("KVQ007")));
    QFile info(disk.filePath(QStringLiteral("KVQ007/SAVEINFO.LOG")));
    QVERIFY(info.open(QIODevice::WriteOnly));
    // The second field, 5512, is the serial number that the second expected line quotes.
    info.write("KVQ,5512,v1");
    info.close();
    QFile records(disk.filePath(QStringLiteral("KVQ007/KQDATA.kvq")));
    QVERIFY(records.open(QIODevice::WriteOnly));
    records.write(recordFile);
    // Closed before kvq starts, as buffered bytes would otherwise not be in the file yet.
    records.close();

    const Run run = kvq({QStringLiteral("--drive"), disk.path() + u'/', QStringLiteral("--db"), freshDatabase()});
    QCOMPARE(run.status, status);
    // Checked before the loop: it ends the test on a difference, so run.lines[i] stays within
    // range.
    QCOMPARE(run.lines.size(), lines.size());
    // Two digits three times, then a tab: "08:15:03\ttext" yields "text". A line without a time
    // fails.
    static const QRegularExpression stamped(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\t(.*)$"));
    for (int i = 0; i < lines.size(); ++i) {
        const QRegularExpressionMatch match = stamped.match(run.lines[i]);
        QVERIFY2(match.hasMatch(), qPrintable(run.lines[i]));
        QCOMPARE(match.captured(1), lines[i]);
    }
}

void TestKvqImport::usageAndDatabaseErrors_data()
{
    QTest::addColumn<QStringList>("arguments"); // %1: an existing empty folder
    QTest::addColumn<QString>("error");

    QTest::newRow("no drive") << QStringList{} << QStringLiteral("--drive DIR is required");
    // An empty value gets a message of its own, unlike a missing option.
    QTest::newRow("empty drive") << QStringList{QStringLiteral("--drive=")} << QStringLiteral("请选U优盘!");
    QTest::newRow("unknown option") << QStringList{QStringLiteral("--drive=%1"), QStringLiteral("--fast")} << QStringLiteral("fast");
    QTest::newRow("a folder that does not exist")
        << QStringList{QStringLiteral("--drive=%1/nothing/")} << QStringLiteral("文件夹\"%1/nothing/\"不存在");
    QTest::newRow("a file") << QStringList{QStringLiteral("--drive=%1/file")} << QStringLiteral("\"%1/file\"不是文件夹");
    // The drive exists in this row, so the database alone can be at fault.
    QTest::newRow("missing database file")
        << QStringList{QStringLiteral("--drive=%1"), QStringLiteral("--db=Provider=SQLite;Data Source=/nonexistent/a.db")}
        << QStringLiteral("the database cannot be opened");
    // The password is there to be looked for: the test fails if "hidden" turns up in the error
    // text.
    QTest::newRow("unknown provider")
        << QStringList{QStringLiteral("--drive=%1"), QStringLiteral("--db=Provider=Nothing.1;Password=hidden")}
        << QStringLiteral("the database cannot be opened");
    // Not the default database without a word.
    QTest::newRow("empty database") << QStringList{QStringLiteral("--drive=%1"), QStringLiteral("--db=")}
                                    << QStringLiteral("kvq import: --db is given an empty CONNECTION.");
}

void TestKvqImport::usageAndDatabaseErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("file")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // arg() prints a warning when the string has no %1, so only those that have one are filled in.
    for (QString &argument : arguments)
        argument = argument.contains(u"%1") ? argument.arg(dir.path()) : argument;
    const Run run = kvq(arguments);
    QCOMPARE(run.status, 2);
    QVERIFY(run.lines.isEmpty());
    QVERIFY2(run.err.contains(error.contains(u"%1") ? error.arg(dir.path()) : error), qPrintable(run.err));
    QVERIFY(!run.err.contains(QStringLiteral("hidden")));
    // Naming a missing folder as the drive must not create it.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("nothing"))));
}

void TestKvqImport::aDiskWithNothingToImport()
{
    // A folder without a terminal folder (the wrong disk, or one not yet
    // through a terminal): said in a line, and not a success.
    QTemporaryDir disk;
    // The database is a working one, so status 1 can only come from the disk.
    const Run run = kvq({QStringLiteral("--drive"), disk.path(), QStringLiteral("--db"), freshDatabase()});
    QCOMPARE(run.status, 1);
    // endsWith() passes over the time. value(0) gives an empty text when nothing was printed,
    // where [0] would stop the program.
    QVERIFY2(run.lines.value(0).endsWith(QStringLiteral("%1/下没有考勤机文件夹(KVQ000~KVQ098),没有导入任何数据。").arg(disk.path())),
             qPrintable(run.lines.value(0)));
}

void TestKvqImport::controlCharactersAreShownEscaped()
{
    QTemporaryDir disk;
    QVERIFY(QDir(disk.path()).mkdir(QStringLiteral("KVQ000")));
    QFile info(disk.filePath(QStringLiteral("KVQ000/SAVEINFO.LOG")));
    QVERIFY(info.open(QIODevice::WriteOnly));
    // The length is given because of the zero byte; without it the text would end after "ok".
    info.write(QByteArray("X,\x1b[2K\x1b[1Aok\0hidden\r\nforged line,", 32));
    info.close();
    // Started directly and not through kvq(), which decodes and splits the output: here the raw
    // bytes count.
    QProcess process;
    process.start(QStringLiteral(KVQ_BIN_DIR "/kvq"), {QStringLiteral("import"), QStringLiteral("--drive"), disk.path(),
                                                      QStringLiteral("--db"), freshDatabase()});
    QVERIFY(process.waitForFinished(60000));
    const QByteArray out = process.readAllStandardOutput();
    QVERIFY(!out.contains('\x1b'));
    QVERIFY(!out.contains('\0'));
    // Each control character appears as a backslash, an x and two upper-case hexadecimal digits,
    // the line break as \x0D\x0A.
    QVERIFY2(out.contains("\\x1B[2K\\x1B[1Aok\\x00hidden\\x0D\\x0Aforged line"), out.constData());
    QCOMPARE(out.count('\n'), 3); // separator, serial, summary: nothing forged
}

void TestKvqImport::helpDescribesTheImports()
{
    // Help needs no --drive, goes to standard output and counts as a success.
    const Run run = kvq({QStringLiteral("--help")});
    QCOMPARE(run.status, 0);
    const QString help = run.lines.join(u'\n');
    for (const char *words : {"KQDATA.kvq", "KQNEDATA.kvq", "YGDATA.KVQ", "GETTEPT0.kvq", "GETTEPT1.kvq", "Exit status"})
        QVERIFY2(help.contains(QString::fromLatin1(words)), words);
}

QTEST_GUILESS_MAIN(TestKvqImport)
#include "tst_kvqimport.moc"
