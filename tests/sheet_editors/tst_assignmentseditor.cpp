#include "EditorFixture.h"

#include "editors/AssignmentsEditor.h"
#include "editors/EmployeeBox.h"
#include "employees/StaffStore.h"

#include <QFormLayout>
#include <QListWidget>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QCompleter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>

#include <functional>

namespace {

struct BadEdit
{
    const char *name;
    std::function<void(AssignmentsEditor &editor)> edit;
    QString message;
};

// Employees of Userinfo with the team each is in (the employees store's).
void addTeamMembers(EditorFixture &fixture, const QList<std::pair<QString, QString>> &teams)
{
    DatabaseError error;
    bool tablesFailed = false;
    std::optional<SheetDatabase> opened = OpenSheetDatabase(fixture.environment.database, &error, &tablesFailed);
    StaffStore staff(*opened->database);
    QVERIFY(staff.open(&error));
    for (const auto &[number, team] : teams) {
        fixture.addEmployee(number, QStringLiteral("员工") + number, 1);
        EmployeeChange change;
        change.team = team;
        StaffStore::Applied applied;
        StaffRefusal refusal;
        QVERIFY2(staff.changeEmployee(number, change, StaffAuthor{QStringLiteral("test"), {}, QStringLiteral("command"), QDateTime::currentDateTime()}, &applied,
                                      &refusal, &error),
                 qPrintable(error.text));
    }
}

// Whether the form shows the row of a plan's control.
bool rowShown(AssignmentsEditor &editor, const char *field)
{
    QWidget *widget = child<QWidget>(&editor, field);
    while (widget->parentWidget() && !qobject_cast<QFormLayout *>(widget->parentWidget()->layout()))
        widget = widget->parentWidget();
    return widget->isVisibleTo(&editor);
}

void addForEmployee(AssignmentsEditor &editor, const QString &number)
{
    child<QPushButton>(&editor, "addAssignment")->click();
    child<QRadioButton>(&editor, "byEmployee")->setChecked(true);
    child<EmployeeBox>(&editor, "employee")->setEditText(number);
}

const QList<BadEdit> &badEdits()
{
    static const QList<BadEdit> edits{
        {"employee number with a leading zero", [](AssignmentsEditor &e) { addForEmployee(e, QStringLiteral("007")); },
         QStringLiteral("员工007自2024-03-01起的白班排班,员工:必须是数字工号,不带前导零")},
        {"nobody", [](AssignmentsEditor &e) { addForEmployee(e, QString()); },
         QStringLiteral("2024-03-01起的白班排班:必须指定部门、班组或员工,只能指定其一")},
        {"end before start",
         [](AssignmentsEditor &e) {
             child<QCheckBox>(&e, "openEnded")->setChecked(false);
             child<QDateEdit>(&e, "to")->setDate(QDate(2023, 12, 31));
         },
         QStringLiteral("部门1自2024-01-01起的白班排班,结束日期:早于开始日期")},
    };
    return edits;
}

} // namespace

class TestAssignmentsEditor : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void badValueIsNamedAndNothingStored_data();
    void badValueIsNamedAndNothingStored();
    void assignmentsAreStored();
    void crewPlansSurviveTheForm();
    void teamRotationAndCandidatesAreStored();
    void newAssignmentStartsOnTheMonthShown();
    void employeeByNumberOrPartOfName_data();
    void employeeByNumberOrPartOfName();
    void keyboardAddsAndTabReachesTheForm();
};

void TestAssignmentsEditor::badValueIsNamedAndNothingStored_data()
{
    QTest::addColumn<int>("index");
    for (qsizetype i = 0; i < badEdits().size(); ++i)
        QTest::newRow(badEdits()[i].name) << int(i);
}

void TestAssignmentsEditor::badValueIsNamedAndNothingStored()
{
    QFETCH(int, index);
    EditorFixture fixture;
    fixture.store(kDayShiftRules);
    const QByteArray before = fixture.storedJson();
    fixture.environment.shownMonth = [] { return QDate(2024, 3, 15); };
    AssignmentsEditor editor(fixture.environment);
    QVERIFY(editor.load());
    badEdits()[index].edit(editor);
    editor.accept();
    QCOMPARE(editor.result(), int(QDialog::Rejected));
    QCOMPARE(fixture.messages.size(), 1);
    QCOMPARE(fixture.messages[0], QStringLiteral("规则有1处错误,未保存:\n") + badEdits()[index].message);
    QCOMPARE(fixture.storedJson(), before);
}

