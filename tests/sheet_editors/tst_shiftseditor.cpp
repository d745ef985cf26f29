/*
 * Drives the shift settings dialog as a clerk would, finding its controls by object name, and
 * checks the messages shown and the rules stored. The dialog cases share one path: a fixture holds
 * the environment, the editor is built on it and loaded, controls are changed and, where saving
 * matters, accept() is called. The outcome is then read from the fixture's messages, the dialog's
 * result and the rules read back. A refused edit has to leave the stored JSON unchanged and send
 * no change notice. Further cases cover the painted time line, the Alt keys and the Tab order,
 * where the real window has to be shown and active.
 */
#include "EditorFixture.h"

#include "editors/ShiftTimeline.h"
#include "editors/ShiftsEditor.h"

#include "core/SheetRun.h"

#include <QApplication>
#include <QCheckBox>
#include <QHash>
#include <QKeySequence>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimeEdit>

#include <functional>

namespace {

using Edit = std::function<void(ShiftsEditor &editor)>;

// What a clerk does before OK, and the one message the editor must show.
struct BadEdit
{
    // Becomes the tag of the data row, so it is what a failing run prints and what selects a
    // single row on the command line.
    const char *name;
    Edit edit;
    // Compared with a whole line of the report, not with a part of it, so punctuation and the
    // shift's name in front count too.
    QString message;
    bool rotation = false; // the rotations' part is shown for it to be mended
};

// Built on the first call and shared from then on. The data function hands out only an index into
// this list and the test body looks the entry up again, so both have to see the same order.
const QList<BadEdit> &badEdits()
{
    // The numeric entries sit one past the limit their message names: 1441 against 1440, 29
    // against 28, 745 against 744, 3601 against 3600. QSpinBox clamps setValue() to its own
    // maximum, so these boxes must accept more than the rules do. A box that stopped at 1440 would
    // turn 1441 into a valid value and no message would come.
    static const QList<BadEdit> edits{
        {"empty name", [](ShiftsEditor &e) { child<QLineEdit>(&e, "name")->clear(); },
         QStringLiteral("第1个班次,名称:不能为空")},
        {"second shift of the same name",
         [](ShiftsEditor &e) {
             // The added shift becomes the current one, so the name typed next goes to the second
             // shift and clashes with the first, which is already 白班.
             child<QPushButton>(&e, "addShift")->click();
             child<QLineEdit>(&e, "name")->setText(QStringLiteral("白班"));
         },
         QStringLiteral("班次“白班”,名称:与前面的班次同名")},
        {"grace past a day", [](ShiftsEditor &e) { child<QSpinBox>(&e, "lateGrace")->setValue(1441); },
         QStringLiteral("班次“白班”,迟到宽限(分钟):必须是0到1440之间的整数")},
        {"flexible without minutes",
         [](ShiftsEditor &e) {
             // Zero minutes is refused here with a message of its own, "greater than 0", because a
             // flexible shift is measured by these minutes alone in this check.
             child<QCheckBox>(&e, "flexible")->setChecked(true);
             child<QSpinBox>(&e, "required")->setValue(0);
         },
         QStringLiteral("班次“白班”,应工作(分钟):必须大于0分钟")},
        {"overtime unit past a day", [](ShiftsEditor &e) { child<QSpinBox>(&e, "overtimeUnit")->setValue(1441); },
         QStringLiteral("班次“白班”,加班单位(分钟):必须是0到1440之间的整数")},
        {"pay period from the 29th", [](ShiftsEditor &e) { child<QSpinBox>(&e, "periodStartDay")->setValue(29); },
         QStringLiteral("工资周期起始日:必须是1到28之间的日")},
        {"overtime cap past a period's hours", [](ShiftsEditor &e) { child<QSpinBox>(&e, "overtimeCapHours")->setValue(745); },
         QStringLiteral("每期加班上限(小时):必须是0到744之间的整数")},
        {"duplicates merged for more than an hour", [](ShiftsEditor &e) { child<QSpinBox>(&e, "duplicateSeconds")->setValue(3601); },
         QStringLiteral("重复打卡间隔(秒):必须是0到3600之间的整数")},
        {"a rotation without days", [](ShiftsEditor &e) { child<QPushButton>(&e, "addRotation")->click(); },
         QStringLiteral("轮班的各天:不能为空"), true},
        {"two rotations of one name",
         [](ShiftsEditor &e) {
             // No name is typed, so both rotations keep the one addRotation gives them and the
             // second clashes with the first. Each gets a day, because a rotation without days is
             // a mistake of its own, tested by the entry above.
             for (int i = 0; i < 2; ++i) {
                 child<QPushButton>(&e, "addRotation")->click();
                 child<QPushButton>(&e, "daysAdd")->click();
             }
         },
         QStringLiteral("名称:与前面的轮班同名"), true},
    };
    return edits;
}

} // namespace

