/*
 * Runs the installed kvq as a child process and judges it by its exit status, its error text and
 * what is on the disk afterwards. initTestCase fills one private data folder with rules, leave, a
 * correction and the kept files; most tests then share that folder and m_dir, which holds outputs
 * and links. Each function ending in _data gives the rows for the test of the same name, and
 * outputCommand turns a row's short key into a full command line. The world-writable test makes
 * its own installation, because it changes the folder's mode.
 */
#include "PrivateKvq.h"
#include "TestFiles.h"

#include <QDir>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

// What kvq's outputs may be: never a file the programs keep, by any name;
// a pipe or a device written into and never replaced; a full standard output
// said and failed; nothing left in the temporary folder by a killed export;
// and no default database used from a data folder that every user may write.
class TestKvqOutputs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this once before the first test. If a check in it fails, the tests are not
    // run, so they may take the database and the links for granted.
    void initTestCase();
    void ownFilesAreRefused_data();
    void ownFilesAreRefused();
    void pipesAndDevicesAreWrittenInto_data();
    void pipesAndDevicesAreWrittenInto();
    void fullStandardOutputFails_data();
    void fullStandardOutputFails();
    void csvHasAColumnPerLeaveKind();
    // Slots run in the order declared. This one adds 300 employees to the shared database, so the
    // tests declared above it work on the small one.
    void killedExportLeavesNothingBehind();
    void worldWritableDataFolderIsRefused_data();
    void worldWritableDataFolderIsRefused();

private:
    // File names are appended straight to folder(), so the tests rely on its ending in a slash.
    PrivateKvq m_kvq;
    QTemporaryDir m_dir;
};

