#include "employees/StaffStore.h"
#include "AttendanceFixture.h"
#include "SheetCaseLeave.h"
#include "TestFiles.h"
#include "DayDialog.h"

#include "core/SheetJson.h"
#include "core/SheetRun.h"
#include "core/SheetWriters.h"
#include "employees/StaffStore.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QTimeEdit>
#include <QTreeWidget>

// The attendance window over databases of the test's own: the grid against
// the table of day cases, the day dialog's corrections, leave and
// withdrawals, the month lock, and what it writes (XLSX, CSV, PDF).
class TestAttendanceWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void gridShowsTheTableOfCases_data();
    void gridShowsTheTableOfCases();
    void dayDialogAddsAndWithdraws();
    void dayDialogApprovesOvertime();
    void dayDialogTakesLeaveByTheHour();
    void dayDialogSaysOnePunch_data();
    void dayDialogSaysOnePunch();
    void lockIsMarkedWithLateChecks();
    void lockAndUnlockAskTheStoreNotTheGrid();
    void filterAndMonthKeys();
    void monthKeysMoveByPayPeriod();
    void departmentFilterShowsTheTree();
    void exportsAreKvqsFiles();
    void pdfPagesAreNotBlank();
    void ownFilesAreNeverSavedOver();

private:
    std::unique_ptr<TestDatabase> database(const QList<std::pair<QString, int>> &employees,
                                           const QByteArray &rules = SheetCases::rulesFile())
    {
        return m_fixture.database(employees, rules);
    }
    static bool addCheck(TestDatabase &database, const QString &employee, const QDateTime &time, const QString &type)
    {
        return AttendanceFixture::addCheck(database, employee, time, type);
    }
    std::unique_ptr<AttendanceWindow> window(const TestDatabase &database, QDate month) { return m_fixture.window(database, month); }

    AttendanceFixture m_fixture;
};

void TestAttendanceWindow::initTestCase()
{
    QVERIFY(m_fixture.dir.isValid());
}

namespace {

QString statusOf(const AttendanceWindow &window, const QString &employee, QDate date)
{
    return AttendanceFixture::statusOf(window, employee, date);
}

// Answers the day dialog that OnDay opens, then closes it.
void whenDayDialogOpens(const std::function<void(DayDialog &)> &work)
{
    QTimer::singleShot(0, [work] {
        auto *dialog = qobject_cast<DayDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        work(*dialog);
        dialog->reject();
    });
}

} // namespace

void TestAttendanceWindow::gridShowsTheTableOfCases_data()
{
    QTest::addColumn<QJsonObject>("sheetCase");
    for (const QJsonValue &value : SheetCases::table().value(QStringLiteral("cases")).toArray())
        QTest::newRow(qPrintable(value[QStringLiteral("name")].toString())) << value.toObject();
}