// The object itself holds no state. Each slot that needs stored rules builds its own
// EditorFixture, so slots can run alone or in another order without seeing each other's edits.
class TestShiftsEditor : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void badValueIsNamedAndNothingStored_data();
    void badValueIsNamedAndNothingStored();
    void everyFieldIsStored();
    void periodStartDayStaysWhileAMonthIsLocked();
    void usedShiftOrRotationIsNotRemoved();
    void rotationWithRestDaysIsStored();
    void renameIsCarriedAlong();
    void newShiftHasAWindowAndANarrowOneIsWarned();
    void timeLineShowsANightShift();
    void everyControlHasAKeyOfItsOwn();
    void tabReachesEveryField();
};

// Qt Test pairs this with the slot of the same name without _data and runs it first. Renaming only
// one of the two leaves the test without its index column.
void TestShiftsEditor::badValueIsNamedAndNothingStored_data()
{
    QTest::addColumn<int>("index");
    for (qsizetype i = 0; i < badEdits().size(); ++i)
        QTest::newRow(badEdits()[i].name) << int(i);
}

void TestShiftsEditor::badValueIsNamedAndNothingStored()
{
    QFETCH(int, index);
    EditorFixture fixture;
    fixture.store(kDayShiftRules);
    // Taken after store() and before the editor exists, so the later comparison covers loading as
    // well as the refused save.
    const QByteArray before = fixture.storedJson();
    int changed = 0;
    // Counts the change notices: a refused save must leave it at 0 and a successful one brings it
    // to exactly 1.
    fixture.environment.rulesChanged = [&changed] { ++changed; };
    ShiftsEditor editor(fixture.environment);
    QVERIFY(editor.load());
    badEdits()[index].edit(editor);
    // Called directly in place of a click on OK, so no modal loop has to run. A QDialog starts
    // with the result Rejected, so finding that value afterwards shows that accept() did not go
    // through.
    editor.accept();
    QCOMPARE(editor.result(), int(QDialog::Rejected));
    QCOMPARE(fixture.messages.size(), 1);
    const QStringList lines = fixture.messages[0].split(u'\n');
    // The heading's count is checked against the lines below it, not against a fixed number. One
    // mistake gives two lines, so the heading has to say 1.
    QCOMPARE(lines.value(0), QStringLiteral("规则有%1处错误,未保存:").arg(lines.size() - 1));
    QVERIFY2(lines.contains(badEdits()[index].message), qPrintable(fixture.messages[0]));
    // Index 1 is the rotations' part, 0 the shifts'. The rotation edits click buttons but never
    // select a tab, so the editor itself has to bring the part with the mistake to the front.
    QCOMPARE(child<QTabWidget>(&editor, "parts")->currentIndex(), badEdits()[index].rotation ? 1 : 0);
    QCOMPARE(fixture.storedJson(), before);
    QCOMPARE(changed, 0);
}

