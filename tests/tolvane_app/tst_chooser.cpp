// The employee chooser driven through the main dialog, offscreen, on an
// attendance database (SQLite behind the Jet connection string of
// VOVavov.dat) and a template store beside the program: its rows, the four
// select buttons down to the files OK writes, the filters and the menu, and
// a click elsewhere that hands nothing back; the department names and the
// leavers the office keeps in the suite's own tables.
#include "TestFiles.h"
#include "UserinfoTable.h"
#include "ComposerFixture.h"

#include "CUpTemplate.h"
#include "ComposerDialogs.h"
#include "employees/StaffStore.h"
#include "text/AnsiText.h"
#include "widgets/CSortListCtrl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace ComposerId;
using Files = QMap<QString, QByteArray>;

namespace {

using Employee = UserinfoRow;

// Employees in table order and the store files there are of them.
const QList<Employee> kEmployees{
    {"12", QStringLiteral("张三"), "123", 1, 2},
    {"100", "Wang", "9", 0, 3},
    {"5", "Zhao", "55", 1, 4},
    {"9", "Li, Wei", "", 0, 1},
};
const Files kStore{{"12.fpt", "\xC0\x01\xC0"}, {"12_.fpt", "\xC0\x02\xC0"}, {"100.fpt", "\xC0\x03\xC0"},
                   {"9_.fpt", "\xC0\x04\xC0"}};

// The composer's fixture with the real chooser, as the program wires it.
struct ChooserFixture : ComposerFixture
{
    QString store() const { return programFolder() + QStringLiteral("Template"); }
    QString databaseFile() const { return programFolder() + QStringLiteral("Clockbook.mdb"); }

    void writeStore(const Files &files) const
    {
        QDir().mkpath(store());
        for (auto it = files.begin(); it != files.end(); ++it)
            writeTestFile(store() + u'/' + it.key(), it.value());
    }

    void writeDatabase(const QList<Employee> &employees) const
    {
        writeTestFile(programFolder() + QStringLiteral("VOVavov.dat"),
                  "[SYSCONTROL]\r\nDBConnection=Provider=Microsoft.Jet.OLEDB.4.0;Data Source="
                      + databaseFile().toUtf8() + "\r\n");
        writeUserinfoTable(databaseFile(), employees);
    }

