#include "PostgresCluster.h"
#include "TestDatabase.h"

#include "employees/StaffStore.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

// Departments and employees on each engine: the tree and its refusals, the
// fields beyond Userinfo, and every change kept with its author.
class TestStaffStore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void engines_data();
    void departmentsFormATree_data() { engines_data(); }
    void departmentsFormATree();
    void removalIsRefusedWhileUsed_data() { engines_data(); }
    void removalIsRefusedWhileUsed();
    void employeesKeepTheirFields_data() { engines_data(); }
    void employeesKeepTheirFields();
    void refusedChangesStoreNothing_data();
    void refusedChangesStoreNothing();

private:
    std::unique_ptr<TestDatabase> create(const QString &engine);

    QTemporaryDir m_dir;
    PostgresCluster m_postgres;
    int m_created = 0;
};

namespace {

const StaffAuthor kAnn{QStringLiteral("ann"), QStringLiteral("clerk"), QStringLiteral("command"),
                       QDateTime(QDate(2027, 1, 4), QTime(9, 30), Qt::UTC)};
const QDate kToday(2027, 1, 4);

struct Opened
{
    std::unique_ptr<AttendanceDatabase> database;
    std::unique_ptr<StaffStore> store;
};

Opened openStore(const TestDatabase &fixture)
{
    Opened opened;
    DatabaseError error;
    opened.database = AttendanceDatabase::open(fixture.connectionString(), &error);
    if (!opened.database)
        qFatal("%s", qPrintable(error.text));
    opened.store = std::make_unique<StaffStore>(*opened.database);
    if (!opened.store->open(&error))
        qFatal("%s", qPrintable(error.text));
    return opened;
}

QStringList shown(const QList<Department> &departments)
{
    QStringList lines;
    for (const Department &department : departments)
        lines += QStringLiteral("%1 %2 %3").arg(department.number).arg(department.name,
                                                                        department.parent ? QString::number(*department.parent) : QStringLiteral("-"));
    return lines;
}

QStringList shown(const QList<StaffChangeEntry> &changes)
{
    QStringList lines;
    for (const StaffChangeEntry &change : changes)
        lines += QStringLiteral("%1 %2 %3 %4/%5").arg(change.field, change.before.value_or(QStringLiteral("-")),
                                                      change.after.value_or(QStringLiteral("-")), change.author.user,
                                                      change.author.via);
    return lines;
}

} // namespace

void TestStaffStore::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QString error;
    QVERIFY2(m_postgres.start(&error), qPrintable(error));
}

void TestStaffStore::engines_data()
{
    AddEngineRows();
}

std::unique_ptr<TestDatabase> TestStaffStore::create(const QString &engine)
{
    return CreateTestDatabase(engine, m_postgres, m_dir.path(), QStringLiteral("staff%1").arg(++m_created));
}