void TestAttendanceWindow::gridShowsTheTableOfCases()
{
    QFETCH(QJsonObject, sheetCase);
    const QString employee = sheetCase.value(QStringLiteral("employee")).toString();
    const auto db = database({{employee, sheetCase.value(QStringLiteral("department")).toInt()}}, SheetCases::rulesFile(sheetCase));
    QVERIFY(db);
    for (const SheetCases::Punch &punch : SheetCases::punchesOf(sheetCase))
        QVERIFY(addCheck(*db, employee, punch.time, punch.type));
    {
        DatabaseError error;
        const std::unique_ptr<AttendanceDatabase> opened = AttendanceDatabase::open(db->connectionString(), &error);
        SheetStore store(*opened);
        QVERIFY(store.open(&error));
        StaffStore staff(*opened);
        for (const QJsonValue &value : sheetCase.value(QStringLiteral("departments")).toArray()) {
            StaffRefusal refusal;
            QVERIFY(staff.open(&error));
            QVERIFY(staff.addDepartment(Department{value[QStringLiteral("number")].toInt(), value[QStringLiteral("name")].toString(),
                                                   value[QStringLiteral("parent")].isNull()
                                                       ? std::nullopt
                                                       : std::optional<int>(value[QStringLiteral("parent")].toInt())},
                                        StaffAuthor{QStringLiteral("test"), {}, QStringLiteral("command"), m_fixture.now}, &refusal,
                                        &error));
            QCOMPARE(refusal.kind, StaffRefusal::None);
        }
        if (sheetCase.contains(QStringLiteral("hired")) || sheetCase.contains(QStringLiteral("left"))) {
            EmployeeChange dates;
            for (const auto &[key, field] : {std::pair{QStringLiteral("hired"), &dates.hired}, std::pair{QStringLiteral("left"), &dates.left}}) {
                if (sheetCase.contains(key))
                    *field = SheetCases::dateOf(sheetCase, key);
            }
            StaffStore::Applied applied;
            StaffRefusal refusal;
            QVERIFY(staff.open(&error));
            QVERIFY(staff.changeEmployee(employee, dates, StaffAuthor{QStringLiteral("test"), {}, QStringLiteral("command"), m_fixture.now},
                                         &applied, &refusal, &error));
            QCOMPARE(refusal.kind, StaffRefusal::None);
        }
        if (sheetCase.contains(QStringLiteral("team"))) {
            EmployeeChange change;
            change.team = sheetCase.value(QStringLiteral("team")).toString();
            StaffStore::Applied applied;
            StaffRefusal refusal;
            QVERIFY(staff.open(&error));
            QVERIFY2(staff.changeEmployee(employee, change, StaffAuthor{QStringLiteral("test"), {}, {}, m_fixture.now},
                                          &applied, &refusal, &error),
                     qPrintable(error.text));
        }
        qint64 id = 0;
        std::optional<SheetStore::LockRefusal> refused;
        for (const QJsonValue &value : sheetCase.value(QStringLiteral("corrections")).toArray())
            QVERIFY(store.addCorrection(employee, SheetCases::timeOf(value[QStringLiteral("time")].toString()),
                                        value[QStringLiteral("reason")].toString(), QStringLiteral("test"), m_fixture.now, &id,
                                        &refused, &error));
        for (const auto &[date, shift] : SheetCases::rosterOf(sheetCase))
            QVERIFY(store.setRoster(employee, date, shift, QStringLiteral("test"), m_fixture.now, &id, &refused, &error));
        for (const auto &[date, minutes] : SheetCases::approvalsOf(sheetCase))
            QVERIFY(store.approveOvertime(employee, date, minutes, QStringLiteral("盘点"), QStringLiteral("test"), m_fixture.now, &id,
                                          &refused, &error));
        for (const LeaveEntry &leave : SheetCases::leaveOf(sheetCase, employee))
            QVERIFY(store.addLeave(leave, QStringLiteral("test"), m_fixture.now, &id, &refused, &error));
        const QString lock = sheetCase.value(QStringLiteral("lock")).toString();
        if (!lock.isEmpty()) {
            QCOMPARE(LockMonth(*opened, store, lock, QStringLiteral("payroll"), QStringLiteral("test"), m_fixture.now).sheet.status,
                     SheetOutcome::Done);
            for (const SheetCases::Punch &punch : SheetCases::punchesOf(sheetCase, QStringLiteral("lateChecks")))
                QVERIFY(addCheck(*db, employee, punch.time, punch.type));
            for (const QJsonValue &value : sheetCase.value(QStringLiteral("refusedCorrections")).toArray()) {
                QVERIFY(store.addCorrection(employee, SheetCases::timeOf(value[QStringLiteral("time")].toString()),
                                            value[QStringLiteral("reason")].toString(), QStringLiteral("test"), m_fixture.now, &id,
                                            &refused, &error));
                QCOMPARE(refused ? refused->month : QString(), lock);
            }
        }
    }
    const QDate from = QDate::fromString(sheetCase.value(QStringLiteral("from")).toString(), Qt::ISODate);
    const auto shown = window(*db, from);
    QVERIFY(shown);
    QTRY_VERIFY_WITH_TIMEOUT(!shown->isBusy(), 20000);
    if (sheetCase.contains(QStringLiteral("departmentFilter"))) {
        auto *department = shown->findChild<QComboBox *>(QStringLiteral("departmentFilter"));
        department->setCurrentIndex(department->findData(sheetCase.value(QStringLiteral("departmentFilter")).toInt()));
        QVERIFY(department->currentIndex() > 0);
        Q_EMIT department->activated(department->currentIndex());
        QCOMPARE(shown->model()->shownEmployees(), QStringList{employee});
    }
    for (const QJsonValue &value : sheetCase.value(QStringLiteral("expect")).toArray()) {
        // The grid shows the period of the case's first day.
        const QDate date = QDate::fromString(value[QStringLiteral("date")].toString(), Qt::ISODate);
        if (shown->model()->dateOfColumn(MonthGridModel::kEmployeeColumns + int(shown->model()->firstDay().daysTo(date))) != date)
            continue;
        QCOMPARE(statusOf(*shown, employee, date), value[QStringLiteral("status")].toString());
    }
    if (sheetCase.contains(QStringLiteral("lock"))) {
        QVERIFY(shown->isLocked());
        const QString banner = shown->findChild<QLabel *>(QStringLiteral("lockBanner"))->text();
        QVERIFY2(banner.contains(QStringLiteral("又导入了%1条").arg(SheetCases::lateCount(sheetCase))),
                 qPrintable(banner));
    }
}

void TestAttendanceWindow::dayDialogAddsAndWithdraws()
{
    // A single morning punch: the out is missing until a correction adds it.
    const auto db = database({{QStringLiteral("7"), 1}});
    QVERIFY(db);
    const QDate day(2024, 3, 13);
    QVERIFY(addCheck(*db, QStringLiteral("7"), QDateTime(day, QTime(8, 55), Qt::UTC), QStringLiteral("I")));
    const auto shown = window(*db, day);
    QVERIFY(shown);
    QTRY_VERIFY_WITH_TIMEOUT(!shown->isBusy(), 20000);
    QCOMPARE(statusOf(*shown, QStringLiteral("7"), day), QStringLiteral("missing-out"));
    const int column = MonthGridModel::kEmployeeColumns + day.day() - 1;

    whenDayDialogOpens([](DayDialog &dialog) {
        QVERIFY2(dialog.explanation().contains(QStringLiteral("08:55:00")), qPrintable(dialog.explanation()));
        // Which plan gave the day its shift.
        QVERIFY2(dialog.explanation().contains(QStringLiteral("计划:班次安排的固定周班,班次白班")), qPrintable(dialog.explanation()));
        dialog.findChild<QDateTimeEdit *>(QStringLiteral("correctionTime"))
            ->setDateTime(QDateTime(QDate(2024, 3, 13), QTime(18, 5), Qt::UTC));
        dialog.findChild<QLineEdit *>(QStringLiteral("correctionReason"))->setText(QStringLiteral("忘记打卡"));
        dialog.OnAddCorrection();
        QVERIFY2(dialog.explanation().contains(QStringLiteral("忘记打卡")), qPrintable(dialog.explanation()));
    });
    shown->OnDay(0, column);
    QCOMPARE(statusOf(*shown, QStringLiteral("7"), day), QStringLiteral("present"));

    // Whole-day leave wins; withdrawn, the corrected day is back, and both entries stay listed.
    whenDayDialogOpens([](DayDialog &dialog) {
        dialog.OnAddLeave();
        auto *entries = dialog.findChild<QTreeWidget *>(QStringLiteral("entries"));
        QCOMPARE(entries->topLevelItemCount(), 2);
    });
    shown->OnDay(0, column);
    QCOMPARE(statusOf(*shown, QStringLiteral("7"), day), QStringLiteral("leave"));
    // Withdrawing asks first, naming what goes; Cancel leaves it standing.
    whenDayDialogOpens([this](DayDialog &dialog) {
        auto *entries = dialog.findChild<QTreeWidget *>(QStringLiteral("entries"));
        entries->setCurrentItem(entries->topLevelItem(1));
        m_fixture.answer.reset();
        dialog.OnWithdraw();
        QVERIFY2(m_fixture.reasonsAsked.last().startsWith(QStringLiteral("撤销请假第1号|撤销请假:2024-03-13至2024-03-13 事假")),
                 qPrintable(m_fixture.reasonsAsked.last()));
        QCOMPARE(entries->topLevelItem(1)->text(5), QStringLiteral("有效"));
        m_fixture.answer = QStringLiteral("录错了");
        dialog.OnWithdraw();
        QCOMPARE(entries->topLevelItemCount(), 2);
        const QString state = entries->topLevelItem(1)->text(5);
        QVERIFY2(state.startsWith(QStringLiteral("已撤销(")) && state.endsWith(QStringLiteral(",原因:录错了)")), qPrintable(state));
    });
    shown->OnDay(0, column);
    QCOMPARE(statusOf(*shown, QStringLiteral("7"), day), QStringLiteral("present"));
    // The store keeps the reason with the withdrawal.
    DatabaseError error;
    const std::unique_ptr<AttendanceDatabase> opened = AttendanceDatabase::open(db->connectionString(), &error);
    QVERIFY2(opened, qPrintable(error.text));
    SheetStore store(*opened);
    QList<SheetStore::Leave> leave;
    QVERIFY2(store.open(&error) && store.listLeave(QString(), &leave, &error), qPrintable(error.text));
    QCOMPARE(leave.value(0).withdrawnReason, QStringLiteral("录错了"));
}

