#include "AttendanceFixture.h"
#include "FrozenColumnsView.h"

#include "core/SheetLegend.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QScrollBar>
#include <QTest>

// The month grid as a clerk looks for problems in it: 工号 and 姓名 frozen
// while the rest scrolls, 只看异常, sorting by a totals heading, the cells'
// halves and corner marks, the window's first size, export of the
// employees shown and the lock's words, the line of days without a shift.
class TestMonthGrid : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void problemDaysKeepAnEmployee_data();
    void problemDaysKeepAnEmployee();
    void frozenColumnsStayWhileScrolling();
    void problemsOnlyAndSortingBothWays();
    void cellsShowHalvesMarksAndSelection();
    void opensMaximisedWithEvenDays();
    void printoutPaintsCellsAsTheGrid();
    void exportCoversTheEmployeesShown();
    void noShiftLineOpensTheAssignments();

private:
    // Three employees of department 1 in March 2024: "1" punctual, with
    // work on Saturday the 9th; "2" punctual but late on the 5th, on leave
    // the morning of the 6th and with a correction on the 7th; "3" absent.
    std::unique_ptr<TestDatabase> month();
    std::unique_ptr<AttendanceWindow> computed(const TestDatabase &database);
    static void picture(QWidget *window, const QString &name) { QVERIFY(AttendanceFixture::picture(window, name)); }

    AttendanceFixture m_fixture;
};

void TestMonthGrid::initTestCase()
{
    QVERIFY(m_fixture.dir.isValid());
}

std::unique_ptr<TestDatabase> TestMonthGrid::month()
{
    auto db = m_fixture.database({{QStringLiteral("1"), 1}, {QStringLiteral("2"), 1}, {QStringLiteral("3"), 1}});
    if (!db)
        return nullptr;
    const auto check = [&](const char *employee, QDate day, QTime time, const char *type) {
        return AttendanceFixture::addCheck(*db, QString::fromLatin1(employee), QDateTime(day, time, Qt::UTC),
                                           QString::fromLatin1(type));
    };
    for (QDate day(2024, 3, 1); day.month() == 3; day = day.addDays(1)) {
        if (day.dayOfWeek() > 5)
            continue;
        const bool late = day.day() == 5;
        const bool morningLeave = day.day() == 6;
        const bool corrected = day.day() == 7;
        if (!check("1", day, QTime(8, 55), "I") || !check("1", day, QTime(18, 5), "O")
            || !check("2", day, late ? QTime(9, 20) : morningLeave ? QTime(12, 55) : QTime(8, 55), "I")
            || (!corrected && !check("2", day, QTime(18, 5), "O")))
            return nullptr;
    }
    if (!check("1", QDate(2024, 3, 9), QTime(10, 0), "I") || !check("1", QDate(2024, 3, 9), QTime(15, 0), "O"))
        return nullptr;
    DatabaseError error;
    const std::unique_ptr<AttendanceDatabase> opened = AttendanceDatabase::open(db->connectionString(), &error);
    SheetStore store(*opened);
    qint64 id = 0;
    std::optional<SheetStore::LockRefusal> refused;
    if (!store.open(&error)
        || !store.addCorrection(QStringLiteral("2"), QDateTime(QDate(2024, 3, 7), QTime(18, 5), Qt::UTC),
                                QStringLiteral("忘记打卡"), QStringLiteral("test"), m_fixture.now, &id, &refused, &error)
        || !store.addLeave({QStringLiteral("2"), QDate(2024, 3, 6), QDate(2024, 3, 6), QStringLiteral("事假"), HalfDay::Morning},
                           QStringLiteral("test"), m_fixture.now, &id, &refused, &error))
        return nullptr;
    return db;
}

std::unique_ptr<AttendanceWindow> TestMonthGrid::computed(const TestDatabase &database)
{
    auto shown = m_fixture.window(database, QDate(2024, 3, 1));
    if (shown && !QTest::qWaitFor([&] { return !shown->isBusy(); }, 20000))
        return nullptr;
    return shown;
}

namespace {

int rowOf(const MonthGridModel &model, const QString &employee)
{
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.shownRow(row).employee.userid == employee)
            return row;
    }
    return -1;
}

QModelIndex dayIndex(const MonthGridModel &model, const QString &employee, int day)
{
    return model.index(rowOf(model, employee), MonthGridModel::kEmployeeColumns + day - 1);
}

QColor legendColour(DayStatus status)
{
    return QColor(QRgb(SheetLegend()[SheetLegendIndex(status)].fill));
}

} // namespace