void TestShiftsEditor::everyFieldIsStored()
{
    EditorFixture fixture;
    fixture.store(kDayShiftRules);
    int changed = 0;
    fixture.environment.rulesChanged = [&changed] { ++changed; };
    ShiftsEditor editor(fixture.environment);
    QVERIFY(editor.load());
    // A night shift beside the day shift, every field set.
    child<QPushButton>(&editor, "addShift")->click();
    child<QLineEdit>(&editor, "name")->setText(QStringLiteral("夜班"));
    child<QTimeEdit>(&editor, "start")->setTime(QTime(22, 0));
    child<QTimeEdit>(&editor, "end")->setTime(QTime(6, 0));
    // The order matters: it has to match the list of members compared after saving, since the
    // values are given by position.
    const QStringList minutes{QStringLiteral("checkInOpens"), QStringLiteral("checkOutCloses"), QStringLiteral("lateGrace"),
                              QStringLiteral("earlyGrace"), QStringLiteral("absentBelow"), QStringLiteral("halfDayBelow"),
                              QStringLiteral("lateHalfDayAfter"), QStringLiteral("overtimeAfter")};
    // Gives 10 to checkInOpens, 20 to checkOutCloses and so on up to 80 for overtimeAfter. All
    // eight differ, so two fields swapped on the way to the store would show.
    for (qsizetype i = 0; i < minutes.size(); ++i)
        child<QSpinBox>(&editor, qPrintable(minutes[i]))->setValue(int(i + 1) * 10);
    child<QPushButton>(&editor, "addBreak")->click();
    auto *breaks = child<QTableWidget>(&editor, "breaks");
    // Column 0 of a break's row holds its start and column 1 its end, each as a time box set into
    // the cell.
    qobject_cast<QTimeEdit *>(breaks->cellWidget(0, 0))->setTime(QTime(2, 0));
    qobject_cast<QTimeEdit *>(breaks->cellWidget(0, 1))->setTime(QTime(2, 30));
    // Index 1 of the box has to be stored as Pairing::Pairs, which is checked at the end;
    // reordering the entries breaks this.
    child<QComboBox>(&editor, "pairing")->setCurrentIndex(1);
    child<QSpinBox>(&editor, "overtimeUnit")->setValue(30);
    child<QSpinBox>(&editor, "overtimeBeforeStart")->setValue(45);
    child<QCheckBox>(&editor, "overtimeNeedsApproval")->setChecked(true);
    child<QCheckBox>(&editor, "flexible")->setChecked(true);
    child<QSpinBox>(&editor, "required")->setValue(420);
    child<QTimeEdit>(&editor, "latestStart")->setTime(QTime(23, 0));
    // From here on the values belong to the rules as a whole, not to the shift, and are read back
    // from SheetRules itself.
    child<QSpinBox>(&editor, "duplicateSeconds")->setValue(90);
    child<QTimeEdit>(&editor, "dayStart")->setTime(QTime(5, 30));
    child<QSpinBox>(&editor, "periodStartDay")->setValue(26);
    child<QSpinBox>(&editor, "overtimeCapHours")->setValue(36);
    // Back to the day shift and on again: what was typed stays.
    child<QListWidget>(&editor, "shifts")->setCurrentRow(0);
    QCOMPARE(child<QLineEdit>(&editor, "name")->text(), QStringLiteral("白班"));
    // The night shift has this box checked and the day shift does not, so a form that kept the
    // previous shift's state would be caught in one direction here and in the other after
    // switching back.
    QVERIFY(!child<QCheckBox>(&editor, "overtimeNeedsApproval")->isChecked());
    child<QListWidget>(&editor, "shifts")->setCurrentRow(1);
    QCOMPARE(child<QLineEdit>(&editor, "name")->text(), QStringLiteral("夜班"));
    QVERIFY(child<QCheckBox>(&editor, "overtimeNeedsApproval")->isChecked());
    editor.accept();
    QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.messages.join(u'\n')));
    QCOMPARE(editor.result(), int(QDialog::Accepted));
    QCOMPARE(changed, 1);

    const SheetRules rules = fixture.stored();
    QCOMPARE(rules.duplicateSeconds, 90);
    QCOMPARE(rules.dayStart, QTime(5, 30));
    QCOMPARE(rules.periodStartDay, 26);
    QCOMPARE(rules.overtimeCapHours, 36);
    QCOMPARE(rules.shifts.size(), 2);
    // The first shift must come through the edit of the second unchanged: approval still off and
    // its one break still there.
    QVERIFY(!rules.shifts[0].overtimeNeedsApproval);
    QCOMPARE(rules.shifts[0].breaks.size(), 1);
    const Shift &night = rules.shifts[1];
    QCOMPARE(night.name, QStringLiteral("夜班"));
    QCOMPARE(night.start, QTime(22, 0));
    // An end earlier than the start is kept as typed and means the next morning: 22:00 to 06:00 is
    // eight hours.
    QCOMPARE(night.end, QTime(6, 0));
    // The extra parentheses are needed because the preprocessor splits macro arguments at commas
    // inside braces.
    QCOMPARE((QList<int>{night.checkInOpens, night.checkOutCloses, night.lateGrace, night.earlyGrace, night.absentBelow,
                         night.halfDayBelow, night.lateHalfDayAfter, night.overtimeAfter}),
             (QList<int>{10, 20, 30, 40, 50, 60, 70, 80}));
    QCOMPARE(night.breaks.size(), 1);
    QCOMPARE(night.breaks[0].start, QTime(2, 0));
    QCOMPARE(night.breaks[0].end, QTime(2, 30));
    QCOMPARE(night.overtimeUnit, 30);
    QCOMPARE(night.overtimeBeforeStart, 45);
    QVERIFY(night.overtimeNeedsApproval);
    QCOMPARE(night.pairing, Pairing::Pairs);
    // QVERIFY leaves the function when it fails, so the two lines below read through flexible only
    // when it is set.
    QVERIFY(night.flexible);
    QCOMPARE(night.flexible->requiredMinutes, 420);
    QCOMPARE(night.flexible->latestStart, QTime(23, 0));
}

