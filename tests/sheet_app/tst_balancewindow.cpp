/*
 * Checks the leave balances a clerk sees, by building a small March 2024 database and comparing
 * the exact texts the window and dialogs show. Every test but the start-up check first calls
 * balanceDatabase(), which opens the new database, stores rules, dates and one leave in it, and
 * closes that connection on return. The tests then open their own window or day dialog on the same
 * database, so the figures pass through storage and calculation before they are compared. Window
 * results arrive later than the call that asks for them, so each read follows a wait on the busy
 * flags. The expected figures all derive from that one set of data, so a change to it moves the
 * numbers in several tests.
 */
#include "AttendanceFixture.h"
#include "BalanceDialog.h"
#include "DayDialog.h"

#include "employees/StaffStore.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTimeEdit>

// The balances in the attendance window: the grid's 调休余额 and 年假余额
// columns, the 假期余额 view with its explanation, and the day dialog's line
// of the balance before and after the leave it enters.
class TestBalanceWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void gridCarriesTheBalances();
    void gridWithoutBalanceRules();
    void balanceViewExplainsEachFigure();
    void dayDialogSaysTheBalanceBeforeAndAfter_data();
    void dayDialogSaysTheBalanceBeforeAndAfter();
    void dayExplanationMarksAnOverdrawnBalance();

private:
    // Employees 501 and 502 of department 1 (白班, Saturday and Sunday off),
    // both hired 2023-06-01 with 4 years of work in 2024, both working Saturday
    // 2024-03-09 14:00–18:00 (240 minutes of rest-day overtime, banked);
    // 501 takes a whole day of 调休 on Tuesday 2024-03-12.
    std::unique_ptr<TestDatabase> balanceDatabase(bool balances);
    // The day dialog of an employee's 2024-03-12.
    DayDialogSetup daySetup(AttendanceDatabase &database, SheetStore &store, const LanguageFile &language, const QString &employee)
    {
        // The setup keeps pointers to the caller's database, store and language, so these must
        // outlive the dialog. The tests declare the dialog last, and it is therefore destroyed
        // first.
        DayDialogSetup setup;
        setup.database = &database;
        setup.store = &store;
        setup.employee.userid = employee;
        // The date lies after the overtime of 9 March, so the banked 240 minutes are already there
        // when the dialog states the balance before the leave.
        setup.date = QDate(2024, 3, 12);
        setup.language = &language;
        setup.prompts = &m_fixture.prompts;
        setup.now = [this] { return m_fixture.now; };
        return setup;
    }
    static void waitForWindow(AttendanceWindow &window)
    {
        // Both flags are polled because the balances have a busy state of their own; with isBusy()
        // alone the grid could be read before its balance columns are filled.
        QTRY_VERIFY_WITH_TIMEOUT(!window.isBusy() && !window.balancesBusy(), 20000);
    }

    AttendanceFixture m_fixture;
};

void TestBalanceWindow::initTestCase()
{
    // A failure here makes Qt Test skip the other test functions, as they all work through this
    // fixture.
    QVERIFY(m_fixture.dir.isValid());
}

