#include "PostgresCluster.h"
#include "TestDatabase.h"

#include "text/AnsiText.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include <array>

// kvq department and kvq employee over a database of the test's own: the
// commands' words and exit statuses, the stable JSON, the employee file and
// its round trip, the importer leaving the office's fields alone, and clerks
// who add departments at once from a first use.
class TestKvqStaff : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void departmentCommands();
    void employeeListAndJson();
    void employeeFileRoundTrip();
    void employeeFileWithProblems();
    void importerLeavesTheOfficesFields();
    void sheetDepartmentTakesThoseBelow();
    void databaseOfTheVersionBeforeOpensUnchanged();
    void clerksAtOnceFromFirstUse_data();
    void clerksAtOnceFromFirstUse();

private:
    struct Run
    {
        int status = -1;
        QString out;
        QString err;
        QByteArray raw; // standard output as written
    };
    static Run finish(QProcess &process);
    Run kvq(const QStringList &arguments);
    QString freshSqlite();
    QString file(const QString &name, const QByteArray &bytes);

    QTemporaryDir m_dir;
    PostgresCluster m_postgres;
    std::vector<std::unique_ptr<TestDatabase>> m_databases;
    QString m_db;
};

void TestKvqStaff::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QString error;
    QVERIFY2(m_postgres.start(&error), qPrintable(error));
}

TestKvqStaff::Run TestKvqStaff::finish(QProcess &process)
{
    process.waitForFinished(60000);
    const QByteArray out = process.readAllStandardOutput();
    return {process.exitCode(), QString::fromUtf8(out), QString::fromUtf8(process.readAllStandardError()), out};
}

TestKvqStaff::Run TestKvqStaff::kvq(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(KVQ_BIN_DIR "/kvq"), arguments + QStringList{QStringLiteral("--db"), m_db});
    return finish(process);
}

QString TestKvqStaff::freshSqlite()
{
    auto database = std::make_unique<TestDatabase>();
    QString error;
    if (!database->createSqlite(m_dir.filePath(QStringLiteral("staff%1.db").arg(m_databases.size())), &error))
        qFatal("%s", qPrintable(error));
    m_db = database->connectionString();
    m_databases.push_back(std::move(database));
    return m_db;
}