void TestMonthGrid::problemDaysKeepAnEmployee_data()
{
    QTest::addColumn<DayStatus>("status");
    QTest::addColumn<bool>("kept");
    QTest::newRow("迟") << DayStatus::Late << true;
    QTest::newRow("早") << DayStatus::Early << true;
    QTest::newRow("迟早") << DayStatus::LateEarly << true;
    QTest::newRow("缺 in") << DayStatus::MissingIn << true;
    QTest::newRow("缺 out") << DayStatus::MissingOut << true;
    QTest::newRow("旷") << DayStatus::Absent << true;
    QTest::newRow("半") << DayStatus::HalfDay << true;
    QTest::newRow("√") << DayStatus::Present << false;
    QTest::newRow("假") << DayStatus::Leave << false;
    QTest::newRow("休") << DayStatus::Rest << false;
    QTest::newRow("节") << DayStatus::Holiday << false;
    QTest::newRow("pending") << DayStatus::Pending << false;
}

void TestMonthGrid::problemDaysKeepAnEmployee()
{
    // One such day among present ones is enough.
    QFETCH(DayStatus, status);
    QFETCH(bool, kept);
    const QDate first(2024, 3, 1);
    QList<DailyRow> days(3);
    for (int day = 0; day < days.size(); ++day)
        days[day].date = first.addDays(day), days[day].status = DayStatus::Present;
    days[1].status = status;
    MonthGridFilter filter;
    filter.problemsOnly = true;
    QCOMPARE(filter.matches(MakeMonthGridRow(PayPeriod::of(first, 1), {QStringLiteral("7"), {}, 1}, days, {})), kept);
}

void TestMonthGrid::frozenColumnsStayWhileScrolling()
{
    QList<std::pair<QString, int>> employees;
    for (int number = 1; number <= 60; ++number)
        employees += {QString::number(number), 1};
    const auto db = m_fixture.database(employees);
    QVERIFY(db);
    const auto shown = computed(*db);
    QVERIFY(shown);
    shown->resize(760, 480);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    auto *view = static_cast<FrozenColumnsView *>(shown->grid());
    QTableView *frozen = view->frozenView();
    const QModelIndex number = shown->model()->index(0, 0);
    const int frozenWidth = view->columnWidth(0) + view->columnWidth(1);

    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    QApplication::processEvents();
    picture(shown.get(), QStringLiteral("frozen-columns.png"));
    // Scrolled away in the grid, the employee's columns are still at the left edge over it...
    QVERIFY(view->horizontalScrollBar()->maximum() > 0);
    QVERIFY(view->visualRect(number).right() < 0);
    QVERIFY(frozen->isVisible());
    QCOMPARE(frozen->geometry().left(), view->viewport()->geometry().left());
    QVERIFY(frozen->width() >= frozenWidth);
    QCOMPARE(frozen->visualRect(number).left(), 0);
    QVERIFY(frozen->isColumnHidden(MonthGridModel::kFrozenColumns));
    // ...scrolled up and down with it, row beside row.
    QVERIFY(view->verticalScrollBar()->value() > 0);
    QCOMPARE(frozen->verticalScrollBar()->value(), view->verticalScrollBar()->value());
    const QModelIndex last = shown->model()->index(59, 0);
    QCOMPARE(frozen->visualRect(last).top(), view->visualRect(last.siblingAtColumn(5)).top());
    // Keyboard focus stays in the grid.
    QCOMPARE(frozen->focusPolicy(), Qt::NoFocus);
}

