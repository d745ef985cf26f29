#include "TestDatabase.h"

#include "staff/DepartmentEditor.h"
#include "staff/EmployeeDialog.h"
#include "staff/EmployeeListDialog.h"
#include "staff/RosterImportDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTest>

// The employee windows offscreen: the employee dialog names a refused field
// and stores nothing, the list finds by number, name, department and
// leaving, the employee file's preview shows its problems before anything
// is stored.
class TestEmployeeWindows : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void dialogNamesTheRefusedField_data();
    void dialogNamesTheRefusedField();
    void dialogStoresWhatItShows();
    void listFindsAndFilters();
    void departmentTreeRefusals();
    void previewBeforeStoring();

private:
    QList<StaffEmployee> employees();

    QTemporaryDir m_dir;
    std::unique_ptr<TestDatabase> m_database;
    EditorEnvironment m_environment;
    QStringList m_messages;
    std::unique_ptr<StaffSession> m_session;
    int m_created = 0;
};

void TestEmployeeWindows::init()
{
    m_database = std::make_unique<TestDatabase>();
    QString error;
    QVERIFY2(m_database->createSqlite(m_dir.filePath(QStringLiteral("w%1.db").arg(++m_created)), &error), qPrintable(error));
    m_environment.database = DatabaseSetting(m_database->connectionString());
    m_messages.clear();
    m_environment.showMessage = [this](QWidget *, const QString &text) { m_messages += text; };
    m_environment.askQuestion = [](QWidget *, const QString &) { return true; };
    DatabaseError failure;
    m_session = StaffSession::open(m_environment.database, &failure);
    QVERIFY2(m_session, qPrintable(failure.text));
    StaffRefusal refusal;
    for (const Department &department : {Department{1, QStringLiteral("总部"), std::nullopt}, Department{2, QStringLiteral("生产部"), 1},
                                         Department{3, QStringLiteral("仓库"), std::nullopt}})
        QVERIFY(m_session->store->addDepartment(department, m_session->author(), &refusal, &failure));
    StaffStore::Applied applied;
    const auto add = [&](const char *number, const char *name, int department, QDate left) {
        EmployeeChange change;
        change.name = QString::fromUtf8(name);
        change.department = department;
        change.hired = QDate(2024, 1, 1);
        change.left = left;
        QVERIFY(m_session->store->changeEmployee(QString::fromLatin1(number), change, m_session->author(), &applied, &refusal, &failure));
    };
    add("12", "张三", 2, QDate());
    add("13", "李四", 3, QDate());
    add("14", "张小五", 1, QDate(2024, 6, 30));
}

void TestEmployeeWindows::cleanup()
{
    m_session.reset();
    m_database.reset();
}

QList<StaffEmployee> TestEmployeeWindows::employees()
{
    QList<StaffEmployee> all;
    DatabaseError error;
    m_session->store->employees(&all, &error);
    return all;
}

void TestEmployeeWindows::dialogNamesTheRefusedField_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("left before hired") << "left" << "2023-12-31" << "离职日期:离职日期早于入职日期。";
    QTest::newRow("no such date") << "hired" << "2024-02-30" << "入职日期:“2024-02-30”不是日期(yyyy-MM-dd)。";
    QTest::newRow("long name") << "name" << QString(41, u'名') << "姓名:超过40个字。";
    QTest::newRow("empty name") << "name" << "" << "姓名:不能为空。";
    QTest::newRow("long team") << "team" << QString(41, u'班') << "班组:超过40个字。";
}