namespace {

const QString kRules = QStringLiteral(KVQ_SHEET_CASES "/rules.json");

// An output of each command that writes one, into path.
QStringList outputCommand(const QString &command, const QString &path)
{
    // The path goes last on the command line, after the options that belong to each command.
    const QStringList output{QStringLiteral("--output"), path};
    if (command == u"sheet")
        return QStringList{QStringLiteral("sheet"), QStringLiteral("--month"), QStringLiteral("2024-03")} + output;
    // xlsx is a key of these tests, not a command of kvq: it stands for sheet with --format xlsx.
    if (command == u"xlsx")
        return QStringList{QStringLiteral("sheet"), QStringLiteral("--month"), QStringLiteral("2024-03"),
                           QStringLiteral("--format"), QStringLiteral("xlsx")} + output;
    if (command == u"rules")
        return QStringList{QStringLiteral("rules"), QStringLiteral("export")} + output;
    // Any key not matched above ends here as a report, so a new key needs its own branch before
    // this line.
    return QStringList{QStringLiteral("report"), QStringLiteral("--from"), QStringLiteral("2024-03-01"),
                       QStringLiteral("--to"), QStringLiteral("2024-03-31")} + output;
}

// Starts program with its standard output opened on the given path and puts its standard error
// into err. A program ended by a signal gives -1, which can't be mistaken for the status 1 of a
// reported failure.
int runWithOutput(const QString &program, const QStringList &arguments, const QString &standardOutput, QString *err)
{
    QProcess process;
    // The redirection has to be set before start(), as it is applied when the child is launched.
    process.setStandardOutputFile(standardOutput);
    process.start(program, arguments);
    process.waitForFinished(60000);
    *err = QString::fromUtf8(process.readAllStandardError());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

} // namespace

void TestKvqOutputs::initTestCase()
{
    QVERIFY(m_kvq.isInstalled());
    QVERIFY(m_dir.isValid());
    // The built-in default database beside the private kvq, with rules, an
    // employee's leave and a correction, and the files the programs keep.
    const PrivateKvq::Run imported = m_kvq.run({QStringLiteral("rules"), QStringLiteral("import"), kRules});
    QVERIFY2(imported.status == 0, qPrintable(imported.err));
    // Two employees with two kinds of leave are what csvHasAColumnPerLeaveKind needs: employee 15
    // has one day of 病假 and no 事假, yet must get a column for both.
    QCOMPARE(m_kvq.run({QStringLiteral("leave"), QStringLiteral("add"), QStringLiteral("7"), QStringLiteral("2024-03-04"),
                        QStringLiteral("2024-03-05"), QStringLiteral("--kind"), QStringLiteral("事假")}).status, 0);
    QCOMPARE(m_kvq.run({QStringLiteral("leave"), QStringLiteral("add"), QStringLiteral("15"), QStringLiteral("2024-03-04"),
                        QStringLiteral("2024-03-04"), QStringLiteral("--kind"), QStringLiteral("病假")}).status, 0);
    QCOMPARE(m_kvq.run({QStringLiteral("punch"), QStringLiteral("add"), QStringLiteral("7"),
                        QStringLiteral("2024-03-06 08:55:00"), QStringLiteral("--reason"), QStringLiteral("forgot")}).status, 0);
    // The content of these files matters only for comparison: ownFilesAreRefused reads the bytes
    // before and after each run.
    writeTestFile(m_kvq.folder() + QStringLiteral("VOVavov.dat"), "[SYSCONTROL]\r\n");
    writeTestFile(m_kvq.folder() + QStringLiteral("qetolvane.dat"), "[LRDMSG]\r\n");
    writeTestFile(m_kvq.folder() + QStringLiteral("import-2024-03.log"), "2024-03-01 08:00:00\tlog\n");
    writeTestFile(m_kvq.folder() + QStringLiteral("import.lock"), "held");
    writeTestFile(m_kvq.folder() + QStringLiteral("Clockbook.mdb.import-lock"), "held");
    QVERIFY(QDir(m_kvq.folder()).mkdir(QStringLiteral("Template")));
    writeTestFile(m_kvq.folder() + QStringLiteral("Template/7.fpt"), QByteArray(300, 'T'));
    // The link lies outside the data folder and has a harmless .csv name, so only following it
    // shows that it leads to the database.
    QVERIFY(QFile::link(m_kvq.folder() + QStringLiteral("Clockbook.mdb"), m_dir.filePath(QStringLiteral("db-link.csv"))));
    // A hard link has no target to follow: it is the template itself under a second name, and its
    // path says nothing of the template store. link() fails across file systems, so m_dir and the
    // data folder must lie on the same one.
    QCOMPARE(::link(QFile::encodeName(m_kvq.folder() + QStringLiteral("Template/7.fpt")).constData(),
                    QFile::encodeName(m_dir.filePath(QStringLiteral("template-hard.csv"))).constData()), 0);
}

void TestKvqOutputs::ownFilesAreRefused_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("kept"); // the file that must stay as it was
    const struct
    {
        const char *name;
        // A name inside the data folder, except for "link" and "hard link", which the test turns
        // into the paths made in m_dir.
        QString output;
        QString kept;
    } targets[] = {
        {"database", QStringLiteral("Clockbook.mdb"), QStringLiteral("Clockbook.mdb")},
        {"settings file", QStringLiteral("VOVavov.dat"), QStringLiteral("VOVavov.dat")},
        {"language file", QStringLiteral("qetolvane.dat"), QStringLiteral("qetolvane.dat")},
        {"import log", QStringLiteral("import-2024-03.log"), QStringLiteral("import-2024-03.log")},
        {"import lock", QStringLiteral("import.lock"), QStringLiteral("import.lock")},
        {"database's import lock", QStringLiteral("Clockbook.mdb.import-lock"), QStringLiteral("Clockbook.mdb.import-lock")},
        {"template", QStringLiteral("Template/7.fpt"), QStringLiteral("Template/7.fpt")},
        {"new file in the template store", QStringLiteral("Template/15.fpt"), QStringLiteral("Template/7.fpt")},
        {"link to the database", QStringLiteral("link"), QStringLiteral("Clockbook.mdb")},
        {"hard link to a template", QStringLiteral("hard link"), QStringLiteral("Template/7.fpt")},
    };
    // Four commands times ten targets make 40 rows, with tags such as "sheet database" or "xlsx
    // template".
    for (const char *command : {"sheet", "xlsx", "rules", "report"}) {
        for (const auto &target : targets)
            QTest::addRow("%s %s", command, target.name) << QString::fromLatin1(command) << target.output << target.kept;
    }
}