void TestAttendanceWindow::dayDialogApprovesOvertime()
{
    // Employee 72's shift counts overtime only as approved, in 30-minute units: 75 measured.
    const auto db = database({{QStringLiteral("72"), 1}});
    QVERIFY(db);
    const QDate day(2024, 3, 5);
    QVERIFY(addCheck(*db, QStringLiteral("72"), QDateTime(day, QTime(8, 55), Qt::UTC), QStringLiteral("I")));
    QVERIFY(addCheck(*db, QStringLiteral("72"), QDateTime(day, QTime(19, 15), Qt::UTC), QStringLiteral("O")));
    const auto shown = window(*db, day);
    QVERIFY(shown);
    QTRY_VERIFY_WITH_TIMEOUT(!shown->isBusy(), 20000);
    whenDayDialogOpens([this](DayDialog &dialog) {
        QVERIFY2(dialog.explanation().contains(QStringLiteral("加班需审批:测得75分钟,已审批0分钟,计入0分钟")), qPrintable(dialog.explanation()));
        QVERIFY2(dialog.explanation().contains(QStringLiteral("测得加班75分钟,未经审批")), qPrintable(dialog.explanation()));
        // A reason is required; nothing is stored without one.
        dialog.OnApproveOvertime();
        auto *entries = dialog.findChild<QTreeWidget *>(QStringLiteral("entries"));
        QCOMPARE(entries->topLevelItemCount(), 0);
        dialog.findChild<QSpinBox *>(QStringLiteral("overtimeMinutes"))->setValue(50);
        dialog.findChild<QLineEdit *>(QStringLiteral("overtimeReason"))->setText(QStringLiteral("月底盘点"));
        dialog.OnApproveOvertime();
        QVERIFY2(dialog.explanation().contains(QStringLiteral("已审批50分钟,计入30分钟")), qPrintable(dialog.explanation()));
        QVERIFY2(dialog.explanation().contains(QStringLiteral("加班以30分钟为单位:计30分钟")), qPrintable(dialog.explanation()));
        QCOMPARE(entries->topLevelItemCount(), 1);
        QCOMPARE(entries->topLevelItem(0)->text(1), QStringLiteral("加班审批"));
        QCOMPARE(entries->topLevelItem(0)->text(2), QStringLiteral("2024-03-05 50分钟,原因:月底盘点"));
        // Withdrawn, the day counts none again and the approval stays listed.
        entries->setCurrentItem(entries->topLevelItem(0));
        m_fixture.answer = QStringLiteral("批错了");
        dialog.OnWithdraw();
        QVERIFY2(dialog.explanation().contains(QStringLiteral("已审批0分钟,计入0分钟")), qPrintable(dialog.explanation()));
        QVERIFY(entries->topLevelItem(0)->text(5).startsWith(QStringLiteral("已撤销(")));
    });
    shown->OnDay(0, MonthGridModel::kEmployeeColumns + day.day() - 1);
}

