#include "CsvRead.h"
#include "RecordingPrompts.h"
#include "ReportFixture.h"
#include "ReportWindow.h"
#include "TestDatabase.h"
#include "TestFiles.h"
#include "VardelDialogs.h"
#include "text/ProgramSettings.h"
#include "ReportRowsModel.h"

#include <QBuffer>
#include <QClipboard>
#include <QDateEdit>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include "ReportPrint.h"
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace VardelId;

// The report window on a fixture database, driven offscreen as the operator would.
class TestReportWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void showsRowsByEmployeeAndDateAndSavesThem();
    void refusesWhatItCannotAsk_data();
    void refusesWhatItCannotAsk();
    void rangeWithoutChecksSaysSo();
    void failedSaveSaysWhy();
    void ownFilesAreNeverSavedOver_data();
    void ownFilesAreNeverSavedOver();
    void textsComeFromTheLanguageFile();
    void employeeFilter_data();
    void employeeFilter();
    void opensOnTheLatestMonthWithChecks();
    void stopsAQueryAndSortsOnAClick();
    void resizesAndFitsItsColumns();
    void writesAPdf();
    void printsOnAsManyPagesAsItSays();

private:
    std::unique_ptr<ReportWindow> openWindow(const QString &languageFile = QString(), QDate today = QDate(2024, 3, 2));
    void show(ReportWindow &window, const QString &from, const QString &to, const QString &employees = QString());
    static QStringList rows(const ReportWindow &window);

    QTemporaryDir m_dir;
    TestDatabase m_database;
    RecordingPrompts m_prompts;
    QStringList m_offeredNames; // what the save question offered
    QString m_savePath;         // the answer to it
};

void TestReportWindow::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.filePath(QStringLiteral("settings")));
    QCoreApplication::setOrganizationName(kSettingsOrganisation.toString());
    QCoreApplication::setApplicationName(QStringLiteral("Vardel"));
    QString error;
    QVERIFY2(m_database.createSqlite(m_dir.filePath(QStringLiteral("attendance.db")), &error), qPrintable(error));
    QVERIFY2(ReportFixture::fill(m_database.connectionString(), &error), qPrintable(error));
}

namespace {

// The pages of a PDF as Qt writes it: one "/Type /Page" object each.
int PdfPageCount(const QByteArray &pdf)
{
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    return int(QString::fromLatin1(pdf).count(page));
}

// The fixture's rows as the window shows them: the check types in words, an
// employee without a Userinfo row as such.
const QStringList kShownRows{
    QStringLiteral("7|张三|1|2024-03-01|08:00:00|17:30:10|4|08:00:00 I 上班; 12:00:05 O 下班; 13:00:00 i 加班上班; 17:30:10 o 加班下班"),
    QStringLiteral("7|张三|1|2024-03-02|09:15:00|09:15:00|1|09:15:00 I 上班"),
    QStringLiteral("9|李四|1|2024-03-01|00:00:00|00:00:00|1|00:00:00 I 上班"),
    QStringLiteral("9|李四|1|2024-03-02|23:59:59|23:59:59|1|23:59:59 O 下班"),
    QStringLiteral("12|Smith, \"Jr\"|2|2024-03-01|22:00:00|22:00:00|1|22:00:00 I 上班"),
    QStringLiteral("12|Smith, \"Jr\"|2|2024-03-02|06:00:00|06:00:00|1|06:00:00 O 下班"),
    QStringLiteral("30|未登记||2024-03-02|08:00:00|08:00:00|1|08:00:00 0 外出"),
    QStringLiteral("100|Ann\\x1B[31m|2|2024-03-01|08:00:00|08:00:00|1|08:00:00 M"),
};

} // namespace