void TestShiftsEditor::periodStartDayStaysWhileAMonthIsLocked()
{
    EditorFixture fixture;
    fixture.store(kDayShiftRules);
    {
        DatabaseError error;
        bool tablesFailed = false;
        // `opened` is destroyed at the closing brace, so this access to the database has ended
        // before the editor is built on the same one.
        std::optional<SheetDatabase> opened = OpenSheetDatabase(fixture.environment.database, &error, &tablesFailed);
        QVERIFY2(opened, qPrintable(error.text));
        // April is left open between the two locked months, so the message has to list the months
        // one by one and cannot pass with a range.
        for (const QString month : {QStringLiteral("2024-03"), QStringLiteral("2024-05")})
            QCOMPARE(LockMonth(*opened->database, *opened->store, month, QStringLiteral("工资已发"), QStringLiteral("ann"),
                               QDateTime(QDate(2024, 6, 3), QTime(9, 0)))
                         .sheet.status,
                     SheetOutcome::Done);
    }
    const QByteArray before = fixture.storedJson();
    int changed = 0;
    fixture.environment.rulesChanged = [&changed] { ++changed; };
    ShiftsEditor editor(fixture.environment);
    QVERIFY(editor.load());
    // A change that is valid by itself, made beside the one that is refused. It must not be stored
    // either: a save takes the whole edit or nothing.
    child<QSpinBox>(&editor, "overtimeCapHours")->setValue(36);
    child<QSpinBox>(&editor, "periodStartDay")->setValue(26);
    editor.accept();
    // Told which months hold it, the dialog open; nothing of the edit stored.
    QCOMPARE(fixture.messages, (QStringList{QStringLiteral("工资周期起始日不能在有月份锁定时改为26日(已锁定:2024-03, 2024-05):"
                                                           "锁定时保存的是现有周期的考勤。请先解锁。本次未保存。")}));
    QCOMPARE(editor.result(), int(QDialog::Rejected));
    QCOMPARE(fixture.storedJson(), before);
    QCOMPARE(changed, 0);
    // The start day put back, the rest of the edit is stored.
    child<QSpinBox>(&editor, "periodStartDay")->setValue(1);
    // The same dialog is accepted a second time, so a refusal must keep the other edits in the
    // form. The message count stays 1 because the list still holds the first refusal and nothing
    // is added to it.
    editor.accept();
    QCOMPARE(fixture.messages.size(), 1);
    QCOMPARE(editor.result(), int(QDialog::Accepted));
    QCOMPARE(fixture.stored().overtimeCapHours, 36);
    QCOMPARE(fixture.stored().periodStartDay, 1);
}

void TestShiftsEditor::usedShiftOrRotationIsNotRemoved()
{
    EditorFixture fixture;
    fixture.addEmployee(QStringLiteral("15"), QStringLiteral("王五"), 2);
    // 夜班 is named six times: by both rotations, twice for employee 15, once for department 2 and
    // once in the list of 甲班. 乙班 reaches it only through the rotation 两班倒. 早班 and the rotation 夜休
    // are the entries nothing depends on.
    fixture.store(R"({
        "shifts": [{"name": "白班", "start": "09:00", "end": "18:00"}, {"name": "夜班", "start": "22:00", "end": "06:00"},
                   {"name": "早班", "start": "06:00", "end": "14:00"}],
        "rotations": [{"name": "两班倒", "days": ["白班", "夜班", null]}, {"name": "夜休", "days": ["夜班", null]}],
        "assignments": [
            {"department": 1, "shift": "白班", "from": "2024-01-01", "to": null, "restDays": []},
            {"employee": "15", "shift": "夜班", "from": "2024-08-01", "to": "2024-08-31", "restDays": []},
            {"employee": "15", "shift": "夜班", "from": "2024-10-01", "to": null, "restDays": []},
            {"department": 2, "shift": "夜班", "from": "2024-08-01", "to": null, "restDays": []},
            {"team": "甲班", "shifts": ["白班", "夜班"], "from": "2024-08-01"},
            {"team": "乙班", "rotation": "两班倒", "anchor": "2024-08-01", "from": "2024-08-01"}]
    })");
    ShiftsEditor editor(fixture.environment);
    QVERIFY(editor.load());
    auto *shifts = child<QListWidget>(&editor, "shifts");
    shifts->setCurrentRow(1);
    child<QPushButton>(&editor, "removeShift")->click();
    // Five lines for six uses: rotations come first, then assignments in their stored order, and
    // the two assignments of employee 15 give a single line. 乙班 is not listed, since it names the
    // rotation and not the shift. value(0) yields an empty string if no message came, so the test
    // fails here without an index out of range.
    QCOMPARE(fixture.messages.value(0).split(u'\n'),
             (QStringList{QStringLiteral("夜班仍被轮班“两班倒”使用,不能删除"), QStringLiteral("夜班仍被轮班“夜休”使用,不能删除"),
                          QStringLiteral("夜班仍被员工15(王五)的排班使用,不能删除"), QStringLiteral("夜班仍被部门2的排班使用,不能删除"),
                          QStringLiteral("夜班仍被班组甲班的排班使用,不能删除")}));
    QCOMPARE(shifts->count(), 3);
    // A rotation an assignment names stays too; one that none names goes.
    auto *rotations = child<QListWidget>(&editor, "rotations");
    rotations->setCurrentRow(0);
    child<QPushButton>(&editor, "removeRotation")->click();
    QCOMPARE(fixture.messages.value(1), QStringLiteral("轮班“两班倒”仍被班组乙班的排班使用,不能删除"));
    QCOMPARE(rotations->count(), 2);
    // 夜休 contains 夜班, but that does not protect it: only an assignment naming the rotation does.
    rotations->setCurrentRow(1);
    child<QPushButton>(&editor, "removeRotation")->click();
    QCOMPARE(rotations->count(), 1);
    // Without that rotation 夜班 is still named; 早班 is named by nothing.
    shifts->setCurrentRow(2);
    child<QPushButton>(&editor, "removeShift")->click();
    QCOMPARE(shifts->count(), 2);
    QCOMPARE(fixture.messages.size(), 2);
    editor.accept();
    // Still the two refusals from above, so the save itself had nothing to report.
    QVERIFY2(fixture.messages.size() == 2, qPrintable(fixture.messages.join(u'\n')));
    const SheetRules rules = fixture.stored();
    QCOMPARE(rules.shifts.size(), 2);
    QCOMPARE(rules.rotations.size(), 1);
    QCOMPARE(rules.rotations[0].name, QStringLiteral("两班倒"));
}

