#include "AttendanceWindow.h"
#include "DayDialog.h"
#include "RecordingPrompts.h"
#include "SheetCases.h"
#include "TestDatabase.h"

#include "core/RulesFile.h"
#include "core/SheetRun.h"
#include "core/SheetStore.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QMenuBar>
#include <QTreeWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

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
    void lockIsMarkedWithLateChecks();
    void filterAndMonthKeys();
    void exportsAreKvqsFiles();
    void pdfPagesAreNotBlank();

private:
    // A database with the rules of the table of cases and employees (number, department).
    std::unique_ptr<TestDatabase> database(const QList<std::pair<QString, int>> &employees);
    bool addCheck(TestDatabase &database, const QString &employee, const QDateTime &time, const QString &type);
    std::unique_ptr<AttendanceWindow> window(const TestDatabase &database, QDate month);

    QTemporaryDir m_dir;
    RecordingPrompts m_prompts;
    QDateTime m_now;
    int m_made = 0;
    QString m_answer; // what the window's reason question is answered
};

void TestAttendanceWindow::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_now = SheetCases::timeOf(SheetCases::table().value(QStringLiteral("now")).toString());
}

std::unique_ptr<TestDatabase> TestAttendanceWindow::database(const QList<std::pair<QString, int>> &employees)
{
    auto db = std::make_unique<TestDatabase>();
    QString error;
    if (!db->createSqlite(m_dir.filePath(QStringLiteral("sheet%1.db").arg(++m_made)), &error)) {
        qWarning("%s", qPrintable(error));
        return nullptr;
    }
    for (const auto &[number, department] : employees) {
        if (!db->exec(QStringLiteral("INSERT INTO Userinfo (Userid, Name, Pwd, MgFlag, Deptid) VALUES ('%1', '员工%1', '', 0, %2)")
                          .arg(number).arg(department)))
            return nullptr;
    }
    db->closeRaw();
    DatabaseError failure;
    const std::unique_ptr<AttendanceDatabase> opened = AttendanceDatabase::open(db->connectionString(), &failure);
    QList<RulesProblem> problems;
    const std::optional<SheetRules> rules = ReadRulesJson(SheetCases::rulesFile(), &problems);
    SheetStore store(*opened);
    if (!rules || !store.open(&failure) || !store.replaceRules(*rules, QStringLiteral("test"), m_now, &failure)) {
        qWarning("%s", qPrintable(failure.text));
        return nullptr;
    }
    return db;
}

