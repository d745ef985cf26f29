#include "EditorFixture.h"

#include "editors/LeaveKindsEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

namespace {

// A kind added and filled in as a clerk does: its name typed, its counts and
// balance chosen.
void addKind(LeaveKindsEditor &editor, const QString &name, int counts, int balance)
{
    child<QPushButton>(&editor, "addKind")->click();
    child<QLineEdit>(&editor, "kindName")->setText(name);
    child<QComboBox>(&editor, "kindCounts")->setCurrentIndex(counts);
    child<QComboBox>(&editor, "kindBalance")->setCurrentIndex(balance);
}

QStringList listed(LeaveKindsEditor &editor)
{
    QStringList names;
    auto *list = child<QListWidget>(&editor, "kinds");
    for (int row = 0; row < list->count(); ++row)
        names += list->item(row)->text();
    return names;
}

} // namespace

class TestLeaveKindsEditor : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void kindsAndBalancesAreStoredAndReadBack();
    void badValueIsRefusedInWords_data();
    void badValueIsRefusedInWords();
    void everyControlHasItsKeyAndTab();
};

void TestLeaveKindsEditor::kindsAndBalancesAreStoredAndReadBack()
{
    EditorFixture fixture;
    fixture.store(kDayShiftRules);
    int changed = 0;
    fixture.environment.rulesChanged = [&changed] { ++changed; };
    {
        LeaveKindsEditor editor(fixture.environment);
        QVERIFY(editor.load());
        addKind(editor, QStringLiteral("出差"), 2, 0);
        addKind(editor, QStringLiteral("调休"), 0, 1);
        addKind(editor, QStringLiteral("年假"), 0, 2);
        addKind(editor, QStringLiteral("事假"), 1, 0);
        // Renamed in place; removed with a word on the leave already entered.
        child<QListWidget>(&editor, "kinds")->setCurrentRow(0);
        child<QLineEdit>(&editor, "kindName")->setText(QStringLiteral("外出"));
        child<QListWidget>(&editor, "kinds")->setCurrentRow(3);
        child<QPushButton>(&editor, "removeKind")->click();
        QCOMPARE(fixture.messages, QStringList{QStringLiteral("已删除假别“事假”:已录入的事假请假今后按计薪计算,不扣减余额。单击确定后保存。")});
        QCOMPARE(listed(editor), (QStringList{QStringLiteral("外出"), QStringLiteral("调休"), QStringLiteral("年假")}));

        child<QComboBox>(&editor, "restOvertime")->setCurrentIndex(1);
        child<QSpinBox>(&editor, "compExpiresDays")->setValue(90);
        child<QSpinBox>(&editor, "annualCarryOver")->setValue(5);
        child<QLineEdit>(&editor, "annualCarryOverUntil")->setText(QStringLiteral("03-31"));
        QVERIFY(!child<QDateEdit>(&editor, "balancesFrom")->isEnabled());
        child<QCheckBox>(&editor, "balancesFromGiven")->setChecked(true);
        child<QDateEdit>(&editor, "balancesFrom")->setDate(QDate(2024, 1, 1));
        editor.accept();
        QCOMPARE(editor.result(), int(QDialog::Accepted));
    }
    QCOMPARE(changed, 1);
    const SheetRules stored = fixture.stored();
    QCOMPARE(stored.leaveKinds.size(), 3);
    QCOMPARE(stored.leaveKinds[0].name, QStringLiteral("外出"));
    QCOMPARE(stored.leaveKinds[0].counts, LeaveKindRule::Counts::Attended);
    QCOMPARE(stored.leaveKinds[1].balance, LeaveKindRule::Balance::Comp);
    QCOMPARE(stored.leaveKinds[2].balance, LeaveKindRule::Balance::Annual);
    QCOMPARE(stored.balances.banked, (std::array<bool, 3>{false, true, false}));
    QCOMPARE(stored.balances.compExpiresDays, 90);
    QCOMPARE(stored.balances.annualCarryOver, 5);
    QCOMPARE(stored.balances.annualCarryOverUntil, (std::optional<std::pair<int, int>>{{3, 31}}));
    QCOMPARE(stored.balances.balancesFrom, QDate(2024, 1, 1));
    // The shifts and assignments stay as they were.
    QCOMPARE(stored.shifts.size(), 1);

    // Opened again, it shows what is stored; the kind's controls follow the list.
    LeaveKindsEditor again(fixture.environment);
    QVERIFY(again.load());
    QCOMPARE(listed(again), (QStringList{QStringLiteral("外出"), QStringLiteral("调休"), QStringLiteral("年假")}));
    QCOMPARE(child<QComboBox>(&again, "kindCounts")->currentIndex(), 2);
    child<QListWidget>(&again, "kinds")->setCurrentRow(2);
    QCOMPARE(child<QLineEdit>(&again, "kindName")->text(), QStringLiteral("年假"));
    QCOMPARE(child<QComboBox>(&again, "kindBalance")->currentIndex(), 2);
    QCOMPARE(child<QComboBox>(&again, "restOvertime")->currentIndex(), 1);
    QCOMPARE(child<QComboBox>(&again, "holidayOvertime")->currentIndex(), 0);
    QCOMPARE(child<QSpinBox>(&again, "compExpiresDays")->value(), 90);
    QCOMPARE(child<QLineEdit>(&again, "annualCarryOverUntil")->text(), QStringLiteral("03-31"));
    QVERIFY(child<QCheckBox>(&again, "balancesFromGiven")->isChecked());
    QCOMPARE(child<QDateEdit>(&again, "balancesFrom")->date(), QDate(2024, 1, 1));
    // Back to the defaults: never expiring, through the year's end, from the first check.
    child<QSpinBox>(&again, "compExpiresDays")->setValue(0);
    QCOMPARE(child<QSpinBox>(&again, "compExpiresDays")->text(), QStringLiteral("永不过期"));
    child<QLineEdit>(&again, "annualCarryOverUntil")->clear();
    child<QCheckBox>(&again, "balancesFromGiven")->setChecked(false);
    again.accept();
    const BalanceRules reset = fixture.stored().balances;
    QCOMPARE(reset.compExpiresDays, 0);
    QVERIFY(!reset.annualCarryOverUntil);
    QVERIFY(!reset.balancesFrom.isValid());
    QVERIFY(fixture.storedJson().contains("\"compTime\""));
}