void TestShiftsEditor::rotationWithRestDaysIsStored()
{
    EditorFixture fixture;
    fixture.store(R"({"shifts": [{"name": "早班", "start": "06:00", "end": "14:00"}, {"name": "中班", "start": "14:00", "end": "22:00"},
                                 {"name": "夜班", "start": "22:00", "end": "06:00"}]})");
    ShiftsEditor editor(fixture.environment);
    QVERIFY(editor.load());
    child<QPushButton>(&editor, "addRotation")->click();
    child<QLineEdit>(&editor, "rotationName")->setText(QStringLiteral("四班三倒"));
    auto *days = child<QListWidget>(&editor, "days");
    auto *shift = child<QComboBox>(&editor, "daysShift");
    // Each day is added after the chosen one as a copy of it, then given its shift.
    const auto addDay = [&](const char *name) {
        child<QPushButton>(&editor, "daysAdd")->click();
        // Rest is an entry of the same box as the shifts, so 休 is chosen like any name. For a name
        // that is not there findText() gives -1, which would clear the choice.
        shift->setCurrentIndex(shift->findText(QString::fromUtf8(name)));
    };
    for (const char *name : {"早班", "中班", "中班", "夜班", "夜班", "休", "休", "早班"})
        addDay(name);
    // The last 早班 goes up to the first day's side; a day too many goes.
    for (int up = 0; up < 6; ++up)
        child<QPushButton>(&editor, "daysUp")->click();
    // The choice travels with the day being moved: the eighth day starts at row 7 and six steps up
    // bring it to row 1.
    QCOMPARE(days->currentRow(), 1);
    // Goes in after row 1 and becomes the chosen day, so daysRemove takes out this one and the
    // eight days are left as they were.
    addDay("夜班");
    child<QPushButton>(&editor, "daysRemove")->click();
    QStringList shown;
    // The texts carry the day's number, so this also checks that the rows are numbered afresh
    // after moving, adding and removing.
    for (int row = 0; row < days->count(); ++row)
        shown += days->item(row)->text();
    QCOMPARE(shown, (QStringList{"第1天 早班", "第2天 早班", "第3天 中班", "第4天 中班", "第5天 夜班", "第6天 夜班", "第7天 休", "第8天 休"}));
    QVERIFY2(child<QLabel>(&editor, "cycleSummary")->text().startsWith(QStringLiteral("一个周期8天,其中休息2天")),
             qPrintable(child<QLabel>(&editor, "cycleSummary")->text()));
    editor.accept();
    QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.messages.join(u'\n')));
    const SheetRules rules = fixture.stored();
    QCOMPARE(rules.rotations.size(), 1);
    QCOMPARE(rules.rotations[0].name, QStringLiteral("四班三倒"));
    // Days are stored by the shift's name, and a rest day comes back as an empty one.
    QCOMPARE(rules.rotations[0].days, (QStringList{"早班", "早班", "中班", "中班", "夜班", "夜班", QString(), QString()}));
}

