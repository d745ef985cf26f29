#include "EditorFixture.h"

#include "editors/LeaveEditor.h"

#include "core/SheetRun.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include "editors/EmployeeBox.h"
#include <QPushButton>
#include <QTableWidget>
#include <QTimeEdit>

namespace {

void enter(LeaveEditor &editor, const QString &employee, QDate from, QDate to, const QString &kind, int half)
{
    child<EmployeeBox>(&editor, "employee")->setEditText(employee);
    child<QDateEdit>(&editor, "from")->setDate(from);
    child<QDateEdit>(&editor, "to")->setDate(to);
    child<QComboBox>(&editor, "kind")->setCurrentText(kind);
    child<QComboBox>(&editor, "half")->setCurrentIndex(half);
    child<QPushButton>(&editor, "add")->click();
}

QList<SheetStore::Leave> storedLeave(EditorFixture &fixture)
{
    DatabaseError error;
    bool tablesFailed = false;
    std::optional<SheetDatabase> opened = OpenSheetDatabase(fixture.environment.database, &error, &tablesFailed);
    QList<SheetStore::Leave> leave;
    if (!opened || !opened->store->listLeave(QString(), &leave, &error))
        qFatal("%s", qPrintable(error.text));
    return leave;
}

} // namespace

class TestLeaveEditor : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void badEntryIsNamedAndNothingEntered_data();
    void badEntryIsNamedAndNothingEntered();
    void leaveIsEnteredAndWithdrawnNeverErased();
    void withdrawalInALockedMonthIsRefused();
    void tabLeavesTheListForTheEntry();
    void hoursLeaveMustMeetTheShift_data();
    void hoursLeaveMustMeetTheShift();
};

void TestLeaveEditor::badEntryIsNamedAndNothingEntered_data()
{
    QTest::addColumn<QString>("employee");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("half");
    QTest::addColumn<QString>("message");
    const QDate from(2024, 3, 4);
    QTest::newRow("no employee") << QString() << from << QStringLiteral("事假") << 0
                                 << QStringLiteral("第1条请假,员工:不能为空");
    QTest::newRow("leading zero") << QStringLiteral("015") << from << QStringLiteral("事假") << 0
                                  << QStringLiteral("员工015自2024-03-04起的请假,员工:必须是数字工号,不带前导零");
    QTest::newRow("no kind") << QStringLiteral("15") << from << QStringLiteral(" ") << 0
                             << QStringLiteral("员工15(王五)自2024-03-04起的请假,假别:不能为空");
    QTest::newRow("end before start") << QStringLiteral("15") << from.addDays(-1) << QStringLiteral("病假") << 0
                                      << QStringLiteral("员工15(王五)自2024-03-04起的请假,结束日期:早于开始日期");
    QTest::newRow("half of two days") << QStringLiteral("15") << from.addDays(1) << QStringLiteral("病假") << 2
                                      << QStringLiteral("员工15(王五)自2024-03-04起的请假,半天:只适用于单日请假");
}

void TestLeaveEditor::badEntryIsNamedAndNothingEntered()
{
    QFETCH(QString, employee);
    QFETCH(QDate, to);
    QFETCH(QString, kind);
    QFETCH(int, half);
    QFETCH(QString, message);
    EditorFixture fixture;
    fixture.addEmployee(QStringLiteral("15"), QStringLiteral("王五"), 1);
    int changed = 0;
    fixture.environment.rulesChanged = [&changed] { ++changed; };
    LeaveEditor editor(fixture.environment);
    QVERIFY(editor.load());
    enter(editor, employee, QDate(2024, 3, 4), to, kind, half);
    QCOMPARE(fixture.messages, QStringList{QStringLiteral("请假有1处错误,未录入:\n") + message});
    QVERIFY(storedLeave(fixture).isEmpty());
    QCOMPARE(changed, 0);
}