void TestKvqOutputs::ownFilesAreRefused()
{
    QFETCH(QString, command);
    QFETCH(QString, output);
    QFETCH(QString, kept);
    const QString path = output == u"link"   ? m_dir.filePath(QStringLiteral("db-link.csv"))
        : output == u"hard link"            ? m_dir.filePath(QStringLiteral("template-hard.csv"))
                                            : m_kvq.folder() + output;
    // Read right before the run, so a row is judged by its own effect alone. For Template/15.fpt,
    // which does not exist, the neighbouring 7.fpt is watched instead.
    const QByteArray before = fileContent(m_kvq.folder() + kept);
    const PrivateKvq::Run run = m_kvq.run(outputCommand(command, path));
    // A refused output gives 2, unlike the 1 that other tests here expect when writing fails or
    // the data folder is not used.
    QCOMPARE(run.status, 2);
    // The message must name the path as it was given: for a link that is the link's own path, not
    // the file behind it.
    QVERIFY2(run.err.contains(QStringLiteral("--output %1 is ").arg(path)), qPrintable(run.err));
    QCOMPARE(fileContent(m_kvq.folder() + kept), before);
    // Replacing the link by a new file would leave the database as it was and pass the comparison
    // above, so the link is checked by itself. Of the outputs in the table, only Template/15.fpt
    // contains "15", and it must not have been created.
    if (output == u"link")
        QVERIFY(QFileInfo(path).isSymLink());
    else if (output.contains(u"15"))
        QVERIFY(!QFile::exists(path));
}

void TestKvqOutputs::pipesAndDevicesAreWrittenInto_data()
{
    QTest::addColumn<QString>("command");
    // The key also names the files in m_dir, such as sheet.out and sheet.fifo, so rows do not meet
    // each other's files.
    for (const char *command : {"sheet", "xlsx", "rules", "report"})
        QTest::newRow(command) << QString::fromLatin1(command);
}

