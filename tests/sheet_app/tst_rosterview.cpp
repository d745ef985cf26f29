#include "AttendanceFixture.h"
#include "MonthGridModel.h"
#include "RosterChanges.h"
#include "RosterGrid.h"
#include "RosterLook.h"
#include "RosterModel.h"
#include "RosterView.h"

#include "core/SheetRun.h"

#include <QApplication>
#include <QDateEdit>
#include <QMouseEvent>
#include <QTest>

// The roster view (排班) over the attendance window: what its gestures work
// out (a rotation's days from an anchor, a week copied), and, over a
// database of the test's own, that each gesture is stored and the month
// grid shows it, and that a locked month refuses with its lock's words.
class TestRosterView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void rotationFillCountsFromTheAnchor_data();
    void rotationFillCountsFromTheAnchor();
    void copyWeekTakesPlannedDays();
    void shortNamesAreTold();
    void dragPaintsAWeekAndTheGridShowsIt();
    void restThenClearGivesTheAssignmentBack();
    void fillFromARotationInTheView();
    void copyWeekOntoTheNext();
    void aLargeFillIsWrittenOffTheWindowsThread();
    void lockedMonthRefusesWithItsLock();
    void openedByKeyAndClosedByEscape();

private:
    struct Opened
    {
        std::unique_ptr<TestDatabase> db;
        std::unique_ptr<AttendanceWindow> window;
        RosterView *view = nullptr;
    };
    // Employees 7 (白班, Monday to Friday) and 30 (the rotation 四班三倒) in March 2024, the roster open.
    bool open(Opened *opened, const QList<std::pair<QString, int>> &employees = {{u"7"_qs, 1}, {u"30"_qs, 2}});
    // The standing roster of an employee's days in March and early April, as the store has it.
    QMap<QDate, std::optional<QString>> stored(const TestDatabase &db, const QString &userid);
    static QModelIndex cell(const RosterView &view, const QString &userid, QDate date);
    static void select(RosterView &view, const QString &userid, QDate from, QDate to);

    AttendanceFixture m_fixture;
};

namespace {

QDate march(int day)
{
    return QDate(2024, 3, day);
}

const QString kRest = QString();

} // namespace

void TestRosterView::initTestCase()
{
    QVERIFY(m_fixture.dir.isValid());
}

bool TestRosterView::open(Opened *opened, const QList<std::pair<QString, int>> &employees)
{
    opened->db = m_fixture.database(employees);
    if (!opened->db)
        return false;
    opened->window = m_fixture.window(*opened->db, march(1));
    if (!opened->window)
        return false;
    opened->window->show();
    if (!QTest::qWaitFor([&] { return !opened->window->isBusy(); }, 20000))
        return false;
    opened->window->OnRoster();
    opened->view = opened->window->rosterView();
    return opened->view && QTest::qWaitForWindowExposed(opened->view);
}

QMap<QDate, std::optional<QString>> TestRosterView::stored(const TestDatabase &db, const QString &userid)
{
    DatabaseError error;
    const std::unique_ptr<AttendanceDatabase> other = AttendanceDatabase::open(db.connectionString(), &error);
    SheetStore store(*other);
    QMap<QDate, std::optional<QString>> days;
    if (!store.open(&error) || !store.rosterDays(userid, march(1), QDate(2024, 4, 30), &days, &error))
        qWarning("%s", qPrintable(error.text));
    return days;
}

QModelIndex TestRosterView::cell(const RosterView &view, const QString &userid, QDate date)
{
    const RosterModel *model = view.model();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->useridOf(row) == userid)
            return model->index(row, model->columnOfDate(date));
    }
    return {};
}

void TestRosterView::select(RosterView &view, const QString &userid, QDate from, QDate to)
{
    view.grid()->selectionModel()->select(QItemSelection(cell(view, userid, from), cell(view, userid, to)),
                                          QItemSelectionModel::ClearAndSelect);
}