void TestStaffStore::departmentsFormATree()
{
    QFETCH(QString, engine);
    const auto fixture = create(engine);
    QVERIFY(fixture);
    Opened opened = openStore(*fixture);
    StaffStore &store = *opened.store;
    StaffRefusal refusal;
    DatabaseError error;
    const auto add = [&](int number, const QString &name, std::optional<int> parent) {
        return store.addDepartment(Department{number, name, parent}, kAnn, &refusal, &error);
    };
    QVERIFY2(add(1, QStringLiteral("总部"), std::nullopt), qPrintable(error.text));
    QCOMPARE(refusal.kind, StaffRefusal::None);
    QVERIFY(add(2, QStringLiteral("生产部"), 1) && refusal.kind == StaffRefusal::None);
    QVERIFY(add(3, QStringLiteral("一车间"), 2) && refusal.kind == StaffRefusal::None);

    // Refusals: a name twice, a number twice, a parent that is not kept.
    QVERIFY(add(4, QStringLiteral("生产部"), std::nullopt));
    QCOMPARE(refusal.kind, StaffRefusal::DuplicateName);
    QVERIFY(add(2, QStringLiteral("仓库"), std::nullopt));
    QCOMPARE(refusal.kind, StaffRefusal::DepartmentExists);
    QVERIFY(add(5, QStringLiteral("仓库"), 9));
    QCOMPARE(refusal.kind, StaffRefusal::UnknownDepartment);

    // A parent below the department, or itself, is a loop.
    for (const int parent : {3, 1}) {
        QVERIFY(store.changeDepartment(1, {std::nullopt, std::optional<int>(parent)}, kAnn, &refusal, &error));
        QCOMPARE(refusal.kind, StaffRefusal::ParentLoop);
    }
    QVERIFY(store.changeDepartment(3, {QStringLiteral("总部"), std::nullopt}, kAnn, &refusal, &error));
    QCOMPARE(refusal.kind, StaffRefusal::DuplicateName);

    QVERIFY2(store.changeDepartment(3, {QStringLiteral("装配车间"), std::optional<int>(1)}, kAnn, &refusal, &error),
             qPrintable(error.text));
    QCOMPARE(refusal.kind, StaffRefusal::None);
    QVERIFY(store.changeDepartment(2, {std::nullopt, std::optional<std::optional<int>>(std::in_place, std::nullopt)}, kAnn, &refusal, &error));
    QCOMPARE(refusal.kind, StaffRefusal::None);

    QList<Department> departments;
    QVERIFY2(store.departments(&departments, &error), qPrintable(error.text));
    QCOMPARE(shown(departments), (QStringList{QStringLiteral("1 总部 -"), QStringLiteral("2 生产部 -"), QStringLiteral("3 装配车间 1")}));

    QList<StaffChangeEntry> changes;
    QVERIFY2(store.history(QStringLiteral("department"), QStringLiteral("3"), &changes, &error), qPrintable(error.text));
    QCOMPARE(shown(changes), (QStringList{QStringLiteral("name - 一车间 ann/command"), QStringLiteral("parent - 2 ann/command"),
                                          QStringLiteral("name 一车间 装配车间 ann/command"), QStringLiteral("parent 2 1 ann/command")}));
    QCOMPARE(changes.first().author.role, QStringLiteral("clerk"));
    QCOMPARE(changes.first().author.at, kAnn.at);
}

void TestStaffStore::removalIsRefusedWhileUsed()
{
    QFETCH(QString, engine);
    const auto fixture = create(engine);
    QVERIFY(fixture);
    Opened opened = openStore(*fixture);
    StaffStore &store = *opened.store;
    StaffRefusal refusal;
    DatabaseError error;
    for (const Department &department : {Department{1, QStringLiteral("总部"), std::nullopt},
                                         Department{2, QStringLiteral("生产部"), 1}, Department{3, QStringLiteral("仓库"), std::nullopt}})
        QVERIFY2(store.addDepartment(department, kAnn, &refusal, &error), qPrintable(error.text));
    StaffStore::Applied applied;
    EmployeeChange inTwo;
    inTwo.name = QStringLiteral("张三");
    inTwo.department = 2;
    QVERIFY2(store.changeEmployee(QStringLiteral("12"), inTwo, kAnn, &applied, &refusal, &error), qPrintable(error.text));
    EmployeeChange gone = inTwo;
    gone.name = QStringLiteral("李四");
    gone.left = kToday.addDays(-1);
    QVERIFY(store.changeEmployee(QStringLiteral("13"), gone, kAnn, &applied, &refusal, &error));
    EmployeeChange leavingToday = inTwo;
    leavingToday.name = QStringLiteral("王五");
    leavingToday.department = 3;
    leavingToday.left = kToday;
    QVERIFY(store.changeEmployee(QStringLiteral("14"), leavingToday, kAnn, &applied, &refusal, &error));

    const auto noOthers = [](int, QStringList *, DatabaseError *) { return true; };
    const auto rulesUse = [](int department, QStringList *uses, DatabaseError *) {
        if (department == 3)
            *uses += QStringLiteral("assignment 1");
        return true;
    };
    // A department below, an employee still employed (14 leaves today), an assignment.
    QVERIFY(store.removeDepartment(1, kToday, noOthers, kAnn, &refusal, &error));
    QCOMPARE(refusal.kind, StaffRefusal::DepartmentInUse);
    QCOMPARE(refusal.departments, QList<int>{2});
    QVERIFY(store.removeDepartment(2, kToday, noOthers, kAnn, &refusal, &error));
    QCOMPARE(refusal.employees, QStringList{QStringLiteral("12")});
    QVERIFY(store.removeDepartment(3, kToday.addDays(1), rulesUse, kAnn, &refusal, &error));
    QCOMPARE(refusal.others, QStringList{QStringLiteral("assignment 1")});
    QVERIFY(refusal.employees.isEmpty()); // 14 left on the day before
    QVERIFY(store.removeDepartment(3, kToday, noOthers, kAnn, &refusal, &error));
    QCOMPARE(refusal.employees, QStringList{QStringLiteral("14")});

    // Once 12 has left, only those who left before today remain: removed.
    EmployeeChange leaves;
    leaves.left = kToday.addDays(-2);
    QVERIFY(store.changeEmployee(QStringLiteral("12"), leaves, kAnn, &applied, &refusal, &error));
    QVERIFY2(store.removeDepartment(2, kToday, noOthers, kAnn, &refusal, &error), qPrintable(error.text));
    QCOMPARE(refusal.kind, StaffRefusal::None);
    QList<Department> departments;
    QVERIFY(store.departments(&departments, &error));
    QCOMPARE(shown(departments), (QStringList{QStringLiteral("1 总部 -"), QStringLiteral("3 仓库 -")}));
    QList<StaffChangeEntry> changes;
    QVERIFY(store.history(QStringLiteral("department"), QStringLiteral("2"), &changes, &error));
    QCOMPARE(shown(changes).last(), QStringLiteral("removed 生产部 - ann/command"));
}