void TestEmployeeWindows::dialogNamesTheRefusedField()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QList<Department> departments;
    DatabaseError error;
    QVERIFY(m_session->store->departments(&departments, &error));
    const QList<StaffEmployee> before = employees();
    EmployeeDialog dialog(m_environment, *m_session, departments, before[0]);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *work = dialog.findChild<QLineEdit *>(QStringLiteral("workStart"));
    work->setText(QStringLiteral("2001-09-01")); // refused along with the rest
    auto *edit = dialog.findChild<QLineEdit *>(field);
    QVERIFY(edit);
    edit->setText(text);
    dialog.accept();
    QCOMPARE(m_messages, QStringList{message});
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.focusWidget(), edit);
    QCOMPARE(employees()[0].workStart, QDate());
    QList<StaffChangeEntry> changes;
    QVERIFY(m_session->store->history(QStringLiteral("employee"), QStringLiteral("12"), &changes, &error));
    QCOMPARE(changes.size(), 3); // the set-up's name, department and joining date; nothing refused
}

void TestEmployeeWindows::dialogStoresWhatItShows()
{
    QList<Department> departments;
    DatabaseError error;
    QVERIFY(m_session->store->departments(&departments, &error));
    EmployeeDialog dialog(m_environment, *m_session, departments, std::nullopt);
    dialog.findChild<QLineEdit *>(QStringLiteral("number"))->setText(QStringLiteral("0020"));
    dialog.findChild<QLineEdit *>(QStringLiteral("name"))->setText(QStringLiteral("赵六"));
    auto *department = dialog.findChild<QComboBox *>(QStringLiteral("department"));
    department->setCurrentIndex(department->findData(3));
    dialog.findChild<QLineEdit *>(QStringLiteral("hired"))->setText(QStringLiteral("2025-01-15"));
    dialog.findChild<QLineEdit *>(QStringLiteral("team"))->setText(QStringLiteral("乙班"));
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(m_messages.isEmpty());
    const StaffEmployee added = employees().last();
    QCOMPARE(added.userid, QStringLiteral("20"));
    QCOMPARE(added.department, std::optional<int>(3));
    QCOMPARE(added.hired, QDate(2025, 1, 15));
    QCOMPARE(added.team, std::optional<QString>(QStringLiteral("乙班")));
    QList<StaffChangeEntry> changes;
    QVERIFY(m_session->store->history(QStringLiteral("employee"), QStringLiteral("20"), &changes, &error));
    QCOMPARE(changes.first().author.via, QStringLiteral("window"));
}

void TestEmployeeWindows::listFindsAndFilters()
{
    EmployeeListDialog list(m_environment);
    QVERIFY(list.load());
    const auto numbers = [&] {
        QStringList shown;
        for (const StaffEmployee &employee : list.shown())
            shown += employee.userid;
        return shown;
    };
    // 14 left in 2024: shown only on request.
    QCOMPARE(numbers(), (QStringList{"12", "13"}));
    list.findChild<QCheckBox *>(QStringLiteral("showLeavers"))->setChecked(true);
    QCOMPARE(numbers(), (QStringList{"12", "13", "14"}));
    auto *search = list.findChild<QLineEdit *>(QStringLiteral("search"));
    search->setText(QStringLiteral("张"));
    QCOMPARE(numbers(), (QStringList{"12", "14"}));
    search->setText(QStringLiteral("13"));
    QCOMPARE(numbers(), (QStringList{"13"}));
    search->clear();
    // 总部 takes in 生产部 below it; the tree is indented in the list.
    auto *department = list.findChild<QComboBox *>(QStringLiteral("departmentFilter"));
    QCOMPARE(department->itemText(2), QStringLiteral("  2 生产部"));
    department->setCurrentIndex(department->findData(1));
    QCOMPARE(numbers(), (QStringList{"12", "14"}));
    QCOMPARE(list.findChild<QTableWidget *>(QStringLiteral("employees"))->item(0, 2)->text(), QStringLiteral("2 生产部"));
}