void TestAttendanceWindow::dayDialogTakesLeaveByTheHour()
{
    // Out at 16:00 of a shift to 18:00 is early, until leave by the hour covers the end.
    const auto db = database({{QStringLiteral("7"), 1}});
    QVERIFY(db);
    const QDate day(2024, 3, 13);
    QVERIFY(addCheck(*db, QStringLiteral("7"), QDateTime(day, QTime(8, 55), Qt::UTC), QStringLiteral("I")));
    QVERIFY(addCheck(*db, QStringLiteral("7"), QDateTime(day, QTime(16, 0), Qt::UTC), QStringLiteral("O")));
    const auto shown = window(*db, day);
    QVERIFY(shown);
    QTRY_VERIFY_WITH_TIMEOUT(!shown->isBusy(), 20000);
    QCOMPARE(statusOf(*shown, QStringLiteral("7"), day), QStringLiteral("early"));
    whenDayDialogOpens([this](DayDialog &dialog) {
        dialog.findChild<QComboBox *>(QStringLiteral("leaveKind"))->setCurrentText(QStringLiteral("年假"));
        auto *span = dialog.findChild<QComboBox *>(QStringLiteral("leaveSpan"));
        auto *from = dialog.findChild<QTimeEdit *>(QStringLiteral("leaveFrom"));
        auto *to = dialog.findChild<QTimeEdit *>(QStringLiteral("leaveTo"));
        QVERIFY(!from->isEnabled());
        span->setCurrentIndex(span->findText(QStringLiteral("按小时")));
        QVERIFY(from->isEnabled() && to->isEnabled());
        // Outside the shift it is refused, naming the shift, and nothing is entered.
        from->setTime(QTime(19, 0));
        to->setTime(QTime(20, 0));
        dialog.OnAddLeave();
        QCOMPARE(m_fixture.prompts.messages.value(m_fixture.prompts.messages.size() - 1),
                 QStringLiteral("19:00至20:00不在2024-03-13当天的班次白班之内。"));
        auto *entries = dialog.findChild<QTreeWidget *>(QStringLiteral("entries"));
        QCOMPARE(entries->topLevelItemCount(), 0);
        from->setTime(QTime(16, 0));
        to->setTime(QTime(18, 30));
        dialog.OnAddLeave();
        QCOMPARE(entries->topLevelItemCount(), 1);
        QVERIFY2(dialog.explanation().contains(QStringLiteral("请假:年假 16:00-18:30,计2小时")), qPrintable(dialog.explanation()));
        QVERIFY2(dialog.explanation().contains(QStringLiteral("应下班时间改为2024-03-13 16:00:00")), qPrintable(dialog.explanation()));
    });
    shown->OnDay(0, MonthGridModel::kEmployeeColumns + day.day() - 1);
    QCOMPARE(statusOf(*shown, QStringLiteral("7"), day), QStringLiteral("present"));
}

void TestAttendanceWindow::dayDialogSaysOnePunch_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("said");
    QTest::addColumn<QString>("inOut");
    QTest::newRow("morning in") << QTime(8, 55) << QStringLiteral("I") << QStringLiteral("08:55:00  上班")
                                << QStringLiteral("签到2024-03-13 08:55:00,缺签退");
    QTest::newRow("evening out") << QTime(18, 5) << QStringLiteral("O") << QStringLiteral("18:05:00  下班")
                                 << QStringLiteral("缺签到,签退2024-03-13 18:05:00");
    QTest::newRow("break out") << QTime(18, 5) << QStringLiteral("0") << QStringLiteral("18:05:00  外出")
                               << QStringLiteral("缺签到,签退2024-03-13 18:05:00");
    QTest::newRow("unknown type") << QTime(8, 55) << QStringLiteral("x") << QStringLiteral("08:55:00  x")
                                  << QStringLiteral("签到2024-03-13 08:55:00,缺签退");
}

void TestAttendanceWindow::dayDialogSaysOnePunch()
{
    // The check type in the report's words; a day with one punch says which one is missing, never "签到无".
    QFETCH(QTime, time);
    QFETCH(QString, type);
    QFETCH(QString, said);
    QFETCH(QString, inOut);
    const auto db = database({{QStringLiteral("7"), 1}});
    QVERIFY(db);
    const QDate day(2024, 3, 13);
    QVERIFY(addCheck(*db, QStringLiteral("7"), QDateTime(day, time, Qt::UTC), type));
    const auto shown = window(*db, day);
    QVERIFY(shown);
    QTRY_VERIFY_WITH_TIMEOUT(!shown->isBusy(), 20000);
    QString explanation;
    whenDayDialogOpens([&](DayDialog &dialog) {
        explanation = dialog.explanation();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("7 员工7 2024-03-13的考勤")); // says what it shows
        QVERIFY(dialog.findChild<QLabel *>(QStringLiteral("correctionLocked"))->isHidden());
    });
    shown->OnDay(0, MonthGridModel::kEmployeeColumns + day.day() - 1);
    QVERIFY2(explanation.contains(said), qPrintable(explanation));
    QVERIFY2(explanation.contains(inOut), qPrintable(explanation));
    QVERIFY2(!explanation.contains(QStringLiteral("签到无")), qPrintable(explanation));

    // Locked, the forms say that an entry is taken and counts only after an unlock, as the store refuses it.
    m_fixture.answer = QStringLiteral("已交工资核算");
    shown->OnLock();
    QTRY_VERIFY_WITH_TIMEOUT(!shown->isBusy() && shown->isLocked(), 20000);
    whenDayDialogOpens([type](DayDialog &dialog) {
        dialog.show();
        QVERIFY(AttendanceFixture::picture(&dialog, QStringLiteral("day-locked-%1.png").arg(type)));
        for (const char *name : {"correctionLocked", "leaveLocked"}) {
            auto *note = dialog.findChild<QLabel *>(QString::fromLatin1(name));
            QVERIFY(!note->isHidden());
            QVERIFY2(note->text().contains(QStringLiteral("要在解除锁定后才能录入,才计入")), qPrintable(note->text()));
        }
    });
    shown->OnDay(0, MonthGridModel::kEmployeeColumns + day.day() - 1);
    m_fixture.answer = QString();
}