void TestLeaveKindsEditor::badValueIsRefusedInWords_data()
{
    QTest::addColumn<QString>("secondKind");
    QTest::addColumn<int>("expires");
    QTest::addColumn<QString>("until");
    QTest::addColumn<QString>("problem");
    QTest::newRow("no such day") << QStringLiteral("病假") << 0 << QStringLiteral("02-30")
                                 << QStringLiteral("结转年假的使用期限:必须是MM-DD形式的月日");
    QTest::newRow("not MM-DD") << QStringLiteral("病假") << 0 << QStringLiteral("3月31日")
                               << QStringLiteral("结转年假的使用期限:必须是MM-DD形式的月日");
    QTest::newRow("expiry too long") << QStringLiteral("病假") << 4000 << QString()
                                     << QStringLiteral("调休有效天数:必须是0到3660之间的整数");
    QTest::newRow("kind twice") << QStringLiteral("事假") << 0 << QString() << QStringLiteral("假别:与前面的假别同名");
    QTest::newRow("kind unnamed") << QStringLiteral(" ") << 0 << QString() << QStringLiteral("假别:不能为空");
}

void TestLeaveKindsEditor::badValueIsRefusedInWords()
{
    QFETCH(QString, secondKind);
    QFETCH(int, expires);
    QFETCH(QString, until);
    QFETCH(QString, problem);
    EditorFixture fixture;
    fixture.store(kDayShiftRules);
    const QByteArray before = fixture.storedJson();
    LeaveKindsEditor editor(fixture.environment);
    QVERIFY(editor.load());
    addKind(editor, QStringLiteral("事假"), 1, 0);
    addKind(editor, secondKind, 0, 0);
    child<QSpinBox>(&editor, "compExpiresDays")->setValue(expires);
    child<QLineEdit>(&editor, "annualCarryOverUntil")->setText(until);
    editor.accept();
    QCOMPARE(fixture.messages, QStringList{QStringLiteral("规则有1处错误,未保存:\n") + problem});
    QCOMPARE(editor.result(), int(QDialog::Rejected));
    QCOMPARE(fixture.storedJson(), before);
}

void TestLeaveKindsEditor::everyControlHasItsKeyAndTab()
{
    EditorFixture fixture;
    LeaveKindsEditor editor(fixture.environment);
    QVERIFY(editor.load());
    editor.show();
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    addKind(editor, QStringLiteral("出差"), 2, 0);
    child<QCheckBox>(&editor, "balancesFromGiven")->setChecked(true);
    QStringList clashes;
    const QHash<QKeySequence, QString> keys = Accelerators(&editor, &clashes);
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(u'\n')));
    QCOMPARE(keys.size(), 14);
    QCOMPARE(TabPath(child<QListWidget>(&editor, "kinds"), 17),
             (QStringList{"addKind", "removeKind", "kindName", "kindCounts", "kindBalance", "weekdayOvertime", "restOvertime",
                          "holidayOvertime", "compExpiresDays", "annualCarryOver", "annualCarryOverUntil", "balancesFromGiven",
                          "balancesFrom", "balancesFrom", "balancesFrom", "OK", "Cancel"}));
    // Alt with a label's key takes the keyboard to its field.
    QTest::keyClick(&editor, Qt::Key_U, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(&editor, "annualCarryOverUntil"));
}

QTEST_MAIN(TestLeaveKindsEditor)
#include "tst_leavekindseditor.moc"
