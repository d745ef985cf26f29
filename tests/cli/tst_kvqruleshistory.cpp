#include "PostgresCluster.h"
#include "TestDatabase.h"
#include "TestFiles.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <array>

// kvq rules history, export --version and import's account of what it
// replaced, on SQLite and on a private PostgreSQL server, with clerks under
// roles of their own and imports started together.
class TestKvqRulesHistory : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void engines_data();
    void clerksChangesStayInTheHistory();
    void clerksChangesStayInTheHistory_data() { engines_data(); }
    void importsAtOnceAreStoredOneAfterTheOther();
    void importsAtOnceAreStoredOneAfterTheOther_data() { engines_data(); }
    void officialYearGoesIntoTheRules();

private:
    struct Run
    {
        int status = -1;
        QString out;
        QString err;
    };
    static QStringList rulesArguments(const QStringList &arguments, const QString &connection);
    static Run finish(QProcess &process);
    Run kvq(const QStringList &arguments, const QString &connection);
    // A new database; its connection strings for clerk A and clerk B.
    std::array<QString, 2> clerks(const QString &engine);
    QString file(const QString &name, const QByteArray &json);

    QTemporaryDir m_dir;
    PostgresCluster m_postgres;
    std::vector<std::unique_ptr<TestDatabase>> m_databases;
};

namespace {

const QString kClerkPassword = QStringLiteral("clerk-pw");

const QByteArray kWithLeave = R"({
    "shifts": [{"name": "白班", "start": "09:00", "end": "18:00", "checkInOpens": 120, "checkOutCloses": 240}],
    "assignments": [{"department": 1, "shift": "白班", "from": "2024-01-01", "to": null, "restDays": ["sat", "sun"]}],
    "holidays": [{"date": "2024-05-01", "name": "劳动节"}],
    "workdays": [{"date": "2024-04-28", "name": "调休"}],
    "leave": [{"employee": "15", "from": "2024-05-06", "to": "2024-05-06", "kind": "事假"}]
})";
const QByteArray kWithout = R"({
    "shifts": [{"name": "白班", "start": "09:00", "end": "18:00", "checkInOpens": 120, "checkOutCloses": 240}],
    "assignments": [{"department": 1, "shift": "白班", "from": "2024-01-01", "to": null, "restDays": ["sat", "sun"]}]
})";

// Rules of n shifts, so that an import's counts tell whose rules it replaced.
QByteArray shiftsRules(int n)
{
    QByteArray shifts;
    for (int i = 0; i < n; ++i)
        shifts += (i ? "," : "") + QByteArray(R"({"name": "S)") + QByteArray::number(i) + R"(", "start": "09:00", "end": "18:00"})";
    return R"({"shifts": [)" + shifts + "]}";
}

} // namespace

void TestKvqRulesHistory::initTestCase()
{
    QVERIFY(QFile::exists(QStringLiteral(KVQ_BIN_DIR "/kvq")));
    QVERIFY(m_dir.isValid());
    QString error;
    QVERIFY2(m_postgres.start(&error), qPrintable(error));
    TestDatabase roles;
    QVERIFY2(roles.createPostgres(m_postgres, QStringLiteral("roles"), &error), qPrintable(error));
    for (const char *role : {"clerk_a", "clerk_b"})
        QVERIFY(roles.exec(QStringLiteral("CREATE ROLE %1 LOGIN SUPERUSER PASSWORD '%2'")
                               .arg(QLatin1StringView(role), kClerkPassword)));
}

void TestKvqRulesHistory::engines_data()
{
    QTest::addColumn<QString>("engine");
    QTest::newRow("sqlite") << QStringLiteral("sqlite");
    QTest::newRow("postgresql") << QStringLiteral("postgresql");
}

QStringList TestKvqRulesHistory::rulesArguments(const QStringList &arguments, const QString &connection)
{
    return QStringList{QStringLiteral("rules")} + arguments + QStringList{QStringLiteral("--db"), connection};
}