    // Opens the main dialog, which creates the chooser; a database message
    // box shown meanwhile is answered and remembered.
    CUpTemplate *start()
    {
        environment.createSelection = ComposerEnvironment::besideProgram(programFolder()).createSelection;
        QTimer::singleShot(0, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                databaseMessage = box->text();
                box->accept();
            }
        });
        open();
        return dialog->findChild<CUpTemplate *>();
    }

    // Departments and leaving dates as the office keeps them, through the
    // suite's own tables.
    void keepStaff(const QList<Department> &departments, const QMap<QString, QDate> &leavingDates) const
    {
        DatabaseError error;
        const std::unique_ptr<AttendanceDatabase> database = AttendanceDatabase::open(
            "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + databaseFile(), &error);
        QVERIFY2(database, qPrintable(error.text));
        StaffStore staff(*database);
        QVERIFY2(staff.open(&error), qPrintable(error.text));
        const StaffAuthor author{QStringLiteral("ann"), QString(), QStringLiteral("command"),
                                 QDateTime::currentDateTime()};
        StaffRefusal refusal;
        for (const Department &department : departments) {
            QVERIFY2(staff.addDepartment(department, author, &refusal, &error), qPrintable(error.text));
            QCOMPARE(refusal.kind, StaffRefusal::None);
        }
        for (auto it = leavingDates.begin(); it != leavingDates.end(); ++it) {
            StaffStore::Applied applied;
            QVERIFY2(staff.changeEmployee(it.key(), EmployeeChange{{}, {}, {}, it.value(), {}, {}}, author, &applied,
                                          &refusal, &error),
                     qPrintable(error.text));
            QCOMPARE(refusal.kind, StaffRefusal::None);
        }
    }

    QStringList databaseTables() const
    {
        DatabaseError error;
        const std::unique_ptr<AttendanceDatabase> database = AttendanceDatabase::open(
            "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + databaseFile(), &error);
        return database ? database->sqlDatabase().tables() : QStringList{error.text};
    }

    QString databaseMessage;
};

void tick(QWidget *dialog, int id)
{
    control<QCheckBox>(dialog, id)->click();
}

CUpTemplate *openChooser(CtolvaneDlg *dialog, int button)
{
    QTest::mouseClick(control<QPushButton>(dialog, button), Qt::LeftButton);
    auto *chooser = dialog->findChild<CUpTemplate *>();
    if (chooser)
        [&] { QVERIFY(QTest::qWaitForWindowActive(chooser)); }();
    return chooser;
}

// Picks the filter item in the combo's drop-down as the operator does.
void chooseFilter(CUpTemplate *chooser, int index)
{
    auto *combo = control<QComboBox>(chooser, FilterCombo);
    combo->showPopup();
    QAbstractItemView *view = combo->view();
    QTRY_VERIFY(view->isVisible());
    const QRect item = view->visualRect(view->model()->index(index, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(combo->currentIndex(), index);
}

// Right-click in the list; the menu, when one opens.
QMenu *rightClick(CUpTemplate *chooser)
{
    QWidget *viewport = chooser->employeeList()->viewport();
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), viewport->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(viewport, &event);
    return chooser->contextMenu()->isVisible() ? chooser->contextMenu() : nullptr;
}

void runMenuCommand(CUpTemplate *chooser, const QList<int> &selectRows, SelectionCommand command)
{
    CSortListCtrl *list = chooser->employeeList();
    list->clearSelection();
    for (const int row : selectRows)
        list->topLevelItem(row)->setSelected(true);
    QMenu *menu = rightClick(chooser);
    QVERIFY(menu);
    for (QAction *action : menu->actions()) {
        if (action->data().toInt() == int(command))
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    }
    QTRY_VERIFY(!menu->isVisible());
}

QList<int> checkedRows(const CUpTemplate *chooser)
{
    QList<int> rows;
    for (int row = 0; row < chooser->employeeList()->rowCount(); ++row) {
        if (chooser->employeeList()->isRowChecked(row))
            rows += row;
    }
    return rows;
}

QByteArray lines(const QStringList &texts)
{
    QByteArray bytes;
    for (const QString &text : texts)
        bytes += AnsiText::encode(text) + "\r\n";
    return bytes;
}

} // namespace

Q_DECLARE_METATYPE(SelectionCommand)

class TestChooser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { KeepSettingsPrivate(); }
    void rowsOfTheDatabaseAndStore();
    void fromEachButtonToTheFiles_data();
    void fromEachButtonToTheFiles();
    void clickingElsewhereHandsNothingBack();
    void sourcesEmptyMissingOrBroken_data();
    void sourcesEmptyMissingOrBroken();
    void languageFile();
    void keptDepartmentsAndLeavers();
};

void TestChooser::rowsOfTheDatabaseAndStore()
{
    ChooserFixture f;
    f.writeDatabase(kEmployees);
    f.writeStore(kStore);
    CUpTemplate *chooser = f.start();
    QVERIFY(chooser);
    QVERIFY(chooser->isHidden());
    QCOMPARE(f.databaseMessage, QString());
    QVERIFY(chooser->windowFlags() & Qt::FramelessWindowHint);

    const CSortListCtrl *list = chooser->employeeList();
    const QStringList titles{"工号", "姓名", "模板号", "密码", "部门", "开门权限"};
    const QList<int> widths{80, 60, 100, 60, 60, 60};
    for (int column = 0; column < 6; ++column) {
        QCOMPARE(list->headerItem()->text(column), titles.at(column));
        QCOMPARE(list->header()->sectionSize(column), widths.at(column));
    }

    // Sorted by number as numbers; both store files give two rows, told apart
    // by the store file's name.
    const QList<QStringList> kept{
        {"5", "Zhao", "", "55", "4", "1"},       {"9", "Li, Wei", "9_.fpt", "", "1", "0"},
        {"12", "张三", "12.fpt", "123", "2", "1"}, {"12", "张三", "12_.fpt", "123", "2", "1"},
        {"100", "Wang", "100.fpt", "9", "3", "0"},
    };
    const QStringList shownPasswords{"**", "", "***", "***", "*"};
    // A database the attendance software made, without the suite's tables:
    // departments as numbers, nobody has left, and no table is made.
    QCOMPARE(f.databaseTables(), QStringList{QStringLiteral("Userinfo")});
    auto *leaversOnly = control<QCheckBox>(chooser, LeaversOnlyCheck);
    QCOMPARE(leaversOnly->text(), QStringLiteral("只显示已离职"));
    QVERIFY(!leaversOnly->isEnabled());
    QVERIFY(leaversOnly->toolTip().contains(QStringLiteral("没有已离职的员工")));
    const QList<RowType> types{RowType::NoTemplate, RowType::SecondTemplateOnly, RowType::FirstTemplate,
                               RowType::SecondTemplate, RowType::FirstTemplate};
    QCOMPARE(list->rowCount(), kept.size());
    for (int row = 0; row < list->rowCount(); ++row) {
        for (int column = 0; column < 6; ++column)
            QCOMPARE(list->rowText(row, column), kept.at(row).at(column));
        QCOMPARE(list->topLevelItem(row)->text(3), shownPasswords.at(row));
        QCOMPARE(list->topLevelItem(row)->text(4), kept.at(row).at(4));
        QCOMPARE(RowTypeOfValue(list->rowValue(row)), types.at(row));
    }
    QCOMPARE(checkedRows(chooser), QList<int>());
}

