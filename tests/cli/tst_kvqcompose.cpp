#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <functional>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

using Environment = QMap<QString, QString>;

// Runs the real kvq program.
class TestKvqCompose : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void exitStatus_data();
    void exitStatus();
    void driveMustNameAFolder_data();
    void driveMustNameAFolder();
    void passwords_data();
    void passwords();
    void echoComesBackOnEveryWayOut_data();
    void echoComesBackOnEveryWayOut();
    void helpAndVersion();
    void existingFilesNeedYes();

private:
    struct Run
    {
        int status;
        QString out;
        QString err;
    };
    Run kvq(const QStringList &arguments, const Environment &environment = {}, const QByteArray &input = {});
    QTemporaryDir m_home;
};

namespace {

QByteArray read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray lines(const QStringList &texts)
{
    QByteArray bytes;
    for (const QString &text : texts)
        bytes += text.toUtf8() + "\r\n";
    return bytes;
}

} // namespace

void TestKvqCompose::initTestCase()
{
    QVERIFY(QFile::exists(QStringLiteral(KVQ_BIN_DIR "/kvq")));
}

TestKvqCompose::Run TestKvqCompose::kvq(const QStringList &arguments, const Environment &environment, const QByteArray &input)
{
    QProcess process;
    // Settings of the user running the test must not leak in.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.path());
    for (auto it = environment.begin(); it != environment.end(); ++it)
        env.insert(it.key(), it.value());
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(KVQ_BIN_DIR "/kvq"), arguments);
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(60000);
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