void TestAssignmentsEditor::assignmentsAreStored()
{
    EditorFixture fixture;
    fixture.store(kDayShiftRules);
    int changed = 0;
    fixture.environment.rulesChanged = [&changed] { ++changed; };
    AssignmentsEditor editor(fixture.environment);
    QVERIFY(editor.load());
    auto *table = child<QTableWidget>(&editor, "assignments");
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("部门1"));
    QCOMPARE(table->item(0, 3)->text(), QStringLiteral("不限"));
    QCOMPARE(table->item(0, 4)->text(), QStringLiteral("六 日"));
    // The department rests on Sundays only from now on.
    child<QCheckBox>(&editor, "rest6")->setChecked(false);
    // Employee 15 works March without rest days.
    addForEmployee(editor, QStringLiteral("15"));
    child<QComboBox>(&editor, "shift")->setCurrentIndex(0);
    child<QDateEdit>(&editor, "from")->setDate(QDate(2024, 3, 1));
    child<QCheckBox>(&editor, "openEnded")->setChecked(false);
    child<QDateEdit>(&editor, "to")->setDate(QDate(2024, 3, 31));
    for (int day = 1; day <= 7; ++day)
        child<QCheckBox>(&editor, qPrintable(QStringLiteral("rest%1").arg(day)))->setChecked(false);
    QCOMPARE(table->item(1, 0)->text(), QStringLiteral("员工15"));
    editor.accept();
    QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.messages.join(u'\n')));
    QCOMPARE(changed, 1);

    const SheetRules rules = fixture.stored();
    QCOMPARE(rules.assignments.size(), 2);
    QCOMPARE(rules.assignments[0].department, std::optional<int>(1));
    QCOMPARE(rules.assignments[0].restDays, QList<int>{7});
    QVERIFY(!rules.assignments[0].to.isValid());
    const Assignment &own = rules.assignments[1];
    QCOMPARE(own.employee, QStringLiteral("15"));
    QVERIFY(!own.department);
    QCOMPARE(own.shift, QStringLiteral("白班"));
    QCOMPARE(own.from, QDate(2024, 3, 1));
    QCOMPARE(own.to, QDate(2024, 3, 31));
    QVERIFY(own.restDays.isEmpty());
}

void TestAssignmentsEditor::crewPlansSurviveTheForm()
{
    // Rows of a team, a rotation and candidate shifts go through the form
    // and come out as the rules file gave them.
    EditorFixture fixture;
    fixture.store(R"({"shifts": [{"name": "早班", "start": "06:00", "end": "14:00"}, {"name": "夜班", "start": "22:00", "end": "06:00"}],
        "rotations": [{"name": "倒班", "days": ["早班", null]}],
        "assignments": [{"team": "甲班", "rotation": "倒班", "anchor": "2024-01-01", "from": "2024-01-01"},
                        {"employee": "15", "shifts": ["早班", "夜班"], "holidays": "scheduled", "from": "2024-01-01"}]})");
    const QByteArray before = fixture.storedJson();
    AssignmentsEditor editor(fixture.environment);
    QVERIFY(editor.load());
    auto *table = child<QTableWidget>(&editor, "assignments");
    for (int row : {0, 1})
        table->setCurrentCell(row, 0);
    child<QDateEdit>(&editor, "from")->setDate(QDate(2024, 2, 1)); // an edit of row 1, the candidates' row
    editor.accept();
    QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.messages.join(u'\n')));
    const SheetRules rules = fixture.stored();
    QCOMPARE(rules.assignments[0].team, QStringLiteral("甲班"));
    QCOMPARE(rules.assignments[0].rotation, QStringLiteral("倒班"));
    QCOMPARE(rules.assignments[1].shifts, (QStringList{QStringLiteral("早班"), QStringLiteral("夜班")}));
    QCOMPARE(rules.assignments[1].from, QDate(2024, 2, 1));
    QVERIFY(rules.assignments[1].holidaysScheduled);
    QVERIFY(before != fixture.storedJson());
}

