#include "TestDatabase.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

// kvq speaks the locale's language: English under C, Chinese under zh_CN, in
// the help, the usage errors and its own messages of each command; and the
// translation file holds every text of the sources, translated whole.
class TestKvqLanguage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void followsTheLocale_data();
    void followsTheLocale();
    void refusesAStaffChangeInTheLocale_data();
    void refusesAStaffChangeInTheLocale();
    void helpIsWholeInTheLocale_data();
    void helpIsWholeInTheLocale();
    void everySourceTextIsTranslated();
};

namespace {

const QString kChinese = QStringLiteral("zh_CN.UTF-8");

struct Printed
{
    int exitCode = -1;
    QString out;
    QString err;
};

Printed runKvq(const QString &locale, const QStringList &arguments)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("LC_ALL"));
    env.remove(QStringLiteral("LC_MESSAGES"));
    env.remove(QStringLiteral("LANGUAGE"));
    env.insert(QStringLiteral("LANG"), locale);
    QProcess kvq;
    kvq.setProcessEnvironment(env);
    kvq.start(QStringLiteral(KVQ_BIN_DIR "/kvq"), arguments);
    if (!kvq.waitForFinished(30000))
        return {};
    return {kvq.exitCode(), QString::fromUtf8(kvq.readAllStandardOutput()), QString::fromUtf8(kvq.readAllStandardError())};
}

// The commands that kvq's help lists, so that a command added later is
// checked too.
QStringList commands()
{
    QStringList names;
    static const QRegularExpression name(QStringLiteral("^  ([a-z]+)  "));
    const QString help = runKvq(QStringLiteral("C"), {QStringLiteral("--help")}).out;
    const QString section = help.section(QStringLiteral("Commands:\n"), 1).section(QStringLiteral("\n\n"), 0, 0);
    for (const QString &line : section.split(u'\n')) {
        const QRegularExpressionMatch match = name.match(line);
        if (match.hasMatch())
            names += match.captured(1);
    }
    return names;
}

