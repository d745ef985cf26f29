#include "EditorFixture.h"

#include "editors/AssignmentsEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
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

void addForEmployee(AssignmentsEditor &editor, const QString &number)
{
    child<QPushButton>(&editor, "addAssignment")->click();
    child<QRadioButton>(&editor, "byEmployee")->setChecked(true);
    child<QLineEdit>(&editor, "employee")->setText(number);
}

const QList<BadEdit> &badEdits()
{
    static const QList<BadEdit> edits{
        {"employee number with a leading zero", [](AssignmentsEditor &e) { addForEmployee(e, QStringLiteral("007")); },
         QStringLiteral("员工($.assignments[1].employee):必须是数字工号,不带前导零")},
        {"nobody", [](AssignmentsEditor &e) { addForEmployee(e, QString()); },
         QStringLiteral("排班($.assignments[1]):必须指定部门或员工,只能指定其一")},
        {"end before start",
         [](AssignmentsEditor &e) {
             child<QCheckBox>(&e, "openEnded")->setChecked(false);
             child<QDateEdit>(&e, "to")->setDate(QDate(2023, 12, 31));
         },
         QStringLiteral("结束日期($.assignments[0].to):早于开始日期")},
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

QTEST_MAIN(TestAssignmentsEditor)
#include "tst_assignmentseditor.moc"