std::unique_ptr<TestDatabase> TestBalanceWindow::balanceDatabase(bool balances)
{
    // The pairs are employee number and department. Any step that fails from here on ends in a
    // null pointer, which the callers check with QVERIFY.
    std::unique_ptr<TestDatabase> db = m_fixture.database({{QStringLiteral("501"), 1}, {QStringLiteral("502"), 1}});
    if (!db)
        return nullptr;
    for (const QString employee : {QStringLiteral("501"), QStringLiteral("502")}) {
        if (!AttendanceFixture::addCheck(*db, employee, QDateTime(QDate(2024, 3, 9), QTime(14, 0)), QStringLiteral("I"))
            || !AttendanceFixture::addCheck(*db, employee, QDateTime(QDate(2024, 3, 9), QTime(18, 0)), QStringLiteral("O")))
            return nullptr;
    }
    DatabaseError error;
    const std::unique_ptr<AttendanceDatabase> opened = AttendanceDatabase::open(db->connectionString(), &error);
    SheetStore store(*opened);
    StaffStore staff(*opened);
    QList<RulesProblem> problems;
    // The shared test rules are the starting point, so shifts and leave kinds come from that file
    // and only the balance settings are altered below.
    std::optional<SheetRules> rules = ReadRulesJson(SheetCases::rulesFile(), &problems);
    if (!rules || !store.open(&error) || !staff.open(&error))
        return nullptr;
    // Without balances the same punches, dates and leave are still stored; only the rules differ,
    // so gridWithoutBalanceRules() tests the rules and not an absence of data.
    if (balances) {
        rules->balances.banked[int(OvertimeKind::Rest)] = true;
        rules->balances.balancesFrom = QDate(2024, 1, 1);
        for (const auto &[name, balance] : {std::pair{QStringLiteral("调休"), LeaveKindRule::Balance::Comp},
                                            std::pair{QStringLiteral("年假"), LeaveKindRule::Balance::Annual}}) {
            // A kind the rules file already has keeps its other settings and gains only the
            // balance. A missing one is added as paid leave, so the loop works whether or not the
            // file lists it.
            const auto kind = std::find_if(rules->leaveKinds.begin(), rules->leaveKinds.end(),
                                           [&name](const LeaveKindRule &each) { return each.name == name; });
            if (kind != rules->leaveKinds.end())
                kind->balance = balance;
            else
                rules->leaveKinds += LeaveKindRule{name, LeaveKindRule::Counts::Paid, balance};
        }
    }
    if (!store.replaceRules(*rules, QStringLiteral("test"), m_fixture.now, &error))
        return nullptr;
    for (const QString employee : {QStringLiteral("501"), QStringLiteral("502")}) {
        EmployeeChange dates;
        dates.hired = QDate(2023, 6, 1);
        // Work start and hire date serve different figures: 2020-01-01 gives the 4 years of work
        // at 2024-01-01, while the hire in June 2023 cuts that year's annual leave to a share.
        dates.workStart = QDate(2020, 1, 1);
        StaffStore::Applied applied;
        StaffRefusal refusal;
        // The result and the refusal are tested separately, so a change that was refused also ends
        // the setup.
        if (!staff.changeEmployee(employee, dates, StaffAuthor{QStringLiteral("test"), {}, QStringLiteral("command"), m_fixture.now},
                                  &applied, &refusal, &error)
            || refusal.kind != StaffRefusal::None)
            return nullptr;
    }
    LeaveEntry leave;
    leave.employee = QStringLiteral("501");
    // One date at both ends makes a single day. It costs 480 minutes, so 501 ends at 240 - 480 =
    // -240.
    leave.from = leave.to = QDate(2024, 3, 12);
    leave.kind = QStringLiteral("调休");
    qint64 id = 0;
    std::optional<SheetStore::LockRefusal> refused;
    if (!store.addLeave(leave, QStringLiteral("test"), m_fixture.now, &id, &refused, &error))
        return nullptr;
    return db;
}

namespace {

// The texts of an employee's row in the grid from a column on, and whether each is marked overdrawn.
QList<std::pair<QString, bool>> lastCells(const MonthGridModel &model, const QString &employee, int count)
{
    // Stays empty when the employee has no row, so a comparison with expected cells then fails.
    QList<std::pair<QString, bool>> cells;
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.shownRow(row).employee.userid != employee)
            continue;
        // Counts back from the last column, which relies on the balance columns standing at the
        // end of the grid.
        for (int column = model.columnCount() - count; column < model.columnCount(); ++column) {
            const QModelIndex index = model.index(row, column);
            cells += {index.data().toString(), index.data(MonthGridModel::OverdrawnRole).toBool()};
        }
    }
    return cells;
}

} // namespace

void TestBalanceWindow::gridCarriesTheBalances()
{
    const std::unique_ptr<TestDatabase> db = balanceDatabase(true);
    QVERIFY(db);
    const std::unique_ptr<AttendanceWindow> window = m_fixture.window(*db, QDate(2024, 3, 1));
    QVERIFY(window);
    waitForWindow(*window);
    const MonthGridModel &model = *window->model();
    const QStringList titles = model.columnTitles();
    QCOMPARE(titles.mid(titles.size() - 2), QStringList({QStringLiteral("调休余额(分钟)"), QStringLiteral("年假余额(天)")}));
    // 502 took no leave, so the 240 banked minutes and the 5 days of annual leave are whole.
    QCOMPARE(lastCells(model, QStringLiteral("502"), 2),
             (QList<std::pair<QString, bool>>{{QStringLiteral("240"), false}, {QStringLiteral("5"), false}}));
    // The next month is shown with its own balances: nothing changes in April.
    window->OnNextMonth();
    waitForWindow(*window);
    QCOMPARE(lastCells(model, QStringLiteral("502"), 2),
             (QList<std::pair<QString, bool>>{{QStringLiteral("240"), false}, {QStringLiteral("5"), false}}));
    QCOMPARE(lastCells(model, QStringLiteral("501"), 2),
             (QList<std::pair<QString, bool>>{{QStringLiteral("-240(透支)"), true}, {QStringLiteral("5"), false}}));
    window->grid()->scrollTo(model.index(0, model.columnCount() - 1));
    AttendanceFixture::picture(window.get(), QStringLiteral("balance-grid.png"));
}