void TestShiftsEditor::renameIsCarriedAlong()
{
    EditorFixture fixture;
    // The three assignments refer to names in the three possible ways: a single shift, a list of
    // shifts and a rotation. A rename has to reach each of them as well as the rotation's days.
    fixture.store(R"({"shifts": [{"name": "早班", "start": "06:00", "end": "14:00"}, {"name": "夜班", "start": "22:00", "end": "06:00"}],
        "rotations": [{"name": "倒班", "days": ["早班", "夜班", null]}],
        "assignments": [{"department": 1, "shift": "早班", "from": "2024-01-01", "restDays": []},
                        {"team": "甲班", "shifts": ["夜班", "早班"], "from": "2024-01-01"},
                        {"employee": "15", "rotation": "倒班", "anchor": "2024-01-01", "from": "2024-01-01"}]})");
    ShiftsEditor editor(fixture.environment);
    QVERIFY(editor.load());
    // Emptied on the way to the new name: the rotation's day does not turn into rest.
    auto *name = child<QLineEdit>(&editor, "name");
    // An empty name in a rotation's days stands for rest, so a rename followed letter by letter
    // could turn the day into rest at this moment and lose its link to the shift.
    name->clear();
    name->setText(QStringLiteral("白班"));
    // Read before accept(): the rotation shows the new name at once, not only after saving.
    QCOMPARE(child<QListWidget>(&editor, "days")->item(0)->text(), QStringLiteral("第1天 白班"));
    child<QLineEdit>(&editor, "rotationName")->setText(QStringLiteral("三天一轮"));
    editor.accept();
    QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.messages.join(u'\n')));
    const SheetRules rules = fixture.stored();
    QCOMPARE(rules.rotations[0].name, QStringLiteral("三天一轮"));
    QCOMPARE(rules.rotations[0].days, (QStringList{"白班", "夜班", QString()}));
    QCOMPARE(rules.assignments[0].shift, QStringLiteral("白班"));
    // Only 早班 is replaced; the order of the team's shifts stays.
    QCOMPARE(rules.assignments[1].shifts, (QStringList{"夜班", "白班"}));
    QCOMPARE(rules.assignments[2].rotation, QStringLiteral("三天一轮"));
}

void TestShiftsEditor::newShiftHasAWindowAndANarrowOneIsWarned()
{
    EditorFixture fixture;
    ShiftsEditor editor(fixture.environment);
    QVERIFY(editor.load());
    // A child of a window that is not shown always reports isVisible() as false. Without this the
    // check that no warning shows would pass whatever the editor did, and the checks that it shows
    // would fail.
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    child<QPushButton>(&editor, "addShift")->click();
    QCOMPARE(child<QSpinBox>(&editor, "checkInOpens")->value(), 120);
    QCOMPARE(child<QSpinBox>(&editor, "checkOutCloses")->value(), 240);
    auto *warning = child<QLabel>(&editor, "narrowWindow");
    QVERIFY(!warning->isVisible());

    // Each side is tried alone and put back to 60 before the next, so a warning can only come from
    // the side being changed. The limit lies between 59, which warns, and 60, which does not.
    for (const char *side : {"checkInOpens", "checkOutCloses"}) {
        child<QSpinBox>(&editor, side)->setValue(59);
        QVERIFY(warning->isVisible());
        QVERIFY2(warning->text().contains(QStringLiteral("59分钟")), qPrintable(warning->text()));
        // Shown whole: within the dialog, every line of it.
        QTRY_VERIFY(warning->heightForWidth(warning->width()) <= warning->height());
        QVERIFY(editor.rect().contains(QRect(warning->mapTo(&editor, QPoint(0, 0)), warning->size())));
        child<QSpinBox>(&editor, side)->setValue(60);
        QVERIFY(!warning->isVisible());
    }
    editor.accept();
    QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.messages.join(u'\n')));
    QCOMPARE(fixture.stored().shifts.value(0).checkInOpens, 60);
}