void TestRosterView::rotationFillCountsFromTheAnchor_data()
{
    QTest::addColumn<QDate>("anchor");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QStringList>("expected"); // the days from first on; empty: rest

    // 四班三倒: 早班 早班 中班 中班 夜班 夜班 rest rest.
    QTest::newRow("anchor before the month") << QDate(2024, 2, 20) << march(4)
                                             << QStringList{u"夜班"_qs, kRest, kRest, u"早班"_qs, u"早班"_qs, u"中班"_qs};
    QTest::newRow("anchor after the days") << march(20) << march(17)
                                           << QStringList{u"夜班"_qs, kRest, kRest, u"早班"_qs, u"早班"_qs};
    QTest::newRow("anchor on the first day") << march(4) << march(4) << QStringList{u"早班"_qs, u"早班"_qs, u"中班"_qs};
}

void TestRosterView::rotationFillCountsFromTheAnchor()
{
    QFETCH(QDate, anchor);
    QFETCH(QDate, first);
    QFETCH(QStringList, expected);
    QList<RulesProblem> problems;
    const std::optional<SheetRules> rules = ReadRulesJson(SheetCases::rulesFile(), &problems);
    QVERIFY(rules);
    QList<RosterCell> cells;
    for (qsizetype day = 0; day < expected.size(); ++day)
        cells += RosterCell{QStringLiteral("7"), first.addDays(day)};
    const QList<RosterChange> changes = RotationFillChanges(*rules, QStringLiteral("四班三倒"), anchor, cells);
    QCOMPARE(changes.size(), expected.size());
    for (qsizetype day = 0; day < expected.size(); ++day) {
        QCOMPARE(changes[day].date, first.addDays(day));
        QCOMPARE(changes[day].what, expected[day].isEmpty() ? RosterChange::Rest : RosterChange::Shift);
        QCOMPARE(changes[day].shift, expected[day]);
    }
    QVERIFY(RotationFillChanges(*rules, QStringLiteral("没有的轮班"), anchor, cells).isEmpty());
}

void TestRosterView::copyWeekTakesPlannedDays()
{
    const QList<RosterPlannedDay> week{{{u"7"_qs, march(4)}, u"早班"_qs},
                                       {{u"7"_qs, march(5)}, kRest},
                                       {{u"7"_qs, march(6)}, std::nullopt}, // no plan: left alone
                                       {{u"30"_qs, march(4)}, u"夜班"_qs}};
    const QList<RosterChange> changes = CopyWeekChanges(week);
    QCOMPARE(changes.size(), 3);
    QCOMPARE(changes[0].date, march(11));
    QCOMPARE(changes[0].shift, u"早班"_qs);
    QCOMPARE(changes[1].what, RosterChange::Rest);
    QCOMPARE(changes[1].date, march(12));
    QCOMPARE(changes[2].userid, u"30"_qs);
    QCOMPARE(EmployeesOf(changes), (QStringList{u"7"_qs, u"30"_qs}));
}

void TestRosterView::shortNamesAreTold()
{
    const RosterLook look({u"早班"_qs, u"早班加"_qs, u"中班"_qs, u"休息班"_qs, u"夜班"_qs, u"长窗夜班"_qs});
    QCOMPARE(look.shortName(u"早班"_qs), u"早班"_qs); // the start of another: whole
    QCOMPARE(look.shortName(u"早班加"_qs), u"早班加"_qs);
    QCOMPARE(look.shortName(u"中班"_qs), u"中"_qs);
    QCOMPARE(look.shortName(u"休息班"_qs), u"休息"_qs); // 休 is rest's
    QCOMPARE(look.shortName(u"长窗夜班"_qs), u"长"_qs);
    QCOMPARE(look.shortName(u"旧班"_qs), u"旧"_qs); // not in the rules any more
    // A shift's colour is its name's, not the order of the rules.
    QCOMPARE(RosterLook({u"夜班"_qs}).colour(u"夜班"_qs), look.colour(u"夜班"_qs));
    QVERIFY(look.colour(u"夜班"_qs) != look.colour(u"中班"_qs));
}

