#include "CsvRead.h"
#include "RecordingPrompts.h"
#include "ReportFixture.h"
#include "ReportWindow.h"
#include "TestDatabase.h"
#include "TestFiles.h"
#include "VardelDialogs.h"
#include "text/ProgramSettings.h"
#include "widgets/CSortListCtrl.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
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
    void textsComeFromTheLanguageFile();

private:
    std::unique_ptr<ReportWindow> openWindow(const QString &languageFile = QString());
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

std::unique_ptr<ReportWindow> TestReportWindow::openWindow(const QString &languageFile)
{
    m_prompts.messages.clear();
    m_savePath = m_dir.filePath(QStringLiteral("saved.csv"));
    ReportWindowEnvironment env;
    env.connectionString = m_database.connectionString();
    env.languageFile = languageFile.isEmpty() ? m_dir.filePath(QStringLiteral("none.dat")) : languageFile;
    env.today = QDate(2024, 3, 2);
    env.prompts = &m_prompts;
    env.chooseSaveFile = [this](const QString &suggested) {
        m_offeredNames += suggested;
        return m_savePath;
    };
    auto window = std::make_unique<ReportWindow>(std::move(env));
    window->show();
    return window;
}

void TestReportWindow::show(ReportWindow &window, const QString &from, const QString &to, const QString &employees)
{
    control<QDateEdit>(&window, FromDate)->setDate(QDate::fromString(from, Qt::ISODate));
    control<QDateEdit>(&window, ToDate)->setDate(QDate::fromString(to, Qt::ISODate));
    auto *edit = control<QLineEdit>(&window, EmployeeEdit);
    edit->clear();
    QTest::keyClicks(edit, employees);
    QTest::mouseClick(control<QPushButton>(&window, ShowButton), Qt::LeftButton);
}

QStringList TestReportWindow::rows(const ReportWindow &window)
{
    const auto *list = control<CSortListCtrl>(&window, ReportList);
    QStringList rows;
    for (int row = 0; row < list->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < list->columnCount(); ++column)
            cells += list->rowText(row, column);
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
    QStringList expected = ReportFixture::kReportRows;
    expected.last().replace(u'\x1B', QStringLiteral("\\x1B")); // shown, not obeyed
    QCOMPARE(rows(*window), expected);
    QCOMPARE(control<CSortListCtrl>(window.get(), ReportList)->sortColumn(), 0);
    QCOMPARE(control<QLabel>(window.get(), ReportStatus)->text(), QStringLiteral("共8行。"));
    QVERIFY(m_prompts.messages.isEmpty());

    // Typed employees narrow the next query; the list shows only them.
    show(*window, ReportFixture::kFrom, ReportFixture::kTo, QStringLiteral("30, 0007"));
    QCOMPARE(rows(*window), (QStringList{ReportFixture::kReportRows[0], ReportFixture::kReportRows[1],
                                         ReportFixture::kReportRows[6]}));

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
    for (int i = 0; i < 3; ++i)
        QCOMPARE(records[i + 1].join(u'|'), rows(*window)[i]);
}

void TestReportWindow::refusesWhatItCannotAsk_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("employees");
    QTest::addColumn<QString>("message");
    QTest::newRow("to before from") << ReportFixture::kTo << ReportFixture::kFrom << QString()
                                    << QStringLiteral("结束日期早于开始日期。");
    QTest::newRow("not an employee number") << ReportFixture::kFrom << ReportFixture::kTo << QStringLiteral("7, 1x")
                                            << QStringLiteral("\"1x\"不是员工号。");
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
    QCOMPARE(rows(*window).size(), ReportFixture::kReportRows.size());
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

void TestReportWindow::textsComeFromTheLanguageFile()
{
    const QString language = m_dir.filePath(QStringLiteral("qetolvane.dat"));
    writeTestFile(language, "[LANGUAGE]\r\nLRDcontrolID=1016\r\nLRDdlgTitle=Report\r\n"
                            "[LRDCONTROL]\r\n1016=Show\r\n[LRDMSG]\r\nmsg1=No.\r\nmsg10=%d rows.\r\n");
    const auto window = openWindow(language);
    QCOMPARE(window->windowTitle(), QStringLiteral("Report"));
    QCOMPARE(control<QPushButton>(window.get(), ShowButton)->text(), QStringLiteral("Show"));
    QCOMPARE(control<CSortListCtrl>(window.get(), ReportList)->headerItem()->text(0), QStringLiteral("No."));
    show(*window, ReportFixture::kFrom, ReportFixture::kTo);
    QCOMPARE(control<QLabel>(window.get(), ReportStatus)->text(), QStringLiteral("8 rows."));
}

QTEST_MAIN(TestReportWindow)
#include "tst_reportwindow.moc"