QString TestKvqStaff::file(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(name);
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void TestKvqStaff::departmentCommands()
{
    freshSqlite();
    struct Step
    {
        QStringList arguments;
        int status;
        QString words; // in standard output on success, standard error otherwise
    };
    const QList<Step> steps{
        {{"department", "add", "1", "总部"}, 0, "Department 1 总部 is added."},
        {{"department", "add", "2", "生产部", "--parent", "1"}, 0, "Department 2 生产部 is added."},
        {{"department", "add", "3", "生产部"}, 2, "department 3: another department has this name already."},
        {{"department", "add", "2", "仓库"}, 2, "department 2 exists already"},
        {{"department", "add", "4", "仓库", "--parent", "8"}, 2, "the parent department is no department kept here"},
        {{"department", "set", "1", "--parent", "2"}, 2, "which would make a loop"},
        {{"department", "set", "9", "--name", "X"}, 2, "there is no department 9."},
        {{"department", "set", "2"}, 2, "set needs --name or --parent."},
        {{"department", "add", "x", "仓库"}, 2, "NUMBER must be a department number, not 'x'."},
        {{"department", "frobnicate"}, 2, "give list, add NUMBER NAME, set NUMBER, remove NUMBER or history NUMBER."},
        {{"employee", "set", "12", "--name", "张三", "--department", "2"}, 0, "Employee 12 is added."},
        {{"department", "remove", "1"}, 2, "department 1 is still used, nothing is removed: department 2."},
        {{"department", "remove", "2"}, 2, "department 2 is still used, nothing is removed: employee 12."},
        {{"employee", "set", "12", "--department", "1"}, 0, "Employee 12 is changed."},
        {{"department", "set", "2", "--parent", "none", "--name", "装配部"}, 0, "Department 2 is changed."},
        {{"department", "remove", "2"}, 0, "Department 2 is removed."},
        {{"department", "history", "9"}, 0, "No change of department 9 is kept."},
    };
    for (const Step &step : steps) {
        const Run run = kvq(step.arguments);
        QVERIFY2(run.status == step.status, qPrintable(step.arguments.join(u' ') + u'\n' + run.out + run.err));
        QVERIFY2((step.status == 0 ? run.out : run.err).contains(step.words), qPrintable(run.out + run.err));
    }
    const Run list = kvq({QStringLiteral("department"), QStringLiteral("list"), QStringLiteral("--format"), QStringLiteral("json")});
    QCOMPARE(list.status, 0);
    const QJsonArray departments = QJsonDocument::fromJson(list.out.toUtf8()).array();
    QCOMPARE(departments.size(), 1);
    QCOMPARE(departments[0].toObject(), (QJsonObject{{"department", 1}, {"name", QStringLiteral("总部")}, {"parent", QJsonValue()}}));
    const Run csv = kvq({QStringLiteral("department"), QStringLiteral("list"), QStringLiteral("--format"), QStringLiteral("csv")});
    QCOMPARE(csv.out, QStringLiteral("department,name,parent\r\n1,总部,\r\n"));
    // The removed department's life, kept after it is gone.
    const Run history = kvq({QStringLiteral("department"), QStringLiteral("history"), QStringLiteral("2")});
    QStringList fields;
    for (const QString &line : history.out.split(u'\n', Qt::SkipEmptyParts))
        fields += line.section(QStringLiteral("  "), 1, 1) + line.section(u':', -1);
    QCOMPARE(fields, (QStringList{QStringLiteral("name none -> '生产部'"), QStringLiteral("parent none -> '1'"),
                                  QStringLiteral("name '生产部' -> '装配部'"), QStringLiteral("parent '1' -> none"),
                                  QStringLiteral("removed '装配部' -> none")}));
}

void TestKvqStaff::employeeListAndJson()
{
    freshSqlite();
    for (const QStringList &arguments : QList<QStringList>{
             {"department", "add", "1", "总部"},
             {"department", "add", "2", "生产部", "--parent", "1"},
             {"department", "add", "3", "一车间", "--parent", "2"},
             {"department", "add", "4", "仓库"},
             {"employee", "set", "12", "--name", "张三", "--department", "3", "--hired", "2025-01-15", "--team", "甲班",
              "--work-start", "2010-07-01"},
             {"employee", "set", "13", "--name", "李四", "--department", "4"},
             {"employee", "set", "14", "--name", "王五", "--department", "2", "--left", "2020-01-31"},
             {"employee", "set", "14", "--hired", "2020-02-01"},
         }) {
        const Run run = kvq(arguments);
        if (arguments.last() == u"2020-02-01") {
            QCOMPARE(run.status, 2);
            QVERIFY2(run.err.contains(QStringLiteral("the leaving date would be before the joining date")), qPrintable(run.err));
        } else {
            QVERIFY2(run.status == 0, qPrintable(arguments.join(u' ') + run.err));
        }
    }
    const auto listed = [&](const QStringList &options) {
        const Run run = kvq(QStringList{QStringLiteral("employee"), QStringLiteral("list"), QStringLiteral("--format"), QStringLiteral("json")}
                            + options);
        QStringList numbers;
        for (const QJsonValue &value : QJsonDocument::fromJson(run.out.toUtf8()).array())
            numbers += value[QStringLiteral("employee")].toString();
        return numbers;
    };
    // 14 left in 2020: only with --all. A department includes those below it.
    QCOMPARE(listed({}), (QStringList{"12", "13"}));
    QCOMPARE(listed({QStringLiteral("--all")}), (QStringList{"12", "13", "14"}));
    QCOMPARE(listed({QStringLiteral("--all"), QStringLiteral("--department"), QStringLiteral("2")}), (QStringList{"12", "14"}));
    QCOMPARE(listed({QStringLiteral("--department"), QStringLiteral("3")}), (QStringList{"12"}));

    const Run json = kvq({QStringLiteral("employee"), QStringLiteral("list"), QStringLiteral("--format"), QStringLiteral("json")});
    const QJsonArray employees = QJsonDocument::fromJson(json.out.toUtf8()).array();
    QCOMPARE(employees[0].toObject(), (QJsonObject{{"employee", "12"}, {"name", QStringLiteral("张三")}, {"department", 3},
                                                    {"departmentName", QStringLiteral("一车间")}, {"hired", "2025-01-15"},
                                                    {"left", QJsonValue()}, {"workStart", "2010-07-01"},
                                                    {"team", QStringLiteral("甲班")}}));
    QCOMPARE(employees[1].toObject(), (QJsonObject{{"employee", "13"}, {"name", QStringLiteral("李四")}, {"department", 4},
                                                    {"departmentName", QStringLiteral("仓库")}, {"hired", QJsonValue()},
                                                    {"left", QJsonValue()}, {"workStart", QJsonValue()}, {"team", QJsonValue()}}));

    const Run history = kvq({QStringLiteral("employee"), QStringLiteral("history"), QStringLiteral("14")});
    QCOMPARE(history.status, 0);
    const QStringList lines = history.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3); // name, department, left; the refused joining date is no change
    QVERIFY2(lines[2].contains(QStringLiteral("left  by ")) && lines[2].endsWith(QStringLiteral(", command: none -> '2020-01-31'")),
             qPrintable(lines[2]));
}