std::unique_ptr<ReportWindow> TestReportWindow::openWindow(const QString &languageFile, QDate today)
{
    m_prompts.messages.clear();
    m_savePath = m_dir.filePath(QStringLiteral("saved.csv"));
    ReportWindowEnvironment env;
    env.database = m_database.connectionString();
    env.ownFiles = OwnFiles{{m_database.file()}, {m_dir.filePath(QStringLiteral("Template"))}};
    env.languageFile = languageFile.isEmpty() ? m_dir.filePath(QStringLiteral("none.dat")) : languageFile;
    env.today = today;
    env.prompts = &m_prompts;
    env.chooseSaveFile = [this](const QString &suggested) {
        m_offeredNames += suggested;
        return m_savePath;
    };
    auto window = std::make_unique<ReportWindow>(std::move(env));
    window->show();
    [&] { QTRY_VERIFY(!window->isQuerying()); }(); // the dates the database holds
    return window;
}

void TestReportWindow::show(ReportWindow &window, const QString &from, const QString &to, const QString &employees)
{
    control<QDateEdit>(&window, FromDate)->setDate(QDate::fromString(from, Qt::ISODate));
    control<QDateEdit>(&window, ToDate)->setDate(QDate::fromString(to, Qt::ISODate));
    auto *edit = control<QLineEdit>(&window, EmployeeEdit);
    edit->clear();
    // Typed where QTest can type it; what an input method gives, inserted.
    bool ascii = true;
    for (const QChar c : employees)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii)
        QTest::keyClicks(edit, employees);
    else
        edit->insert(employees);
    QTest::mouseClick(control<QPushButton>(&window, ShowButton), Qt::LeftButton);
    QTRY_VERIFY(!window.isQuerying());
}

QStringList TestReportWindow::rows(const ReportWindow &window)
{
    // What the table shows, read through it.
    const QAbstractItemModel *shown = control<QTableView>(&window, ReportList)->model();
    QStringList rows;
    for (int row = 0; row < shown->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < shown->columnCount(); ++column)
            cells += shown->index(row, column).data().toString();
        rows += cells.join(u'|');
    }
    return rows;
}

void TestReportWindow::showsRowsByEmployeeAndDateAndSavesThem()
{
    const auto window = openWindow();
    // The month up to today.
    QCOMPARE(control<QDateEdit>(window.get(), FromDate)->date(), QDate(2024, 3, 1));
    QCOMPARE(control<QDateEdit>(window.get(), ToDate)->date(), QDate(2024, 3, 2));
    auto *save = control<QPushButton>(window.get(), SaveButton);
    QVERIFY(!save->isEnabled());

    show(*window, ReportFixture::kFrom, ReportFixture::kTo);
    QCOMPARE(rows(*window), kShownRows); // control characters shown, not obeyed
    QCOMPARE(window->rows().headerData(2, Qt::Horizontal).toString(), QStringLiteral("部门号"));
    QCOMPARE(control<QLabel>(window.get(), ReportStatus)->text(), QStringLiteral("共8行。"));
    QVERIFY(m_prompts.messages.isEmpty());
    // Ctrl+C copies the text in focus.
    auto *table = control<QTableView>(window.get(), ReportList);
    table->setCurrentIndex(table->model()->index(6, 1));
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("未登记"));

    // Typed employees narrow the next query; the list shows only them.
    show(*window, ReportFixture::kFrom, ReportFixture::kTo, QStringLiteral("30, 0007"));
    QCOMPARE(rows(*window), (QStringList{kShownRows[0], kShownRows[1], kShownRows[6]}));

    QVERIFY(save->isEnabled());
    QTest::mouseClick(save, Qt::LeftButton);
    QCOMPARE(m_offeredNames.value(0), QStringLiteral("考勤报表_2024-03-01_2024-03-02.csv"));
    const QString saved = m_dir.filePath(QStringLiteral("saved.csv"));
    QCOMPARE(control<QLabel>(window.get(), ReportStatus)->text(), QStringLiteral("报表已保存到%1,共3行。").arg(saved));
    QString problem;
    const QList<QStringList> records = ReadReportCsv(fileContent(saved), false, &problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QCOMPARE(records.size(), 4);
    QCOMPARE(records[0].value(0), QStringLiteral("工号"));
    // The file holds the data as stored: the letters, no words.
    const QStringList stored{ReportFixture::kReportRows[0], ReportFixture::kReportRows[1], ReportFixture::kReportRows[6]};
    for (int i = 0; i < 3; ++i)
        QCOMPARE(records[i + 1].join(u'|'), stored[i]);

    // A link at the chosen name (someone else's, in a shared folder) is
    // replaced by the file, never written through.
    const QString someoneElses = m_dir.filePath(QStringLiteral("profile"));
    writeTestFile(someoneElses, "export PATH\n");
    QVERIFY(QFile::remove(saved));
    QVERIFY(QFile::link(someoneElses, saved));
    QTest::mouseClick(save, Qt::LeftButton);
    QCOMPARE(fileContent(someoneElses), QByteArray("export PATH\n"));
    QVERIFY(!QFileInfo(saved).isSymLink());
    QCOMPARE(ReadReportCsv(fileContent(saved), false, &problem).size(), 4);
}

