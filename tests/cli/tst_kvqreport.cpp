/*
 * Starts the built kvq executable with its report command in a process of its own and checks the
 * exit status, both output streams and the files written. initTestCase puts one SQLite database
 * into a temporary folder, and the later tests share it, so a test must leave its contents as they
 * were. Expected dates and rows come from ReportFixture and have to change together with it. Bad
 * arguments are expected to end with status 2, a report that cannot be made with status 1, and a
 * report without rows still with 0.
 */
#include "CsvRead.h"
#include "PrivateKvq.h"
#include "ReportFixture.h"
#include "TestDatabase.h"
#include "TestFiles.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

// Runs the real kvq program's report on a fixture database.
class TestKvqReport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void textTableOnStandardOutput();
    void csvFileReadsBack_data();
    void csvFileReadsBack();
    void employeesAddUpAndMissingOnesAreNamed();
    void usageErrors_data();
    void usageErrors();
    void failuresEndWithAMessage_data();
    void failuresEndWithAMessage();
    void outputNeverHarmsWhatTheReportReads();
    void outputLinkIsReplacedNotWrittenThrough();

private:
    // The members stand in the order in which kvq() fills them by brace initialisation. out stays
    // raw bytes so that each test decides how to decode it, while err is text because messages are
    // compared as words.
    struct Run
    {
        int status;
        QByteArray out;
        QString err;
    };
    Run kvq(const QStringList &arguments);
    QStringList range() const;

    // Declared before m_database, so it is destroyed after it: the folder is removed only once the
    // object working on a file inside it is gone.
    QTemporaryDir m_dir;
    TestDatabase m_database;
};

// Qt Test runs this before the other tests and runs none of them if a check here fails. A missing
// program or an unfilled database is thus reported once, not as a puzzling failure in each test.
void TestKvqReport::initTestCase()
{
    QVERIFY(QFile::exists(QStringLiteral(KVQ_BIN_DIR "/kvq")));
    QVERIFY(m_dir.isValid());
    QString error;
    QVERIFY2(m_database.createSqlite(m_dir.filePath(QStringLiteral("attendance.db")), &error), qPrintable(error));
    QVERIFY2(ReportFixture::fill(m_database.connectionString(), &error), qPrintable(error));
}

// Puts the word report before the arguments, so callers give options only. The exit code and the
// streams are read after the wait for the program's end, because they are complete only then.
TestKvqReport::Run TestKvqReport::kvq(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(KVQ_BIN_DIR "/kvq"), QStringList{QStringLiteral("report")} + arguments);
    process.waitForFinished(60000);
    return {process.exitCode(), process.readAllStandardOutput(), QString::fromUtf8(process.readAllStandardError())};
}

// The arguments a run needs to succeed, to which tests append their own. Since a repeated --from
// is refused, a test that wants other dates has to build its own list, as the April run does.
QStringList TestKvqReport::range() const
{
    return {QStringLiteral("--from"), ReportFixture::kFrom, QStringLiteral("--to"), ReportFixture::kTo,
            QStringLiteral("--db"), m_database.connectionString()};
}

// Chinese characters count as two columns in the padding. The name column is 11 wide, from Smith,
// "Jr" with its quotes, plus two spaces: 姓名 takes 4 columns and gets 9 spaces. The last column is
// not padded, and the empty string at the end of the list stands for the final newline.
void TestKvqReport::textTableOnStandardOutput()
{
    // Employee 12 comes in at 22:00 and leaves at 06:00 the next morning. The report groups by
    // calendar day, so this gives two rows with one check each.
    const Run run = kvq(range() + QStringList{QStringLiteral("--employee"), QStringLiteral("12,100")});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QString());
    // The escape sequence in employee 100's name is shown, not sent to the terminal.
    QCOMPARE(QString::fromUtf8(run.out).split(u'\n'), (QStringList{
        QStringLiteral("工号  姓名         部门号  日期        首次打卡  末次打卡  打卡次数  打卡记录"),
        QStringLiteral("12    Smith, \"Jr\"  2       2024-03-01  22:00:00  22:00:00  1         22:00:00 I"),
        QStringLiteral("12    Smith, \"Jr\"  2       2024-03-02  06:00:00  06:00:00  1         06:00:00 O"),
        QStringLiteral("100   Ann\\x1B[31m  2       2024-03-01  08:00:00  08:00:00  1         08:00:00 M"),
        QString()}));
}