void TestKvqStaff::employeeFileRoundTrip()
{
    freshSqlite();
    QCOMPARE(kvq({QStringLiteral("department"), QStringLiteral("add"), QStringLiteral("2"), QStringLiteral("生产部")}).status, 0);
    const QString roster = file(QStringLiteral("roster.csv"),
                                AnsiText::encode(QStringLiteral("工号,姓名,部门,入职日期,离职日期,班组\r\n"
                                                                "12,张三,生产部,2025/1/15,,甲班\r\n"
                                                                "13,\"李 \"\"四\"\"\",2,2024-03-01,2026-06-30,\r\n")));
    const Run dry = kvq({QStringLiteral("employee"), QStringLiteral("import"), roster, QStringLiteral("--dry-run")});
    QCOMPARE(dry.status, 0);
    QVERIFY2(dry.out.contains(QStringLiteral("Dry run, nothing is stored: 2 employees would be added, 0 changed, 0 left unchanged.")),
             qPrintable(dry.out));
    const Run imported = kvq({QStringLiteral("employee"), QStringLiteral("import"), roster});
    QVERIFY2(imported.out.contains(QStringLiteral("is stored: 2 employees added, 0 changed, 0 left unchanged.")), qPrintable(imported.out + imported.err));

    const Run listed = kvq({QStringLiteral("employee"), QStringLiteral("list"), QStringLiteral("--all"), QStringLiteral("--format"), QStringLiteral("csv")});
    QCOMPARE(listed.status, 0);
    QVERIFY(listed.raw.startsWith("\xEF\xBB\xBF")); // what spreadsheets take for UTF-8
    QCOMPARE(listed.out, QStringLiteral("工号,姓名,部门,入职日期,离职日期,参加工作日期,班组\r\n"
                                        "12,张三,2,2025-01-15,,,甲班\r\n"
                                        "13,\"李 \"\"四\"\"\",2,2024-03-01,2026-06-30,,\r\n"));
    const Run again = kvq({QStringLiteral("employee"), QStringLiteral("import"), file(QStringLiteral("back.csv"), listed.raw)});
    QVERIFY2(again.out.contains(QStringLiteral("0 employees added, 0 changed, 2 left unchanged.")), qPrintable(again.out + again.err));
}