void TestBalanceWindow::gridWithoutBalanceRules()
{
    const std::unique_ptr<TestDatabase> db = balanceDatabase(false);
    QVERIFY(db);
    const std::unique_ptr<AttendanceWindow> window = m_fixture.window(*db, QDate(2024, 3, 1));
    QVERIFY(window);
    // Waiting first matters here too: columns that are merely not filled yet would look the same
    // as columns the rules leave out.
    waitForWindow(*window);
    QVERIFY(!window->model()->hasBalances());
    QVERIFY(!window->model()->columnTitles().contains(QStringLiteral("调休余额(分钟)")));
}

void TestBalanceWindow::balanceViewExplainsEachFigure()
{
    const std::unique_ptr<TestDatabase> db = balanceDatabase(true);
    QVERIFY(db);
    const std::unique_ptr<AttendanceWindow> window = m_fixture.window(*db, QDate(2024, 3, 1));
    QVERIFY(window);
    waitForWindow(*window);
    window->OnBalances();
    auto *dialog = window->findChild<BalanceDialog *>();
    QVERIFY(dialog);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isBusy(), 20000);
    const auto *table = dialog->findChild<QTableView *>(QStringLiteral("balanceTable"));
    const QAbstractItemModel &model = *table->model();
    QCOMPARE(model.rowCount(), 2);
    QStringList titles;
    // Line breaks are taken out of the headings so that a wrapped title can be found by its plain
    // text.
    for (int column = 0; column < model.columnCount(); ++column)
        titles += model.headerData(column, Qt::Horizontal).toString().remove(u'\n');
    // A title that isn't there gives column -1, an invalid index and an empty text, so a renamed
    // heading fails the comparison.
    const auto textOf = [&](int row, const QString &title) { return model.index(row, int(titles.indexOf(title))).data().toString(); };
    // Fixes the row order the rest of the test relies on: row 0 is 501, row 1 is 502.
    QCOMPARE(textOf(1, QStringLiteral("工号")), QStringLiteral("502"));
    QCOMPARE(textOf(1, QStringLiteral("休息日加班计为调休(分钟)")), QStringLiteral("240"));
    QCOMPARE(textOf(1, QStringLiteral("调休余额(分钟)")), QStringLiteral("240"));
    QCOMPARE(textOf(1, QStringLiteral("工龄(年)")), QStringLiteral("4"));
    QCOMPARE(textOf(1, QStringLiteral("年假余额(天)")), QStringLiteral("5"));

    // The explanation follows the row chosen, in Chinese.
    const auto *explanation = dialog->findChild<QPlainTextEdit *>(QStringLiteral("balanceExplanation"));
    const_cast<QTableView *>(table)->selectRow(1);
    QCOMPARE(explanation->toPlainText().split(u'\n'),
             QStringList({QStringLiteral("502 员工502的余额说明:"),
                          QStringLiteral("2024年年假:工龄满4年(截至2024-01-01,自2020-01-01起算):每年5天"),
                          QStringLiteral("2024-03-09 240分钟休息日加班计为调休;余240分钟")}));
    AttendanceFixture::picture(dialog, QStringLiteral("balances.png"));

    // Another year: 2023, joined in June, a share of the year and no 调休.
    dialog->findChild<QSpinBox *>(QStringLiteral("balanceYear"))->setValue(2023);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isBusy(), 20000);
    QCOMPARE(model.rowCount(), 2);
    // From 1 June to 31 December is 214 of 365 days; 5 days times that share is about 2.93, and
    // the whole 2 is expected.
    QCOMPARE(textOf(1, QStringLiteral("年假应享(天)")), QStringLiteral("2"));
    // The overtime is worked in March 2024 and balances count from 2024-01-01, so nothing is
    // banked in 2023.
    QCOMPARE(textOf(1, QStringLiteral("调休余额(分钟)")), QStringLiteral("0"));
    dialog->findChild<QSpinBox *>(QStringLiteral("balanceYear"))->setValue(2024);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isBusy(), 20000);
    // Here the cell holds the bare number and the overdraft has its own column, whereas the grid
    // adds the word to the figure.
    QCOMPARE(textOf(0, QStringLiteral("调休余额(分钟)")), QStringLiteral("-240"));
    QCOMPARE(textOf(0, QStringLiteral("调休透支")), QStringLiteral("是"));
    const_cast<QTableView *>(table)->selectRow(0);
    QVERIFY2(explanation->toPlainText().contains(QStringLiteral("2024-03-12 调休使用480分钟(调休);余-240分钟,已透支")),
             qPrintable(explanation->toPlainText()));
}

