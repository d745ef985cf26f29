#include "PrivateKvq.h"
#include "TestDatabase.h"
#include "TestFiles.h"

#include <QRegularExpression>
#include <QTest>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

// What kvq import shows on the console: progress on standard error only
// while that is a terminal (a pseudo-terminal here), only the failure lines
// with --quiet, and every line in the month's import log whatever is shown.
class TestKvqConsole : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void progressAndQuiet_data();
    void progressAndQuiet();
};

namespace {

// A record file of many records, one with a date that is no date.
QByteArray recordFile(int count)
{
    QByteArray text = "(cmd,kqdata,ok," + QByteArray::number(count + 1) + ")\r\n";
    for (int i = 0; i < count; ++i)
        text += "(kqdata," + QByteArray::number(i % 500 + 1) + ",0603" + QByteArray::number(i / 500 % 28 + 1).rightJustified(2, '0')
                + ",08" + QByteArray::number(i / 14000 % 60).rightJustified(2, '0') + "00,0)\r\n";
    return text + "(kqdata,1,060231,081503,0)\r\n";
}

struct ConsoleRun
{
    int status = -1;
    QStringList lines;
    QByteArray err; // standard error: the terminal's output, or the pipe's
};

// kvq with standard error on the slave side of a pseudo-terminal, or on a
// pipe; the master side is read as the program writes, so it never blocks.
ConsoleRun runKvq(const QString &program, const QStringList &arguments, bool terminal)
{
    int master = -1;
    int slave = -1;
    if (terminal && ::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0)
        qFatal("no pseudo-terminal");
    QProcess process;
    if (terminal)
        process.setChildProcessModifier([slave] { ::dup2(slave, STDERR_FILENO); });
    process.start(program, arguments);
    ConsoleRun run;
    if (terminal) {
        ::close(slave);
        char buffer[4096];
        for (;;) {
            pollfd fd{master, POLLIN, 0};
            if (::poll(&fd, 1, 60000) <= 0)
                break;
            const ssize_t got = ::read(master, buffer, sizeof buffer);
            if (got <= 0)
                break; // EIO: the program closed its side
            run.err.append(buffer, got);
        }
        ::close(master);
    }
    process.waitForFinished(60000);
    run.status = process.exitCode();
    run.lines = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    if (!terminal)
        run.err = process.readAllStandardError();
    return run;
}

} // namespace

void TestKvqConsole::initTestCase()
{
    QVERIFY(QFile::exists(QStringLiteral(KVQ_BIN_DIR "/kvq")));
}

void TestKvqConsole::progressAndQuiet_data()
{
    QTest::addColumn<bool>("terminal");
    QTest::addColumn<bool>("quiet");
    QTest::addColumn<bool>("progress");
    QTest::addColumn<int>("shownLines");

    QTest::newRow("a pipe: the lines alone") << false << false << false << 7;
    QTest::newRow("a terminal: the lines and progress") << true << false << true << 7;
    QTest::newRow("a terminal, --quiet: the failure alone") << true << true << false << 1;
}

void TestKvqConsole::progressAndQuiet()
{
    QFETCH(bool, terminal);
    QFETCH(bool, quiet);
    QFETCH(bool, progress);
    QFETCH(int, shownLines);
    PrivateKvq kvq;
    QVERIFY(kvq.isInstalled());
    QTemporaryDir dir;
    TestDatabase database;
    QString error;
    QVERIFY2(database.createSqlite(dir.filePath(QStringLiteral("attendance.db")), &error), qPrintable(error));
    writeTestFile(dir.filePath(QStringLiteral("disk/KVQ004/KQDATA.kvq")), recordFile(20000));

    QStringList arguments{QStringLiteral("import"), QStringLiteral("--drive"), dir.filePath(QStringLiteral("disk")),
                          QStringLiteral("--db"), database.connectionString()};
    if (quiet)
        arguments += QStringLiteral("--quiet");
    const ConsoleRun run = runKvq(kvq.program(), arguments, terminal);
    QCOMPARE(run.status, 1);
    QCOMPARE(run.lines.size(), shownLines);
    QVERIFY2(run.lines.constLast().endsWith(QStringLiteral("KQDATA.kvq中的记录\"(kqdata,1,060231,081503,0\"日期或时间无效,未导入。"))
                 || !quiet,
             qPrintable(run.lines.constLast()));

    // Progress: the file, the position and the speed, each step over the last,
    // and the line wiped before the next event line.
    const QString err = QString::fromUtf8(run.err);
    QCOMPARE(err.contains(QStringLiteral("条/秒")), progress);
    if (progress) {
        QVERIFY2(err.contains(QRegularExpression(QStringLiteral("\rKQDATA.kvq [1-9][0-9]?% "))), qPrintable(err.left(200)));
        QVERIFY(err.endsWith(QStringLiteral("\r\x1b[K")));
    } else {
        QVERIFY2(err.isEmpty(), qPrintable(err));
    }

    // The log holds every line, whatever the console showed.
    const QStringList log = QString::fromUtf8(fileContent(kvq.folder() + QStringLiteral("import-")
                                                          + QDate::currentDate().toString(QStringLiteral("yyyy-MM"))
                                                          + QStringLiteral(".log")))
                                .split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(log.size(), 1 + 7);
    QVERIFY2(log[0].contains(QStringLiteral("\t处理%1/,数据库:").arg(dir.filePath(QStringLiteral("disk")))), qPrintable(log[0]));
    QVERIFY2(log.constLast().endsWith(QStringLiteral("\t本次处理:考勤记录新增20000条,已有0条,未导入1条;员工资料导入0名,未导入0名;指纹模板存入0个,已有0个,未存入0个。")),
             qPrintable(log.constLast()));
    if (!quiet) {
        for (int i = 0; i < run.lines.size(); ++i)
            QVERIFY2(log[1 + i].endsWith(run.lines[i]), qPrintable(log[1 + i]));
    }
}

QTEST_GUILESS_MAIN(TestKvqConsole)
#include "tst_kvqconsole.moc"