void TestAttendanceWindow::lockIsMarkedWithLateChecks()
{
    const auto db = database({{QStringLiteral("7"), 1}});
    QVERIFY(db);
    const QDate day(2024, 3, 13);
    QVERIFY(addCheck(*db, QStringLiteral("7"), QDateTime(day, QTime(8, 55), Qt::UTC), QStringLiteral("I")));
    const auto shown = window(*db, day);
    QVERIFY(shown);
    QTRY_VERIFY_WITH_TIMEOUT(!shown->isBusy(), 20000);
    m_fixture.answer = QStringLiteral("已交工资核算");
    shown->OnLock();
    QTRY_VERIFY_WITH_TIMEOUT(!shown->isBusy() && shown->isLocked(), 20000);
    auto *banner = shown->findChild<QLabel *>(QStringLiteral("lockBanner"));
    QVERIFY(!banner->isHidden());
    QVERIFY(banner->text().contains(QStringLiteral("已交工资核算")));
    QVERIFY(banner->text().contains(QStringLiteral("没有新导入")));

    // A late import does not change the locked day; it is counted.
    QVERIFY(addCheck(*db, QStringLiteral("7"), QDateTime(day, QTime(18, 5), Qt::UTC), QStringLiteral("O")));
    shown->OnReload();
    QTRY_VERIFY_WITH_TIMEOUT(!shown->isBusy(), 20000);
    QCOMPARE(statusOf(*shown, QStringLiteral("7"), day), QStringLiteral("missing-out"));
    QVERIFY2(banner->text().contains(QStringLiteral("又导入了1条")), qPrintable(banner->text()));

    m_fixture.answer = QStringLiteral("补录");
    shown->OnUnlock();
    QTRY_VERIFY_WITH_TIMEOUT(!shown->isBusy() && !shown->isLocked(), 20000);
    QVERIFY(banner->isHidden());
    QCOMPARE(statusOf(*shown, QStringLiteral("7"), day), QStringLiteral("present"));
}

// Another clerk locks or unlocks the month after this window showed it: the
// window's lock and unlock are refused by the store with the other's who,
// when and why, and the log holds one event each.
void TestAttendanceWindow::lockAndUnlockAskTheStoreNotTheGrid()
{
    const auto db = database({{QStringLiteral("7"), 1}});
    QVERIFY(db);
    const QDate day(2024, 3, 13);
    const auto shown = window(*db, day);
    QVERIFY(shown);
    QTRY_VERIFY_WITH_TIMEOUT(!shown->isBusy(), 20000);
    QVERIFY(!shown->isLocked());
    DatabaseError error;
    const std::unique_ptr<AttendanceDatabase> other = AttendanceDatabase::open(db->connectionString(), &error);
    SheetStore store(*other);
    QVERIFY(store.open(&error));
    qint64 before = 0;
    std::optional<SheetStore::LockRefusal> refused;
    QVERIFY(store.addCorrection(QStringLiteral("7"), QDateTime(day, QTime(8, 55), Qt::UTC), QStringLiteral("补打上班"),
                                QStringLiteral("clerk-b"), m_fixture.now, &before, &refused, &error)
            && !refused);
    const LockOutcome locked = LockMonth(*other, store, QStringLiteral("2024-03"), QStringLiteral("工资已发"),
                                         QStringLiteral("clerk-b"), m_fixture.now);
    QVERIFY(!locked.refused && locked.sheet.status == SheetOutcome::Done);

    m_fixture.prompts.messages.clear();
    m_fixture.answer = QStringLiteral("再锁一次");
    shown->OnLock();
    QTRY_VERIFY_WITH_TIMEOUT(!shown->isBusy(), 20000);
    QCOMPARE(m_fixture.prompts.messages.size(), 1);
    QVERIFY2(m_fixture.prompts.messages[0].contains(QStringLiteral("clerk-b")) && m_fixture.prompts.messages[0].contains(QStringLiteral("工资已发")),
             qPrintable(m_fixture.prompts.messages[0]));
    QVERIFY(shown->isLocked()); // shown again as the store has it

    // The day dialog's correction in the locked month is refused with the
    // lock's words, and so is withdrawing the one entered before the lock.
    m_fixture.prompts.messages.clear();
    m_fixture.answer = QStringLiteral("录错了");
    whenDayDialogOpens([](DayDialog &dialog) {
        dialog.findChild<QDateTimeEdit *>(QStringLiteral("correctionTime"))
            ->setDateTime(QDateTime(QDate(2024, 3, 13), QTime(18, 5), Qt::UTC));
        dialog.findChild<QLineEdit *>(QStringLiteral("correctionReason"))->setText(QStringLiteral("忘记打卡"));
        dialog.OnAddCorrection();
        auto *entries = dialog.findChild<QTreeWidget *>(QStringLiteral("entries"));
        QCOMPARE(entries->topLevelItemCount(), 1);
        entries->setCurrentItem(entries->topLevelItem(0));
        dialog.OnWithdraw();
        QCOMPARE(entries->topLevelItem(0)->text(5), QStringLiteral("有效"));
    });
    shown->OnDay(0, MonthGridModel::kEmployeeColumns + day.day() - 1);
    QCOMPARE(m_fixture.prompts.messages.size(), 2);
    QVERIFY2(m_fixture.prompts.messages[0].contains(QStringLiteral("未保存")) && m_fixture.prompts.messages[0].contains(QStringLiteral("工资已发")),
             qPrintable(m_fixture.prompts.messages[0]));
    QCOMPARE(m_fixture.prompts.messages[1],
             QStringLiteral("2024-03已锁定(clerk-b于%1锁定,原因:工资已发),未撤销。请先解除锁定。").arg(SheetTimeText(m_fixture.now)));
    QList<SheetStore::Correction> corrections;
    QVERIFY(store.listCorrections(QString(), &corrections, &error));
    QCOMPARE(corrections.size(), 1);
    QVERIFY(corrections[0].withdrawnBy.isEmpty());

    QVERIFY(store.unlock(QStringLiteral("2024-03"), QStringLiteral("补录"), QStringLiteral("clerk-b"), m_fixture.now, &refused, &error));
    QVERIFY(!refused);
    m_fixture.prompts.messages.clear();
    shown->OnUnlock();
    QTRY_VERIFY_WITH_TIMEOUT(!shown->isBusy(), 20000);
    QCOMPARE(m_fixture.prompts.messages.size(), 1);
    QVERIFY2(m_fixture.prompts.messages[0].contains(QStringLiteral("没有锁定")) && m_fixture.prompts.messages[0].contains(QStringLiteral("补录")),
             qPrintable(m_fixture.prompts.messages[0]));
    QSqlQuery log(QStringLiteral("SELECT Locked, ByUser FROM SheetLockLog ORDER BY Id"), db->raw());
    QStringList events;
    while (log.next())
        events += log.value(0).toString() + u' ' + log.value(1).toString();
    QCOMPARE(events, (QStringList{QStringLiteral("1 clerk-b"), QStringLiteral("0 clerk-b")}));
}