void TestStaffStore::employeesKeepTheirFields()
{
    QFETCH(QString, engine);
    const auto fixture = create(engine);
    QVERIFY(fixture);
    // An employee as a terminal sent it, with a password and a door flag.
    QVERIFY(fixture->exec(QStringLiteral("INSERT INTO Userinfo (Userid, Name, Pwd, MgFlag, Deptid) VALUES ('7', 'Tom', '1234', 1, 5)")));
    fixture->closeRaw();
    Opened opened = openStore(*fixture);
    StaffStore &store = *opened.store;
    StaffRefusal refusal;
    DatabaseError error;
    QVERIFY(store.addDepartment(Department{1, QStringLiteral("总部"), std::nullopt}, kAnn, &refusal, &error));

    StaffStore::Applied applied;
    EmployeeChange hire;
    hire.hired = QDate(2025, 1, 15);
    hire.team = QStringLiteral("甲班");
    hire.workStart = QDate(2010, 7, 1);
    QVERIFY2(store.changeEmployee(QStringLiteral("7"), hire, kAnn, &applied, &refusal, &error), qPrintable(error.text));
    QCOMPARE(refusal.kind, StaffRefusal::None);
    QCOMPARE(applied, StaffStore::Applied::Changed);
    // The same again changes nothing and keeps no change.
    QVERIFY(store.changeEmployee(QStringLiteral("7"), hire, kAnn, &applied, &refusal, &error));
    QCOMPARE(applied, StaffStore::Applied::Unchanged);

    EmployeeChange added;
    added.name = QStringLiteral("李四");
    added.department = 1;
    QVERIFY(store.changeEmployee(QStringLiteral("12"), added, kAnn, &applied, &refusal, &error));
    QCOMPARE(applied, StaffStore::Applied::Added);
    EmployeeChange leaves;
    leaves.left = QDate(2026, 3, 31);
    leaves.team = QString(); // cleared
    QVERIFY(store.changeEmployee(QStringLiteral("7"), leaves, kAnn, &applied, &refusal, &error));

    QList<StaffEmployee> employees;
    QVERIFY2(store.employees(&employees, &error), qPrintable(error.text));
    QCOMPARE(employees.size(), 2);
    const StaffEmployee &tom = employees[0];
    QCOMPARE(tom.userid, QStringLiteral("7"));
    QCOMPARE(tom.name, QStringLiteral("Tom"));
    QCOMPARE(tom.department, std::optional<int>(5)); // kept though no department 5 is kept here
    QCOMPARE(tom.departmentName, QString());
    QCOMPARE(tom.hired, QDate(2025, 1, 15));
    QCOMPARE(tom.left, QDate(2026, 3, 31));
    QCOMPARE(tom.workStart, QDate(2010, 7, 1));
    QCOMPARE(tom.team, std::nullopt);
    QCOMPARE(employees[1].departmentName, QStringLiteral("总部"));
    QVERIFY(!employees[1].hired.isValid());

    // Userinfo keeps what the composer sends: the password and door flag
    // stand; the added employee has an empty password and flag 0.
    QCOMPARE(fixture->employees(), (QStringList{QStringLiteral("7 Tom 1234 5 1"), QStringLiteral("12 李四  1 0")}));

    QList<StaffChangeEntry> changes;
    QVERIFY(store.history(QStringLiteral("employee"), QStringLiteral("7"), &changes, &error));
    QCOMPARE(shown(changes), (QStringList{QStringLiteral("hired - 2025-01-15 ann/command"),
                                          QStringLiteral("workStart - 2010-07-01 ann/command"),
                                          QStringLiteral("team - 甲班 ann/command"),
                                          QStringLiteral("left - 2026-03-31 ann/command"),
                                          QStringLiteral("team 甲班 - ann/command")}));
}