void TestChooser::fromEachButtonToTheFiles_data()
{
    QTest::addColumn<int>("checkBox");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QList<int>>("selectRows"); // then the menu command, if any
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("tip"); // one entry a line, passwords masked
    QTest::addColumn<Files>("files");  // in the exchange folder; the others must not be there

    const QString login = QStringLiteral("(ID,password,003817)");
    const QString saveinfo = QStringLiteral("(ID,saveinfo)");
    QTest::newRow("add employees: all employees, each once")
        << 1014 << 1029 << 2 << QList<int>() << 0
        << QStringLiteral("共添加员工4名:\n     5,Zhao,4,**,1\n     9,Li, Wei,1,,0\n     12,张三,2,***,1\n     100,Wang,3,*,0")
        << Files{{"COMMAND.kvq", lines({login, "(ID,ygadd,1,1,1,1)", saveinfo})},
                 {"YGADD.kvq", lines({"(ID,ygadd,5,Zhao,4,55,1)", "(ID,ygadd,9,Li, Wei,1,,0)",
                                      "(ID,ygadd,12,张三,2,123,1)", "(ID,ygadd,100,Wang,3,9,0)"})}};
    QTest::newRow("add fingerprints: all templates, then check all; no row without a template")
        << 1015 << 1032 << 1 << QList<int>{0, 1, 2, 3, 4} << int(SelectionCommand::CheckAll)
        << QStringLiteral("共添加员工指纹4枚:\n9,Li, Wei,9_.fpt\n12,张三,12.fpt\n12,张三,12_.fpt\n100,Wang,100.fpt")
        << Files{{"COMMAND.kvq", lines({login, "(ID,sendtemplet,0)", "(ID,sendtemplet,1)", saveinfo})},
                 {"SNDTEPT0.kvq", "000012\xC0\x01\xC0" "000100\xC0\x03\xC0"},
                 {"SNDTEPT1.kvq", "000009\xC0\x04\xC0" "000012\xC0\x02\xC0"}};
    QTest::newRow("delete: first templates, then check the selected row")
        << 1016 << 1034 << 3 << QList<int>{0} << int(SelectionCommand::CheckSelected)
        << QStringLiteral("共删除员工3名:\n     5,Zhao,4,**,1\n     12,张三,2,***,1\n     100,Wang,3,*,0")
        << Files{{"COMMAND.kvq",
                  lines({login, "(ID,ygdel,000005)", "(ID,ygdel,000012)", "(ID,ygdel,000100)", saveinfo})}};
    QTest::newRow("download: second templates, an employee with both only once")
        << 1018 << 1036 << 4 << QList<int>() << 0 << QStringLiteral("共下载员工指纹1枚:\n9,Li, Wei,1,,0")
        << Files{{"COMMAND.kvq", lines({login, "(ID,gettemplet,0)", "(ID,gettemplet,1)", saveinfo})},
                 {"YGID.kvq", "000009"}};
    // Ticked with nobody chosen: refused, nothing written.
    QTest::newRow("uncheck the selected row")
        << 1018 << 1036 << 4 << QList<int>{1} << int(SelectionCommand::UncheckSelected)
        << QStringLiteral("共下载员工指纹0枚:") << Files{};
}