void TestKvqCompose::exitStatus_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("error"); // a text of standard error

    const QString login = QStringLiteral("(ID,password,003817)");
    const QString last = QStringLiteral("(ID,saveinfo)");
    QTest::newRow("defaults") << QStringList() << 0 << lines({login, last}) << QString();
    QTest::newRow("every option")
        << QStringList{QStringLiteral("--login=42"), QStringLiteral("--unit-name=A"), QStringLiteral("--admin-password=01234"),
                       QStringLiteral("--accuracy=precise"), QStringLiteral("--clock-correction=-60"),
                       QStringLiteral("--sleep=240"), QStringLiteral("--door-delay=15"), QStringLiteral("--direct-open=no"),
                       QStringLiteral("--notice=hi"), QStringLiteral("--records=all"), QStringLiteral("--delete=12,0345"),
                       QStringLiteral("--download-employees")}
        << 0
        << lines({"(ID,password,000042)", "(ID,setname,A)", "(ID,setpassword,1234)", "(ID,setomjd,2)", "(ID,setproof,68)",
                  "(ID,setsleepclock,240)", "(ID,setdoorclock,15)", "(ID,setkqopendoor,0)", "(ID,setnote,hi)", "(ID,kqdata)",
                  "(ID,ygdel,000012)", "(ID,ygdel,000345)", "(ID,ygdata)", last})
        << QString();
    QTest::newRow("a list option given again adds up, each employee once")
        << QStringList{QStringLiteral("--delete=1"), QStringLiteral("--delete"), QStringLiteral("2,1"), QStringLiteral("--delete=3")}
        << 0 << lines({login, "(ID,ygdel,000001)", "(ID,ygdel,000002)", "(ID,ygdel,000003)", last}) << QString();
    QTest::newRow("a notice's line breaks go out as CR LF")
        << QStringList{QStringLiteral("--notice=Meeting\nat 9\r\nRoom\r2")} << 0
        << lines({login, "(ID,setnote,Meeting", "at 9", "Room", "2)", last}) << QString();
    QTest::newRow("a notice's lines count towards the 199")
        << QStringList{QStringLiteral("--notice=") + QString(197, u'\n')} << 1 << QByteArray()
        << QStringLiteral("命令数不能超过200条,当前已经200条");
    QTest::newRow("invalid admin password is the composer's refusal")
        << QStringList{QStringLiteral("--admin-password=12345")} << 1 << QByteArray() << QStringLiteral("请输入00001~09999间数字!");
    QTest::newRow("empty login") << QStringList{QStringLiteral("--login=")} << 1 << QByteArray() << QStringLiteral("密码不能为空");
    // The dialog's edit takes no more; the terminal takes fewer than 16 Chinese characters.
    QTest::newRow("unit name over the terminal's limit is the composer's refusal")
        << QStringList{QStringLiteral("--unit-name=一二三四五六七八九十一二三四五六")} << 1 << QByteArray()
        << QStringLiteral("用户单位名称:超过15个汉字(30个字母或数字)");
    QTest::newRow("unit name of 15 Chinese characters, in GBK")
        << QStringList{QStringLiteral("--unit-name=一二三四五六七八九十一二三四五")} << 0
        << QByteArray("(ID,password,003817)\r\n(ID,setname,\xD2\xBB\xB6\xFE\xC8\xFD\xCB\xC4\xCE\xE5\xC1\xF9\xC6\xDF"
                      "\xB0\xCB\xBE\xC5\xCA\xAE\xD2\xBB\xB6\xFE\xC8\xFD\xCB\xC4\xCE\xE5)\r\n(ID,saveinfo)\r\n")
        << QString();

    const struct
    {
        const char *row;
        QStringList options;
        const char *error;
    } usage[] = {
        {"clock correction out of range", {"--clock-correction=61"}, "--clock-correction must be a whole number from -60 to 60"},
        {"sleep out of range", {"--sleep=0"}, "--sleep must be"},
        {"door delay out of range", {"--door-delay=16"}, "--door-delay must be"},
        {"unknown accuracy", {"--accuracy=best"}, "--accuracy must be one of normal, good, precise"},
        {"unknown direct opening", {"--direct-open=maybe"}, "--direct-open must be"},
        {"unknown record kind", {"--records=old"}, "--records must be"},
        {"not an employee number", {"--delete=1,x"}, "--delete: 'x' is not an employee number"},
        {"login too long", {"--login=1234567"}, "--login takes at most 6 digits"},
        {"admin password with a letter", {"--admin-password=0a"}, "--admin-password takes at most 5 digits"},
        {"unknown option", {"--no-such-option"}, "Unknown option 'no-such-option'"},
        {"an argument no option claims", {"KVQ"}, "unexpected argument 'KVQ'"},
        {"a single value given twice", {"--records=new", "--records=all"}, "--records is given more than once"},
        {"the drive given twice", {"--drive=/"}, "--drive is given more than once"},
        {"unit name with LF", {"--unit-name=A\n(ID,ygdel,000001)"}, "--unit-name must be one line"},
        {"unit name with CR", {"--unit-name=A\r"}, "--unit-name must be one line"},
        {"empty unit name", {"--unit-name="}, "--unit-name needs a text"},
    };
    for (const auto &u : usage)
        QTest::newRow(u.row) << u.options << 2 << QByteArray() << QString::fromUtf8(u.error);
}

void TestKvqCompose::exitStatus()
{
    QFETCH(QStringList, options);
    QFETCH(int, status);
    QFETCH(QByteArray, file);
    QFETCH(QString, error);
    QTemporaryDir disk;
    const Run run = kvq(QStringList{QStringLiteral("compose"), QStringLiteral("--drive"), disk.path() + u'/'} + options);
    QCOMPARE(run.status, status);
    QCOMPARE(read(disk.filePath(QStringLiteral("KVQ/COMMAND.kvq"))), file);
    QVERIFY2(run.err.contains(error), qPrintable(run.err));
    QCOMPARE(run.err.isEmpty(), status == 0);
    if (status == 0)
        QVERIFY(run.out.contains(QStringLiteral("(ID,saveinfo)")));
}

using Setup = std::function<void(const QString &root)>;
Q_DECLARE_METATYPE(Setup)

