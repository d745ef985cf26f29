#include "BalanceCases.h"
#include "PostgresCluster.h"
#include "TestDatabase.h"

#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

// The table of balance cases through the real kvq program, on every engine:
// every case's employee in one database, the lock taken after all the
// punches and leave and before the late checks come in.
class TestKvqBalance : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void tableOfCases_data();
    void tableOfCases();
    void explainAndCsv();
    void refusals_data();
    void refusals();

private:
    struct Run
    {
        int status;
        QByteArray out;
        QString err;
    };
    Run kvq(const QStringList &arguments, const QString &connection, const QString &locale = QStringLiteral("C"));
    // The engine's database with the whole table entered; made once.
    TestDatabase *database(const QString &engine);
    bool enterTable(TestDatabase &db);

    QTemporaryDir m_dir;
    PostgresCluster m_postgres;
    std::map<QString, std::unique_ptr<TestDatabase>> m_databases;
};

void TestKvqBalance::initTestCase()
{
    QVERIFY(QFile::exists(QStringLiteral(KVQ_BIN_DIR "/kvq")));
    QVERIFY(m_dir.isValid());
    QString error;
    QVERIFY2(m_postgres.start(&error), qPrintable(error));
}

TestKvqBalance::Run TestKvqBalance::kvq(const QStringList &arguments, const QString &connection, const QString &locale)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        env.remove(QString::fromLatin1(variable));
    env.insert(QStringLiteral("LANG"), locale);
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(KVQ_BIN_DIR "/kvq"), arguments + QStringList{QStringLiteral("--db"), connection});
    process.waitForFinished(60000);
    return {process.exitCode(), process.readAllStandardOutput(), QString::fromUtf8(process.readAllStandardError())};
}