void TestReportWindow::refusesWhatItCannotAsk_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("employees");
    QTest::addColumn<QString>("message");
    QTest::newRow("to before from") << ReportFixture::kTo << ReportFixture::kFrom << QString()
                                    << QStringLiteral("结束日期早于开始日期。");
}

void TestReportWindow::refusesWhatItCannotAsk()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, employees);
    QFETCH(QString, message);
    const auto window = openWindow();
    show(*window, ReportFixture::kFrom, ReportFixture::kTo);
    show(*window, from, to, employees);
    QCOMPARE(m_prompts.messages, QStringList{message});
    // What was shown before stays, and can still be saved.
    QCOMPARE(rows(*window).size(), kShownRows.size());
    QVERIFY(control<QPushButton>(window.get(), SaveButton)->isEnabled());
}

void TestReportWindow::rangeWithoutChecksSaysSo()
{
    const auto window = openWindow();
    show(*window, ReportFixture::kFrom, ReportFixture::kTo);
    show(*window, QStringLiteral("2024-04-01"), QStringLiteral("2024-04-30"));
    QVERIFY(rows(*window).isEmpty());
    QCOMPARE(control<QLabel>(window.get(), ReportStatus)->text(), QStringLiteral("2024-04-01至2024-04-30之间没有打卡记录。"));
    QVERIFY(!control<QPushButton>(window.get(), SaveButton)->isEnabled());
}

void TestReportWindow::failedSaveSaysWhy()
{
    const auto window = openWindow();
    show(*window, ReportFixture::kFrom, ReportFixture::kTo);
    m_savePath = m_dir.filePath(QStringLiteral("no-folder/saved.csv"));
    QTest::mouseClick(control<QPushButton>(window.get(), SaveButton), Qt::LeftButton);
    QCOMPARE(m_prompts.messages.size(), 1);
    QVERIFY2(m_prompts.messages[0].startsWith(QStringLiteral("无法保存报表\"%1\":").arg(m_savePath))
                 && m_prompts.messages[0].size() > m_savePath.size() + 10,
             qPrintable(m_prompts.messages[0]));
    QVERIFY(!QFile::exists(m_savePath));
}

void TestReportWindow::ownFilesAreNeverSavedOver_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("target");
    for (const auto &[button, name] : {std::pair{int(SaveButton), "csv"}, std::pair{int(PdfButton), "pdf"}}) {
        QTest::addRow("%s over the database", name) << button << QStringLiteral("attendance.db");
        QTest::addRow("%s through a link to the database", name) << button << QStringLiteral("link.%1").arg(QLatin1String(name));
        QTest::addRow("%s into the template store", name) << button << QStringLiteral("Template/7.fpt");
    }
}