void TestKvqStaff::employeeFileWithProblems()
{
    freshSqlite();
    const QString roster = file(QStringLiteral("bad.csv"), QByteArray("工号,部门,入职日期\n12,销售部,2025-01-15\n12,,2025-02-30\n"));
    const Run run = kvq({QStringLiteral("employee"), QStringLiteral("import"), roster});
    QCOMPARE(run.status, 2);
    QCOMPARE(run.err.split(u'\n', Qt::SkipEmptyParts),
             (QStringList{QStringLiteral("kvq employee: %1 is refused, nothing is stored; it has 3 problems:").arg(roster),
                          QStringLiteral("line 2, 部门: '销售部' is no department kept here."),
                          QStringLiteral("line 3, 工号: employee 12 is on line 2 already."),
                          QStringLiteral("line 3, 入职日期: '2025-02-30' is not a date (yyyy-MM-dd or yyyy/M/d).")}));
    QCOMPARE(kvq({QStringLiteral("employee"), QStringLiteral("list"), QStringLiteral("--all")}).out, QString());

    // A link in the file's place is not followed.
    QVERIFY(QFile::link(roster, m_dir.filePath(QStringLiteral("link.csv"))));
    const Run link = kvq({QStringLiteral("employee"), QStringLiteral("import"), m_dir.filePath(QStringLiteral("link.csv"))});
    QCOMPARE(link.status, 1);
    QVERIFY2(link.err.contains(QStringLiteral("is no regular file; it is not read.")), qPrintable(link.err));
}

void TestKvqStaff::importerLeavesTheOfficesFields()
{
    freshSqlite();
    QCOMPARE(kvq({QStringLiteral("department"), QStringLiteral("add"), QStringLiteral("3"), QStringLiteral("生产部")}).status, 0);
    QCOMPARE(kvq({QStringLiteral("employee"), QStringLiteral("set"), QStringLiteral("12"), QStringLiteral("--name"), QStringLiteral("Tom"),
                  QStringLiteral("--department"), QStringLiteral("3"), QStringLiteral("--hired"), QStringLiteral("2025-01-15"),
                  QStringLiteral("--left"), QStringLiteral("2026-01-31"), QStringLiteral("--team"), QStringLiteral("甲班")})
                 .status,
             0);
    // A terminal sends 12 again (a new password, another name and
    // department) and a new 13.
    const QString disk = m_dir.filePath(QStringLiteral("disk"));
    QVERIFY(QDir().mkpath(disk + QStringLiteral("/KVQ000")));
    file(QStringLiteral("disk/KVQ000/YGDATA.KVQ"), AnsiText::encode(QStringLiteral("(ygdata,12,Tim,9,4321,0)(ygdata,13,李四,3,1111,0)")));
    QProcess process;
    process.start(QStringLiteral(KVQ_BIN_DIR "/kvq"), {QStringLiteral("import"), QStringLiteral("--drive"), disk + u'/',
                                                      QStringLiteral("--db"), m_db});
    const Run imported = finish(process);
    QVERIFY2(imported.status == 0, qPrintable(imported.out + imported.err));

    const Run json = kvq({QStringLiteral("employee"), QStringLiteral("list"), QStringLiteral("--all"), QStringLiteral("--format"), QStringLiteral("json")});
    const QJsonArray employees = QJsonDocument::fromJson(json.out.toUtf8()).array();
    QCOMPARE(employees.size(), 2);
    QCOMPARE(employees[0].toObject(), (QJsonObject{{"employee", "12"}, {"name", "Tom"}, {"department", 3},
                                                    {"departmentName", QStringLiteral("生产部")}, {"hired", "2025-01-15"},
                                                    {"left", "2026-01-31"}, {"workStart", QJsonValue()},
                                                    {"team", QStringLiteral("甲班")}}));
    QCOMPARE(employees[1][QStringLiteral("name")].toString(), QStringLiteral("李四"));
    QCOMPARE(employees[1][QStringLiteral("hired")], QJsonValue());
}