void TestRosterView::dragPaintsAWeekAndTheGridShowsIt()
{
    Opened opened;
    QVERIFY(open(&opened));
    RosterView &view = *opened.view;
    // Before: 白班 on weekdays from the department's assignment, the weekend rest.
    QCOMPARE(cell(view, u"7"_qs, march(4)).data().toString(), u"白"_qs);
    QCOMPARE(cell(view, u"7"_qs, march(9)).data().toString(), u"休"_qs);
    QVERIFY(cell(view, u"7"_qs, march(4)).data(Qt::ToolTipRole).toString().contains(u"来自规则中的分配"_qs));
    QVERIFY(!cell(view, u"7"_qs, march(4)).data(RosterModel::RosterRole).toBool());
    const QString saturday = AttendanceFixture::statusOf(*opened.window, u"7"_qs, march(9));

    view.setBrush(u"夜班"_qs);
    QWidget *viewport = view.grid()->viewport();
    const QPoint from = view.grid()->visualRect(cell(view, u"7"_qs, march(4))).center();
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    for (int day = 5; day <= 10; ++day) {
        const QPoint at = view.grid()->visualRect(cell(view, u"7"_qs, march(day))).center();
        QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        // Nothing is stored while the mouse is down.
        QVERIFY(stored(*opened.db, u"7"_qs).isEmpty());
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, view.grid()->visualRect(cell(view, u"7"_qs, march(10))).center());

    const QMap<QDate, std::optional<QString>> entries = stored(*opened.db, u"7"_qs);
    QCOMPARE(entries.size(), 7);
    for (int day = 4; day <= 10; ++day)
        QCOMPARE(entries.value(march(day)), std::optional<QString>(u"夜班"_qs));
    QVERIFY(stored(*opened.db, u"30"_qs).isEmpty());
    // The grid and the roster show it: the Saturday is a night shift's working day now, missed.
    QCOMPARE(saturday, u"rest"_qs);
    QCOMPARE(AttendanceFixture::statusOf(*opened.window, u"7"_qs, march(9)), u"absent"_qs);
    QCOMPARE(cell(view, u"7"_qs, march(9)).data().toString(), u"夜"_qs);
    QVERIFY(cell(view, u"7"_qs, march(9)).data(RosterModel::RosterRole).toBool());
    QVERIFY(cell(view, u"7"_qs, march(9)).data(Qt::ToolTipRole).toString().contains(u"来自排班"_qs));
    QCOMPARE(cell(view, u"7"_qs, march(11)).data().toString(), u"白"_qs);
    QVERIFY(view.statusText().contains(u"7天"_qs));
    QVERIFY(AttendanceFixture::picture(&view, u"roster-view.png"_qs));

    // With only selecting, a drag stores nothing.
    view.setBrush(std::nullopt);
    select(view, u"30"_qs, march(4), march(6));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, view.grid()->visualRect(cell(view, u"30"_qs, march(6))).center());
    QVERIFY(stored(*opened.db, u"30"_qs).isEmpty());
}

void TestRosterView::restThenClearGivesTheAssignmentBack()
{
    Opened opened;
    QVERIFY(open(&opened));
    RosterView &view = *opened.view;
    select(view, u"7"_qs, march(5), march(6));
    view.OnMakeRest();
    QMap<QDate, std::optional<QString>> entries = stored(*opened.db, u"7"_qs);
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries.value(march(5), u"x"_qs), std::nullopt);
    QCOMPARE(AttendanceFixture::statusOf(*opened.window, u"7"_qs, march(5)), u"rest"_qs);
    QCOMPARE(cell(view, u"7"_qs, march(5)).data().toString(), u"休"_qs);
    QVERIFY(cell(view, u"7"_qs, march(5)).data(RosterModel::RosterRole).toBool());

    // Cleared (one of them and a day without an entry): back to 白班 from the assignment.
    select(view, u"7"_qs, march(6), march(7));
    view.OnClear();
    entries = stored(*opened.db, u"7"_qs);
    QCOMPARE(entries.keys(), QList<QDate>{march(5)});
    QCOMPARE(AttendanceFixture::statusOf(*opened.window, u"7"_qs, march(6)), u"absent"_qs);
    QCOMPARE(cell(view, u"7"_qs, march(6)).data().toString(), u"白"_qs);
    QVERIFY(!cell(view, u"7"_qs, march(6)).data(RosterModel::RosterRole).toBool());
    QVERIFY(view.statusText().contains(u"1项"_qs));
    // Clearing days without entries stores nothing and says so.
    view.OnClear();
    QVERIFY(view.statusText().contains(u"无需清除"_qs));
    QCOMPARE(stored(*opened.db, u"7"_qs).keys(), QList<QDate>{march(5)});
}