void TestChooser::fromEachButtonToTheFiles()
{
    QFETCH(int, checkBox);
    QFETCH(int, button);
    QFETCH(int, filter);
    QFETCH(QList<int>, selectRows);
    QFETCH(int, command);
    QFETCH(QString, tip);
    QFETCH(Files, files);

    ChooserFixture f;
    f.writeDatabase(kEmployees);
    f.writeStore(kStore);
    f.start();
    CtolvaneDlg *dialog = f.dialog.get();
    tick(dialog, checkBox);
    CUpTemplate *chooser = openChooser(dialog, button);
    QVERIFY(chooser && chooser->isVisible());

    chooseFilter(chooser, filter);
    if (command)
        runMenuCommand(chooser, selectRows, SelectionCommand(command));
    QTest::mouseClick(control<QPushButton>(chooser, Ok), Qt::LeftButton);
    QVERIFY(chooser->isHidden());
    QCOMPARE(findControl(dialog, button)->toolTip(), tip);

    control<QComboBox>(dialog, DriveCombo)->setEditText(f.driveText());
    QTest::mouseClick(control<QPushButton>(dialog, Ok), Qt::LeftButton);
    // One message: the lines written, or the item refused.
    QCOMPARE(f.prompts.messages.size(), 1);
    const QString said = files.isEmpty() ? QStringLiteral("以下勾选的项目无法写入") : QStringLiteral("已写入");
    QVERIFY2(f.prompts.messages.first().startsWith(said), qPrintable(f.prompts.messages.first()));
    for (const QString &name : QStringList{"COMMAND.kvq", "YGID.kvq", "YGADD.kvq", "SNDTEPT0.kvq", "SNDTEPT1.kvq"}) {
        QCOMPARE(QFile::exists(f.exchangeFile(name)), files.contains(name));
        if (files.contains(name))
            QCOMPARE(readAll(f.exchangeFile(name)), files.value(name));
    }
}

void TestChooser::clickingElsewhereHandsNothingBack()
{
    ChooserFixture f;
    f.writeDatabase(kEmployees);
    f.writeStore(kStore);
    f.start();
    CtolvaneDlg *dialog = f.dialog.get();
    tick(dialog, AddEmployeesCheck);
    tick(dialog, DeleteCheck);
    const QWidget *addButton = findControl(dialog, AddEmployeesSelect);

    CUpTemplate *chooser = openChooser(dialog, AddEmployeesSelect);
    chooseFilter(chooser, 3); // rows 2 and 4
    QTest::mouseClick(control<QPushButton>(chooser, Ok), Qt::LeftButton);
    const QString confirmedTip = addButton->toolTip();
    const QList<ChosenEntry> confirmed = dialog->readSettings().addEmployeeList;
    QCOMPARE(confirmed.size(), 2);

    // Reopening shows the confirmed choice; a change and a click on the main
    // dialog leave the list as it was.
    openChooser(dialog, AddEmployeesSelect);
    QCOMPARE(checkedRows(chooser), (QList<int>{2, 4}));
    chooseFilter(chooser, 2);
    QCOMPARE(checkedRows(chooser), (QList<int>{0, 1, 2, 4}));
    dialog->activateWindow();
    QTRY_VERIFY(chooser->isHidden());
    QCOMPARE(dialog->readSettings().addEmployeeList, confirmed);
    QCOMPARE(addButton->toolTip(), confirmedTip);
    openChooser(dialog, AddEmployeesSelect);
    QCOMPARE(checkedRows(chooser), (QList<int>{2, 4}));

    // Cancel hands nothing back either.
    chooseFilter(chooser, 5);
    QTest::mouseClick(control<QPushButton>(chooser, Cancel), Qt::LeftButton);
    QVERIFY(chooser->isHidden());
    QCOMPARE(dialog->readSettings().addEmployeeList, confirmed);

    // Another button shows its own choice, also when the chooser is still open
    // for the first; without a selected row no menu opens.
    openChooser(dialog, AddEmployeesSelect);
    QCOMPARE(checkedRows(chooser), (QList<int>{2, 4}));
    dialog->ShowSelectionDialog(DeleteSelect);
    QVERIFY(chooser->isVisible());
    QCOMPARE(checkedRows(chooser), QList<int>());
    chooser->employeeList()->clearSelection();
    QVERIFY(!rightClick(chooser));
    QTest::mouseClick(control<QPushButton>(chooser, Ok), Qt::LeftButton);
    QCOMPARE(dialog->readSettings().deleteList, QList<ChosenEntry>());
    QCOMPARE(dialog->readSettings().addEmployeeList, confirmed);
}