void TestKvqStaff::sheetDepartmentTakesThoseBelow()
{
    freshSqlite();
    QCOMPARE(kvq({QStringLiteral("rules"), QStringLiteral("import"), QStringLiteral(KVQ_SHEET_RULES)}).status, 0);
    for (const QStringList &arguments : QList<QStringList>{
             {"department", "add", "1", "总部"},
             {"department", "add", "2", "生产部", "--parent", "1"},
             {"department", "add", "3", "一车间", "--parent", "2"},
             {"department", "add", "4", "仓库"},
             {"employee", "set", "12", "--name", "A", "--department", "3"},
             {"employee", "set", "13", "--name", "B", "--department", "4"},
             {"employee", "set", "14", "--name", "C", "--department", "1"},
         })
        QCOMPARE(kvq(arguments).status, 0);
    const auto sheetOf = [&](const QString &department) {
        const Run run = kvq({QStringLiteral("sheet"), QStringLiteral("--month"), QStringLiteral("2024-03"), QStringLiteral("--department"),
                             department, QStringLiteral("--format"), QStringLiteral("json")});
        QStringList numbers;
        for (const QJsonValue &row : QJsonDocument::fromJson(run.out.toUtf8()).array())
            numbers += row[QStringLiteral("employee")].toString();
        return numbers;
    };
    QCOMPARE(sheetOf(QStringLiteral("1")), (QStringList{"12", "14"}));
    QCOMPARE(sheetOf(QStringLiteral("2")), QStringList{"12"});
    QCOMPARE(sheetOf(QStringLiteral("4")), QStringList{"13"});
}

namespace {

// Every row of every table but the employee tables, as text, table by table.
QStringList everyRow(const QString &file)
{
    QStringList rows;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("snapshot"));
        db.setDatabaseName(file);
        if (!db.open())
            qFatal("cannot open %s", qPrintable(file));
        QStringList tables = db.tables();
        tables.sort();
        for (const QString &table : std::as_const(tables)) {
            if (table.startsWith(u"Staff"))
                continue;
            QSqlQuery query(db);
            query.exec(QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2, 3").arg(table));
            QStringList lines;
            while (query.next()) {
                QStringList fields{table};
                for (int i = 0; i < query.record().count(); ++i)
                    fields += query.value(i).isNull() ? QStringLiteral("NULL") : query.value(i).toString();
                lines += fields.join(u'|');
            }
            rows += lines.isEmpty() ? QStringList{table + QStringLiteral(" empty")} : lines;
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("snapshot"));
    return rows;
}

} // namespace