void TestLeaveEditor::leaveIsEnteredAndWithdrawnNeverErased()
{
    EditorFixture fixture;
    fixture.addEmployee(QStringLiteral("15"), QStringLiteral("王五"), 1);
    fixture.environment.shownMonth = [] { return QDate(2024, 3, 20); };
    int changed = 0;
    fixture.environment.rulesChanged = [&changed] { ++changed; };
    LeaveEditor editor(fixture.environment);
    QVERIFY(editor.load());
    // It opens on the month the window shows, new leave from its first day.
    QCOMPARE(child<QDateEdit>(&editor, "month")->date(), QDate(2024, 3, 1));
    QCOMPARE(child<QDateEdit>(&editor, "from")->date(), QDate(2024, 3, 1));
    // The employee by a part of the name.
    enter(editor, QStringLiteral("五"), QDate(2024, 3, 4), QDate(2024, 3, 5), QStringLiteral("事假"), 0);
    enter(editor, QStringLiteral("15"), QDate(2024, 3, 8), QDate(2024, 3, 8), QStringLiteral("病假"), 2);
    // Another employee's and another month's are not listed.
    enter(editor, QStringLiteral("16"), QDate(2024, 3, 8), QDate(2024, 3, 8), QStringLiteral("病假"), 0);
    enter(editor, QStringLiteral("15"), QDate(2024, 4, 1), QDate(2024, 4, 1), QStringLiteral("年假"), 0);
    QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.messages.join(u'\n')));
    QCOMPARE(changed, 4);
    child<QDateEdit>(&editor, "month")->setDate(QDate(2024, 3, 1));
    child<QPushButton>(&editor, "show")->click();
    auto *table = child<QTableWidget>(&editor, "leave");
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->item(1, 3)->text(), QStringLiteral("病假"));
    QCOMPARE(table->item(1, 4)->text(), QStringLiteral("下午"));
    QCOMPARE(table->item(0, 5)->text(), OperatingSystemUser());
    QCOMPARE(child<QLabel>(&editor, "count")->text(), QStringLiteral("员工15在2024-03共有请假2条(撤销的也列出,不会删除)。"));

    // Asked for a reason first; Cancel leaves it standing.
    table->selectRow(0);
    fixture.reason.reset();
    child<QPushButton>(&editor, "withdraw")->click();
    QCOMPARE(fixture.reasonsAsked,
             QStringList{QStringLiteral("撤销请假1(员工15,2024-03-04至2024-03-05,事假)?撤销的请假仍保留在列表中,"
                                        "标明谁在何时撤销、原因是什么。撤销的原因:")});
    QCOMPARE(changed, 4);
    QVERIFY(storedLeave(fixture)[0].withdrawnBy.isEmpty());
    fixture.reason = QStringLiteral("录错了");
    table->selectRow(0);
    child<QPushButton>(&editor, "withdraw")->click();
    QCOMPARE(changed, 5);
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->item(0, 7)->text(), OperatingSystemUser());
    QCOMPARE(table->item(0, 9)->text(), QStringLiteral("录错了"));
    table->selectRow(0);
    child<QPushButton>(&editor, "withdraw")->click();
    QCOMPARE(fixture.messages, QStringList{QStringLiteral("请假1已经撤销。")});
    QCOMPARE(changed, 5);

    const QList<SheetStore::Leave> stored = storedLeave(fixture);
    QCOMPARE(stored.size(), 4);
    QCOMPARE(stored[0].withdrawnBy, OperatingSystemUser());
    QCOMPARE(stored[0].withdrawnReason, QStringLiteral("录错了"));
    QCOMPARE(stored[0].leave.to, QDate(2024, 3, 5));
    QVERIFY(stored[1].withdrawnBy.isEmpty());
    QCOMPARE(stored[1].leave.half, std::optional<HalfDay>(HalfDay::Afternoon));
}

// Leave over February and March, March locked after it was entered: its
// withdrawal would change March's days, and is refused with the lock's who,
// when and why.
void TestLeaveEditor::withdrawalInALockedMonthIsRefused()
{
    EditorFixture fixture;
    fixture.addEmployee(QStringLiteral("15"), QStringLiteral("王五"), 1);
    fixture.store(kDayShiftRules);
    fixture.environment.shownMonth = [] { return QDate(2024, 2, 1); };
    int changed = 0;
    fixture.environment.rulesChanged = [&changed] { ++changed; };
    LeaveEditor editor(fixture.environment);
    QVERIFY(editor.load());
    enter(editor, QStringLiteral("15"), QDate(2024, 2, 28), QDate(2024, 3, 1), QStringLiteral("病假"), 0);
    QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.messages.join(u'\n')));
    {
        DatabaseError error;
        bool tablesFailed = false;
        std::optional<SheetDatabase> opened = OpenSheetDatabase(fixture.environment.database, &error, &tablesFailed);
        QVERIFY2(opened, qPrintable(error.text));
        const LockOutcome locked = LockMonth(*opened->database, *opened->store, QStringLiteral("2024-03"), QStringLiteral("payroll"),
                                             QStringLiteral("ann"), QDateTime(QDate(2024, 4, 2), QTime(9, 30), Qt::UTC));
        QVERIFY2(!locked.refused && locked.sheet.status == SheetOutcome::Done, qPrintable(locked.sheet.error.text));
    }
    auto *table = child<QTableWidget>(&editor, "leave");
    table->selectRow(0);
    child<QPushButton>(&editor, "withdraw")->click();
    QCOMPARE(fixture.messages, QStringList{QStringLiteral("2024-03已锁定(ann于2024-04-02 09:30:00锁定,原因:payroll),"
                                                          "请假未撤销。请先解除锁定。")});
    QCOMPARE(changed, 1);
    QVERIFY(storedLeave(fixture)[0].withdrawnBy.isEmpty());
    QVERIFY(table->item(0, 7)->text().isEmpty());
}