void TestMonthGrid::problemsOnlyAndSortingBothWays()
{
    const auto db = month();
    QVERIFY(db);
    const auto shown = computed(*db);
    QVERIFY(shown);
    MonthGridModel *model = shown->model();
    QCOMPARE(model->rowCount(), 3);
    auto *problems = shown->findChild<QCheckBox *>(QStringLiteral("problemsOnly"));
    problems->setChecked(true);
    QCOMPARE(model->shownEmployees(), (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
    shown->resize(1000, 400);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    picture(shown.get(), QStringLiteral("problems-only.png"));
    // Scrolled to the month's end and the totals, 工号 and 姓名 still in front.
    shown->grid()->horizontalScrollBar()->setValue(shown->grid()->horizontalScrollBar()->maximum() / 2);
    QApplication::processEvents();
    picture(shown.get(), QStringLiteral("problems-only-scrolled.png"));
    problems->setChecked(false);
    QCOMPARE(model->rowCount(), 3);

    // A click on 迟到次数 puts the most first; a second click turns it round.
    const auto click = [&](const QString &title) {
        const int column = int(model->columnTitles().indexOf(title));
        shown->grid()->scrollTo(model->index(0, column));
        QHeaderView *header = shown->grid()->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2));
    };
    click(QStringLiteral("迟到次数"));
    QCOMPARE(model->shownEmployees().first(), QStringLiteral("2"));
    QCOMPARE(shown->grid()->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    click(QStringLiteral("迟到次数"));
    QCOMPARE(model->shownEmployees().last(), QStringLiteral("2"));
    click(QStringLiteral("旷工天数"));
    QCOMPARE(model->shownEmployees(), (QStringList{QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("2")}));
    click(QStringLiteral("旷工天数"));
    QCOMPARE(model->shownEmployees().first(), QStringLiteral("1"));
    QCOMPARE(model->shownEmployees().last(), QStringLiteral("3"));
    // The sort holds under a filter.
    problems->setChecked(true);
    QCOMPARE(model->shownEmployees(), (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
}

void TestMonthGrid::cellsShowHalvesMarksAndSelection()
{
    const auto db = month();
    QVERIFY(db);
    const auto shown = computed(*db);
    QVERIFY(shown);
    const MonthGridModel &model = *shown->model();
    QTableView *view = shown->grid();
    const auto paint = [&](const QModelIndex &index, bool selected) {
        QImage image(40, 24, QImage::Format_RGB32);
        image.fill(Qt::white);
        QStyleOptionViewItem option;
        option.initFrom(view);
        option.rect = image.rect();
        option.state = QStyle::State_Enabled | (selected ? QStyle::State_Selected : QStyle::State_None);
        QPainter painter(&image);
        view->itemDelegate()->paint(&painter, option, index);
        return image;
    };
    const auto at = [](const QImage &image, int x, int y) { return QColor(image.pixel(x, y)); };

    // The 6th: the morning on leave (假, left), the afternoon worked (√, right).
    const QModelIndex halves = dayIndex(model, QStringLiteral("2"), 6);
    QCOMPARE(halves.data(Qt::DisplayRole).toString(), QStringLiteral("假√"));
    const QImage half = paint(halves, false);
    QCOMPARE(at(half, 2, 12), legendColour(DayStatus::Leave));
    QCOMPARE(at(half, 37, 12), legendColour(DayStatus::Present));
    // The 7th, corrected: a mark in the top right corner only.
    const QImage corrected = paint(dayIndex(model, QStringLiteral("2"), 7), false);
    QCOMPARE(at(corrected, 38, 1), QColor(QRgb(CorrectedDayMark().colour)));
    QCOMPARE(at(corrected, 1, 1), legendColour(DayStatus::Present));
    // Saturday the 9th with work: 休 with a mark in the top left corner.
    const QModelIndex saturday = dayIndex(model, QStringLiteral("1"), 9);
    QCOMPARE(saturday.data(MonthGridModel::StatusRole).toString(), QStringLiteral("rest"));
    const QImage rest = paint(saturday, false);
    QCOMPARE(at(rest, 1, 1), QColor(QRgb(WorkedOnRestMark().colour)));
    QCOMPARE(at(rest, 20, 20), legendColour(DayStatus::Rest));
    // A plain day has no mark; selected, it keeps its colour inside a frame.
    const QModelIndex late = dayIndex(model, QStringLiteral("2"), 5);
    QCOMPARE(late.data(MonthGridModel::MarksRole).toInt(), 0);
    const QImage selected = paint(late, true);
    QCOMPARE(at(selected, 5, 5), legendColour(DayStatus::Late));
    QCOMPARE(at(selected, 0, 12), view->palette().highlight().color());
    QCOMPARE(at(selected, 39, 12), view->palette().highlight().color());
}

void TestMonthGrid::opensMaximisedWithEvenDays()
{
    const auto db = month();
    QVERIFY(db);
    const auto shown = computed(*db);
    QVERIFY(shown);
    // The offscreen screen is 800 pixels wide, narrower than a month's columns.
    QVERIFY(shown->screen()->availableGeometry().width() < 1000);
    shown->showInitially();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    QVERIFY(shown->windowState() & Qt::WindowMaximized);
    picture(shown.get(), QStringLiteral("maximised.png"));
    QCOMPARE(QApplication::focusWidget(), shown->grid());
    QList<int> widths;
    for (int day = 1; day <= 31; ++day)
        widths += shown->grid()->columnWidth(MonthGridModel::kEmployeeColumns + day - 1);
    QCOMPARE(widths, QList<int>(31, widths.first()));
    // Wide enough for both halves of a half day.
    QVERIFY(widths.first() >= shown->grid()->fontMetrics().horizontalAdvance(QStringLiteral("假√")) + 4);
}

void TestMonthGrid::printoutPaintsCellsAsTheGrid()
{
    const auto db = month();
    QVERIFY(db);
    const auto shown = computed(*db);
    QVERIFY(shown);
    shown->OnPdf();
    const QString pdf = m_fixture.dir.filePath(QStringLiteral("考勤表_2024-03.pdf"));
    QVERIFY(QFile::exists(pdf));
    QTemporaryDir pages;
    QProcess pdftoppm;
    pdftoppm.start(QStringLiteral(KVQ_PDFTOPPM), {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-f"),
                                                 QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                                 QStringLiteral("-png"), pdf, pages.filePath(QStringLiteral("page"))});
    QVERIFY(pdftoppm.waitForFinished(60000));
    QCOMPARE(pdftoppm.exitCode(), 0);
    const QStringList images = QDir(pages.path()).entryList({QStringLiteral("*.png")}, QDir::Files);
    QCOMPARE(images.size(), 1);
    const QImage page(pages.filePath(images.first()));
    QVERIFY(!page.isNull());
    const auto is = [&](int x, int y, QColor colour) {
        const QColor seen(page.pixel(x, y));
        return std::abs(seen.red() - colour.red()) <= 3 && std::abs(seen.green() - colour.green()) <= 3
            && std::abs(seen.blue() - colour.blue()) <= 3;
    };
    // The column titles' band: the legend lies above it, the employees under it.
    const QColor titles(0xDD, 0xEB, 0xF7);
    // (A pale box's edge blends with the paper to about that colour: the band is a long run of it.)
    int titlesTop = -1;
    for (int y = 0; y < page.height() && titlesTop < 0; ++y) {
        int run = 0;
        for (int x = 0; x < page.width() && titlesTop < 0; ++x) {
            run = is(x, y, titles) ? run + 1 : 0;
            titlesTop = run >= 40 ? y : -1;
        }
    }
    QVERIFY(titlesTop > 0);
    const auto seenIn = [&](int from, int to, QColor colour) {
        for (int y = from; y < to; ++y)
            for (int x = 0; x < page.width(); ++x)
                if (is(x, y, colour))
                    return true;
        return false;
    };
    const QColor corrected(QRgb(CorrectedDayMark().colour));
    const QColor workedOnRest(QRgb(WorkedOnRestMark().colour));
    // The legend shows the corner marks; the cells of the 7th and the 9th carry them.
    QVERIFY(seenIn(0, titlesTop, corrected));
    QVERIFY(seenIn(0, titlesTop, workedOnRest));
    QVERIFY(seenIn(titlesTop, page.height(), corrected));
    QVERIFY(seenIn(titlesTop, page.height(), workedOnRest));
    // The 6th: 假 on the left half, √ on the right, side by side in one row of pixels.
    const QColor leave = legendColour(DayStatus::Leave);
    const QColor present = legendColour(DayStatus::Present);
    bool halves = false;
    for (int y = titlesTop; y < page.height() && !halves; ++y) {
        for (int x = 2; x + 3 < page.width() && !halves; ++x)
            halves = is(x - 2, y, leave) && is(x - 1, y, leave) && (is(x, y, present) || is(x + 1, y, present));
    }
    QVERIFY2(halves, "a half-day leave prints in both its colours");
    // Day columns are even: the runs of the titles' colour between borders,
    // just under the band's top edge, after 工号, 姓名 and 部门.
    QList<int> runs;
    int run = 0;
    for (int x = 0; x < page.width(); ++x) {
        if (is(x, titlesTop + 1, titles)) {
            ++run;
        } else if (run > 0) {
            runs += run;
            run = 0;
        }
    }
    QVERIFY2(runs.size() >= MonthGridModel::kEmployeeColumns + 31, qPrintable(QString::number(runs.size())));
    const QList<int> days = runs.mid(MonthGridModel::kEmployeeColumns, 31);
    const auto [narrowest, widest] = std::minmax_element(days.cbegin(), days.cend());
    QVERIFY2(*widest - *narrowest <= 1, qPrintable(QString::number(*widest - *narrowest)));
}

void TestMonthGrid::exportCoversTheEmployeesShown()
{
    const auto db = month();
    QVERIFY(db);
    const auto shown = computed(*db);
    QVERIFY(shown);
    shown->findChild<QCheckBox *>(QStringLiteral("problemsOnly"))->setChecked(true);
    const QString file = m_fixture.dir.filePath(QStringLiteral("考勤表_2024-03.csv"));
    const auto exported = [&](const QString &choice) {
        QFile::remove(file);
        m_fixture.choice = choice;
        shown->OnExport(SheetFormat::Csv);
        if (!QTest::qWaitFor([&] { return !shown->isBusy(); }, 20000))
            return QStringList{QStringLiteral("(busy)")};
        QFile written(file);
        if (!written.open(QIODevice::ReadOnly))
            return QStringList();
        QStringList names;
        for (const QString &name : {QStringLiteral("员工1"), QStringLiteral("员工2"), QStringLiteral("员工3")}) {
            written.seek(0);
            if (QString::fromUtf8(written.readAll()).contains(name))
                names += name;
        }
        return names;
    };
    QCOMPARE(exported(QStringLiteral("显示的2名")), (QStringList{QStringLiteral("员工2"), QStringLiteral("员工3")}));
    QVERIFY2(m_fixture.questions.last().startsWith(QStringLiteral("导出CSV|现在显示2名员工(本月共3名)")),
             qPrintable(m_fixture.questions.last()));
    QVERIFY2(shown->findChild<QLabel *>(QStringLiteral("statusLine"))->text().contains(QStringLiteral("共2名员工")),
             qPrintable(shown->findChild<QLabel *>(QStringLiteral("statusLine"))->text()));
    QCOMPARE(exported(QStringLiteral("全部3名")),
             (QStringList{QStringLiteral("员工1"), QStringLiteral("员工2"), QStringLiteral("员工3")}));
    QCOMPARE(exported(QStringLiteral("取消")), QStringList());
    QVERIFY(!QFile::exists(file));

    // The lock says it covers every employee of the month, not those shown.
    m_fixture.answer.reset();
    shown->OnLock();
    QVERIFY(!shown->isLocked());
    QVERIFY2(m_fixture.reasonsAsked.last().contains(QStringLiteral("全部3名员工")), qPrintable(m_fixture.reasonsAsked.last()));
    m_fixture.answer = QString();
}

void TestMonthGrid::noShiftLineOpensTheAssignments()
{
    // No assignment covers department 9: employee 9 has no shift on any day of March.
    const auto db = m_fixture.database({{QStringLiteral("1"), 1}, {QStringLiteral("9"), 9}});
    QVERIFY(db);
    const auto shown = computed(*db);
    QVERIFY(shown);
    auto *line = shown->findChild<QLabel *>(QStringLiteral("noShiftLine"));
    QVERIFY(!line->isHidden());
    QVERIFY2(line->text().contains(QStringLiteral("9 员工9(31天)")) && !line->text().contains(QStringLiteral("员工1(")),
             qPrintable(line->text()));
    // An employee without a name in Userinfo is named by number.
    shown->showNoShift({{QStringLiteral("15"), QStringLiteral("王五"), 3}, {QStringLiteral("16"), QString(), 31}});
    QVERIFY2(line->text().contains(QStringLiteral("15 王五(3天)、16(31天)")), qPrintable(line->text()));
    Q_EMIT line->linkActivated(QStringLiteral("assignments"));
    // The rules menu's editor, opened over the window.
    const auto editor = [&] {
        for (QDialog *dialog : shown->findChildren<QDialog *>())
            if (dialog->inherits("AssignmentsEditor") && dialog->isVisible())
                return dialog;
        return static_cast<QDialog *>(nullptr);
    };
    QTRY_VERIFY(editor());
    editor()->close();

    // Department 9 given a shift, the month has no such days and the line goes.
    DatabaseError error;
    const std::unique_ptr<AttendanceDatabase> opened = AttendanceDatabase::open(db->connectionString(), &error);
    SheetStore store(*opened);
    std::optional<SheetRules> rules;
    QVERIFY(store.open(&error) && store.loadRules(&rules, &error) && rules);
    rules->assignments += Assignment{9, QString(), QStringLiteral("白班"), QDate(2024, 1, 1), QDate(), {6, 7}};
    QVERIFY2(store.replaceRules(*rules, QStringLiteral("test"), m_fixture.now, &error), qPrintable(error.text));
    shown->OnReload();
    QTRY_VERIFY_WITH_TIMEOUT(!shown->isBusy(), 20000);
    QVERIFY(line->isHidden());
}

QTEST_MAIN(TestMonthGrid)
#include "tst_monthgrid.moc"