void TestKvqCompose::driveMustNameAFolder_data()
{
    QTest::addColumn<QString>("drive"); // "ROOT/" stands for a temporary folder
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("error");

    const Setup nothing = [](const QString &) {};
    QTest::newRow("without the trailing separator: that folder") << QStringLiteral("ROOT/disk") << nothing << 0 << QString();
    QTest::newRow("empty") << QString() << nothing << 2 << QStringLiteral("请选择U盘");
    QTest::newRow("a folder that is not there") << QStringLiteral("ROOT/usb/") << nothing << 2
                                                << QStringLiteral("文件夹\"ROOT/usb/\"不存在");
    QTest::newRow("a file") << QStringLiteral("ROOT/disk/notes.txt")
                            << Setup([](const QString &root) { QFile(root + QStringLiteral("/disk/notes.txt")).open(QIODevice::WriteOnly); })
                            << 2 << QStringLiteral("\"ROOT/disk/notes.txt\"不是文件夹");
    QTest::newRow("an exchange folder that is a link") << QStringLiteral("ROOT/disk/") << Setup([](const QString &root) {
        QDir().mkpath(root + QStringLiteral("/outside"));
        QFile::link(root + QStringLiteral("/outside"), root + QStringLiteral("/disk/KVQ"));
    }) << 1 << QStringLiteral("\"ROOT/disk/KVQ\"是符号链接,不是文件夹,未写入任何文件。");
}

void TestKvqCompose::driveMustNameAFolder()
{
    QFETCH(QString, drive);
    QFETCH(Setup, setup);
    QFETCH(int, status);
    QFETCH(QString, error);
    QTemporaryDir root;
    QVERIFY(QDir(root.path()).mkdir(QStringLiteral("disk")));
    setup(root.path());
    const QStringList before = QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    const Run run = kvq({QStringLiteral("compose"), QStringLiteral("--drive"), QString(drive).replace(QStringLiteral("ROOT"), root.path())});
    QCOMPARE(run.status, status);
    QVERIFY2(run.err.contains(QString(error).replace(QStringLiteral("ROOT"), root.path())), qPrintable(run.err));
    QCOMPARE(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    QVERIFY(QDir(root.filePath(QStringLiteral("outside"))).isEmpty());
    if (status == 0)
        QCOMPARE(read(root.filePath(QStringLiteral("disk/KVQ/COMMAND.kvq"))), lines({"(ID,password,003817)", "(ID,saveinfo)"}));
    else
        QVERIFY(!QFile::exists(root.filePath(QStringLiteral("disk/KVQ/COMMAND.kvq"))));
}

void TestKvqCompose::passwords_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<Environment>("environment");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("setting"); // DefaultLoginPassword, when set
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("written"); // the command lines before "(ID,saveinfo)"
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("secret"); // never printed

    const Environment none;
    QTest::newRow("login from the environment")
        << QStringList{"--login-from=env"} << Environment{{"KVQ_LOGIN_PASSWORD", "424242"}} << QByteArray() << QByteArray() << 0
        << QStringList{"(ID,password,424242)"} << QString() << "424242";
    QTest::newRow("login from standard input")
        << QStringList{"--login-from", "stdin"} << none << QByteArray("424242\n") << QByteArray() << 0
        << QStringList{"(ID,password,424242)"} << QString() << "424242";
    QTest::newRow("both from standard input, the login first")
        << QStringList{"--admin-password-from=stdin", "--login-from=stdin"} << none << QByteArray("424242\r\n09753\n")
        << QByteArray() << 0 << QStringList{"(ID,password,424242)", "(ID,setpassword,9753)"} << QString() << "9753";
    QTest::newRow("administrator password from the environment")
        << QStringList{"--admin-password-from=env"} << Environment{{"KVQ_ADMIN_PASSWORD", "09753"}} << QByteArray() << QByteArray()
        << 0 << QStringList{"(ID,password,003817)", "(ID,setpassword,9753)"} << QString() << "9753";
    QTest::newRow("on the command line, masked when printed")
        << QStringList{"--login=424242"} << none << QByteArray() << QByteArray() << 0 << QStringList{"(ID,password,424242)"}
        << QString() << "424242";
    QTest::newRow("the setting")
        << QStringList() << none << QByteArray() << QByteArray("424242") << 0 << QStringList{"(ID,password,424242)"} << QString()
        << "424242";
    QTest::newRow("the setting refused as the dialog's edit refuses it")
        << QStringList() << none << QByteArray() << QByteArray("42424242") << 1 << QStringList()
        << "设置DefaultLoginPassword的值不是至多6位的数字,未使用。" << "42424242";
    QTest::newRow("a refused value is not repeated")
        << QStringList{"--login-from=env"} << Environment{{"KVQ_LOGIN_PASSWORD", "4242x"}} << QByteArray() << QByteArray() << 2
        << QStringList() << "KVQ_LOGIN_PASSWORD takes at most 6 digits." << "4242x";
    QTest::newRow("nor a refused value on standard input")
        << QStringList{"--admin-password-from=stdin"} << none << QByteArray("4242424\n") << QByteArray() << 2 << QStringList()
        << "The password on standard input takes at most 5 digits." << "4242424";
    QTest::newRow("the variable is not set")
        << QStringList{"--login-from=env"} << none << QByteArray() << QByteArray() << 2 << QStringList()
        << "the environment variable KVQ_LOGIN_PASSWORD is not set" << QString();
    QTest::newRow("an endless line is not read whole")
        << QStringList{"--login-from=stdin"} << none << QByteArray(1 << 20, '4') << QByteArray() << 2 << QStringList()
        << "--login-from stdin: no line break within the first 256 bytes of standard input" << QString();
    QTest::newRow("empty database")
        << QStringList{"--db="} << none << QByteArray() << QByteArray() << 2 << QStringList()
        << "--db is given an empty CONNECTION" << QString();
    QTest::newRow("standard input ends first")
        << QStringList{"--login-from=stdin", "--admin-password-from=stdin"} << none << QByteArray("424242\n") << QByteArray() << 2
        << QStringList() << "--admin-password-from stdin: standard input ended before the password" << "424242";
    QTest::newRow("given twice")
        << QStringList{"--login=1", "--login-from=env"} << Environment{{"KVQ_LOGIN_PASSWORD", "2"}} << QByteArray() << QByteArray()
        << 2 << QStringList() << "--login and --login-from both give the password; give it once." << QString();
    QTest::newRow("an unknown source")
        << QStringList{"--login-from=file"} << none << QByteArray() << QByteArray() << 2 << QStringList()
        << "--login-from must be one of env, stdin" << QString();
}