void TestLeaveEditor::tabLeavesTheListForTheEntry()
{
    EditorFixture fixture;
    fixture.addEmployee(QStringLiteral("15"), QStringLiteral("王五"), 1);
    fixture.environment.shownMonth = [] { return QDate(2024, 3, 20); };
    LeaveEditor editor(fixture.environment);
    QVERIFY(editor.load());
    editor.show();
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    enter(editor, QStringLiteral("15"), QDate(2024, 3, 4), QDate(2024, 3, 5), QStringLiteral("事假"), 0);
    auto *table = child<QTableWidget>(&editor, "leave");
    QCOMPARE(table->rowCount(), 1);
    table->setCurrentCell(0, 0);
    // From the list's first cell Tab goes to 撤销 and on into the entry.
    QCOMPARE(TabPath(table, 5), (QStringList{"withdraw", "from", "from", "from", "to"}));
    // Each field has its Alt key, the times of leave by the hour too.
    QStringList clashes;
    const QHash<QKeySequence, QString> keys = Accelerators(&editor, &clashes);
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(u'\n')));
    QCOMPARE(keys.size(), 11);
    child<QComboBox>(&editor, "half")->setCurrentIndex(3);
    QTest::keyClick(&editor, Qt::Key_N, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), child<QTimeEdit>(&editor, "toTime"));
}

void TestLeaveEditor::hoursLeaveMustMeetTheShift_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QTime>("fromTime");
    QTest::addColumn<QTime>("toTime");
    QTest::addColumn<QString>("refusal"); // empty: entered
    const QDate monday(2024, 3, 4);
    const QString subject = QStringLiteral("请假有1处错误,未录入:\n员工15(王五)自2024-03-04起的请假,");
    QTest::newRow("at the start") << monday << monday << QTime(9, 0) << QTime(11, 0) << QString();
    QTest::newRow("in the middle") << monday << monday << QTime(14, 0) << QTime(15, 30) << QString();
    QTest::newRow("reversed") << monday << monday << QTime(11, 0) << QTime(10, 0)
                              << subject + QStringLiteral("请假结束时间:必须晚于开始时间");
    QTest::newRow("two days") << monday << monday.addDays(1) << QTime(9, 0) << QTime(11, 0)
                              << subject + QStringLiteral("请假开始时间:只适用于单日请假");
    QTest::newRow("after the shift") << monday << monday << QTime(19, 0) << QTime(20, 0)
                                     << QStringLiteral("19:00-20:00不在员工15在2024-03-04的班次白班之内,未录入。");
    QTest::newRow("rest day") << QDate(2024, 3, 9) << QDate(2024, 3, 9) << QTime(9, 0) << QTime(10, 0)
                              << QStringLiteral("员工15在2024-03-09没有班次;按小时请假必须在班次之内,未录入。");
}

void TestLeaveEditor::hoursLeaveMustMeetTheShift()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QTime, fromTime);
    QFETCH(QTime, toTime);
    QFETCH(QString, refusal);
    EditorFixture fixture;
    fixture.addEmployee(QStringLiteral("15"), QStringLiteral("王五"), 1);
    fixture.store(kDayShiftRules);
    LeaveEditor editor(fixture.environment);
    QVERIFY(editor.load());
    // The times are for leave by the hour only.
    QVERIFY(!child<QTimeEdit>(&editor, "fromTime")->isEnabled());
    child<QComboBox>(&editor, "half")->setCurrentIndex(3);
    QVERIFY(child<QTimeEdit>(&editor, "fromTime")->isEnabled());
    child<QTimeEdit>(&editor, "fromTime")->setTime(fromTime);
    child<QTimeEdit>(&editor, "toTime")->setTime(toTime);
    enter(editor, QStringLiteral("15"), from, to, QStringLiteral("事假"), 3);
    const QList<SheetStore::Leave> stored = storedLeave(fixture);
    if (!refusal.isEmpty()) {
        QCOMPARE(fixture.messages, QStringList{refusal});
        QVERIFY(stored.isEmpty());
        return;
    }
    QVERIFY2(fixture.messages.isEmpty(), qPrintable(fixture.messages.join(u'\n')));
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored[0].leave.fromTime, std::optional<QTime>(fromTime));
    QCOMPARE(stored[0].leave.toTime, std::optional<QTime>(toTime));
    QVERIFY(!stored[0].leave.half);
    QCOMPARE(child<QTableWidget>(&editor, "leave")->item(0, 4)->text(),
             fromTime.toString(QStringLiteral("HH:mm")) + u'-' + toTime.toString(QStringLiteral("HH:mm")));
}

QTEST_MAIN(TestLeaveEditor)
#include "tst_leaveeditor.moc"