// A database made by the version before employees were kept (rules, a
// correction, leave, a locked and an unlocked month): the employee tables
// come in beside it and nothing stored changes.
void TestKvqStaff::databaseOfTheVersionBeforeOpensUnchanged()
{
    const QString path = m_dir.filePath(QStringLiteral("before.db"));
    QProcess load;
    load.setStandardInputFile(QStringLiteral(KVQ_EMPLOYEE_DATA "/database-before-employees.sql"));
    load.start(QStringLiteral("sqlite3"), {path});
    QVERIFY(load.waitForFinished(30000) && load.exitCode() == 0);
    m_db = QStringLiteral("Provider=SQLite;Data Source=") + path;
    const QStringList sheet{QStringLiteral("sheet"), QStringLiteral("--month"), QStringLiteral("2024-03"), QStringLiteral("--daily"),
                            QStringLiteral("--format"), QStringLiteral("json")};
    const Run before = kvq(sheet);
    QCOMPARE(before.status, 0);
    // Taken once the sheet has opened its own tables, as it does on every use.
    const QStringList stored = everyRow(path);
    QVERIFY(stored.size() > 60);

    const Run listed = kvq({QStringLiteral("employee"), QStringLiteral("list"), QStringLiteral("--format"), QStringLiteral("json")});
    QCOMPARE(listed.status, 0);
    const QJsonArray employees = QJsonDocument::fromJson(listed.out.toUtf8()).array();
    QCOMPARE(employees.size(), 2);
    QCOMPARE(employees[0][QStringLiteral("name")].toString(), QStringLiteral("张三"));
    QCOMPARE(employees[1][QStringLiteral("department")].toInt(), 2);
    QCOMPARE(kvq({QStringLiteral("department"), QStringLiteral("add"), QStringLiteral("1"), QStringLiteral("总部")}).status, 0);
    QCOMPARE(kvq({QStringLiteral("employee"), QStringLiteral("set"), QStringLiteral("15"), QStringLiteral("--team"), QStringLiteral("甲班")}).status, 0);
    // The stored rules' assignments count among a department's uses.
    const Run removal = kvq({QStringLiteral("department"), QStringLiteral("remove"), QStringLiteral("1")});
    QCOMPARE(removal.status, 2);
    QVERIFY2(removal.err.contains(QStringLiteral("employee 15, assignment ")), qPrintable(removal.err));

    QCOMPARE(everyRow(path), stored);
    // The days are as before; only the department's name, kept now, is added.
    const Run after = kvq(sheet);
    QJsonArray days = QJsonDocument::fromJson(after.out.toUtf8()).array();
    QVERIFY(!days.isEmpty());
    for (QJsonValueRef day : days) {
        QJsonObject row = day.toObject();
        QCOMPARE(row.take(QStringLiteral("departmentName")),
                 row.value(QStringLiteral("department")).toInt() == 1 ? QJsonValue(QStringLiteral("总部")) : QJsonValue());
        row.insert(QStringLiteral("departmentName"), QJsonValue());
        day = row;
    }
    QCOMPARE(days, QJsonDocument::fromJson(before.out.toUtf8()).array());
}

void TestKvqStaff::clerksAtOnceFromFirstUse_data()
{
    QTest::addColumn<QString>("engine");
    QTest::newRow("sqlite") << "sqlite";
    QTest::newRow("postgresql") << "postgresql";
}

void TestKvqStaff::clerksAtOnceFromFirstUse()
{
    QFETCH(QString, engine);
    constexpr int kClerks = 4;
    for (int round = 0; round < 6; ++round) {
        // A database the employee tables were never made in.
        if (engine == u"sqlite") {
            freshSqlite();
        } else {
            auto database = std::make_unique<TestDatabase>();
            QString error;
            QVERIFY2(database->createPostgres(m_postgres, QStringLiteral("clerks%1").arg(round), &error), qPrintable(error));
            database->closeRaw();
            m_db = database->connectionString();
            m_databases.push_back(std::move(database));
        }
        // Each adds a department of its own number under the same name.
        std::array<QProcess, kClerks> clerk;
        for (int i = 0; i < kClerks; ++i)
            clerk[size_t(i)].start(QStringLiteral(KVQ_BIN_DIR "/kvq"),
                                   {QStringLiteral("department"), QStringLiteral("add"), QString::number(i + 1), QStringLiteral("销售部"),
                                    QStringLiteral("--db"), m_db});
        int added = 0;
        for (int i = 0; i < kClerks; ++i) {
            const Run run = finish(clerk[size_t(i)]);
            if (run.status == 0) {
                ++added;
                continue;
            }
            QCOMPARE(run.status, 2);
            QVERIFY2(run.err.contains(QStringLiteral("another department has this name already")), qPrintable(run.err));
        }
        QCOMPARE(added, 1);
        const Run list = kvq({QStringLiteral("department"), QStringLiteral("list")});
        QCOMPARE(list.out.count(u'\n'), 1);
    }
}

QTEST_GUILESS_MAIN(TestKvqStaff)
#include "tst_kvqstaff.moc"