void TestKvqCompose::passwords()
{
    QFETCH(QStringList, options);
    QFETCH(Environment, environment);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, setting);
    QFETCH(int, status);
    QFETCH(QStringList, written);
    QFETCH(QString, error);
    QFETCH(QString, secret);
    QTemporaryDir disk;
    const QString settings = m_home.filePath(QStringLiteral("应用程序向导生成的本地应用程序/tolvane.conf"));
    QFile::remove(settings);
    if (!setting.isEmpty()) {
        QDir().mkpath(QFileInfo(settings).path());
        QFile file(settings);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[General]\nDefaultLoginPassword=" + setting + "\n");
    }
    const Run run = kvq(QStringList{"compose", "--drive", disk.path()} + options, environment, input);
    QFile::remove(settings);

    QCOMPARE(run.status, status);
    QVERIFY2(run.err.contains(error), qPrintable(run.err));
    if (!secret.isEmpty()) {
        QVERIFY2(!run.out.contains(secret) && !run.err.contains(secret), qPrintable(run.out + run.err));
    }
    if (status != 0) {
        QVERIFY(!QFile::exists(disk.filePath(QStringLiteral("KVQ/COMMAND.kvq"))));
        return;
    }
    QCOMPARE(read(disk.filePath(QStringLiteral("KVQ/COMMAND.kvq"))), lines(written + QStringList{"(ID,saveinfo)"}));
    QVERIFY2(run.out.contains(QStringLiteral("(ID,password,******)")), qPrintable(run.out));
}

void TestKvqCompose::echoComesBackOnEveryWayOut_data()
{
    QTest::addColumn<int>("signal"); // sent at the prompt; 0: input is typed
    QTest::addColumn<QByteArray>("typed");
    QTest::newRow("Ctrl+C") << int(SIGINT) << QByteArray();
    QTest::newRow("SIGTERM") << int(SIGTERM) << QByteArray();
    QTest::newRow("the terminal hangs up") << int(SIGHUP) << QByteArray();
    QTest::newRow("input ends (Ctrl+D)") << 0 << QByteArray("\x04");
    QTest::newRow("a password") << 0 << QByteArray("424242\n");
}

