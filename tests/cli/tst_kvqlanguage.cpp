#include <QProcess>
#include <QTest>

// kvq speaks the locale's language: English under C, Chinese under zh_CN, for
// the help and the usage errors of each command.
class TestKvqLanguage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void followsTheLocale_data();
    void followsTheLocale();
};

void TestKvqLanguage::followsTheLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("expected"); // in what kvq printed

    for (const char *command : {"compose", "import", "report", "watch"}) {
        const QString name = QString::fromLatin1(command);
        QTest::addRow("%s help, C", command) << "C" << QStringList{name, QStringLiteral("--help")} << 0
                                             << QStringLiteral("Usage: kvq %1 [options]").arg(name);
        QTest::addRow("%s help, zh_CN", command) << "zh_CN.UTF-8" << QStringList{name, QStringLiteral("--help")} << 0
                                                 << QStringLiteral("用法: kvq %1 [选项]").arg(name);
        QTest::addRow("%s unknown option, C", command) << "C" << QStringList{name, QStringLiteral("--bogus")} << 2
                                                       << QStringLiteral("kvq %1: Unknown option 'bogus'.").arg(name);
        QTest::addRow("%s unknown option, zh_CN", command) << "zh_CN.UTF-8" << QStringList{name, QStringLiteral("--bogus")}
                                                           << 2 << QStringLiteral("kvq %1: 未知选项“bogus”。").arg(name);
        QTest::addRow("%s extra argument, C", command) << "C" << QStringList{name, QStringLiteral("extra")} << 2
                                                       << QStringLiteral("kvq %1: unexpected argument 'extra'.").arg(name);
        QTest::addRow("%s extra argument, zh_CN", command) << "zh_CN.UTF-8" << QStringList{name, QStringLiteral("extra")}
                                                           << 2 << QStringLiteral("kvq %1: 多余的参数“extra”。").arg(name);
    }
    QTest::newRow("a value not among the choices, C") << "C" << QStringList{QStringLiteral("report"), QStringLiteral("--from"), QStringLiteral("2024-01-01"), QStringLiteral("--to"), QStringLiteral("2024-01-02"), QStringLiteral("--format"), QStringLiteral("xml")}
                                                      << 2 << "kvq report: --format must be one of";
    QTest::newRow("a value not among the choices, zh_CN") << "zh_CN.UTF-8" << QStringList{QStringLiteral("report"), QStringLiteral("--from"), QStringLiteral("2024-01-01"), QStringLiteral("--to"), QStringLiteral("2024-01-02"), QStringLiteral("--format"), QStringLiteral("xml")}
                                                          << 2 << "kvq report: --format 必须是";
    QTest::newRow("kvq help, C") << "C" << QStringList{QStringLiteral("--help")} << 0 << "Usage: kvq COMMAND [OPTIONS]";
    QTest::newRow("kvq help, zh_CN") << "zh_CN.UTF-8" << QStringList{QStringLiteral("--help")} << 0 << "用法: kvq 命令 [选项]";
    QTest::newRow("unknown command, C") << "C" << QStringList{QStringLiteral("frob")} << 2
                                        << "kvq: unknown command 'frob'. See 'kvq --help'.";
    QTest::newRow("unknown command, zh_TW: Chinese too") << "zh_TW.UTF-8" << QStringList{QStringLiteral("frob")} << 2
                                                         << "kvq: 未知的命令“frob”。参见“kvq --help”。";
    QTest::newRow("German: English") << "de_DE.UTF-8" << QStringList{QStringLiteral("frob")} << 2
                                     << "kvq: unknown command 'frob'. See 'kvq --help'.";
}

void TestKvqLanguage::followsTheLocale()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, expected);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("LC_ALL"));
    env.remove(QStringLiteral("LC_MESSAGES"));
    env.remove(QStringLiteral("LANGUAGE"));
    env.insert(QStringLiteral("LANG"), locale);
    QProcess kvq;
    kvq.setProcessEnvironment(env);
    kvq.start(QStringLiteral(KVQ_BIN_DIR "/kvq"), arguments);
    QVERIFY(kvq.waitForFinished(30000));
    const QString printed = QString::fromUtf8(kvq.readAllStandardOutput() + kvq.readAllStandardError());
    QVERIFY2(printed.contains(expected), qPrintable(printed.left(300)));
    QCOMPARE(kvq.exitCode(), exitCode);
}

QTEST_GUILESS_MAIN(TestKvqLanguage)
#include "tst_kvqlanguage.moc"