// With pay periods from the 26th the grid shows a period's days, says its
// dates, and the month keys move a period at a time.
void TestAttendanceWindow::monthKeysMoveByPayPeriod()
{
    const auto db = database({{QStringLiteral("7"), 1}}, SheetCases::rulesFile({{QStringLiteral("rules"), QStringLiteral("rules-period.json")}}));
    QVERIFY(db);
    QVERIFY(addCheck(*db, QStringLiteral("7"), QDateTime(QDate(2024, 2, 27), QTime(8, 55), Qt::UTC), QStringLiteral("I")));
    const auto shown = window(*db, QDate(2024, 2, 27));
    QVERIFY(shown);
    QTRY_VERIFY_WITH_TIMEOUT(!shown->isBusy(), 20000);
    const auto showsPeriod = [&](const QString &month, QDate first, QDate last) {
        QCOMPARE(shown->month(), month);
        QCOMPARE(shown->model()->firstDay(), first);
        QCOMPARE(shown->model()->dayCount(), int(first.daysTo(last)) + 1);
        const QString label = shown->findChild<QLabel *>(QStringLiteral("monthLabel"))->text();
        QVERIFY2(label.endsWith(QStringLiteral("(%1 至 %2)").arg(first.toString(Qt::ISODate), last.toString(Qt::ISODate))),
                 qPrintable(label));
    };
    showsPeriod(QStringLiteral("2024-03"), QDate(2024, 2, 26), QDate(2024, 3, 25));
    QCOMPARE(statusOf(*shown, QStringLiteral("7"), QDate(2024, 2, 27)), QStringLiteral("missing-out"));
    shown->show();
    QVERIFY(QTest::qWaitForWindowActive(shown.get()));
    QTest::keyClick(shown->grid(), Qt::Key_PageDown, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(!shown->isBusy(), 20000);
    showsPeriod(QStringLiteral("2024-04"), QDate(2024, 3, 26), QDate(2024, 4, 25));
    for (int back = 0; back < 2; ++back) {
        QTest::keyClick(shown->grid(), Qt::Key_PageUp, Qt::ControlModifier);
        QTRY_VERIFY_WITH_TIMEOUT(!shown->isBusy(), 20000);
    }
    showsPeriod(QStringLiteral("2024-02"), QDate(2024, 1, 26), QDate(2024, 2, 25));
    for (int back = 0; back < 2; ++back) {
        QTest::keyClick(shown->grid(), Qt::Key_PageUp, Qt::ControlModifier);
        QTRY_VERIFY_WITH_TIMEOUT(!shown->isBusy(), 20000);
    }
    showsPeriod(QStringLiteral("2023-12"), QDate(2023, 11, 26), QDate(2023, 12, 25));

    // Locked, the banner names the period with its dates.
    QTest::keyClick(shown->grid(), Qt::Key_PageDown, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(!shown->isBusy(), 20000);
    showsPeriod(QStringLiteral("2024-01"), QDate(2023, 12, 26), QDate(2024, 1, 25));
    m_fixture.answer = QStringLiteral("已交工资核算");
    shown->OnLock();
    QTRY_VERIFY_WITH_TIMEOUT(!shown->isBusy() && shown->isLocked(), 20000);
    const QString banner = shown->findChild<QLabel *>(QStringLiteral("lockBanner"))->text();
    QVERIFY2(banner.startsWith(QStringLiteral("2024-01 (2023-12-26 至 2024-01-25)已锁定")), qPrintable(banner));
}

void TestAttendanceWindow::departmentFilterShowsTheTree()
{
    // 总部 > 生产部 > 一车间 kept; department 4 only as a terminal sent it.
    const auto db = database({{QStringLiteral("7"), 1}, {QStringLiteral("15"), 2}, {QStringLiteral("20"), 3}, {QStringLiteral("30"), 4}});
    QVERIFY(db);
    {
        DatabaseError error;
        const std::unique_ptr<AttendanceDatabase> opened = AttendanceDatabase::open(db->connectionString(), &error);
        StaffStore staff(*opened);
        QVERIFY(staff.open(&error));
        const StaffAuthor author{QStringLiteral("test"), {}, QStringLiteral("command"), m_fixture.now};
        StaffRefusal refusal;
        for (const Department &department : {Department{1, QStringLiteral("总部"), std::nullopt}, Department{2, QStringLiteral("生产部"), 1},
                                             Department{3, QStringLiteral("一车间"), 2}}) {
            QVERIFY(staff.addDepartment(department, author, &refusal, &error));
            QCOMPARE(refusal.kind, StaffRefusal::None);
        }
    }
    const auto shown = window(*db, QDate(2024, 3, 1));
    QVERIFY(shown);
    QTRY_VERIFY_WITH_TIMEOUT(!shown->isBusy(), 20000);
    auto *department = shown->findChild<QComboBox *>(QStringLiteral("departmentFilter"));
    QStringList items;
    for (int i = 0; i < department->count(); ++i)
        items += department->itemText(i);
    QCOMPARE(items, (QStringList{QStringLiteral("全部部门"), QStringLiteral("1 总部"), QStringLiteral("  2 生产部"),
                                 QStringLiteral("    3 一车间"), QStringLiteral("部门4")}));
    const auto choose = [&](const QVariant &data) {
        department->setCurrentIndex(department->findData(data));
        Q_EMIT department->activated(department->currentIndex());
        return shown->model()->shownEmployees();
    };
    QCOMPARE(choose(2), (QStringList{QStringLiteral("15"), QStringLiteral("20")}));
    QCOMPARE(choose(1), (QStringList{QStringLiteral("7"), QStringLiteral("15"), QStringLiteral("20")}));
    QCOMPARE(choose(4), QStringList{QStringLiteral("30")});
    // The grid shows the department's name beside its number (the printout is drawn from the grid).
    choose(3);
    QStringList employeeCells;
    for (int column = 0; column < MonthGridModel::kEmployeeColumns; ++column)
        employeeCells += shown->model()->index(0, column).data().toString();
    QCOMPARE(employeeCells, (QStringList{QStringLiteral("20"), QStringLiteral("员工20"), QStringLiteral("3"), QStringLiteral("一车间")}));
}

void TestAttendanceWindow::filterAndMonthKeys()
{
    const auto db = database({{QStringLiteral("7"), 1}, {QStringLiteral("15"), 2}, {QStringLiteral("150"), 2}});
    QVERIFY(db);
    const auto shown = window(*db, QDate(2024, 3, 1));
    QVERIFY(shown);
    QTRY_VERIFY_WITH_TIMEOUT(!shown->isBusy(), 20000);
    QCOMPARE(shown->model()->rowCount(), 3);
    // The menu bar: the window's menus with the rules editors' and the employees' between them.
    QStringList menus;
    for (const QAction *menu : shown->menuBar()->actions())
        menus += menu->text();
    QCOMPARE(menus, (QStringList{QStringLiteral("文件(&F)"), QStringLiteral("月份(&M)"), QStringLiteral("规则(&R)"),
                                 QStringLiteral("员工(&E)"), QStringLiteral("帮助(&H)")}));
    auto *department = shown->findChild<QComboBox *>(QStringLiteral("departmentFilter"));
    department->setCurrentIndex(department->findText(QStringLiteral("部门2")));
    Q_EMIT department->activated(department->currentIndex());
    QCOMPARE(shown->model()->rowCount(), 2);
    auto *search = shown->findChild<QLineEdit *>(QStringLiteral("employeeSearch"));
    search->setText(QStringLiteral("员工150"));
    QCOMPARE(shown->model()->rowCount(), 1);
    search->setText(QStringLiteral("15"));
    QCOMPARE(shown->model()->rowCount(), 2);

    // Focus starts in the grid; Page Down and Up stay in the month, Ctrl or Alt moves it.
    shown->show();
    QVERIFY(QTest::qWaitForWindowActive(shown.get()));
    QCOMPARE(QApplication::focusWidget(), shown->grid());
    QCOMPARE(shown->grid()->currentIndex(), shown->model()->index(0, MonthGridModel::kEmployeeColumns));
    // 只看异常 by its key, on and off, leaves the keys working in the grid.
    auto *problemsOnly = shown->findChild<QCheckBox *>(QStringLiteral("problemsOnly"));
    for (const bool on : {true, false}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
        QTRY_COMPARE(problemsOnly->isChecked(), on);
        QCOMPARE(QApplication::focusWidget(), shown->grid());
    }
    QCOMPARE(shown->model()->rowCount(), 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QCOMPARE(shown->grid()->currentIndex().column(), shown->model()->columnCount() - 1);
    QTest::keyClick(shown->grid(), Qt::Key_PageDown);
    QCOMPARE(shown->month(), QStringLiteral("2024-03"));
    QTest::keyClick(shown->grid(), Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(shown->month(), QStringLiteral("2024-04"));
    QTRY_VERIFY_WITH_TIMEOUT(!shown->isBusy(), 20000);
    QTest::keyClick(shown->grid(), Qt::Key_PageUp, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(!shown->isBusy(), 20000);
    QTest::keyClick(shown->grid(), Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(shown->month(), QStringLiteral("2024-02"));
    QTRY_VERIFY_WITH_TIMEOUT(!shown->isBusy(), 20000);
    QTest::keyClick(shown->grid(), Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(shown->month(), QStringLiteral("2024-03"));
    QTRY_VERIFY_WITH_TIMEOUT(!shown->isBusy(), 20000);
    QTest::keyClick(shown->grid(), Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(shown->month(), QStringLiteral("2024-02"));
    QTRY_VERIFY_WITH_TIMEOUT(!shown->isBusy(), 20000);
    // The menu says the keys.
    const QString shortcut = shown->findChild<QAction *>(QStringLiteral("actionNextMonth"))->shortcut().toString();
    QCOMPARE(shortcut, QStringLiteral("Ctrl+PgDown"));
    // February's 29 days, then the totals past the employee's own columns,
    // with a column for each of the rules' shifts; the overtime cap last.
    const qsizetype shifts = QJsonDocument::fromJson(SheetCases::rulesFile())[QStringLiteral("shifts")].toArray().size();
    QCOMPARE(shown->model()->columnCount(), 29 + int(SheetTotalsTitles().size() + shifts));
    QCOMPARE(shown->model()->headerData(shown->model()->columnCount() - 1, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("加班超过上限"));
}

void TestAttendanceWindow::exportsAreKvqsFiles()
{
    const auto db = database({{QStringLiteral("7"), 1}, {QStringLiteral("15"), 2}});
    QVERIFY(db);
    QVERIFY(addCheck(*db, QStringLiteral("7"), QDateTime(QDate(2024, 3, 4), QTime(8, 55), Qt::UTC), QStringLiteral("I")));
    const auto shown = window(*db, QDate(2024, 3, 1));
    QVERIFY(shown);
    QTRY_VERIFY_WITH_TIMEOUT(!shown->isBusy(), 20000);
    shown->OnExport(SheetFormat::Csv);
    QTRY_VERIFY_WITH_TIMEOUT(!shown->isBusy(), 20000);
    shown->OnExport(SheetFormat::Xlsx);
    QTRY_VERIFY_WITH_TIMEOUT(!shown->isBusy(), 20000);
    // Each save dialog says what it does, not the window's name.
    QCOMPARE(m_fixture.saveTitles.mid(m_fixture.saveTitles.size() - 2),
             (QStringList{QStringLiteral("导出CSV"), QStringLiteral("导出XLSX")}));

    const QString kvqCsv = m_fixture.dir.filePath(QStringLiteral("kvq.csv"));
    QProcess kvq;
    kvq.start(QStringLiteral(KVQ_BIN_DIR "/kvq"), {QStringLiteral("sheet"), QStringLiteral("--month"), QStringLiteral("2024-03"),
                                                   QStringLiteral("--format"), QStringLiteral("csv"), QStringLiteral("--output"),
                                                   kvqCsv, QStringLiteral("--db"), db->connectionString()});
    QVERIFY(kvq.waitForFinished(60000));
    QCOMPARE(kvq.exitCode(), 0);
    QFile ours(m_fixture.dir.filePath(QStringLiteral("考勤表_2024-03.csv")));
    QFile theirs(kvqCsv);
    QVERIFY(ours.open(QIODevice::ReadOnly) && theirs.open(QIODevice::ReadOnly));
    QCOMPARE(ours.readAll(), theirs.readAll());
    QFile workbook(m_fixture.dir.filePath(QStringLiteral("考勤表_2024-03.xlsx")));
    QVERIFY(workbook.open(QIODevice::ReadOnly));
    QCOMPARE(workbook.read(2), QByteArray("PK"));
}

void TestAttendanceWindow::pdfPagesAreNotBlank()
{
    // Enough employees for two pages of rows; a month's columns and the
    // totals need two pages across.
    QList<std::pair<QString, int>> employees;
    for (int number = 1; number <= 60; ++number)
        employees += {QString::number(number), number % 3};
    const auto db = database(employees);
    QVERIFY(db);
    const auto shown = window(*db, QDate(2024, 3, 1));
    QVERIFY(shown);
    QTRY_VERIFY_WITH_TIMEOUT(!shown->isBusy(), 20000);
    QCOMPARE(shown->model()->rowCount(), 60);
    shown->OnPdf();
    QCOMPARE(m_fixture.saveTitles.last(), QStringLiteral("输出PDF"));
    const QString pdf = m_fixture.dir.filePath(QStringLiteral("考勤表_2024-03.pdf"));
    QVERIFY(QFile::exists(pdf));
    const QString status = shown->findChild<QLabel *>(QStringLiteral("statusLine"))->text();
    const QRegularExpressionMatch said = QRegularExpression(QStringLiteral("共(\\d+)页")).match(status);
    QVERIFY2(said.hasMatch(), qPrintable(status));
    const int pageCount = said.captured(1).toInt();
    QVERIFY2(pageCount >= 4, qPrintable(status));

    QTemporaryDir pages;
    QProcess pdftoppm;
    pdftoppm.start(QStringLiteral(KVQ_PDFTOPPM), {QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-png"), pdf,
                                                 pages.filePath(QStringLiteral("page"))});
    QVERIFY(pdftoppm.waitForFinished(60000));
    QCOMPARE(pdftoppm.exitCode(), 0);
    const QStringList images = QDir(pages.path()).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    QCOMPARE(images.size(), pageCount);
    for (const QString &name : images) {
        const QImage image(pages.filePath(name));
        QVERIFY(!image.isNull());
        QVERIFY2(image.width() > image.height(), "landscape");
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                dark += qGray(image.pixel(x, y)) < 128;
        QVERIFY2(dark > image.width() * image.height() / 200, qPrintable(name));
    }
}

void TestAttendanceWindow::ownFilesAreNeverSavedOver()
{
    // The database and the settings file, by name and through a link, for
    // each of the window's outputs.
    const auto db = database({{QStringLiteral("7"), 1}});
    QVERIFY(db);
    const auto shown = window(*db, QDate(2024, 3, 1));
    QVERIFY(shown);
    QTRY_VERIFY_WITH_TIMEOUT(!shown->isBusy(), 20000);
    const QString settings = m_fixture.dir.filePath(QStringLiteral("program%1/VOVavov.dat").arg(m_fixture.made()));
    const QString link = m_fixture.dir.filePath(QStringLiteral("database-link.xlsx"));
    QVERIFY(QFile::link(db->file(), link));
    const QByteArray database = fileContent(db->file());
    const QByteArray setting = fileContent(settings);
    const std::function<void()> outputs[] = {[&] { shown->OnExport(SheetFormat::Csv); },
                                             [&] { shown->OnExport(SheetFormat::Xlsx); }, [&] { shown->OnPdf(); }};
    for (const QString &target : {db->file(), settings, link}) {
        for (const auto &output : outputs) {
            m_fixture.prompts.messages.clear();
            m_fixture.saveAs = target;
            output();
            QTRY_VERIFY_WITH_TIMEOUT(!shown->isBusy(), 20000);
            QCOMPARE(m_fixture.prompts.messages.size(), 1);
            QVERIFY2(m_fixture.prompts.messages[0].startsWith(QStringLiteral("\"%1\"是考勤程序自己的文件").arg(target)),
                     qPrintable(m_fixture.prompts.messages[0]));
        }
    }
    m_fixture.saveAs.clear();
    QCOMPARE(fileContent(db->file()), database);
    QCOMPARE(fileContent(settings), setting);
    QVERIFY(QFileInfo(link).isSymLink());
}

QTEST_MAIN(TestAttendanceWindow)
#include "tst_attendancewindow.moc"