bool TestKvqBalance::enterTable(TestDatabase &db)
{
    const QString connection = db.connectionString();
    const auto ran = [&](const QStringList &arguments) {
        const Run run = kvq(arguments, connection);
        if (run.status != 0)
            qWarning("kvq %s: %s", qPrintable(arguments.join(u' ')), qPrintable(run.err));
        return run.status == 0;
    };
    const auto addChecks = [&](const QString &employee, const QList<SheetCases::Punch> &punches) {
        QSqlQuery query(db.raw());
        for (const SheetCases::Punch &punch : punches) {
            query.prepare(QStringLiteral("INSERT INTO Checkinout (Userid, CheckTime, CheckType) VALUES (?, ?, ?)"));
            query.addBindValue(employee);
            query.addBindValue(punch.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
            query.addBindValue(punch.type);
            if (!query.exec())
                return false;
        }
        db.closeRaw();
        return true;
    };
    const QJsonArray cases = BalanceCases::table().value(QStringLiteral("cases")).toArray();
    for (const QJsonValue &value : cases) {
        const QString employee = value[QStringLiteral("employee")].toString();
        if (!db.exec(QStringLiteral("INSERT INTO Userinfo (Userid, Name, Pwd, MgFlag, Deptid) VALUES ('%1', '员工%1', '', 0, 1)").arg(employee)))
            return false;
    }
    db.closeRaw();
    if (!ran({QStringLiteral("rules"), QStringLiteral("import"), BalanceCases::rulesPath()}))
        return false;
    QStringList locks;
    for (const QJsonValue &value : cases) {
        const QString employee = value[QStringLiteral("employee")].toString();
        for (const auto &[key, option] : {std::pair{QStringLiteral("hired"), QStringLiteral("--hired")},
                                          std::pair{QStringLiteral("left"), QStringLiteral("--left")},
                                          std::pair{QStringLiteral("workStart"), QStringLiteral("--work-start")}}) {
            if (value.toObject().contains(key)
                && !ran({QStringLiteral("employee"), QStringLiteral("set"), employee, option, value[key].toString()}))
                return false;
        }
        if (!addChecks(employee, SheetCases::punchesOf(value.toObject())))
            return false;
        for (const QJsonValue &leave : value[QStringLiteral("leave")].toArray()) {
            QStringList arguments{QStringLiteral("leave"), QStringLiteral("add"), employee, leave[QStringLiteral("from")].toString(),
                                  leave[QStringLiteral("to")].toString(), QStringLiteral("--kind"), leave[QStringLiteral("kind")].toString()};
            if (leave.toObject().contains(QStringLiteral("half")))
                arguments += {QStringLiteral("--half"), leave[QStringLiteral("half")].toString()};
            if (!ran(arguments))
                return false;
        }
        if (value.toObject().contains(QStringLiteral("lock")))
            locks += value[QStringLiteral("lock")].toString();
    }
    for (const QString &month : std::as_const(locks)) {
        if (!ran({QStringLiteral("sheet"), QStringLiteral("--lock"), QStringLiteral("--month"), month, QStringLiteral("--reason"),
                  QStringLiteral("payroll")}))
            return false;
    }
    for (const QJsonValue &value : cases) {
        if (!addChecks(value[QStringLiteral("employee")].toString(), SheetCases::punchesOf(value.toObject(), QStringLiteral("lateChecks"))))
            return false;
    }
    return true;
}

TestDatabase *TestKvqBalance::database(const QString &engine)
{
    auto &db = m_databases[engine];
    if (!db) {
        db = CreateTestDatabase(engine, m_postgres, m_dir.path(), QStringLiteral("balance_%1").arg(m_databases.size()));
        if (db && !enterTable(*db))
            db.reset();
    }
    return db.get();
}

void TestKvqBalance::tableOfCases_data()
{
    AddEngineRows();
}

void TestKvqBalance::tableOfCases()
{
    QFETCH(QString, engine);
    TestDatabase *db = database(engine);
    QVERIFY(db);
    QStringList problems;
    for (const QJsonValue &value : BalanceCases::table().value(QStringLiteral("cases")).toArray()) {
        const QJsonObject balanceCase = value.toObject();
        const QString name = balanceCase.value(QStringLiteral("name")).toString();
        QStringList arguments{QStringLiteral("balance"), QStringLiteral("--employee"), balanceCase.value(QStringLiteral("employee")).toString(),
                              QStringLiteral("--format"), QStringLiteral("json")};
        arguments += balanceCase.contains(QStringLiteral("month"))
            ? QStringList{QStringLiteral("--month"), balanceCase.value(QStringLiteral("month")).toString()}
            : QStringList{QStringLiteral("--year"), QString::number(balanceCase.value(QStringLiteral("year")).toInt())};
        const Run run = kvq(arguments, db->connectionString());
        const QJsonArray rows = QJsonDocument::fromJson(run.out).array();
        if (run.status != 0 || rows.size() != 1) {
            problems += QStringLiteral("%1: exit %2, %3 rows: %4").arg(name).arg(run.status).arg(rows.size()).arg(run.err);
            continue;
        }
        const QString mismatch = BalanceCases::mismatch(rows.first(), balanceCase.value(QStringLiteral("expect")));
        if (!mismatch.isEmpty())
            problems += name + QStringLiteral(": ") + mismatch;
        const QJsonArray explain = balanceCase.value(QStringLiteral("explain")).toArray();
        if (explain.isEmpty())
            continue;
        const Run explained = kvq(arguments.mid(0, 3) + arguments.mid(5) + QStringList{QStringLiteral("--explain")}, db->connectionString());
        for (const QJsonValue &line : explain) {
            if (!explained.out.contains((QStringLiteral("  ") + line.toString() + u'\n').toUtf8()))
                problems += QStringLiteral("%1: no line '%2' in:\n%3").arg(name, line.toString(), QString::fromUtf8(explained.out));
        }
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

void TestKvqBalance::explainAndCsv()
{
    TestDatabase *db = database(QStringLiteral("sqlite"));
    QVERIFY(db);
    const Run csv = kvq({QStringLiteral("balance"), QStringLiteral("--year"), QStringLiteral("2024"), QStringLiteral("--format"),
                         QStringLiteral("csv")},
                        db->connectionString());
    QCOMPARE(csv.status, 0);
    const QStringList lines = QString::fromUtf8(csv.out).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QVERIFY(lines.value(0).contains(QStringLiteral("调休余额(分钟)")));
    // Every case's employee is employed in 2024.
    QCOMPARE(lines.size(), 1 + int(BalanceCases::table().value(QStringLiteral("cases")).toArray().size()));
    QVERIFY(csv.err.contains(QStringLiteral("2024-03 is locked")));
    // kvq day says a day's leave overdrew its balance.
    const Run day = kvq({QStringLiteral("day"), QStringLiteral("502"), QStringLiteral("2024-03-12")}, db->connectionString());
    QVERIFY2(day.out.contains("调休 left after the day: -240 min, overdrawn\n"), day.out.constData());
    // A clerk reading Chinese gets the explanation in the window's words.
    const Run chinese = kvq({QStringLiteral("balance"), QStringLiteral("--month"), QStringLiteral("2024-03"), QStringLiteral("--employee"),
                             QStringLiteral("504"), QStringLiteral("--explain")},
                            db->connectionString(), QStringLiteral("zh_CN.UTF-8"));
    QCOMPARE(chinese.status, 0);
    QVERIFY2(chinese.out.contains("  2024-03-01 240分钟调休过期(2023-12-02所得);余0分钟\n"), chinese.out.constData());

    // The same columns in a workbook (read back in tst_sheetxlsx): written whole into the file.
    const QString workbook = m_dir.filePath(QStringLiteral("balances.xlsx"));
    const Run xlsx = kvq({QStringLiteral("balance"), QStringLiteral("--year"), QStringLiteral("2024"), QStringLiteral("--format"),
                          QStringLiteral("xlsx"), QStringLiteral("--output"), workbook},
                         db->connectionString());
    QCOMPARE(xlsx.status, 0);
    QFile written(workbook);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.read(2), QByteArray("PK"));
}

void TestKvqBalance::refusals_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("words");
    QTest::newRow("year and month") << QStringList{QStringLiteral("--year"), QStringLiteral("2024"), QStringLiteral("--month"), QStringLiteral("2024-03")}
                                    << QStringLiteral("either --year");
    QTest::newRow("no year") << QStringList{QStringLiteral("--year"), QStringLiteral("24")} << QStringLiteral("--year must be a year");
    QTest::newRow("no month") << QStringList{QStringLiteral("--month"), QStringLiteral("2024-13")} << QStringLiteral("--month must be a month");
    QTest::newRow("an encoding for a workbook") << QStringList{QStringLiteral("--format"), QStringLiteral("xlsx"), QStringLiteral("--encoding"), QStringLiteral("gbk")}
                                                << QStringLiteral("--encoding applies to text and csv");
}

void TestKvqBalance::refusals()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, words);
    const Run run = kvq(QStringList{QStringLiteral("balance")} + arguments, QStringLiteral("Provider=SQLite;Data Source=") + m_dir.filePath(QStringLiteral("none.db")));
    QCOMPARE(run.status, 2);
    QVERIFY2(run.err.contains(words), qPrintable(run.err));
}

QTEST_GUILESS_MAIN(TestKvqBalance)
#include "tst_kvqbalance.moc"