void TestRosterView::fillFromARotationInTheView()
{
    Opened opened;
    QVERIFY(open(&opened));
    RosterView &view = *opened.view;
    // 30's rotation, counted back from its anchor 2024-09-27, told in the tooltip.
    // 早班, for the rules' 早到加班班 begins with 早 too.
    QCOMPARE(cell(view, u"30"_qs, march(4)).data().toString(), u"早班"_qs);
    QVERIFY2(cell(view, u"30"_qs, march(4)).data(Qt::ToolTipRole).toString().contains(u"班次早班(来自轮班,第2天)"_qs),
             qPrintable(cell(view, u"30"_qs, march(4)).data(Qt::ToolTipRole).toString()));
    // Employee 30's own anchor comes first; the clerk picks one before the month.
    QCOMPARE(view.findChild<QDateEdit *>(u"rotationAnchor"_qs)->date(), QDate(2024, 9, 27));
    view.chooseRotation(u"四班三倒"_qs, QDate(2024, 2, 20));
    select(view, u"7"_qs, march(4), march(9));
    view.OnFill();
    const QMap<QDate, std::optional<QString>> entries = stored(*opened.db, u"7"_qs);
    const QList<std::optional<QString>> expected{u"夜班"_qs, std::nullopt, std::nullopt, u"早班"_qs, u"早班"_qs, u"中班"_qs};
    QCOMPARE(entries.values(), expected);
    QCOMPARE(AttendanceFixture::statusOf(*opened.window, u"7"_qs, march(5)), u"rest"_qs);
    QCOMPARE(AttendanceFixture::statusOf(*opened.window, u"7"_qs, march(9)), u"absent"_qs);
    QCOMPARE(cell(view, u"7"_qs, march(4)).data().toString(), u"夜"_qs);
}

void TestRosterView::copyWeekOntoTheNext()
{
    Opened opened;
    QVERIFY(open(&opened));
    RosterView &view = *opened.view;
    // Employee 30's rotation week from Monday 4 March, with one day painted over.
    select(view, u"30"_qs, march(6), march(6));
    view.setBrush(u"白班"_qs);
    view.OnPaint();
    QList<std::optional<QString>> week;
    const QModelIndex monday = cell(view, u"30"_qs, march(4));
    for (int day = 0; day < 7; ++day)
        week += view.model()->planOf(monday.row(), monday.column() + day);
    QCOMPARE(week[2], std::optional<QString>(u"白班"_qs));
    QVERIFY(week.contains(std::optional<QString>(kRest)));
    select(view, u"30"_qs, march(4), march(4));
    view.OnCopyWeek();
    const QMap<QDate, std::optional<QString>> entries = stored(*opened.db, u"30"_qs);
    for (int day = 0; day < 7; ++day)
        QCOMPARE(entries.value(march(11 + day), u"none"_qs), week[day] && week[day]->isEmpty() ? std::nullopt : week[day]);
    for (int day = 0; day < 7; ++day)
        QCOMPARE(view.model()->planOf(monday.row(), monday.column() + 7 + day), week[day]);
    // The week copied onto is selected for the next copy; one running past the month's end copies its days in the month.
    QCOMPARE(view.grid()->selectionModel()->selectedIndexes().size(), 7);
    select(view, u"30"_qs, march(28), march(28));
    view.OnCopyWeek();
    QVERIFY(view.statusText().contains(u"只有4天"_qs));
    QCOMPARE(stored(*opened.db, u"30"_qs).lastKey(), QDate(2024, 4, 7));
    QVERIFY(!stored(*opened.db, u"30"_qs).contains(QDate(2024, 4, 8)));
}