TestKvqRulesHistory::Run TestKvqRulesHistory::finish(QProcess &process)
{
    process.waitForFinished(60000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

TestKvqRulesHistory::Run TestKvqRulesHistory::kvq(const QStringList &arguments, const QString &connection)
{
    QProcess process;
    process.start(QStringLiteral(KVQ_BIN_DIR "/kvq"), rulesArguments(arguments, connection));
    return finish(process);
}

std::array<QString, 2> TestKvqRulesHistory::clerks(const QString &engine)
{
    auto database = std::make_unique<TestDatabase>();
    const QString name = QStringLiteral("clerks%1").arg(m_databases.size());
    QString error;
    if (engine == u"sqlite") {
        if (!database->createSqlite(m_dir.filePath(name + QStringLiteral(".db")), &error))
            qFatal("%s", qPrintable(error));
        const QString connection = database->connectionString();
        m_databases.push_back(std::move(database));
        return {connection, connection};
    }
    if (!database->createPostgres(m_postgres, name, &error))
        qFatal("%s", qPrintable(error));
    database->closeRaw();
    m_databases.push_back(std::move(database));
    return {m_postgres.connectionString(name, kClerkPassword).replace(QStringLiteral("User ID=postgres"), QStringLiteral("User ID=clerk_a")),
            m_postgres.connectionString(name, kClerkPassword).replace(QStringLiteral("User ID=postgres"), QStringLiteral("User ID=clerk_b"))};
}

QString TestKvqRulesHistory::file(const QString &name, const QByteArray &json)
{
    const QString path = m_dir.filePath(name);
    writeTestFile(path, json);
    return path;
}

void TestKvqRulesHistory::clerksChangesStayInTheHistory()
{
    QFETCH(QString, engine);
    const auto [a, b] = clerks(engine);
    const Run first = kvq({QStringLiteral("import"), file(QStringLiteral("a.json"), kWithLeave)}, a);
    QVERIFY2(first.status == 0, qPrintable(first.err));
    QVERIFY2(first.out.contains(QStringLiteral("stored as version 1; no rules were stored before.\n"
                                               "  shifts 1, assignments 1, holidays 1, workdays 1, leave 1")),
             qPrintable(first.out));
    const Run second = kvq({QStringLiteral("import"), file(QStringLiteral("b.json"), kWithout)}, b);
    QVERIFY2(second.status == 0, qPrintable(second.err));
    // What B's import removed is told, part by part.
    QVERIFY2(second.out.contains(QStringLiteral("  shifts       1 -> 1\n"
                                                "  assignments  1 -> 1\n"
                                                "  holidays     1 -> 0\n"
                                                "  workdays     1 -> 0\n"
                                                "  leave        1 -> 0")),
             qPrintable(second.out));

    const Run history = kvq({QStringLiteral("history")}, a);
    QCOMPARE(history.status, 0);
    const QString user = qEnvironmentVariable("USER", QStringLiteral("root"));
    const QString byA = engine == u"sqlite" ? QString() : QStringLiteral(" (server role clerk_a)");
    const QString byB = engine == u"sqlite" ? QString() : QStringLiteral(" (server role clerk_b)");
    const QRegularExpression line(QStringLiteral("^(\\d+)  stored at (\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d) by (.*)$"));
    const QStringList lines = history.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QStringList seen;
    for (const QString &text : lines) {
        const QRegularExpressionMatch match = line.match(text);
        QVERIFY2(match.hasMatch(), qPrintable(text));
        seen += match.captured(1) + u' ' + match.captured(3);
    }
    QCOMPARE(seen, (QStringList{QStringLiteral("1 ") + user + byA, QStringLiteral("2 ") + user + byB + QStringLiteral("  (in use)")}));

    // A's rules come back out of the history, and go in again whole.
    const QString back = m_dir.filePath(QStringLiteral("back-%1.json").arg(engine));
    QCOMPARE(kvq({QStringLiteral("export"), QStringLiteral("--version"), QStringLiteral("1"), QStringLiteral("--output"), back}, b).status, 0);
    const Run again = kvq({QStringLiteral("import"), back}, b);
    QVERIFY2(again.out.contains(QStringLiteral("stored as version 3. They replace version 2")), qPrintable(again.out));
    QVERIFY2(again.out.contains(QStringLiteral("  holidays     0 -> 1\n  workdays     0 -> 1\n  leave        0 -> 1")),
             qPrintable(again.out));
    const Run first1 = kvq({QStringLiteral("export"), QStringLiteral("--version"), QStringLiteral("1")}, a);
    const Run last = kvq({QStringLiteral("export")}, a);
    QCOMPARE(last.out, first1.out);
    QVERIFY(last.out.contains(QStringLiteral("劳动节")) && last.out.contains(QStringLiteral("事假")));

    const Run unknown = kvq({QStringLiteral("export"), QStringLiteral("--version"), QStringLiteral("4")}, a);
    QCOMPARE(unknown.status, 2);
    QVERIFY2(unknown.err.contains(QStringLiteral("there is no version 4 of the rules")), qPrintable(unknown.err));
    QVERIFY(unknown.out.isEmpty());
}

// kvq rules holidays --official: a dry run first, then stored; the company's
// own day kept, a statutory entry on a moved rest day changed.
void TestKvqRulesHistory::officialYearGoesIntoTheRules()
{
    const auto [a, b] = clerks(QStringLiteral("sqlite"));
    const QByteArray own = R"({"holidays": [{"date": "2025-02-03", "name": "春节"}, {"date": "2025-06-06", "name": "公司休假日"}]})";
    QCOMPARE(kvq({QStringLiteral("import"), file(QStringLiteral("own.json"), own)}, a).status, 0);
    const QStringList official{QStringLiteral("holidays"), QStringLiteral("--official"), QStringLiteral("2025")};

    const Run dry = kvq(official + QStringList{QStringLiteral("--dry-run")}, a);
    QVERIFY2(dry.status == 0, qPrintable(dry.err));
    for (const QString &line : {QStringLiteral("added    2025-01-28 春节 (statutory holiday)\n"),
                                QStringLiteral("added    2025-01-26 春节调休上班 (make-up workday)\n"),
                                QStringLiteral("changed  2025-02-03 春节 (rest day of a holiday break), was 春节 (statutory holiday)\n"),
                                QStringLiteral("kept     2025-06-06 公司休假日 (statutory holiday): not in the official calendar\n"),
                                QStringLiteral("Dry run, nothing is stored")})
        QVERIFY2(dry.out.contains(line), qPrintable(dry.out));
    QCOMPARE(kvq({QStringLiteral("history")}, a).out.count(u'\n'), 1);

    const Run stored = kvq(official, b);
    QVERIFY2(stored.status == 0, qPrintable(stored.err));
    QCOMPARE(stored.out.section(u'\n', 0, -3), dry.out.section(u'\n', 0, -3));
    QVERIFY2(stored.out.contains(QStringLiteral("The official calendar of 2025 is stored as rules version 2:")), qPrintable(stored.out));
    const QString rules = kvq({QStringLiteral("export")}, a).out;
    QVERIFY2(rules.contains(QStringLiteral("公司休假日")) && rules.contains(QStringLiteral("\"kind\": \"rest\"")), qPrintable(rules));

    const Run again = kvq(official, a);
    QVERIFY2(again.out.contains(QStringLiteral("already; nothing is stored (1 kept)")), qPrintable(again.out));
    QCOMPARE(kvq({QStringLiteral("history")}, a).out.count(u'\n'), 2);

    const Run unknown = kvq({QStringLiteral("holidays"), QStringLiteral("--official"), QStringLiteral("1999")}, a);
    QCOMPARE(unknown.status, 2);
    QVERIFY2(unknown.err.contains(QStringLiteral("the official calendar has no year 1999")), qPrintable(unknown.err));
}

void TestKvqRulesHistory::importsAtOnceAreStoredOneAfterTheOther()
{
    QFETCH(QString, engine);
    const auto [a, b] = clerks(engine);
    const QString start = file(QStringLiteral("one.json"), shiftsRules(1));
    const std::array<QString, 2> files{file(QStringLiteral("two.json"), shiftsRules(2)),
                                       file(QStringLiteral("three.json"), shiftsRules(3))};
    const QRegularExpression stored(QStringLiteral("stored as version (\\d+)"));
    const QRegularExpression shifts(QStringLiteral("shifts +(\\d+) -> (\\d+)"));
    int versions = 0;
    for (int round = 0; round < 8; ++round) {
        QCOMPARE(kvq({QStringLiteral("import"), start}, a).status, 0);
        ++versions;
        std::array<QProcess, 2> clerk;
        for (int i = 0; i < 2; ++i)
            clerk[i].start(QStringLiteral(KVQ_BIN_DIR "/kvq"), rulesArguments({QStringLiteral("import"), files[i]}, i ? b : a));
        std::array<Run, 2> runs{finish(clerk[0]), finish(clerk[1])};
        std::array<int, 2> number{};
        std::array<int, 2> before{};
        for (int i = 0; i < 2; ++i) {
            QVERIFY2(runs[i].status == 0, qPrintable(runs[i].err));
            number[i] = stored.match(runs[i].out).captured(1).toInt();
            const QRegularExpressionMatch counts = shifts.match(runs[i].out);
            QVERIFY2(counts.hasMatch(), qPrintable(runs[i].out));
            QCOMPARE(counts.captured(2).toInt(), i + 2);
            before[i] = counts.captured(1).toInt();
        }
        // One after the other: the earlier replaced the round's start, the
        // later the earlier's rules.
        const int later = number[1] > number[0] ? 1 : 0;
        QCOMPARE(QList<int>({number[1 - later], number[later]}), QList<int>({versions + 1, versions + 2}));
        QCOMPARE(before[1 - later], 1);
        QCOMPARE(before[later], 3 - later);
        versions += 2;
        // The sheet uses the later.
        const Run used = kvq({QStringLiteral("export")}, a);
        QCOMPARE(used.out.count(QStringLiteral("\"name\": \"S")), later + 2);
    }
    const Run history = kvq({QStringLiteral("history")}, b);
    QCOMPARE(history.out.count(u'\n'), versions);
}

QTEST_GUILESS_MAIN(TestKvqRulesHistory)
#include "tst_kvqruleshistory.moc"