void TestShiftsEditor::timeLineShowsANightShift()
{
    Shift night;
    night.start = QTime(22, 0);
    night.end = QTime(6, 0);
    night.checkInOpens = 60;
    night.checkOutCloses = 120;
    night.breaks = {{QTime(2, 0), QTime(2, 30)}};
    ShiftTimeline timeline({QStringLiteral("w"), QStringLiteral("s"), QStringLiteral("b"), QStringLiteral("n")});
    // The width is fixed to give the pieces enough pixels to measure: eleven hours in 600 pixels
    // is at most about 54 per hour, so the half-hour break gets some 27.
    timeline.resize(600, timeline.sizeHint().height());
    timeline.setShift(night);
    const QImage image = timeline.grab().toImage();
    // Along the bar: the window, the shift across midnight with its break
    // inside, the window again; each piece where its times put it.
    const QColor window(0xd6, 0xe9, 0xf8), shift(0x3b, 0x7d, 0xd8), rest(0xf2, 0xb1, 0x34);
    int row = 0;
    // Goes down the middle column to the first pixel in the shift's colour, which gives a row of
    // the bar without knowing the widget's layout. Reaching the bottom means no such pixel was
    // found.
    while (row < image.height() && image.pixelColor(image.width() / 2, row) != shift)
        ++row;
    QVERIFY(row < image.height());
    QList<std::pair<QColor, int>> runs;
    for (int x = 0; x < image.width(); ++x) {
        const QColor colour = image.pixelColor(x, row + 2);
        // Pixels of other colours are passed over without ending a run, so a thin line drawn
        // across a piece does not split it in two.
        if (colour != window && colour != shift && colour != rest)
            continue;
        if (runs.isEmpty() || runs.last().first != colour)
            runs += std::pair{colour, 0};
        ++runs.last().second;
    }
    // Must hold before the runs are read by index below.
    QCOMPARE(runs.size(), 5);
    QCOMPARE(runs[0].first, window);
    QCOMPARE(runs[1].first, shift);
    QCOMPARE(runs[2].first, rest);
    QCOMPARE(runs[3].first, shift);
    QCOMPARE(runs[4].first, window);
    // 21:00 to 08:00 in whole hours: an hour of window before, four hours of
    // shift, half an hour of break, three and a half of shift, two hours of window.
    const double hour = runs[0].second;
    QVERIFY(std::abs(runs[1].second / hour - 4) < 0.1);
    QVERIFY(std::abs(runs[2].second / hour - 0.5) < 0.1);
    QVERIFY(std::abs(runs[3].second / hour - 3.5) < 0.1);
    QVERIFY(std::abs(runs[4].second / hour - 2) < 0.1);
}

void TestShiftsEditor::everyControlHasAKeyOfItsOwn()
{
    EditorFixture fixture;
    fixture.store(kDayShiftRules);
    ShiftsEditor editor(fixture.environment);
    QVERIFY(editor.load());
    editor.show();
    // Keyboard focus and Alt keys work only in the active window, so being exposed would not be
    // enough here.
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    // Both parts' keys, the hidden part's too: one key could name two
    // controls, and Alt would only move between them.
    QStringList clashes;
    const QHash<QKeySequence, QString> keys = Accelerators(&editor, &clashes);
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(u'\n')));
    // Counts the keys of both parts together; a control that gains or loses a key changes this
    // number.
    QCOMPARE(keys.size(), 19);

    auto *list = child<QListWidget>(&editor, "shifts");
    auto *name = child<QLineEdit>(&editor, "name");
    auto *breaks = child<QTableWidget>(&editor, "breaks");
    name->setFocus();
    QTest::keyClick(name, Qt::Key_A, Qt::AltModifier);
    QTRY_COMPARE(list->count(), 2);
    QTRY_COMPARE(QApplication::focusWidget(), name);
    // The new shift's name is selected whole, so typing replaces it. The rotation further down
    // relies on the same behaviour: typing R1 leaves just R1.
    QCOMPARE(name->selectedText(), QStringLiteral("新班次"));
    QTest::keyClick(name, Qt::Key_B, Qt::AltModifier);
    QTRY_COMPARE(breaks->rowCount(), 1);
    QTest::keyClick(name, Qt::Key_R, Qt::AltModifier);
    QTRY_COMPARE(breaks->rowCount(), 0);
    // Removes the shift added above, so the list is back to one shift when the rotation's day is
    // given its entry below.
    QTest::keyClick(name, Qt::Key_D, Qt::AltModifier);
    QTRY_COMPARE(list->count(), 1);

    // 轮班 (Alt+T), a rotation (Alt+N) named as typed, a day (Alt+I) made rest (Alt+H).
    QTest::keyClick(&editor, Qt::Key_T, Qt::AltModifier);
    QTRY_VERIFY(child<QListWidget>(&editor, "rotations")->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
    auto *rotationName = child<QLineEdit>(&editor, "rotationName");
    QTRY_COMPARE(QApplication::focusWidget(), rotationName);
    QTest::keyClicks(rotationName, QStringLiteral("R1"));
    QTest::keyClick(rotationName, Qt::Key_I, Qt::AltModifier);
    QTRY_COMPARE(child<QListWidget>(&editor, "days")->count(), 1); // a button's key clicks it a moment later
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_H, Qt::AltModifier);
    auto *dayShift = child<QComboBox>(&editor, "daysShift");
    QTRY_COMPARE(QApplication::focusWidget(), dayShift);
    // One step down from the entry a new day starts with reaches rest, as there is a single shift
    // to choose.
    QTest::keyClick(dayShift, Qt::Key_Down);
    QCOMPARE(child<QListWidget>(&editor, "days")->item(0)->text(), QStringLiteral("第1天 休"));
    QCOMPARE(child<QListWidget>(&editor, "rotations")->item(0)->text(), QStringLiteral("R1"));

    // The shift's overtime and the pay period's settings, each by its key.
    QTest::keyClick(&editor, Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY(list->isVisible());
    // Each key is sent to whatever has the focus, which is the field reached by the key before, so
    // the keys are also shown to work from inside another field.
    for (const auto &[key, field] : {std::pair{Qt::Key_J, "overtimeUnit"}, std::pair{Qt::Key_Q, "overtimeBeforeStart"},
                                     std::pair{Qt::Key_P, "periodStartDay"}, std::pair{Qt::Key_L, "overtimeCapHours"}}) {
        QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
        QTRY_COMPARE(QApplication::focusWidget(), child<QSpinBox>(&editor, field));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::AltModifier);
    QTRY_VERIFY(child<QCheckBox>(&editor, "overtimeNeedsApproval")->isChecked());
}