void TestKvqReport::csvFileReadsBack_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("gbk");
    QTest::newRow("utf-8") << QStringList{} << false;
    QTest::newRow("gbk") << QStringList{QStringLiteral("--encoding"), QStringLiteral("gbk")} << true;
}

void TestKvqReport::csvFileReadsBack()
{
    QFETCH(QStringList, options);
    QFETCH(bool, gbk);
    // Both data rows write to the same name, so the second run also has to replace a report that
    // exists already.
    const QString file = m_dir.filePath(QStringLiteral("report.csv"));
    const Run run = kvq(range() + options + QStringList{QStringLiteral("--format"), QStringLiteral("csv"), QStringLiteral("--output"), file});
    QCOMPARE(run.status, 0);
    QVERIFY(run.out.isEmpty());
    QString problem;
    const QList<QStringList> records = ReadReportCsv(fileContent(file), gbk, &problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // value() gives an empty default when the index is out of range, so an empty file fails this
    // comparison and does not crash the test.
    QCOMPARE(records.value(0).value(1), QStringLiteral("姓名"));
    QStringList rows;
    for (const QStringList &record : records.mid(1))
        rows += record.join(u'|');
    // Names come back as stored: Chinese, quotes and commas, control characters.
    QCOMPARE(rows, ReportFixture::kReportRows);
}

// The repeated option and the comma list join into the employees 30, 15 and 7. Employee 15 has no
// checks, so three rows remain for the other two, and the notice goes to standard error, where it
// cannot spoil the CSV.
void TestKvqReport::employeesAddUpAndMissingOnesAreNamed()
{
    const Run run = kvq(range() + QStringList{QStringLiteral("--format=csv"), QStringLiteral("--employee"), QStringLiteral("30"),
                                              QStringLiteral("--employee"), QStringLiteral("15,7")});
    QCOMPARE(run.status, 0);
    QCOMPARE(QString::fromUtf8(run.out).count(QStringLiteral("\r\n")), 4); // titles and three rows
    QCOMPARE(run.err, QStringLiteral("kvq report: no checks from 2024-03-01 to 2024-03-02 for employee 15.\n"));

    // Without --employee there is nobody to name, so the notice gives the dates alone. Finding
    // nothing is still a success.
    const Run none = kvq({QStringLiteral("--from=2024-04-01"), QStringLiteral("--to=2024-04-30"), QStringLiteral("--db"),
                          m_database.connectionString()});
    QCOMPARE(none.status, 0);
    QCOMPARE(none.err, QStringLiteral("kvq report: no checks from 2024-04-01 to 2024-04-30.\n"));
}

// Each row breaks one rule and is otherwise valid, so that the expected words can come from that
// rule only. No row names a usable database, so the mistake has to be found from the arguments.
void TestKvqReport::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");

    const QString from = QStringLiteral("--from=2024-03-01");
    const QString to = QStringLiteral("--to=2024-03-02");
    QTest::newRow("no from") << QStringList{to} << QStringLiteral("--from DATE is required");
    QTest::newRow("no to") << QStringList{from} << QStringLiteral("--to DATE is required");
    // 2024 is a leap year, so 29 February would pass and the 30th is the first day that does not
    // exist.
    QTest::newRow("no such day") << QStringList{QStringLiteral("--from=2024-02-30"), to} << QStringLiteral("not '2024-02-30'");
    QTest::newRow("not iso") << QStringList{from, QStringLiteral("--to=2.3.2024")} << QStringLiteral("yyyy-MM-dd");
    QTest::newRow("no leading zeros") << QStringList{QStringLiteral("--from=2024-3-1"), to} << QStringLiteral("yyyy-MM-dd");
    QTest::newRow("empty range") << QStringList{QStringLiteral("--from=2024-03-02"), QStringLiteral("--to=2024-03-01")}
                                 << QStringLiteral("the range is empty");
    QTest::newRow("from twice") << QStringList{from, from, to} << QStringLiteral("--from is given more than once");
    // Repeating an option is refused even when both values agree.
    QTest::newRow("format twice") << QStringList{from, to, QStringLiteral("--format=csv"), QStringLiteral("--format=csv")}
                                  << QStringLiteral("--format is given more than once");
    QTest::newRow("unknown format") << QStringList{from, to, QStringLiteral("--format=xlsx")} << QStringLiteral("not 'xlsx'");
    QTest::newRow("unknown encoding") << QStringList{from, to, QStringLiteral("--encoding=latin1")} << QStringLiteral("not 'latin1'");
    // One good number does not save the list: 7 is valid, x1 is not, and the message names the
    // part at fault.
    QTest::newRow("employee not a number") << QStringList{from, to, QStringLiteral("--employee=7,x1")} << QStringLiteral("'x1' is not");
    QTest::newRow("employee empty") << QStringList{from, to, QStringLiteral("--employee=,")} << QStringLiteral("at least one");
    QTest::newRow("department not a number") << QStringList{from, to, QStringLiteral("--department=sales")} << QStringLiteral("not 'sales'");
    QTest::newRow("output without a name") << QStringList{from, to, QStringLiteral("--output=")} << QStringLiteral("--output needs");
    QTest::newRow("empty database") << QStringList{from, to, QStringLiteral("--db=")} << QStringLiteral("--db is given an empty CONNECTION");
    // The sheet command has --month, report does not.
    QTest::newRow("unknown option") << QStringList{from, to, QStringLiteral("--month")} << QStringLiteral("month");
}