void TestAssignmentsEditor::teamRotationAndCandidatesAreStored()
{
    EditorFixture fixture;
    fixture.store(R"({"shifts": [{"name": "早班", "start": "06:00", "end": "14:00"}, {"name": "中班", "start": "14:00", "end": "22:00"},
                                 {"name": "夜班", "start": "22:00", "end": "06:00"}],
        "rotations": [{"name": "四班三倒", "days": ["早班", "中班", "夜班", null]}]})");
    addTeamMembers(fixture, {{QStringLiteral("15"), QStringLiteral("乙班")}, {QStringLiteral("16"), QStringLiteral("甲班")},
                             {QStringLiteral("17"), QStringLiteral("乙班")}});
    fixture.environment.shownMonth = [] { return QDate(2024, 3, 15); };
    {
        AssignmentsEditor editor(fixture.environment);
        QVERIFY(editor.load());
        editor.show();
        auto *table = child<QTableWidget>(&editor, "assignments");
        // A team is picked from those the employees are in, never typed.
        child<QPushButton>(&editor, "addAssignment")->click();
        child<QRadioButton>(&editor, "byTeam")->setChecked(true);
        auto *team = child<QComboBox>(&editor, "team");
        QVERIFY(!team->isEditable());
        QCOMPARE(team->count(), 2);
        team->setCurrentIndex(team->findText(QStringLiteral("乙班")));
        // Each plan shows its own controls only.
        auto *plan = child<QComboBox>(&editor, "plan");
        QVERIFY(rowShown(editor, "shift") && rowShown(editor, "rest1") && !rowShown(editor, "rotation"));
        plan->setCurrentIndex(1);
        QVERIFY(!rowShown(editor, "shift") && !rowShown(editor, "rest1") && rowShown(editor, "rotation") && rowShown(editor, "anchor")
                && !rowShown(editor, "candidates"));
        QCOMPARE(child<QComboBox>(&editor, "rotation")->currentText(), QStringLiteral("四班三倒"));
        child<QDateEdit>(&editor, "anchor")->setDate(QDate(2024, 2, 27));
        child<QCheckBox>(&editor, "holidaysScheduled")->setChecked(true);
        QCOMPARE(table->item(0, 0)->text(), QStringLiteral("班组乙班"));
        QCOMPARE(table->item(0, 1)->text(), QStringLiteral("轮班 四班三倒 自 2024-02-27,节假日照常"));
        QCOMPARE(table->item(0, 4)->text(), QString());

        // Candidates start from the shift the form held; the first is the default.
        addForEmployee(editor, QStringLiteral("16"));
        plan->setCurrentIndex(2);
        QVERIFY(rowShown(editor, "candidates") && !rowShown(editor, "rotation") && !rowShown(editor, "shift"));
        auto *shift = child<QComboBox>(&editor, "candidatesShift");
        for (const char *name : {"中班", "夜班"}) {
            child<QPushButton>(&editor, "candidatesAdd")->click();
            shift->setCurrentIndex(shift->findText(QString::fromUtf8(name)));
        }
        child<QPushButton>(&editor, "candidatesUp")->click();
        QCOMPARE(child<QListWidget>(&editor, "candidates")->item(0)->text(), QStringLiteral("1. 早班(无打卡时的默认班次)"));
        QCOMPARE(table->item(1, 1)->text(), QStringLiteral("候选 早班/夜班/中班"));
        editor.accept();
        QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.messages.join(u'\n')));
    }
    const SheetRules rules = fixture.stored();
    QCOMPARE(rules.assignments.size(), 2);
    const Assignment &crew = rules.assignments[0];
    QCOMPARE(crew.team, QStringLiteral("乙班"));
    QVERIFY(!crew.department && crew.employee.isEmpty() && crew.shift.isEmpty() && crew.restDays.isEmpty());
    QCOMPARE(crew.rotation, QStringLiteral("四班三倒"));
    QCOMPARE(crew.anchor, QDate(2024, 2, 27));
    QVERIFY(crew.holidaysScheduled);
    QCOMPARE(crew.from, QDate(2024, 3, 1));
    const Assignment &own = rules.assignments[1];
    QCOMPARE(own.employee, QStringLiteral("16"));
    QCOMPARE(own.shifts, (QStringList{"早班", "夜班", "中班"}));
    QVERIFY(own.shift.isEmpty() && own.restDays.isEmpty());

    // Read back, the form shows each plan as stored.
    AssignmentsEditor again(fixture.environment);
    QVERIFY(again.load());
    QCOMPARE(child<QRadioButton>(&again, "byTeam")->isChecked(), true);
    QCOMPARE(child<QComboBox>(&again, "team")->currentText(), QStringLiteral("乙班"));
    QCOMPARE(child<QComboBox>(&again, "plan")->currentIndex(), 1);
    QCOMPARE(child<QDateEdit>(&again, "anchor")->date(), QDate(2024, 2, 27));
    child<QTableWidget>(&again, "assignments")->setCurrentCell(1, 0);
    QCOMPARE(child<QComboBox>(&again, "plan")->currentIndex(), 2);
    QCOMPARE(child<QListWidget>(&again, "candidates")->count(), 3);
    again.accept();
    QCOMPARE(fixture.stored().assignments.size(), 2);
    QCOMPARE(fixture.stored().assignments[1].shifts, own.shifts);
}

void TestAssignmentsEditor::newAssignmentStartsOnTheMonthShown()
{
    EditorFixture fixture;
    fixture.store(kDayShiftRules);
    fixture.environment.shownMonth = [] { return QDate(2006, 3, 31); };
    AssignmentsEditor editor(fixture.environment);
    QVERIFY(editor.load());
    child<QPushButton>(&editor, "addAssignment")->click();
    QCOMPARE(child<QDateEdit>(&editor, "from")->date(), QDate(2006, 3, 1));
    editor.accept();
    QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.messages.join(u'\n')));
    QCOMPARE(fixture.stored().assignments.value(1).from, QDate(2006, 3, 1));
}