void TestKvqOutputs::pipesAndDevicesAreWrittenInto()
{
    QFETCH(QString, command);
    // /dev/null stays the device.
    PrivateKvq::Run run = m_kvq.run(outputCommand(command, QStringLiteral("/dev/null")));
    QVERIFY2(run.status == 0, qPrintable(run.err));
    struct stat st;
    QCOMPARE(::stat("/dev/null", &st), 0);
    // Had a finished file been renamed over the path, stat would report a regular file here
    // instead of a character device.
    QVERIFY(S_ISCHR(st.st_mode));

    // What a regular file gets, a reader waiting on a pipe gets.
    const QString file = m_dir.filePath(command + QStringLiteral(".out"));
    // This output is the reference for the pipe and standard output checks below.
    run = m_kvq.run(outputCommand(command, file));
    QVERIFY2(run.status == 0, qPrintable(run.err));
    const QString fifo = m_dir.filePath(command + QStringLiteral(".fifo"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QProcess reader;
    reader.start(QStringLiteral("cat"), {fifo});
    // This proves only that cat was started. It may not have opened the pipe yet, hence the
    // repeated attempts below.
    QVERIFY(reader.waitForStarted());
    // Until cat has opened the pipe, kvq finds no reader and changes nothing.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The loop must stop at the first success: cat ends once that writer closes the pipe, and
        // a further run would find no reader. If all 100 attempts fail, the last status fails the
        // check after the loop.
        run = m_kvq.run(outputCommand(command, fifo));
        if (run.status == 0)
            break;
        QTest::qWait(20);
    }
    QVERIFY2(run.status == 0, qPrintable(run.err));
    // cat ends when the writer closes the pipe. If kvq had put a regular file in the pipe's place,
    // cat would still be waiting on the old pipe and this would time out.
    QVERIFY(reader.waitForFinished(10000));
    const QByteArray expected = fileContent(file);
    QVERIFY(!expected.isEmpty());
    const QByteArray got = reader.readAllStandardOutput();
    if (command != u"xlsx") {
        QCOMPARE(got, expected);
    } else { // a workbook carries the moment it was made, compressed
        // These four bytes begin a ZIP archive, which is what an .xlsx file is. The compressed
        // time can change the length a little, so a difference of 63 bytes passes and one of 64
        // fails.
        QVERIFY(got.startsWith("PK\x03\x04"));
        QVERIFY2(qAbs(got.size() - expected.size()) < 64, qPrintable(QStringLiteral("%1 %2").arg(got.size()).arg(expected.size())));
    }
    // isFile() is true only for a regular file, so false means that the path was not replaced.
    QCOMPARE(QFileInfo(fifo).isFile(), false);

    // A pipe nobody reads is an error at once, and stays the pipe.
    run = m_kvq.run(outputCommand(command, fifo));
    // cat has ended, so the pipe is without a reader again. An ordinary blocking open for writing
    // would wait here for one instead of returning a status.
    QCOMPARE(run.status, 1);
    QVERIFY(!QFileInfo(fifo).isFile());

    // A link to the process's own standard output (/dev/stdout is one) is
    // written into, not replaced: here a pipe to the test.
    const QString ownStdout = m_dir.filePath(command + QStringLiteral(".stdout"));
    // /proc/self is resolved by the process that opens it, so the link made here leads to kvq's
    // standard output and not to the test's.
    QVERIFY(QFile::link(QStringLiteral("/proc/self/fd/1"), ownStdout));
    // The second name lies in a folder where kvq could replace it, so it shows that the link's
    // target is taken into account and not just a path under /dev.
    for (const QString &name : {QStringLiteral("/dev/fd/1"), ownStdout}) {
        QProcess process;
        process.start(m_kvq.program(), outputCommand(command, name));
        QVERIFY(process.waitForFinished(60000));
        QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
        const QByteArray written = process.readAllStandardOutput();
        QVERIFY2(command == u"xlsx" ? written.startsWith("PK\x03\x04") : written == expected, qPrintable(name));
    }
    QVERIFY(QFileInfo(ownStdout).isSymLink());

    // A link to the device is replaced by the file, never written through.
    const QString link = m_dir.filePath(command + QStringLiteral(".link"));
    QVERIFY(QFile::link(QStringLiteral("/dev/null"), link));
    run = m_kvq.run(outputCommand(command, link));
    QVERIFY2(run.status == 0, qPrintable(run.err));
    // QFileInfo follows links for isFile(), so whether the path is still a link is asked
    // separately.
    QVERIFY(!QFileInfo(link).isSymLink());
    QVERIFY(QFileInfo(link).isFile());
}

void TestKvqOutputs::fullStandardOutputFails_data()
{
    QTest::addColumn<QStringList>("arguments");
    // The rows cover different kinds of printing: plain text, JSON, lists, a check, exports
    // without --output, and the help text.
    QTest::newRow("day") << QStringList{QStringLiteral("day"), QStringLiteral("7"), QStringLiteral("2024-03-04")};
    QTest::newRow("day json") << QStringList{QStringLiteral("day"), QStringLiteral("7"), QStringLiteral("2024-03-04"),
                                             QStringLiteral("--format"), QStringLiteral("json")};
    QTest::newRow("punch list") << QStringList{QStringLiteral("punch"), QStringLiteral("list")};
    QTest::newRow("leave list") << QStringList{QStringLiteral("leave"), QStringLiteral("list")};
    QTest::newRow("rules check") << QStringList{QStringLiteral("rules"), QStringLiteral("check"), kRules};
    QTest::newRow("rules export") << QStringList{QStringLiteral("rules"), QStringLiteral("export")};
    QTest::newRow("sheet") << QStringList{QStringLiteral("sheet"), QStringLiteral("--month"), QStringLiteral("2024-03")};
    QTest::newRow("help") << QStringList{QStringLiteral("--help")};
}

void TestKvqOutputs::fullStandardOutputFails()
{
    QFETCH(QStringList, arguments);
    QString err;
    // /dev/full can be opened like any file, but each write to it fails for lack of space. Short
    // output may sit in a buffer until it is flushed, so the failure can come as late as the end
    // of the program.
    const int status = runWithOutput(m_kvq.program(), arguments, QStringLiteral("/dev/full"), &err);
    QCOMPARE(status, 1);
    QVERIFY2(err.contains(QStringLiteral("standard output")), qPrintable(err));
    QCOMPARE(err.count(QStringLiteral("standard output")), 1); // said once
}

void TestKvqOutputs::csvHasAColumnPerLeaveKind()
{
    // Every kind used in the range gets a column, an employee without it 0.
    const PrivateKvq::Run run = m_kvq.run({QStringLiteral("sheet"), QStringLiteral("--month"), QStringLiteral("2024-03"),
                                           QStringLiteral("--format"), QStringLiteral("csv"), QStringLiteral("--employee"),
                                           QStringLiteral("15")});
    QVERIFY2(run.status == 0, qPrintable(run.err));
    // One line of titles and one for employee 15, the only one asked for.
    QCOMPARE(run.lines.size(), 2);
    const QStringList titles = run.lines[0].trimmed().split(u',');
    const QStringList row = run.lines[1].trimmed().split(u',');
    // Columns are found by title, so those placed before do not matter. A missing title gives -1,
    // which the next check catches.
    const qsizetype total = titles.indexOf(QStringLiteral("请假天数"));
    QVERIFY(total > 0);
    // The overtime title directly after the two kinds shows that no further kind got a column of
    // days.
    QCOMPARE(titles.mid(total, 4), (QStringList{QStringLiteral("请假天数"), QStringLiteral("事假天数"), QStringLiteral("病假天数"),
                                                QStringLiteral("工作日加班分钟")}));
    // Employee 15's single day of 病假 gives 1 in total, 0 for 事假 and 1 for 病假.
    QCOMPARE(row.mid(total, 3), (QStringList{QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1")}));
    // Leave by the hour has a column of hours per kind, after the rest days and corrections.
    const qsizetype rest = titles.indexOf(QStringLiteral("休息天数"));
    QVERIFY(rest > total);
    QCOMPARE(titles.mid(rest, 4), (QStringList{QStringLiteral("休息天数"), QStringLiteral("补卡次数"), QStringLiteral("事假小时"),
                                               QStringLiteral("病假小时")}));
    // Skipping two columns from the rest days passes the corrections and reaches the hours. Both
    // are 0.00, as this employee's leave was entered by the day.
    QCOMPARE(row.mid(rest + 2, 2), (QStringList{QStringLiteral("0.00"), QStringLiteral("0.00")}));
}

void TestKvqOutputs::killedExportLeavesNothingBehind()
{
    // Enough employees and days that the workbook is still being written
    // when it is killed.
    {
        // The block ends the lives of the query and the connection object before removeDatabase()
        // is called, since Qt wants neither in use by then. The file is opened as SQLite in spite
        // of its .mdb name.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("employees"));
        db.setDatabaseName(m_kvq.folder() + QStringLiteral("Clockbook.mdb"));
        QVERIFY(db.open());
        // One transaction for all rows spares SQLite a commit, with its wait for the disk, after
        // each insert.
        QVERIFY(db.transaction());
        QSqlQuery insert(db);
        QVERIFY(insert.prepare(QStringLiteral("INSERT INTO Userinfo (Userid, Name) VALUES (?, ?)")));
        // The numbers 100 to 399 give 300 employees and keep clear of 7 and 15. Over the 1827 days
        // from 2020 to 2024, that makes 548100 employee days for the export below.
        for (int employee = 100; employee < 400; ++employee) {
            insert.addBindValue(QString::number(employee));
            insert.addBindValue(QStringLiteral("员工%1").arg(employee));
            QVERIFY2(insert.exec(), qPrintable(insert.lastError().text()));
        }
        QVERIFY(db.commit());
    }
    QSqlDatabase::removeDatabase(QStringLiteral("employees"));
    QTemporaryDir temporary;
    QVERIFY(temporary.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With a temporary folder of its own, whatever is found there later comes from the kvq runs of
    // this test.
    environment.insert(QStringLiteral("TMPDIR"), temporary.path());
    // An export that was not caught holding a file is tried again, up to three times. The first
    // one caught is checked to the end and returns from the test.
    for (int attempt = 0; attempt < 3; ++attempt) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(m_kvq.program(), {QStringLiteral("sheet"), QStringLiteral("--from"), QStringLiteral("2020-01-01"),
                                        QStringLiteral("--to"), QStringLiteral("2024-12-31"), QStringLiteral("--daily"),
                                        QStringLiteral("--format"), QStringLiteral("xlsx"), QStringLiteral("--output"),
                                        m_dir.filePath(QStringLiteral("years.xlsx"))});
        QVERIFY(process.waitForStarted());
        // Killed once it holds a file in the temporary folder.
        const QString fds = QStringLiteral("/proc/%1/fd").arg(process.processId());
        bool holding = false;
        for (int wait = 0; wait < 1000 && !holding && process.state() == QProcess::Running; ++wait) {
            // QDir::System is needed because entryList() otherwise leaves out broken links, and
            // the link of an open file that has been removed looks like one.
            for (const QString &fd : QDir(fds).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
                char target[4096];
                // readlink() adds no closing zero byte, so the length it returns marks the end. It
                // is negative if the descriptor was closed since the listing, and that entry then
                // counts as no match.
                const ssize_t size = ::readlink(QFile::encodeName(fds + u'/' + fd).constData(), target, sizeof target);
                // Only the beginning is compared, because Linux adds " (deleted)" to the target of
                // a file that has no name any more.
                holding = holding || (size > 0 && QFile::decodeName(QByteArray(target, int(size))).startsWith(temporary.path()));
            }
            // qWait() also runs the event loop, through which QProcess learns that the child has
            // ended. A plain sleep would leave state() at Running.
            if (!holding)
                QTest::qWait(2);
        }
        if (!holding)
            continue;
        ::kill(pid_t(process.processId()), SIGKILL);
        // SIGKILL cannot be caught, so kvq has no chance to clean up after itself.
        QVERIFY(process.waitForFinished(10000));
        // A normal exit here would mean that the export finished before the signal came, and the
        // checks below would prove nothing.
        QCOMPARE(process.exitStatus(), QProcess::CrashExit);
        // The output's name must not exist while the workbook is unfinished, so no half-written
        // file can be taken for a complete one.
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("years.xlsx"))));
        // The workbook had no name; at most libxlsxwriter's folder is left,
        // emptied of all but a file it was making, and the next export removes it.
        const auto left = [&] {
            // Lists the folder afresh on each call, hidden and special entries included, since it
            // is asked before and after the next export.
            return QDir(temporary.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        };
        // Comparing the two sizes requires each remaining name to contain kvq-xlsx-. An empty
        // folder passes as well, with 0 equal to 0.
        QVERIFY2(left().size() <= 1 && left().filter(QStringLiteral("kvq-xlsx-")).size() == left().size(),
                 qPrintable(left().join(u' ')));
        QProcess next;
        next.setProcessEnvironment(environment);
        // Runs with the same TMPDIR, or it would not come across what the killed export left.
        next.start(m_kvq.program(), outputCommand(QStringLiteral("xlsx"), m_dir.filePath(QStringLiteral("next.xlsx"))));
        QVERIFY(next.waitForFinished(60000));
        QCOMPARE(next.exitCode(), 0);
        QCOMPARE(left(), QStringList());
        return;
    }
    QFAIL("the export ended before it could be killed");
}

void TestKvqOutputs::worldWritableDataFolderIsRefused_data()
{
    // Each row is a whole command line. Commands that only show data are listed beside those that
    // change it, because both must refuse the folder.
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("rules import") << QStringList{QStringLiteral("rules"), QStringLiteral("import"), kRules};
    QTest::newRow("rules export") << QStringList{QStringLiteral("rules"), QStringLiteral("export")};
    QTest::newRow("punch add") << QStringList{QStringLiteral("punch"), QStringLiteral("add"), QStringLiteral("7"),
                                              QStringLiteral("2024-03-07 08:55:00"), QStringLiteral("--reason"), QStringLiteral("x")};
    QTest::newRow("punch list") << QStringList{QStringLiteral("punch"), QStringLiteral("list")};
    QTest::newRow("leave add") << QStringList{QStringLiteral("leave"), QStringLiteral("add"), QStringLiteral("7"),
                                              QStringLiteral("2024-03-07"), QStringLiteral("2024-03-07"),
                                              QStringLiteral("--kind"), QStringLiteral("事假")};
    QTest::newRow("sheet --lock") << QStringList{QStringLiteral("sheet"), QStringLiteral("--month"), QStringLiteral("2024-03"),
                                                 QStringLiteral("--lock"), QStringLiteral("--reason"), QStringLiteral("x")};
    QTest::newRow("sheet") << QStringList{QStringLiteral("sheet"), QStringLiteral("--month"), QStringLiteral("2024-03")};
    QTest::newRow("day") << QStringList{QStringLiteral("day"), QStringLiteral("7"), QStringLiteral("2024-03-04")};
    QTest::newRow("report") << QStringList{QStringLiteral("report"), QStringLiteral("--from"), QStringLiteral("2024-03-01"),
                                           QStringLiteral("--to"), QStringLiteral("2024-03-31")};
}

void TestKvqOutputs::worldWritableDataFolderIsRefused()
{
    QFETCH(QStringList, arguments);
    // The database made while the folder was the user's, then opened to all.
    PrivateKvq kvq;
    QVERIFY(kvq.isInstalled());
    QCOMPARE(kvq.run({QStringLiteral("rules"), QStringLiteral("import"), kRules}).status, 0);
    // Taken after the import, so that the last comparison shows any change made by the refused
    // command.
    const QByteArray before = fileContent(kvq.folder() + QStringLiteral("Clockbook.mdb"));
    QCOMPARE(::chmod(QFile::encodeName(kvq.folder()).constData(), 0777), 0);
    const PrivateKvq::Run run = kvq.run(arguments);
    // The mode is put back before any result is checked: a failing QCOMPARE leaves the function at
    // once and would leave the folder open to all.
    QCOMPARE(::chmod(QFile::encodeName(kvq.folder()).constData(), 0700), 0);
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.contains(QStringLiteral("is not used")), qPrintable(run.err));
    // Nothing may be printed from the refused database, not even by commands that only read, such
    // as punch list.
    QVERIFY(run.lines.isEmpty());
    QCOMPARE(fileContent(kvq.folder() + QStringLiteral("Clockbook.mdb")), before);
}

// Gives the tests a QCoreApplication and no GUI, which is enough for the event loop that QProcess
// and qWait() use.
QTEST_GUILESS_MAIN(TestKvqOutputs)
#include "tst_kvqoutputs.moc"