void TestKvqReport::usageErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    const Run run = kvq(arguments);
    QCOMPARE(run.status, 2);
    QVERIFY(run.out.isEmpty());
    QVERIFY2(run.err.contains(error), qPrintable(run.err));
}

// Here the arguments are well formed and the work itself fails, hence status 1 and not 2. Qt Test
// calls this after initTestCase, so m_dir and m_database are ready.
void TestKvqReport::failuresEndWithAMessage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("output"); // must not exist afterwards

    const QString missing = m_dir.filePath(QStringLiteral("no-folder/report.csv"));
    QTest::newRow("database missing")
        << QStringList{QStringLiteral("--from=2024-03-01"), QStringLiteral("--to=2024-03-02"),
                       QStringLiteral("--db=Provider=SQLite;Data Source=/nonexistent/a.db")}
        << QStringLiteral("the database cannot be opened") << QString();
    const QString empty = m_dir.filePath(QStringLiteral("empty.db"));
    // SQLite accepts a file of zero bytes as an empty database, so opening succeeds and the report
    // fails later, when the tables are needed.
    writeTestFile(empty, QByteArray()); // a database without the attendance tables
    const QString unwritten = m_dir.filePath(QStringLiteral("unwritten.csv"));
    QTest::newRow("database without tables")
        << QStringList{QStringLiteral("--from=2024-03-01"), QStringLiteral("--to=2024-03-02"),
                       QStringLiteral("--db=Provider=SQLite;Data Source=") + empty, QStringLiteral("--output"), unwritten}
        << unwritten + QStringLiteral(" was not written") << unwritten;
    QTest::newRow("output folder missing") << range() + QStringList{QStringLiteral("--output"), missing}
                                           << QStringLiteral("cannot write ") + missing << missing;
}