void TestStaffStore::refusedChangesStoreNothing_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("refusedField");
    QTest::newRow("left before hired") << "left" << int(StaffRefusal::LeftBeforeHired) << "left";
    QTest::newRow("hired after left") << "hired" << int(StaffRefusal::LeftBeforeHired) << "hired";
    QTest::newRow("unknown department") << "department" << int(StaffRefusal::UnknownDepartment) << "department";
    QTest::newRow("long name") << "name" << int(StaffRefusal::TooLong) << "name";
    QTest::newRow("empty name") << "empty name" << int(StaffRefusal::EmptyName) << "name";
    QTest::newRow("long team") << "team" << int(StaffRefusal::TooLong) << "team";
}

void TestStaffStore::refusedChangesStoreNothing()
{
    QFETCH(QString, field);
    QFETCH(int, kind);
    QFETCH(QString, refusedField);
    const auto fixture = create(QStringLiteral("sqlite"));
    QVERIFY(fixture);
    Opened opened = openStore(*fixture);
    StaffStore &store = *opened.store;
    StaffRefusal refusal;
    DatabaseError error;
    StaffStore::Applied applied;
    EmployeeChange start;
    start.name = QStringLiteral("张三");
    start.hired = QDate(2025, 1, 15);
    start.left = QDate(2025, 6, 30);
    QVERIFY(store.changeEmployee(QStringLiteral("12"), start, kAnn, &applied, &refusal, &error));
    QCOMPARE(refusal.kind, StaffRefusal::None);

    EmployeeChange change;
    change.workStart = QDate(2001, 1, 1); // refused with the rest
    if (field == u"left")
        change.left = QDate(2025, 1, 14);
    else if (field == u"hired")
        change.hired = QDate(2025, 7, 1);
    else if (field == u"department")
        change.department = 4;
    else if (field == u"name")
        change.name = QString(kMaxTextLength + 1, u'名');
    else if (field == u"empty name")
        change.name = QString();
    else
        change.team = QString(kMaxTextLength + 1, u'班');
    QVERIFY(store.changeEmployee(QStringLiteral("12"), change, kAnn, &applied, &refusal, &error));
    QCOMPARE(int(refusal.kind), kind);
    QCOMPARE(refusal.field, refusedField);

    QList<StaffEmployee> employees;
    QVERIFY(store.employees(&employees, &error));
    QCOMPARE(employees.size(), 1);
    QVERIFY(!employees[0].workStart.isValid());
    QList<StaffChangeEntry> changes;
    QVERIFY(store.history(QStringLiteral("employee"), QStringLiteral("12"), &changes, &error));
    QCOMPARE(changes.size(), 3);
}

QTEST_GUILESS_MAIN(TestStaffStore)
#include "tst_staffstore.moc"