// A Chinese character or Chinese punctuation: a line without any is English.
bool holdsChinese(const QString &line)
{
    static const QRegularExpression chinese(QStringLiteral("[\\x{3000}-\\x{303f}\\x{4e00}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));
    return chinese.match(line).hasMatch();
}

// A usage error under both locales.
void addUsageError(const char *name, const QStringList &arguments, const QString &english, const QString &chinese)
{
    QTest::addRow("%s, C", name) << "C" << arguments << 2 << english;
    QTest::addRow("%s, zh_CN", name) << kChinese << arguments << 2 << chinese;
}

} // namespace

void TestKvqLanguage::followsTheLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("expected"); // in what kvq printed

    const QStringList names = commands();
    QVERIFY(names.contains(QStringLiteral("leave")));
    for (const QString &name : names) {
        addUsageError(qPrintable(name + QStringLiteral(" unknown option")), {name, QStringLiteral("--bogus")},
                      QStringLiteral("kvq %1: Unknown option 'bogus'.").arg(name),
                      QStringLiteral("kvq %1: 未知选项“bogus”。").arg(name));
    }
    // The commands that take no operands refuse one.
    for (const char *command : {"compose", "import", "report", "watch", "sheet"}) {
        const QString name = QString::fromLatin1(command);
        addUsageError(qPrintable(name + QStringLiteral(" extra argument")), {name, QStringLiteral("extra")},
                      QStringLiteral("kvq %1: unexpected argument 'extra'.").arg(name),
                      QStringLiteral("kvq %1: 多余的参数“extra”。").arg(name));
    }
    const QStringList report{QStringLiteral("report"), QStringLiteral("--from"), QStringLiteral("2024-01-01"),
                             QStringLiteral("--to"), QStringLiteral("2024-01-02")};
    addUsageError("a value not among the choices", report + QStringList{QStringLiteral("--format"), QStringLiteral("xml")},
                  "kvq report: --format must be one of", "kvq report: --format 必须是");
    addUsageError("an empty range", {QStringLiteral("report"), QStringLiteral("--from"), QStringLiteral("2024-01-02"), QStringLiteral("--to"), QStringLiteral("2024-01-01")},
                  "kvq report: --to 2024-01-01 is before --from 2024-01-02: the range is empty.",
                  "kvq report: --to 2024-01-01 早于 --from 2024-01-02: 范围是空的。");
    addUsageError("a date missing", {QStringLiteral("report"), QStringLiteral("--to"), QStringLiteral("2024-01-01")},
                  "kvq report: --from DATE is required.", "kvq report: 必须给出 --from 日期。");
    addUsageError("not an employee number", report + QStringList{QStringLiteral("--employee"), QStringLiteral("7,x")},
                  "kvq report: --employee: 'x' is not an employee number.", "kvq report: --employee: “x”不是工号。");
    addUsageError("an option given twice", {QStringLiteral("sheet"), QStringLiteral("--month"), QStringLiteral("2024-01"), QStringLiteral("--month"), QStringLiteral("2024-02")},
                  "kvq sheet: --month is given more than once; it takes one value.",
                  "kvq sheet: --month 给出了不止一次;它只取一个值。");
    addUsageError("neither a month nor a range", {QStringLiteral("sheet")},
                  "kvq sheet: give either --month YYYY-MM or --from DATE --to DATE.",
                  "kvq sheet: 请给出 --month YYYY-MM 或 --from 日期 --to 日期,二者选一。");
    addUsageError("not a month", {QStringLiteral("sheet"), QStringLiteral("--month"), QStringLiteral("2024-13")},
                  "kvq sheet: --month must be a month as yyyy-MM, not '2024-13'.",
                  "kvq sheet: --month 必须是 yyyy-MM 格式的月份,不能是“2024-13”。");
    addUsageError("a lock without a reason", {QStringLiteral("sheet"), QStringLiteral("--month"), QStringLiteral("2024-01"), QStringLiteral("--lock")},
                  "kvq sheet: --reason TEXT is required with --lock and --unlock.",
                  "kvq sheet: 使用 --lock 和 --unlock 时必须给出 --reason 原因。");
    addUsageError("a range over the bound", {QStringLiteral("sheet"), QStringLiteral("--from"), QStringLiteral("2000-01-01"), QStringLiteral("--to"), QStringLiteral("2020-01-01")},
                  "kvq sheet: --from 2000-01-01 --to 2020-01-01 is longer than 10 years; ask for at most 10 years at a time.",
                  "kvq sheet: --from 2000-01-01 --to 2020-01-01 超过 10 年;每次最多查询 10 年。");
    addUsageError("rules without an action", {QStringLiteral("rules")},
                  "kvq rules: give export, history, holidays --official YEAR, check FILE or import FILE. See 'kvq rules --help'.",
                  "kvq rules: 请给出 export、history、holidays --official 年份、check 文件 或 import 文件。参见“kvq rules --help”。");
    addUsageError("an export option on check", {QStringLiteral("rules"), QStringLiteral("check"), QStringLiteral("rules.json"), QStringLiteral("--version"), QStringLiteral("1")},
                  "kvq rules: --output and --version belong to export.", "kvq rules: --output 和 --version 只用于 export。");
    addUsageError("a day without its date", {QStringLiteral("day"), QStringLiteral("7")},
                  "kvq day: give EMPLOYEE DATE.", "kvq day: 请给出 工号 日期。");
    addUsageError("a day that is no date", {QStringLiteral("day"), QStringLiteral("7"), QStringLiteral("2024-02-30")},
                  "kvq day: DATE must be a date as yyyy-MM-dd, not '2024-02-30'.",
                  "kvq day: DATE 必须是 yyyy-MM-dd 格式的日期,不能是“2024-02-30”。");
    addUsageError("punch without an action", {QStringLiteral("punch")},
                  "kvq punch: give add EMPLOYEE \"YYYY-MM-DD HH:MM:SS\" --reason TEXT, list or withdraw ID --reason TEXT.",
                  "kvq punch: 请给出 add 工号 \"YYYY-MM-DD HH:MM:SS\" --reason 原因、list 或 withdraw 编号 --reason 原因。");
    addUsageError("leave without an action", {QStringLiteral("leave"), QStringLiteral("remove")},
                  "kvq leave: give add EMPLOYEE FROM TO --kind K [--half am|pm | --time HH:MM-HH:MM], list or withdraw ID --reason TEXT.",
                  "kvq leave: 请给出 add 工号 起 止 --kind 类别 [--half am|pm | --time HH:MM-HH:MM]、list 或 withdraw 编号 --reason 原因。");
    addUsageError("department without an action", {QStringLiteral("department")},
                  "kvq department: give list, add NUMBER NAME, set NUMBER, remove NUMBER or history NUMBER.",
                  "kvq department: 请给出 list、add 编号 名称、set 编号、remove 编号 或 history 编号。");
    addUsageError("a department added without its name", {QStringLiteral("department"), QStringLiteral("add"), QStringLiteral("5")},
                  "kvq department: give list, add NUMBER NAME", "kvq department: 请给出 list、add 编号 名称");
    addUsageError("employee set without its number", {QStringLiteral("employee"), QStringLiteral("set")},
                  "kvq employee: give list, set NUMBER, history NUMBER or import FILE.",
                  "kvq employee: 请给出 list、set 工号、history 工号 或 import 文件。");
    QTest::newRow("kvq help, C") << "C" << QStringList{QStringLiteral("--help")} << 0 << "Usage: kvq COMMAND [OPTIONS]";
    QTest::newRow("kvq help, zh_CN") << kChinese << QStringList{QStringLiteral("--help")} << 0 << "用法: kvq 命令 [选项]";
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

    const Printed printed = runKvq(locale, arguments);
    const QString text = printed.out + printed.err;
    QVERIFY2(text.contains(expected), qPrintable(text.left(300)));
    QCOMPARE(printed.exitCode, exitCode);
}