void TestBalanceWindow::dayDialogSaysTheBalanceBeforeAndAfter_data()
{
    QTest::addColumn<QString>("employee");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("span"); // the leave span's item: whole day, morning, afternoon, by the hour
    QTest::addColumn<QTime>("from"); // by the hour
    QTest::addColumn<QTime>("to");
    QTest::addColumn<QString>("line");
    // An invalid time, which tells the test to leave the time fields alone.
    const QTime none;
    QTest::newRow("a whole day beyond the balance") << "502" << "调休" << 0 << none << none << "调休余额 240 分钟 → -240 分钟(透支)";
    // Half a day costs 240 minutes. The result of exactly 0 is not marked overdrawn.
    QTest::newRow("half a day uses it up") << "502" << "调休" << 1 << none << none << "调休余额 240 分钟 → 0 分钟";
    // 11:00 to 14:00 is 180 minutes, of which 60 fall in the break, so 120 are charged and 240 -
    // 120 = 120 remain.
    QTest::newRow("by the hour over the break: its minutes less the break")
        << "502" << "调休" << 3 << QTime(11, 0) << QTime(14, 0) << "调休余额 240 分钟 → 120 分钟";
    QTest::newRow("annual leave in days") << "502" << "年假" << 2 << none << none << "年假余额 5 天 → 4.5 天";
    // The stored whole day has already brought 501 to -240; another half day takes 240 more,
    // giving -480.
    QTest::newRow("the day's own 调休 is in the balance before") << "501" << "调休" << 1 << none << none << "调休余额 -240 分钟 → -480 分钟(透支)";
    QTest::newRow("a kind without a balance says nothing") << "502" << "事假" << 0 << none << none << "";
}

void TestBalanceWindow::dayDialogSaysTheBalanceBeforeAndAfter()
{
    QFETCH(QString, employee);
    QFETCH(QString, kind);
    QFETCH(int, span);
    QFETCH(QTime, from);
    QFETCH(QTime, to);
    QFETCH(QString, line);
    // Each data row gets a fresh database, so no row depends on what another did.
    const std::unique_ptr<TestDatabase> db = balanceDatabase(true);
    QVERIFY(db);
    DatabaseError error;
    const std::unique_ptr<AttendanceDatabase> opened = AttendanceDatabase::open(db->connectionString(), &error);
    SheetStore store(*opened);
    QVERIFY(store.open(&error));
    const LanguageFile language{QString()};
    DayDialog dialog(daySetup(*opened, store, language, employee), nullptr);
    dialog.findChild<QComboBox *>(QStringLiteral("leaveSpan"))->setCurrentIndex(span);
    if (from.isValid()) {
        dialog.findChild<QTimeEdit *>(QStringLiteral("leaveFrom"))->setTime(from);
        dialog.findChild<QTimeEdit *>(QStringLiteral("leaveTo"))->setTime(to);
    }
    dialog.findChild<QComboBox *>(QStringLiteral("leaveKind"))->setCurrentText(kind);
    const auto *shown = dialog.findChild<QLabel *>(QStringLiteral("leaveBalance"));
    QCOMPARE(shown->text(), line);
    // The dialog is never shown, so isVisible() would be false for every row; isVisibleTo() tells
    // whether the label would appear with it.
    QCOMPARE(shown->isVisibleTo(&dialog), !line.isEmpty());
}

void TestBalanceWindow::dayExplanationMarksAnOverdrawnBalance()
{
    // 501's 调休 of 2024-03-12 takes more than the bank holds.
    const std::unique_ptr<TestDatabase> db = balanceDatabase(true);
    QVERIFY(db);
    DatabaseError error;
    const std::unique_ptr<AttendanceDatabase> opened = AttendanceDatabase::open(db->connectionString(), &error);
    SheetStore store(*opened);
    QVERIFY(store.open(&error));
    const LanguageFile language{QString()};
    DayDialog dialog(daySetup(*opened, store, language, QStringLiteral("501")), nullptr);
    // Nothing is entered in the dialog: the text comes from the leave already stored for that day.
    QVERIFY2(dialog.explanation().contains(QStringLiteral("当天之后调休余额 -240 分钟(透支)")), qPrintable(dialog.explanation()));
}

QTEST_MAIN(TestBalanceWindow)
#include "tst_balancewindow.moc"
