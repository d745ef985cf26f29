#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Runs the real kvq program.
class TestKvqCompose : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void exitStatus_data();
    void exitStatus();
    void existingFilesNeedYes();

private:
    struct Run
    {
        int status;
        QString out;
        QString err;
    };
    Run kvq(const QStringList &arguments);
    QTemporaryDir m_home;
};

void TestKvqCompose::initTestCase()
{
    QVERIFY(QFile::exists(QStringLiteral(KVQ_BIN_DIR "/kvq")));
}

TestKvqCompose::Run TestKvqCompose::kvq(const QStringList &arguments)
{
    QProcess process;
    // Settings of the user running the test must not leak in.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.path());
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(KVQ_BIN_DIR "/kvq"), arguments);
    process.waitForFinished(60000);
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

void TestKvqCompose::exitStatus_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("file");

    QTest::newRow("defaults") << QStringList() << 0 << QByteArray("(ID,password,003817)\r\n(ID,saveinfo)\r\n");
    QTest::newRow("every option")
        << QStringList{QStringLiteral("--login=42"), QStringLiteral("--unit-name=A"), QStringLiteral("--admin-password=01234"),
                       QStringLiteral("--accuracy=precise"), QStringLiteral("--clock-correction=-60"),
                       QStringLiteral("--sleep=240"), QStringLiteral("--door-delay=15"), QStringLiteral("--direct-open=no"),
                       QStringLiteral("--notice=hi"), QStringLiteral("--records=all"), QStringLiteral("--delete=12,0345"),
                       QStringLiteral("--download-employees")}
        << 0
        << QByteArray("(ID,password,000042)\r\n(ID,setname,A)\r\n(ID,setpassword,1234)\r\n(ID,setomjd,2)\r\n"
                      "(ID,setproof,68)\r\n(ID,setsleepclock,240)\r\n(ID,setdoorclock,15)\r\n(ID,setkqopendoor,0)\r\n"
                      "(ID,setnote,hi)\r\n(ID,kqdata)\r\n(ID,ygdel,000012)\r\n(ID,ygdel,000345)\r\n(ID,ygdata)\r\n"
                      "(ID,saveinfo)\r\n");
    QTest::newRow("invalid admin password is the composer's refusal")
        << QStringList{QStringLiteral("--admin-password=12345")} << 1 << QByteArray();
    QTest::newRow("empty login") << QStringList{QStringLiteral("--login=")} << 1 << QByteArray();
    for (const char *bad : {"--clock-correction=61", "--sleep=0", "--door-delay=16", "--accuracy=best", "--direct-open=maybe",
                            "--records=old", "--delete=1,x", "--login=1234567", "--admin-password=0a", "--no-such-option"})
        QTest::addRow("%s", bad) << QStringList{QString::fromLatin1(bad)} << 2 << QByteArray();
}

void TestKvqCompose::exitStatus()
{
    QFETCH(QStringList, options);
    QFETCH(int, status);
    QFETCH(QByteArray, file);
    QTemporaryDir disk;
    const Run run = kvq(QStringList{QStringLiteral("compose"), QStringLiteral("--drive"), disk.path() + u'/'} + options);
    QCOMPARE(run.status, status);
    QFile command(disk.filePath(QStringLiteral("KVQ/COMMAND.kvq")));
    QCOMPARE(command.open(QIODevice::ReadOnly) ? command.readAll() : QByteArray(), file);
    QCOMPARE(run.err.isEmpty(), status == 0);
    if (status == 0)
        QVERIFY(run.out.contains(QStringLiteral("(ID,saveinfo)")));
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