bool TestAttendanceWindow::addCheck(TestDatabase &database, const QString &employee, const QDateTime &time, const QString &type)
{
    QSqlQuery query(database.raw());
    query.prepare(QStringLiteral("INSERT INTO Checkinout (Userid, CheckTime, CheckType) VALUES (?, ?, ?)"));
    query.addBindValue(employee);
    query.addBindValue(time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    query.addBindValue(type);
    const bool added = query.exec();
    database.closeRaw();
    return added;
}

std::unique_ptr<AttendanceWindow> TestAttendanceWindow::window(const TestDatabase &database, QDate month)
{
    const QString folder = m_dir.filePath(QStringLiteral("program%1").arg(++m_made));
    QDir().mkpath(folder);
    QFile settings(folder + QStringLiteral("/VOVavov.dat"));
    if (!settings.open(QIODevice::WriteOnly))
        return nullptr;
    settings.write("[SYSCONTROL]\r\nDBConnection=" + database.connectionString().toUtf8() + "\r\n");
    settings.close();
    AttendanceEnvironment env;
    env.locations = ProgramLocations::beside(folder + u'/');
    env.month = month;
    env.prompts = &m_prompts;
    env.now = [this] { return m_now; };
    env.askReason = [this](const QString &, const QString &) { return std::optional<QString>(m_answer); };
    env.chooseSaveFile = [this](const QString &suggested, const QString &) { return m_dir.filePath(suggested); };
    auto created = std::make_unique<AttendanceWindow>(std::move(env));
    if (!created->OnInitDialog())
        return nullptr;
    return created;
}

namespace {

// The status word of an employee's day in the grid; empty for none.
QString statusOf(const AttendanceWindow &window, const QString &employee, QDate date)
{
    const MonthGridModel *model = window.model();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->shownRow(row).employee.userid == employee)
            return model->index(row, MonthGridModel::kEmployeeColumns + model->firstDay().daysTo(date))
                .data(MonthGridModel::StatusRole)
                .toString();
    }
    return QStringLiteral("(no row)");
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
    const auto db = database({{employee, sheetCase.value(QStringLiteral("department")).toInt()}});
    QVERIFY(db);
    for (const SheetCases::Punch &punch : SheetCases::punchesOf(sheetCase))
        QVERIFY(addCheck(*db, employee, punch.time, punch.type));
    {
        DatabaseError error;
        const std::unique_ptr<AttendanceDatabase> opened = AttendanceDatabase::open(db->connectionString(), &error);
        SheetStore store(*opened);
        QVERIFY(store.open(&error));
        qint64 id = 0;
        for (const QJsonValue &value : sheetCase.value(QStringLiteral("corrections")).toArray())
            QVERIFY(store.addCorrection(employee, SheetCases::timeOf(value[QStringLiteral("time")].toString()),
                                        value[QStringLiteral("reason")].toString(), QStringLiteral("test"), m_now, &id, &error));
        for (const QJsonValue &value : sheetCase.value(QStringLiteral("leave")).toArray()) {
            LeaveEntry leave{employee, QDate::fromString(value[QStringLiteral("from")].toString(), Qt::ISODate),
                             QDate::fromString(value[QStringLiteral("to")].toString(), Qt::ISODate),
                             value[QStringLiteral("kind")].toString(), std::nullopt};
            if (value[QStringLiteral("half")].isString())
                leave.half = value[QStringLiteral("half")].toString() == u"am" ? HalfDay::Morning : HalfDay::Afternoon;
            QVERIFY(store.addLeave(leave, QStringLiteral("test"), m_now, &id, &error));
        }
        const QString lock = sheetCase.value(QStringLiteral("lock")).toString();
        if (!lock.isEmpty()) {
            QCOMPARE(LockMonth(*opened, store, lock, QStringLiteral("payroll"), QStringLiteral("test"), m_now).status,
                     SheetOutcome::Done);
            for (const SheetCases::Punch &punch : SheetCases::punchesOf(sheetCase, QStringLiteral("lateChecks")))
                QVERIFY(addCheck(*db, employee, punch.time, punch.type));
        }
    }
    const QDate from = QDate::fromString(sheetCase.value(QStringLiteral("from")).toString(), Qt::ISODate);
    const auto shown = window(*db, from);
    QVERIFY(shown);
    QTRY_VERIFY_WITH_TIMEOUT(!shown->isBusy(), 20000);
    for (const QJsonValue &value : sheetCase.value(QStringLiteral("expect")).toArray()) {
        const QDate date = QDate::fromString(value[QStringLiteral("date")].toString(), Qt::ISODate);
        if (date.month() != from.month())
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
    whenDayDialogOpens([](DayDialog &dialog) {
        auto *entries = dialog.findChild<QTreeWidget *>(QStringLiteral("entries"));
        entries->setCurrentItem(entries->topLevelItem(1));
        dialog.OnWithdraw();
        QCOMPARE(entries->topLevelItemCount(), 2);
        QVERIFY(entries->topLevelItem(1)->text(5).startsWith(QStringLiteral("已撤销")));
    });
    shown->OnDay(0, column);
    QCOMPARE(statusOf(*shown, QStringLiteral("7"), day), QStringLiteral("present"));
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
    m_answer = QStringLiteral("已交工资核算");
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

    m_answer = QStringLiteral("补录");
    shown->OnUnlock();
    QTRY_VERIFY_WITH_TIMEOUT(!shown->isBusy() && !shown->isLocked(), 20000);
    QVERIFY(banner->isHidden());
    QCOMPARE(statusOf(*shown, QStringLiteral("7"), day), QStringLiteral("present"));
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

    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    shown->grid()->setFocus();
    QTest::keyClick(shown->grid(), Qt::Key_PageDown);
    QCOMPARE(shown->month(), QStringLiteral("2024-04"));
    QTRY_VERIFY_WITH_TIMEOUT(!shown->isBusy(), 20000);
    QTest::keyClick(shown->grid(), Qt::Key_PageUp);
    QTest::keyClick(shown->grid(), Qt::Key_PageUp);
    QCOMPARE(shown->month(), QStringLiteral("2024-02"));
    QTRY_VERIFY_WITH_TIMEOUT(!shown->isBusy(), 20000);
    QCOMPARE(shown->model()->columnCount(), MonthGridModel::kEmployeeColumns + 29 + 14);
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

    const QString kvqCsv = m_dir.filePath(QStringLiteral("kvq.csv"));
    QProcess kvq;
    kvq.start(QStringLiteral(KVQ_BIN_DIR "/kvq"), {QStringLiteral("sheet"), QStringLiteral("--month"), QStringLiteral("2024-03"),
                                                   QStringLiteral("--format"), QStringLiteral("csv"), QStringLiteral("--output"),
                                                   kvqCsv, QStringLiteral("--db"), db->connectionString()});
    QVERIFY(kvq.waitForFinished(60000));
    QCOMPARE(kvq.exitCode(), 0);
    QFile ours(m_dir.filePath(QStringLiteral("考勤表_2024-03.csv")));
    QFile theirs(kvqCsv);
    QVERIFY(ours.open(QIODevice::ReadOnly) && theirs.open(QIODevice::ReadOnly));
    QCOMPARE(ours.readAll(), theirs.readAll());
    QFile workbook(m_dir.filePath(QStringLiteral("考勤表_2024-03.xlsx")));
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
    const QString pdf = m_dir.filePath(QStringLiteral("考勤表_2024-03.pdf"));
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

QTEST_MAIN(TestAttendanceWindow)
#include "tst_attendancewindow.moc"