void TestEmployeeWindows::departmentTreeRefusals()
{
    DepartmentEditor editor(m_environment, *m_session);
    QVERIFY(editor.load());
    auto *tree = editor.findChild<QTreeWidget *>(QStringLiteral("departments"));
    QCOMPARE(tree->topLevelItemCount(), 2); // 总部 with 生产部 below it, 仓库
    QCOMPARE(tree->topLevelItem(0)->child(0)->text(0), QStringLiteral("生产部"));
    auto *number = editor.findChild<QLineEdit *>(QStringLiteral("number"));
    auto *name = editor.findChild<QLineEdit *>(QStringLiteral("name"));
    auto *parent = editor.findChild<QComboBox *>(QStringLiteral("parent"));
    const auto press = [&](const char *button) { editor.findChild<QPushButton *>(QLatin1String(button))->click(); };

    // Choosing 总部 fills its fields; below 生产部 it would be a loop.
    tree->setCurrentItem(tree->topLevelItem(0));
    QCOMPARE(number->text(), QStringLiteral("1"));
    parent->setCurrentIndex(parent->findData(2));
    press("change");
    number->setText(QStringLiteral("4"));
    name->setText(QStringLiteral("仓库"));
    press("add");
    number->setText(QStringLiteral("1"));
    press("remove");
    QCOMPARE(m_messages, (QStringList{QStringLiteral("上级部门:上级部门是它自己或在它下面,会形成循环。"),
                                      QStringLiteral("名称:已有同名的部门。"),
                                      QStringLiteral("部门仍在使用,未删除:下级部门2。")})); // 14 left in 2024
    m_messages.clear();
    name->setText(QStringLiteral("销售部"));
    number->setText(QStringLiteral("4"));
    parent->setCurrentIndex(parent->findData(3));
    press("add");
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(tree->topLevelItem(1)->child(0)->text(0), QStringLiteral("销售部"));
}

void TestEmployeeWindows::previewBeforeStoring()
{
    const auto write = [&](const QString &name, const QString &text) {
        QFile file(m_dir.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(text.toUtf8());
        return file.fileName();
    };
    {
        RosterImportDialog dialog(m_environment);
        QSignalSpy checked(&dialog, &RosterImportDialog::checked);
        QVERIFY(dialog.preview(write(QStringLiteral("bad.csv"), QStringLiteral("工号,入职日期\n12,2024-02-30\n13,2024-01-01\n"))));
        QVERIFY(checked.wait(10000));
        QVERIFY(!dialog.findChild<QPushButton *>(QStringLiteral("store"))->isEnabled());
        auto *table = dialog.findChild<QTableWidget *>(QStringLiteral("preview"));
        QCOMPARE(table->rowCount(), 1);
        QCOMPARE(table->item(0, 1)->text(), QStringLiteral("入职日期"));
        QCOMPARE(table->item(0, 2)->text(), QStringLiteral("“2024-02-30”不是日期(yyyy-MM-dd 或 yyyy/M/d)。"));
    }
    RosterImportDialog dialog(m_environment);
    QSignalSpy checked(&dialog, &RosterImportDialog::checked);
    QSignalSpy stored(&dialog, &RosterImportDialog::stored);
    QVERIFY(dialog.preview(write(QStringLiteral("good.csv"), QStringLiteral("工号,姓名,班组\n12,,甲班\n13,,\n30,新人,\n"))));
    QVERIFY(checked.wait(10000));
    auto *table = dialog.findChild<QTableWidget *>(QStringLiteral("preview"));
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->item(0, 2)->text(), QStringLiteral("修改 12"));
    QCOMPARE(table->item(1, 2)->text(), QStringLiteral("新增 30"));
    QCOMPARE(employees().size(), 3); // nothing stored yet
    auto *store = dialog.findChild<QPushButton *>(QStringLiteral("store"));
    QVERIFY(store->isEnabled());
    store->click();
    QVERIFY(stored.wait(10000));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("summary"))->text(), QStringLiteral("已导入:新增1名、修改1名员工,1名不变。"));
    QCOMPARE(employees().size(), 4);
    QCOMPARE(employees()[0].team, std::optional<QString>(QStringLiteral("甲班")));
}

QTEST_MAIN(TestEmployeeWindows)
#include "tst_employeewindows.moc"