void TestAssignmentsEditor::employeeByNumberOrPartOfName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("employee"); // stored
    QTest::addColumn<QStringList>("offered"); // by the list as it is typed
    QTest::newRow("number") << "23" << "23" << QStringList{"23 李四"};
    QTest::newRow("part of a name") << "李" << "23" << QStringList{"23 李四"};
    QTest::newRow("chosen from the list") << "15 王五" << "15" << QStringList{"15 王五"};
    QTest::newRow("a number not in Userinfo yet") << "99" << "99" << QStringList();
    QTest::newRow("two names hold it: refused") << "王" << "王" << QStringList{"15 王五", "16 王六"};
}

void TestAssignmentsEditor::employeeByNumberOrPartOfName()
{
    QFETCH(QString, typed);
    QFETCH(QString, employee);
    QFETCH(QStringList, offered);
    EditorFixture fixture;
    fixture.store(kDayShiftRules);
    fixture.addEmployee(QStringLiteral("15"), QStringLiteral("王五"), 2);
    fixture.addEmployee(QStringLiteral("16"), QStringLiteral("王六"), 2);
    fixture.addEmployee(QStringLiteral("23"), QStringLiteral("李四"), 5);
    AssignmentsEditor editor(fixture.environment);
    QVERIFY(editor.load());
    // Departments from those in use: Userinfo's and the stored assignments'.
    auto *department = child<QComboBox>(&editor, "department");
    QStringList departments;
    for (int row = 0; row < department->count(); ++row)
        departments += department->itemText(row);
    QCOMPARE(departments, (QStringList{"1", "2", "5"}));

    addForEmployee(editor, typed);
    auto *box = child<EmployeeBox>(&editor, "employee");
    QCompleter *completer = box->completer();
    completer->setCompletionPrefix(typed);
    QStringList completions;
    for (int row = 0; completer->setCurrentRow(row); ++row)
        completions += completer->currentCompletion();
    QCOMPARE(completions, offered);
    editor.accept();
    if (employee.front().isDigit()) {
        QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.messages.join(u'\n')));
        QCOMPARE(fixture.stored().assignments.value(1).employee, employee);
    } else {
        QCOMPARE(fixture.messages.size(), 1);
        QVERIFY2(fixture.messages[0].contains(QStringLiteral("\n员工王自")) && fixture.messages[0].contains(QStringLiteral("必须是数字工号")),
                 qPrintable(fixture.messages[0]));
    }
}

void TestAssignmentsEditor::keyboardAddsAndTabReachesTheForm()
{
    EditorFixture fixture;
    fixture.store(kDayShiftRules);
    AssignmentsEditor editor(fixture.environment);
    QVERIFY(editor.load());
    editor.show();
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    auto *table = child<QTableWidget>(&editor, "assignments");
    table->setFocus();
    QTest::keyClick(table, Qt::Key_A, Qt::AltModifier);
    QTRY_COMPARE(table->rowCount(), 2);
    // The new row is a department's, open-ended: Tab from the table goes
    // through its buttons and every field of the form on to OK, never from
    // cell to cell (a date box's Tab steps through year, month and day).
    QCOMPARE(TabPath(table, 21), (QStringList{"addAssignment", "removeAssignment", "byDepartment", "department", "from", "from",
                                              "from", "openEnded", "plan", "shift", "rest1", "rest2", "rest3", "rest4", "rest5",
                                              "rest6", "rest7", "holidaysScheduled", "OK", "Cancel", "assignments"}));
    QCOMPARE(table->currentRow(), 1);
    child<QRadioButton>(&editor, "byEmployee")->setChecked(true);
    QCOMPARE(TabPath(child<QRadioButton>(&editor, "byEmployee"), 2), (QStringList{"employee", "from"}));
    child<QComboBox>(&editor, "plan")->setCurrentIndex(1);
    QCOMPARE(TabPath(child<QComboBox>(&editor, "plan"), 5), (QStringList{"rotation", "anchor", "anchor", "anchor", "holidaysScheduled"}));

    // Every control of each plan has a key of its own, the hidden plans' too.
    QStringList clashes;
    const QHash<QKeySequence, QString> keys = Accelerators(&editor, &clashes);
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(u'\n')));
    QCOMPARE(keys.size(), 19);
    QTest::keyClick(table, Qt::Key_G, Qt::AltModifier);
    QTRY_VERIFY(child<QRadioButton>(&editor, "byTeam")->isChecked());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
    QTRY_COMPARE(QApplication::focusWidget(), child<QDateEdit>(&editor, "anchor"));
}

QTEST_MAIN(TestAssignmentsEditor)
#include "tst_assignmentseditor.moc"