void TestKvqCompose::echoComesBackOnEveryWayOut()
{
    QFETCH(int, signal);
    QFETCH(QByteArray, typed);
    int master = -1;
    int slave = -1;
    QVERIFY(::openpty(&master, &slave, nullptr, nullptr, nullptr) == 0);
    QTemporaryDir disk;
    QProcess process;
    process.setChildProcessModifier([slave] { ::dup2(slave, STDIN_FILENO); });
    process.start(QStringLiteral(KVQ_BIN_DIR "/kvq"), {"compose", "--drive", disk.path(), "--login-from=stdin"});
    QVERIFY(process.waitForStarted());
    QString prompt;
    QDeadlineTimer deadline(30000);
    while (!prompt.contains(QStringLiteral("Login password: ")) && !deadline.hasExpired() && process.waitForReadyRead(100))
        prompt += QString::fromUtf8(process.readAllStandardError());
    // The prompt comes before the echo is turned off: wait for that too.
    termios mode{};
    while (!deadline.hasExpired() && ::tcgetattr(slave, &mode) == 0 && (mode.c_lflag & ECHO))
        QTest::qWait(20);
    QVERIFY2(!(mode.c_lflag & ECHO), qPrintable(prompt));
    if (signal != 0)
        ::kill(pid_t(process.processId()), signal);
    else
        QCOMPARE(::write(master, typed.constData(), size_t(typed.size())), ssize_t(typed.size()));
    QVERIFY(process.waitForFinished(30000));
    QVERIFY(::tcgetattr(slave, &mode) == 0);
    ::close(master);
    ::close(slave);
    QVERIFY(mode.c_lflag & ECHO);
    if (signal != 0)
        QCOMPARE(process.exitStatus(), QProcess::CrashExit); // ended by the signal, as it asked
}

void TestKvqCompose::helpAndVersion()
{
    const Run version = kvq({QStringLiteral("--version")});
    QCOMPARE(version.status, 0);
    QCOMPARE(version.out, QStringLiteral("kvq 1.0\n"));

    // Started by its full path, it still calls itself kvq.
    const Run help = kvq({QStringLiteral("compose"), QStringLiteral("--help")});
    QCOMPARE(help.status, 0);
    QVERIFY2(help.out.startsWith(QStringLiteral("Usage: kvq compose [options]\n")), qPrintable(help.out));
    QVERIFY(!help.out.contains(QStringLiteral(KVQ_BIN_DIR)));
    for (const char *text : {"Required. An existing folder", "KVQ, which is created when missing", "KVQ_LOGIN_PASSWORD",
                             "KVQ_ADMIN_PASSWORD", "process list", "Exit status:", "  0  every file is in the exchange folder",
                             "  1  the action ended with a message", "  2  usage error"})
        QVERIFY2(help.out.contains(QString::fromUtf8(text)), text);
}

void TestKvqCompose::existingFilesNeedYes()
{
    QTemporaryDir disk;
    const QStringList compose{QStringLiteral("compose"), QStringLiteral("--drive"), disk.path() + u'/'};
    QCOMPARE(kvq(compose).status, 0);

    const Run refused = kvq(compose + QStringList{QStringLiteral("--records=new")});
    QCOMPARE(refused.status, 1);
    QVERIFY2(refused.err.contains(QStringLiteral("COMMAND.kvq")), qPrintable(refused.err));
    QFile command(disk.filePath(QStringLiteral("KVQ/COMMAND.kvq")));
    QVERIFY(command.open(QIODevice::ReadOnly));
    QCOMPARE(command.readAll(), QByteArray("(ID,password,003817)\r\n(ID,saveinfo)\r\n"));
    command.close();

    QCOMPARE(kvq(compose + QStringList{QStringLiteral("--records=new"), QStringLiteral("--yes")}).status, 0);
    QVERIFY(command.open(QIODevice::ReadOnly));
    QVERIFY(command.readAll().contains("(ID,kqnewdata)"));
    QCOMPARE(QDir(disk.filePath(QStringLiteral("KVQ"))).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("COMMAND.kvq")});
}

QTEST_GUILESS_MAIN(TestKvqCompose)
#include "tst_kvqcompose.moc"