void TestKvqReport::failuresEndWithAMessage()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    QFETCH(QString, output);
    const Run run = kvq(arguments);
    QCOMPARE(run.status, 1);
    QVERIFY(run.out.isEmpty());
    QVERIFY2(run.err.contains(error), qPrintable(run.err));
    // The first data row names no output file and has nothing to look for.
    if (!output.isEmpty())
        QVERIFY(!QFile::exists(output));
}

void TestKvqReport::outputNeverHarmsWhatTheReportReads()
{
    // The database read, by its name, through a link and by a hard link; the
    // settings file and the language file beside a kvq of the test's own.
    PrivateKvq kvq;
    // The local kvq hides the member function of that name, so the runs in this test go through
    // PrivateKvq.
    QVERIFY(kvq.isInstalled());
    const QString settings = kvq.folder() + QStringLiteral("VOVavov.dat");
    // The runs below pass no --db; the connection stands in this settings file, which makes the
    // file one of the things the report reads.
    const QByteArray setting = "[SYSCONTROL]\r\nDBConnection=" + m_database.connectionString().toUtf8() + "\r\n";
    writeTestFile(settings, setting);
    const QString language = kvq.folder() + QStringLiteral("qetolvane.dat");
    writeTestFile(language, "[LRDMSG]\r\n");
    const QString linked = m_dir.filePath(QStringLiteral("db-link.csv"));
    QVERIFY(QFile::link(m_database.file(), linked));
    const QString hardLinked = m_dir.filePath(QStringLiteral("db-hard.csv"));
    // A hard link is a second name for the same file, with no target to resolve. Comparing paths,
    // even resolved ones, cannot reveal it; the identity of the file has to be compared.
    QCOMPARE(::link(QFile::encodeName(m_database.file()).constData(), QFile::encodeName(hardLinked).constData()), 0);
    const QByteArray database = fileContent(m_database.file());

    for (const QString &output : {m_database.file(), linked, hardLinked, settings, language}) {
        const PrivateKvq::Run run = kvq.run({QStringLiteral("report"), QStringLiteral("--from"), ReportFixture::kFrom,
                                             QStringLiteral("--to"), ReportFixture::kTo, QStringLiteral("--format=csv"),
                                             QStringLiteral("--output"), output});
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.contains(QStringLiteral("--output %1 is ").arg(output)), qPrintable(run.err));
    }
    QCOMPARE(fileContent(m_database.file()), database);
    QCOMPARE(fileContent(settings), setting);
    QCOMPARE(fileContent(language), QByteArray("[LRDMSG]\r\n"));
    // Had the link been replaced by a report, the database's bytes would still be equal, so the
    // link needs a check of its own.
    QVERIFY(QFileInfo(linked).isSymLink());
}

// The counterpart of the refusals above: this link leads to a file the report does not read, so
// the run succeeds. The new file takes the link's place and the target keeps its bytes.
void TestKvqReport::outputLinkIsReplacedNotWrittenThrough()
{
    const QString someoneElses = m_dir.filePath(QStringLiteral("profile"));
    writeTestFile(someoneElses, "export PATH\n");
    const QString output = m_dir.filePath(QStringLiteral("linked.csv"));
    QVERIFY(QFile::link(someoneElses, output));
    const Run run = kvq(range() + QStringList{QStringLiteral("--format=csv"), QStringLiteral("--output"), output});
    QCOMPARE(run.status, 0);
    QCOMPARE(fileContent(someoneElses), QByteArray("export PATH\n"));
    QVERIFY(!QFileInfo(output).isSymLink());
    // The UTF-8 byte-order mark shows that a CSV report now stands at this name.
    QVERIFY(fileContent(output).startsWith("\xEF\xBB\xBF"));
}

// Runs with a QCoreApplication, so no display is needed. The moc file has to be included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestKvqReport)
#include "tst_kvqreport.moc"