void TestReportWindow::ownFilesAreNeverSavedOver()
{
    QFETCH(int, button);
    QFETCH(QString, target);
    QDir(m_dir.path()).mkdir(QStringLiteral("Template"));
    if (target.startsWith(u"link"))
        QFile::link(m_database.file(), m_dir.filePath(target));
    const QByteArray database = fileContent(m_database.file());
    const auto window = openWindow();
    show(*window, ReportFixture::kFrom, ReportFixture::kTo);
    m_savePath = m_dir.filePath(target);
    QTest::mouseClick(control<QPushButton>(window.get(), button), Qt::LeftButton);
    QCOMPARE(m_prompts.messages.size(), 1);
    QVERIFY2(m_prompts.messages[0].startsWith(QStringLiteral("\"%1\"是考勤程序自己的文件").arg(m_savePath)),
             qPrintable(m_prompts.messages[0]));
    QCOMPARE(fileContent(m_database.file()), database);
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("Template/7.fpt"))));
    if (target.startsWith(u"link"))
        QFile::remove(m_dir.filePath(target));
}

void TestReportWindow::textsComeFromTheLanguageFile()
{
    const QString language = m_dir.filePath(QStringLiteral("qetolvane.dat"));
    writeTestFile(language, "[LANGUAGE]\r\nLRDcontrolID=1016\r\nLRDdlgTitle=Report\r\n"
                            "[LRDCONTROL]\r\n1016=Show\r\n[LRDMSG]\r\nmsg1=No.\r\nmsg10=%d rows.\r\nmsg30=In\r\nmsg36=?\r\n");
    const auto window = openWindow(language);
    QCOMPARE(window->windowTitle(), QStringLiteral("Report"));
    QCOMPARE(control<QPushButton>(window.get(), ShowButton)->text(), QStringLiteral("Show"));
    QCOMPARE(window->rows().headerData(0, Qt::Horizontal).toString(), QStringLiteral("No."));
    show(*window, ReportFixture::kFrom, ReportFixture::kTo);
    QCOMPARE(control<QLabel>(window.get(), ReportStatus)->text(), QStringLiteral("8 rows."));
    QCOMPARE(rows(*window)[1], QStringLiteral("7|张三|1|2024-03-02|09:15:00|09:15:00|1|09:15:00 I In"));
    QVERIFY(rows(*window)[6].startsWith(QStringLiteral("30|?|")));
}

void TestReportWindow::employeeFilter_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("employees");
    QTest::newRow("full-width comma, leading zeros") << QStringLiteral("30，0007") << QStringList{"7", "30"};
    QTest::newRow("blanks and 、") << QStringLiteral(" 9  100、12 ") << QStringList{"9", "12", "100"};
    QTest::newRow("range") << QStringLiteral("8-30") << QStringList{"9", "12", "30"};
    QTest::newRow("range the other way") << QStringLiteral("30~8") << QStringList{"9", "12", "30"};
    QTest::newRow("part of a name") << QStringLiteral("张") << QStringList{"7"};
    QTest::newRow("name in another case") << QStringLiteral("smith") << QStringList{"12"};
    QTest::newRow("name, number and range") << QStringLiteral("李四,100 7-7") << QStringList{"7", "9", "100"};
    QTest::newRow("a name nobody has") << QStringLiteral("Zed") << QStringList{};
}

void TestReportWindow::employeeFilter()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, employees);
    const auto window = openWindow();
    show(*window, ReportFixture::kFrom, ReportFixture::kTo, filter);
    QStringList shown;
    for (const QString &row : rows(*window)) {
        if (!shown.contains(row.section(u'|', 0, 0)))
            shown += row.section(u'|', 0, 0);
    }
    QCOMPARE(shown, employees);
    QVERIFY(m_prompts.messages.isEmpty());
}