void TestShiftsEditor::tabReachesEveryField()
{
    EditorFixture fixture;
    fixture.store(kDayShiftRules);
    ShiftsEditor editor(fixture.environment);
    QVERIFY(editor.load());
    editor.show();
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    // The break's boxes come in their place, before the breaks' buttons, the
    // settings for all shifts and OK; a time box's Tab steps through its
    // hours and minutes. Again so after a break is added. (The table itself
    // takes a stop of its own once a row of it is current.)
    const auto tabPath = [](QWidget *from, int presses) {
        // Asks for one stop more than is compared. If the table took a stop, removing it leaves
        // presses - 1 names; if it did not, mid() cuts the surplus one. Either way the length is
        // the same.
        QStringList path = TabPath(from, presses);
        path.removeAll(QStringLiteral("breaks"));
        return path.mid(0, presses - 1);
    };
    const QStringList breakBoxes{"breakStart", "breakStart", "breakEnd", "breakEnd"};
    // A time box appears twice, once for its hours and once for its minutes. The boxes `required`
    // and `latestStart` have no stop in this list. A new field needs its place here and one more
    // press in both calls below.
    const QStringList form{"addShift", "removeShift", "name", "start", "start", "end", "end", "checkInOpens",
                           "checkOutCloses", "lateGrace", "earlyGrace", "absentBelow", "halfDayBelow",
                           "lateHalfDayAfter", "overtimeAfter", "overtimeUnit", "overtimeBeforeStart",
                           "overtimeNeedsApproval", "pairing", "flexible"};
    const QStringList settings{"duplicateSeconds", "dayStart", "dayStart", "periodStartDay", "overtimeCapHours", "OK", "Cancel"};
    // Ends with the list the walk started from, so the path is a closed circle.
    // qt_tabwidget_tabbar is the object name Qt gives the bar of a QTabWidget.
    const QStringList after = QStringList{"addBreak", "removeBreak"} + settings + QStringList{"qt_tabwidget_tabbar", "shifts"};
    auto *list = child<QListWidget>(&editor, "shifts");
    // 20 stops in the form, 4 for the break and 11 after it make 35, hence 36 presses. The second
    // break adds 4 more, hence 40.
    QCOMPARE(tabPath(list, 36), form + breakBoxes + after);
    child<QPushButton>(&editor, "addBreak")->click();
    QCOMPARE(tabPath(list, 40), form + breakBoxes + breakBoxes + after);

    // The rotations' part: its list, its buttons, the name, the days and
    // their buttons (a day chosen: up and down need a second day), the settings.
    child<QTabWidget>(&editor, "parts")->setCurrentIndex(1);
    child<QPushButton>(&editor, "addRotation")->click();
    child<QPushButton>(&editor, "daysAdd")->click();
    // Seven stops of this part, seven settings and the tab bar make 15. The breaks table is in the
    // other part, so the plain path is compared.
    QCOMPARE(TabPath(child<QListWidget>(&editor, "rotations"), 15),
             QStringList({"addRotation", "removeRotation", "rotationName", "days", "daysShift", "daysAdd", "daysRemove"})
                 + settings + QStringList{"qt_tabwidget_tabbar"});
}

// Supplies main() with a QApplication, which widgets need. The class with Q_OBJECT is defined in a
// .cpp, so its generated .moc has to be included after it.
QTEST_MAIN(TestShiftsEditor)
#include "tst_shiftseditor.moc"