void TestChooser::sourcesEmptyMissingOrBroken_data()
{
    QTest::addColumn<QList<Employee>>("employees");
    QTest::addColumn<bool>("store");
    QTest::addColumn<QString>("message"); // a text of the database message, or none
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<int>("templates"); // rows that template mode hands back when all are checked

    QTest::newRow("empty database") << QList<Employee>() << true << QString() << QStringList() << 0;
    QTest::newRow("store missing: no row has a template")
        << kEmployees << false << QString() << QStringList{"5", "9", "12", "100"} << 0;
    QList<Employee> broken = kEmployees;
    broken[2].door = QVariant();
    QTest::newRow("a broken record stops the read, the rows before it stay")
        << broken << true << QStringLiteral("MgFlag") << QStringList{"12", "12", "100"} << 3;
}

void TestChooser::sourcesEmptyMissingOrBroken()
{
    QFETCH(QList<Employee>, employees);
    QFETCH(bool, store);
    QFETCH(QString, message);
    QFETCH(QStringList, numbers);
    QFETCH(int, templates);

    ChooserFixture f;
    f.writeDatabase(employees);
    if (store)
        f.writeStore(kStore);
    CUpTemplate *chooser = f.start();
    QVERIFY2(message.isEmpty() ? f.databaseMessage.isEmpty() : f.databaseMessage.contains(message),
             qPrintable(f.databaseMessage));
    QStringList shown;
    for (int row = 0; row < chooser->employeeList()->rowCount(); ++row)
        shown += chooser->employeeList()->rowText(row, 0);
    QCOMPARE(shown, numbers);
    // An empty list says why, over the list.
    auto *reason = chooser->findChild<QLabel *>(QStringLiteral("emptyReason"));
    QCOMPARE(reason != nullptr, employees.isEmpty());
    if (reason)
        QVERIFY(reason->text().contains(QStringLiteral("Vardel")));

    CtolvaneDlg *dialog = f.dialog.get();
    tick(dialog, AddFingerprintsCheck);
    openChooser(dialog, AddFingerprintsSelect);
    if (reason) {
        // Open, the reason covers the list and every line of it fits.
        QVERIFY(reason->isVisible());
        QCOMPARE(reason->geometry(), chooser->employeeList()->viewport()->rect().adjusted(8, 8, -8, -8));
        QVERIFY2(reason->heightForWidth(reason->width()) <= reason->height(),
                 qPrintable(QStringLiteral("%1 high, %2 needed").arg(reason->height()).arg(reason->heightForWidth(reason->width()))));
    }
    chooser->employeeList()->selectAll();
    if (!numbers.isEmpty())
        runMenuCommand(chooser, {0}, SelectionCommand::CheckAll);
    QTest::mouseClick(control<QPushButton>(chooser, Ok), Qt::LeftButton);
    QCOMPARE(dialog->readSettings().addTemplateList.size(), templates);
}


void TestChooser::languageFile()
{
    ChooserFixture f;
    f.writeDatabase(kEmployees);
    f.writeStore(kStore);
    f.writeLanguageFile("[LANGUAGE]\r\n"
                        "UTDcontrolID=1,2\r\n"
                        "UTDcomboboxID=1031\r\n"
                        "UTDdlgTitle=Choose employees\r\n"
                        "[UTDCONTROL]\r\n"
                        "1=Done\r\n"
                        "2=Back\r\n"
                        "[UTDCOMBOBOX]\r\n"
                        "1031=Keep,Templates,Employees,First,Second,None\r\n"
                        "[UTDMSG]\r\n"
                        "msg1=No.\r\n"
                        "msg20=Door\r\n"
                        "msg6=Tick\r\n");
    CUpTemplate *chooser = f.start();
    QCOMPARE(chooser->windowTitle(), QStringLiteral("Choose employees"));
    QCOMPARE(controlText(findControl(chooser, Ok)), QStringLiteral("Done"));
    QCOMPARE(controlText(findControl(chooser, Cancel)), QStringLiteral("Back"));
    QCOMPARE(chooser->employeeList()->headerItem()->text(0), QStringLiteral("No."));
    QCOMPARE(chooser->employeeList()->headerItem()->text(1), QStringLiteral("姓名"));
    QCOMPARE(chooser->employeeList()->headerItem()->text(5), QStringLiteral("Door"));
    auto *filter = control<QComboBox>(chooser, FilterCombo);
    QCOMPARE(filter->count(), 6);
    QCOMPARE(filter->currentText(), QStringLiteral("Keep"));

    // The replaced items keep their effects; the menu takes its texts too.
    CtolvaneDlg *dialog = f.dialog.get();
    tick(dialog, AddEmployeesCheck);
    openChooser(dialog, AddEmployeesSelect);
    chooseFilter(chooser, 2);
    QCOMPARE(checkedRows(chooser), (QList<int>{0, 1, 2, 4}));
    chooser->employeeList()->topLevelItem(0)->setSelected(true);
    QMenu *menu = rightClick(chooser);
    QVERIFY(menu);
    QCOMPARE(menu->actions().at(0)->text(), QStringLiteral("Tick"));
    QCOMPARE(menu->actions().at(1)->text(), QStringLiteral("取消选择"));
    menu->hide();
}