void TestReportWindow::opensOnTheLatestMonthWithChecks()
{
    // March 2024 holds checks: a window opened in May shows March whole.
    auto window = openWindow(QString(), QDate(2024, 5, 10));
    QCOMPARE(control<QDateEdit>(window.get(), FromDate)->date(), QDate(2024, 3, 1));
    QCOMPARE(control<QDateEdit>(window.get(), ToDate)->date(), QDate(2024, 3, 31));
    QCOMPARE(control<QLabel>(window.get(), HeldDatesLine)->text(), QStringLiteral("数据库中的打卡记录从2024-02-29到2024-03-31。"));
    // A month that holds checks stays as it is.
    window = openWindow(QString(), QDate(2024, 3, 20));
    QCOMPARE(control<QDateEdit>(window.get(), FromDate)->date(), QDate(2024, 3, 1));
    QCOMPARE(control<QDateEdit>(window.get(), ToDate)->date(), QDate(2024, 3, 20));
}

void TestReportWindow::stopsAQueryAndSortsOnAClick()
{
    const auto window = openWindow();
    show(*window, ReportFixture::kFrom, ReportFixture::kTo);
    auto *button = control<QPushButton>(window.get(), ShowButton);
    // While a query runs, its button stops it; the old rows are gone at once.
    // Pressed twice at once, so that the stop comes while the query opens
    // its connection.
    window->OnShow();
    QVERIFY(window->isQuerying());
    QCOMPARE(button->text(), QStringLiteral("停止"));
    QVERIFY(rows(*window).isEmpty());
    window->OnShow();
    QTRY_VERIFY(!window->isQuerying());
    QCOMPARE(button->text(), QStringLiteral("查询"));
    const QString status = control<QLabel>(window.get(), ReportStatus)->text();
    QVERIFY2(status.startsWith(QStringLiteral("查询已停止")), qPrintable(status));
    // What a stopped query shows is not the report: nothing to save or print.
    for (const int id : {SaveButton, PrintButton, PdfButton})
        QVERIFY(!findControl(window.get(), id)->isEnabled());

    show(*window, ReportFixture::kFrom, ReportFixture::kTo);
    auto *header = control<QTableView>(window.get(), ReportList)->horizontalHeader();
    const auto clickHeader = [&](int column) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(column) + 5, 5));
        QTRY_VERIFY(!window->rows().isSorting()); // sorted off the UI thread
    };
    const auto column = [&](int c) {
        QStringList texts;
        for (const QString &row : rows(*window))
            texts += row.section(u'|', c, c);
        return texts;
    };
    clickHeader(3); // by date, the rows of a date in their order
    QCOMPARE(column(3), (QStringList{"2024-03-01", "2024-03-01", "2024-03-01", "2024-03-01", "2024-03-02", "2024-03-02",
                                     "2024-03-02", "2024-03-02"}));
    clickHeader(0);
    QCOMPARE(column(0), (QStringList{"7", "7", "9", "9", "12", "12", "30", "100"})); // as numbers
    clickHeader(0);
    QCOMPARE(column(0), (QStringList{"100", "30", "12", "12", "9", "9", "7", "7"}));

    // A query pressed while a sort is made shows its own rows as delivered:
    // the sort, made for the rows it cleared, is dropped.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(3) + 5, 5));
    window->OnShow();
    QTRY_VERIFY(!window->isQuerying() && !window->rows().isSorting());
    QTest::qWait(50);
    QCOMPARE(rows(*window), kShownRows);
}

void TestReportWindow::resizesAndFitsItsColumns()
{
    const auto window = openWindow();
    show(*window, ReportFixture::kFrom, ReportFixture::kTo);
    auto *list = control<QTableView>(window.get(), ReportList);
    const QFontMetrics metrics(list->font());
    for (int column = 0; column < window->rows().columnCount(); ++column) {
        int widest = 0;
        for (int row = 0; row < window->rows().rowCount(); ++row)
            widest = std::max(widest, metrics.horizontalAdvance(window->rows().text(row, column)));
        QVERIFY2(list->columnWidth(column) >= widest, qPrintable(QString::number(column)));
    }
    const QRect before = list->geometry();
    const QRect close = findControl(window.get(), Cancel)->geometry();
    window->resize(window->size() + QSize(200, 100));
    QCOMPARE(list->geometry(), before.adjusted(0, 0, 200, 100));
    QCOMPARE(findControl(window.get(), Cancel)->geometry(), close.translated(200, 100));
}

