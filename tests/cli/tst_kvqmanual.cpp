#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

// The manual page kvq(1) describes every command and option the tool offers:
// a command or option added without its words in the manual fails here.
class TestKvqManual : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyOptionIsDocumented();
};

namespace {

QString help(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(KVQ_BIN_DIR "/kvq"), arguments);
    process.waitForFinished(30000);
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// The names at the start of the lines of a help text's section, such as the
// "  compose   ..." lines under "Commands:" or "  --drive <DIR>" under "Options:".
QStringList namesUnder(const QString &text, const QString &heading, const QRegularExpression &name)
{
    QStringList names;
    const QString section = text.section(heading + u'\n', 1).section(QStringLiteral("\n\n"), 0, 0);
    for (const QString &line : section.split(u'\n')) {
        const QRegularExpressionMatch match = name.match(line);
        if (match.hasMatch())
            names += match.captured(1);
    }
    return names;
}

} // namespace

void TestKvqManual::everyOptionIsDocumented()
{
    QFile file(QStringLiteral(KVQ_MANUAL));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QString manual = QString::fromUtf8(file.readAll());

    const QStringList commands =
        namesUnder(help({QStringLiteral("--help")}), QStringLiteral("Commands:"), QRegularExpression(QStringLiteral("^  ([a-z]+)  ")));
    QVERIFY(commands.contains(QStringLiteral("import")));
    for (const QString &command : commands) {
        const QString heading = QStringLiteral(".SS \"kvq %1\"\n").arg(command);
        QVERIFY2(manual.contains(heading), qPrintable(QStringLiteral("kvq.1 has no section for kvq ") + command));
        const QString section = manual.section(heading, 1).section(QStringLiteral(".SS "), 0, 0);
        const QStringList options = namesUnder(help({command, QStringLiteral("--help")}), QStringLiteral("Options:"),
                                               QRegularExpression(QStringLiteral("^  (?:-[a-z], )?--([a-z-]+)")));
        QVERIFY(options.contains(QStringLiteral("help")));
        for (const QString &option : options) {
            const QString roff = QStringLiteral("\\-\\-") + QString(option).replace(u'-', QStringLiteral("\\-"));
            QVERIFY2(section.contains(roff) || option == u"help",
                     qPrintable(QStringLiteral("kvq.1 does not describe kvq %1 --%2").arg(command, option)));
        }
    }
}

QTEST_GUILESS_MAIN(TestKvqManual)
#include "tst_kvqmanual.moc"