void TestChooser::keptDepartmentsAndLeavers()
{
    ChooserFixture f;
    f.writeDatabase(kEmployees);
    f.writeStore(kStore);
    const QDate today = QDate::currentDate();
    // Department 3 is not kept; 12 (two rows) and 100 have left, 9 leaves
    // today and so is still employed, 5 has no leaving date.
    f.keepStaff({{1, QStringLiteral("总部"), {}}, {2, QStringLiteral("质量管理与检验部"), 1}, {4, QStringLiteral("生产部"), 1}},
                {{"12", today.addDays(-1)}, {"100", QDate(2020, 6, 30)}, {"9", today}});
    CUpTemplate *chooser = f.start();
    QCOMPARE(f.databaseMessage, QString());
    CSortListCtrl *list = chooser->employeeList();
    const QStringList shown{"4 生产部", "1 总部", "2 质量管理与检验部", "2 质量管理与检验部", "3"};
    const QStringList numbers{"4", "1", "2", "2", "3"};
    QCOMPARE(list->rowCount(), shown.size());
    for (int row = 0; row < list->rowCount(); ++row) {
        QCOMPARE(list->topLevelItem(row)->text(4), shown.at(row));
        QCOMPARE(list->rowText(row, 4), numbers.at(row));
    }
    // The longest name is not cut off.
    QVERIFY(list->header()->sectionSize(4) > list->fontMetrics().horizontalAdvance(shown.at(2)));

    CtolvaneDlg *dialog = f.dialog.get();
    tick(dialog, DeleteCheck);
    openChooser(dialog, DeleteSelect);
    auto *leaversOnly = control<QCheckBox>(chooser, LeaversOnlyCheck);
    QVERIFY(leaversOnly->isEnabled());
    // Ticked in the full list, then narrowed: those out of sight are
    // unticked, so nobody still employed is deleted unseen.
    runMenuCommand(chooser, {0}, SelectionCommand::CheckAll);
    leaversOnly->click();
    QList<int> inSight;
    for (int row = 0; row < list->rowCount(); ++row) {
        if (!list->topLevelItem(row)->isHidden())
            inSight += row;
    }
    QCOMPARE(inSight, (QList<int>{2, 3, 4}));
    QCOMPARE(checkedRows(chooser), (QList<int>{2, 3, 4}));
    // The filters and the menu tick only the rows in sight.
    chooseFilter(chooser, 5);
    QCOMPARE(checkedRows(chooser), QList<int>());
    chooseFilter(chooser, 2);
    QCOMPARE(checkedRows(chooser), (QList<int>{2, 4}));
    runMenuCommand(chooser, {2, 3, 4}, SelectionCommand::CheckSelected);
    QCOMPARE(checkedRows(chooser), (QList<int>{2, 3, 4}));
    QTest::mouseClick(control<QPushButton>(chooser, Ok), Qt::LeftButton);

    // Handed back as ticking them in the full list does: each employee once,
    // and the next opening shows the full list with them ticked.
    QCOMPARE(findControl(dialog, DeleteSelect)->toolTip(),
             QStringLiteral("共删除员工2名:\n     12,张三,2,***,1\n     100,Wang,3,*,0"));
    openChooser(dialog, DeleteSelect);
    QVERIFY(!leaversOnly->isChecked());
    QVERIFY(!list->topLevelItem(0)->isHidden());
    QCOMPARE(checkedRows(chooser), (QList<int>{2, 4}));
    QTest::mouseClick(control<QPushButton>(chooser, Cancel), Qt::LeftButton);

    control<QComboBox>(dialog, DriveCombo)->setEditText(f.driveText());
    QTest::mouseClick(control<QPushButton>(dialog, Ok), Qt::LeftButton);
    QCOMPARE(readAll(f.exchangeFile("COMMAND.kvq")),
             lines({"(ID,password,003817)", "(ID,ygdel,000012)", "(ID,ygdel,000100)", "(ID,saveinfo)"}));
}

QTEST_MAIN(TestChooser)
#include "tst_chooser.moc"