void TestReportWindow::writesAPdf()
{
    const auto window = openWindow();
    show(*window, ReportFixture::kFrom, ReportFixture::kTo, QStringLiteral("7-12"));
    m_savePath = m_dir.filePath(QStringLiteral("report.pdf"));
    QTest::mouseClick(control<QPushButton>(window.get(), PdfButton), Qt::LeftButton);
    QCOMPARE(m_offeredNames.last(), QStringLiteral("考勤报表_2024-03-01_2024-03-02.pdf"));
    QVERIFY(m_prompts.messages.isEmpty());
    const QByteArray pdf = fileContent(m_savePath);
    QVERIFY(pdf.startsWith("%PDF"));
    QCOMPARE(PdfPageCount(pdf), 1);
    // A4 across, and titled as the window.
    static const QRegularExpression mediaBox(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
    const QRegularExpressionMatch box = mediaBox.match(QString::fromLatin1(pdf));
    QVERIFY(box.hasMatch());
    QCOMPARE(qRound(box.captured(1).toDouble()), 842);
    QCOMPARE(qRound(box.captured(2).toDouble()), 595);
    QVERIFY(pdf.contains("/Title"));
    QCOMPARE(control<QLabel>(window.get(), ReportStatus)->text(), QStringLiteral("报表已输出到%1,共1页。").arg(m_savePath));
    // Its text as a reader finds it (Debian's pdftotext): the range, the
    // filter and the page number are on the page.
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), m_savePath, QStringLiteral("-")});
    QVERIFY2(text.waitForFinished(30000) && text.exitCode() == 0, "pdftotext (poppler-utils) did not read the PDF");
    const QString words = QString::fromUtf8(text.readAllStandardOutput());
    for (const QString &expected : {QStringLiteral("2024-03-01至2024-03-02,员工:7-12"), QStringLiteral("第1页,共1页")})
        QVERIFY2(words.contains(expected), qPrintable(words));

    // A file that cannot be written is said, and nothing is left.
    m_savePath = m_dir.filePath(QStringLiteral("no-folder/report.pdf"));
    QTest::mouseClick(control<QPushButton>(window.get(), PdfButton), Qt::LeftButton);
    QCOMPARE(m_prompts.messages.size(), 1);
    QVERIFY2(m_prompts.messages[0].startsWith(QStringLiteral("无法输出报表\"%1\":").arg(m_savePath)), qPrintable(m_prompts.messages[0]));
    QVERIFY(!QFile::exists(m_savePath));
}

void TestReportWindow::printsOnAsManyPagesAsItSays()
{
    ReportPrintout printout;
    printout.title = QStringLiteral("考勤报表");
    printout.heading = QStringLiteral("2024-01-01至2024-12-31,员工:全部员工");
    printout.columnTitles = QStringList{"工号", "姓名", "打卡记录"};
    for (int i = 0; i < 150; ++i)
        printout.rows += QStringList{QString::number(i), QStringLiteral("张三"),
                                     QStringLiteral("08:00:00 I 上班; ").repeated(i % 40 + 1)}; // long ones wrap
    QStringList numbers;
    printout.pageNumber = [&numbers](int page, int pages) {
        numbers += QStringLiteral("%1/%2").arg(page).arg(pages);
        return numbers.last();
    };
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    int pages = 0;
    {
        QPdfWriter writer(&pdf);
        writer.setResolution(300);
        pages = PrintReport(&writer, printout);
    }
    QVERIFY(pages > 2);
    QCOMPARE(PdfPageCount(pdf.data()), pages);
    QCOMPARE(numbers.first(), QStringLiteral("1/%1").arg(pages));
    QCOMPARE(numbers.last(), QStringLiteral("%1/%1").arg(pages));
}

QTEST_MAIN(TestReportWindow)
#include "tst_reportwindow.moc"