// The refusals of kvq department and kvq employee, which name their subject
// in the locale's words, over an empty database.
void TestKvqLanguage::refusesAStaffChangeInTheLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected");

    const auto add = [](const char *name, const QStringList &arguments, const QString &english, const QString &chinese) {
        QTest::addRow("%s, C", name) << "C" << arguments << english;
        QTest::addRow("%s, zh_CN", name) << kChinese << arguments << chinese;
    };
    add("a department not kept", {QStringLiteral("department"), QStringLiteral("remove"), QStringLiteral("5")},
        "kvq department: there is no department 5.", "kvq department: 没有部门 5。");
    add("a department set without a change", {QStringLiteral("department"), QStringLiteral("set"), QStringLiteral("5")},
        "set needs --name or --parent.", "set 需要 --name 或 --parent。");
    add("not a department number", {QStringLiteral("department"), QStringLiteral("history"), QStringLiteral("x")},
        "NUMBER must be a department number, not 'x'.", "NUMBER 必须是部门编号,不能是“x”。");
    add("an employee moved to no department",
        {QStringLiteral("employee"), QStringLiteral("set"), QStringLiteral("7"), QStringLiteral("--department"), QStringLiteral("9")},
        "employee 7: --department names no department kept here; see 'kvq department list'.",
        "员工 7: --department 所指的不是这里保存的部门;见“kvq department list”。");
}

void TestKvqLanguage::refusesAStaffChangeInTheLocale()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);

    QTemporaryDir dir;
    TestDatabase database;
    QString error;
    QVERIFY2(database.createSqlite(dir.filePath(QStringLiteral("attendance.db")), &error), qPrintable(error));
    const Printed printed = runKvq(locale, arguments + QStringList{QStringLiteral("--db"), database.connectionString()});
    const QString text = printed.out + printed.err;
    QVERIFY2(text.contains(expected), qPrintable(text.left(300)));
    QCOMPARE(printed.exitCode, 2);
}

void TestKvqLanguage::helpIsWholeInTheLocale_data()
{
    QTest::addColumn<QString>("command");
    const QStringList names = commands();
    QVERIFY(names.contains(QStringLiteral("leave")));
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << name;
}

void TestKvqLanguage::helpIsWholeInTheLocale()
{
    QFETCH(QString, command);

    const Printed english = runKvq(QStringLiteral("C"), {command, QStringLiteral("--help")});
    QCOMPARE(english.exitCode, 0);
    for (const QString &text : {QStringLiteral("Usage: kvq %1 [options]\n").arg(command), QStringLiteral("Options:\n"),
                                QStringLiteral("Show this help.\n"), QStringLiteral("Exit status")})
        QVERIFY2(english.out.contains(text), qPrintable(english.out));

    // Every line, the options' and their wrapped continuations too, says
    // something in Chinese: a text left untranslated shows as a line without.
    const Printed chinese = runKvq(kChinese, {command, QStringLiteral("--help")});
    QCOMPARE(chinese.exitCode, 0);
    QVERIFY2(chinese.out.startsWith(QStringLiteral("用法: kvq %1 [选项]\n").arg(command)), qPrintable(chinese.out));
    QVERIFY(chinese.out.contains(QStringLiteral("退出状态")));
    for (const QString &line : chinese.out.split(u'\n')) {
        if (!line.trimmed().isEmpty())
            QVERIFY2(holdsChinese(line), qPrintable(QStringLiteral("an English line in kvq %1 --help: ").arg(command) + line));
    }
}

// lupdate run over the sources finds every text marked for translation: one
// that the translation file lacks or holds untranslated, or a translation
// that lost a %1 of its source, fails here. The fix is
// `ninja -C build update_translations` and the Chinese for what it added.
void TestKvqLanguage::everySourceTextIsTranslated()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString ts = dir.filePath(QStringLiteral("kvq_zh_CN.ts"));
    QVERIFY(QFile::copy(QStringLiteral(KVQ_TS_FILE), ts));
    QFile::setPermissions(ts, QFile::ReadOwner | QFile::WriteOwner);
    QProcess lupdate;
    lupdate.start(QStringLiteral(KVQ_LUPDATE), {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                                                QStringLiteral("-no-obsolete"), QStringLiteral(KVQ_SOURCES), QStringLiteral("-ts"), ts});
    QVERIFY(lupdate.waitForFinished(60000));
    QVERIFY2(lupdate.exitCode() == 0, lupdate.readAllStandardError().constData());

    QFile file(ts);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    static const QRegularExpression placeholder(QStringLiteral("%\\d+"));
    const auto placeholders = [](const QString &text) {
        QStringList found;
        for (const QRegularExpressionMatch &match : placeholder.globalMatch(text))
            found += match.captured();
        found.sort();
        found.removeDuplicates();
        return found;
    };
    int messages = 0;
    QString source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"source") {
            source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            ++messages;
            const QString type = xml.attributes().value(QStringLiteral("type")).toString();
            const QString translation = xml.readElementText();
            QVERIFY2(type.isEmpty() && !translation.isEmpty(), qPrintable(QStringLiteral("untranslated: ") + source));
            QVERIFY2(placeholders(translation) == placeholders(source), qPrintable(QStringLiteral("placeholders differ: ") + source));
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QVERIFY(messages > 100);
}

QTEST_GUILESS_MAIN(TestKvqLanguage)
#include "tst_kvqlanguage.moc"