void TestRosterView::aLargeFillIsWrittenOffTheWindowsThread()
{
    // Twenty employees' month: 620 entries, a batch the window does not write itself.
    QList<std::pair<QString, int>> employees;
    for (int number = 101; number <= 120; ++number)
        employees += {QString::number(number), 1};
    Opened opened;
    QVERIFY(open(&opened, employees));
    RosterView &view = *opened.view;
    QCOMPARE(view.model()->rowCount(), 20);
    view.grid()->selectAll();
    view.chooseRotation(u"四班三倒"_qs, QDate(2024, 2, 20));
    view.OnFill();
    QVERIFY(view.isStoring());
    QVERIFY(!view.grid()->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!view.isStoring(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!opened.window->isBusy(), 20000);
    QVERIFY2(view.statusText().contains(u"620天"_qs), qPrintable(view.statusText()));
    for (const QString &employee : {u"101"_qs, u"120"_qs}) {
        const QMap<QDate, std::optional<QString>> entries = stored(*opened.db, employee);
        QCOMPARE(entries.size(), 31);
        QCOMPARE(entries.value(march(4)), std::optional<QString>(u"夜班"_qs));
        QCOMPARE(entries.value(march(5), u"x"_qs), std::nullopt);
        // The month computed again shows them: the grid's and the roster's rows.
        QCOMPARE(AttendanceFixture::statusOf(*opened.window, employee, march(5)), u"rest"_qs);
        QCOMPARE(AttendanceFixture::statusOf(*opened.window, employee, march(9)), u"absent"_qs);
        QCOMPARE(cell(view, employee, march(4)).data().toString(), u"夜"_qs);
    }
}

void TestRosterView::lockedMonthRefusesWithItsLock()
{
    Opened opened;
    QVERIFY(open(&opened));
    DatabaseError error;
    const std::unique_ptr<AttendanceDatabase> other = AttendanceDatabase::open(opened.db->connectionString(), &error);
    SheetStore store(*other);
    QVERIFY(store.open(&error));
    QVERIFY(!LockMonth(*other, store, u"2024-03"_qs, u"工资已发"_qs, u"clerk-b"_qs, m_fixture.now).refused);

    RosterView &view = *opened.view;
    m_fixture.prompts.messages.clear();
    // Even a copy onto days partly in April is refused whole.
    select(view, u"7"_qs, march(22), march(22));
    view.OnCopyWeek();
    view.setBrush(u"夜班"_qs);
    view.OnPaint();
    QCOMPARE(m_fixture.prompts.messages.size(), 2);
    for (const QString &message : std::as_const(m_fixture.prompts.messages))
        QVERIFY2(message.contains(u"2024-03"_qs) && message.contains(u"clerk-b"_qs) && message.contains(u"工资已发"_qs)
                     && message.contains(u"未保存"_qs),
                 qPrintable(message));
    QVERIFY(stored(*opened.db, u"7"_qs).isEmpty());
}

void TestRosterView::openedByKeyAndClosedByEscape()
{
    Opened opened;
    QVERIFY(open(&opened));
    opened.view->close();
    QTRY_VERIFY(!opened.window->rosterView());
    opened.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(opened.window.get()));
    QTest::keyClick(opened.window->grid(), Qt::Key_R, Qt::ControlModifier);
    QTRY_VERIFY(opened.window->rosterView());
    RosterView *view = opened.window->rosterView();
    QVERIFY(view->windowTitle().contains(u"2024年3月"_qs));
    QCOMPARE(view->model()->rowCount(), 2);
    QTest::keyClick(view->grid(), Qt::Key_Escape);
    QTRY_VERIFY(!opened.window->rosterView());
}

QTEST_MAIN(TestRosterView)
#include "tst_rosterview.moc"
