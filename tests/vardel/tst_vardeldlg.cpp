#include "../support/RecordingPrompts.h"
#include "CVardelDlg.h"
#include "TestFiles.h"
#include "VardelDialogs.h"
#include "core/ImportLog.h"
#include "database/AttendanceDatabase.h"
#include "text/ProgramSettings.h"
#include "widgets/CSortListCtrl.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtEndian>

using namespace VardelId;

// The importer's main dialog, driven offscreen as the operator would.
class TestVardelDlg : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void showsEveryControl();
    void processesADisk();
    void runsAllFourImports();
    void emptyDriveTextShowsMessage();
    void closingDuringARunLosesNothing();
    void cancelStopsTheRunAndTheWindowStays();
    void resizesAndReachesEveryFunction();
    void showsTheDatabase_data();
    void showsTheDatabase();
    void enterInTheDriveBoxProcesses();
    void dryRunSaysWouldImport();
    void hiddenRecordButtonsUseTheLastFolder();
    void connectionFailureEndsTheProgram();
    void eventListCopiedAndSaved();
    void browseAndTheDiskUsedLast();

private:
    void writeFile(const QString &path, const QByteArray &bytes);
    std::unique_ptr<CVardelDlg> startDialog(const QString &languageFile = QString());
    void process(CVardelDlg &dialog, const QString &driveText);
    int storedRecords();
    static QStringList listTexts(const CVardelDlg &dialog);

    QTemporaryDir m_settings;
    std::unique_ptr<QTemporaryDir> m_program; // program folder with VOVavov.dat and the database
    std::unique_ptr<QTemporaryDir> m_disk;
    QString m_database;
    RecordingPrompts m_prompts;
    QString m_saveAs; // the file the save dialog answers with
    QString m_chosenFolder; // the folder the browse dialog answers with
};

namespace {

const QByteArray kExample = "(cmd,kqdata,ok,2)\r\n(kqdata,000015,060321,081503,0)\r\n(kqdata,000015,060321,173010,1)\r\n";

QByteArray recordFile(int count)
{
    QByteArray text = "(cmd,kqdata,ok," + QByteArray::number(count) + ")\r\n";
    for (int i = 0; i < count; ++i)
        text += "(kqdata," + QByteArray::number(i % 900 + 1).rightJustified(6, '0') + ",24" + QByteArray::number(i / 900 % 12 + 1).rightJustified(2, '0')
                + QByteArray::number(i / 10800 % 28 + 1).rightJustified(2, '0') + ",08" + QByteArray::number(i / 302400 % 60).rightJustified(2, '0') + "00,0)\r\n";
    return text;
}

} // namespace

void TestVardelDlg::initTestCase()
{
    QVERIFY(m_settings.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
    QCoreApplication::setOrganizationName(kSettingsOrganisation.toString());
    QCoreApplication::setApplicationName(QStringLiteral("Vardel"));
}

void TestVardelDlg::init()
{
    m_program = std::make_unique<QTemporaryDir>();
    m_disk = std::make_unique<QTemporaryDir>();
    m_prompts = RecordingPrompts();
    m_database = m_program->filePath(QStringLiteral("attendance.db"));
    writeFile(m_database, QByteArray()); // an empty file is an empty SQLite database
    const QString connection = QStringLiteral("Provider=SQLite;Data Source=") + m_database;
    DatabaseError error;
    const auto db = AttendanceDatabase::open(connection, &error);
    QVERIFY2(db && db->createSchema(&error), qPrintable(error.text));
    writeFile(m_program->filePath(QStringLiteral("VOVavov.dat")), "[SYSCONTROL]\r\nDBConnection=" + connection.toUtf8() + "\r\n");
}

void TestVardelDlg::cleanup()
{
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
}

void TestVardelDlg::writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

std::unique_ptr<CVardelDlg> TestVardelDlg::startDialog(const QString &languageFile)
{
    VardelEnvironment env = VardelEnvironment::besideProgram(m_program->path() + u'/');
    if (!languageFile.isEmpty())
        env.locations.languageFile = languageFile;
    env.machine = {m_program->filePath(QStringLiteral("no-mounts")), m_program->filePath(QStringLiteral("no-block"))};
    env.prompts = &m_prompts;
    env.chooseSaveFile = [this](const QString &) { return m_saveAs; };
    env.chooseFolder = [this](const QString &) { return m_chosenFolder; };
    auto dialog = std::make_unique<CVardelDlg>(env);
    if (!dialog->OnInitDialog())
        return nullptr;
    dialog->show();
    return dialog;
}

void TestVardelDlg::process(CVardelDlg &dialog, const QString &driveText)
{
    control<QComboBox>(&dialog, DriveCombo)->setEditText(driveText);
    QTest::mouseClick(control<QPushButton>(&dialog, ProcessButton), Qt::LeftButton);
}

int TestVardelDlg::storedRecords()
{
    QSqlDatabase db = QSqlDatabase::contains(QStringLiteral("check")) ? QSqlDatabase::database(QStringLiteral("check"))
                                                                      : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
    db.setDatabaseName(m_database);
    QSqlQuery query(db);
    return db.open() && query.exec(QStringLiteral("SELECT COUNT(*) FROM Checkinout")) && query.next() ? query.value(0).toInt() : -1;
}

QStringList TestVardelDlg::listTexts(const CVardelDlg &dialog)
{
    const auto *list = control<CSortListCtrl>(&dialog, EventList);
    QStringList texts;
    for (int row = 0; row < list->rowCount(); ++row)
        texts += list->rowText(row, 1);
    return texts;
}

void TestVardelDlg::showsEveryControl()
{
    {
        QSettings settings = ProgramSettings(QStringLiteral("Vardel"));
        QByteArray widths(12, '\0');
        for (int i = 0; i < 3; ++i)
            qToLittleEndian<qint32>(QList<qint32>{2, 90, 300}[i], widths.data() + 4 * i);
        settings.setValue(QStringLiteral("ListCtrls/1002"), widths);
    }
    const QString language = m_program->filePath(QStringLiteral("qetolvane.dat"));
    writeFile(language, "[LANGUAGE]\r\nLADcontrolID=4\r\n[LADCONTROL]\r\n4=Process\r\n1005=Refresh\r\n");
    const auto dialog = startDialog(language);
    QVERIFY(dialog);

    QCOMPARE(dialog->windowTitle(), QStringLiteral("U盘模块 数据存储工具"));
    const DialogUnits units(dialog->font());
    // The template's controls lie under the menu bar.
    const int menuBar = dialog->findChild<QMenuBar *>()->height();
    QCOMPARE(dialog->size(), units.toPixels(QSize(362, 232)) + QSize(0, menuBar));
    for (const ControlTemplate &c : MainDialogTemplate().controls) {
        QWidget *widget = findControl(dialog.get(), c.id);
        QVERIFY2(widget, qPrintable(QString::number(c.id)));
        QCOMPARE(widget->isVisible(), !(c.style & Hidden));
        QCOMPARE(widget->geometry().topLeft(), units.toPixels(c.dlu).topLeft() + QPoint(0, menuBar));
        if (c.id != ProcessButton && !c.text.isEmpty())
            QCOMPARE(controlText(widget), c.text);
    }
    // Only the listed control takes the language file's caption.
    QCOMPARE(control<QPushButton>(dialog.get(), ProcessButton)->text(), QStringLiteral("Process"));
    QCOMPARE(control<QPushButton>(dialog.get(), RefreshButton)->text(), QStringLiteral("刷新"));
    QVERIFY(control<QPushButton>(dialog.get(), TemplatesButton)->isDefault());

    const auto *list = control<CSortListCtrl>(dialog.get(), EventList);
    QCOMPARE(list->headerItem()->text(0), QStringLiteral("时间"));
    QCOMPARE(list->headerItem()->text(1), QStringLiteral("事件"));
    QCOMPARE(list->header()->sectionSize(0), 90);
    QVERIFY(list->header()->sectionSize(1) >= 300); // the event column takes the rest of the width
    QVERIFY(QDir(m_program->filePath(QStringLiteral("TempTept"))).exists());
}

namespace {

QString runSummary(int added)
{
    return QStringLiteral("本次处理:考勤记录新增%1条,已有0条,未导入0条;员工资料导入0名,未导入0名;指纹模板存入0个,已有0个,未存入0个。").arg(added);
}

} // namespace

void TestVardelDlg::processesADisk()
{
    writeFile(m_disk->filePath(QStringLiteral("KVQ003/SAVEINFO.LOG")), "KVQ,5512,x");
    writeFile(m_disk->filePath(QStringLiteral("KVQ003/KQDATA.kvq")), kExample);
    writeFile(m_disk->filePath(QStringLiteral("KVQ010/KQNEDATA.kvq")), "(cmd,kqnewdata,err)");
    const auto dialog = startDialog();
    QVERIFY(dialog);

    // Each run goes into the month's log beside the program, under its heading.
    const QString heading = QStringLiteral("处理%1/,数据库:Provider=SQLite;Data Source=%2").arg(m_disk->path(), m_database);
    QStringList logged;
    for (int run = 0; run < 2; ++run) { // the second run starts with an empty list
        process(*dialog, m_disk->path() + u'/');
        QVERIFY(!control<QPushButton>(dialog.get(), ProcessButton)->isEnabled());
        QVERIFY(control<QProgressBar>(dialog.get(), ProgressBar)->isVisible());
        QTRY_VERIFY(control<QPushButton>(dialog.get(), ProcessButton)->isEnabled());
        QVERIFY(!control<QProgressBar>(dialog.get(), ProgressBar)->isVisible());
        logged += heading;
        logged += listTexts(*dialog);
    }
    QStringList log = QString::fromUtf8(fileContent(m_program->filePath(ImportLogName(QDate::currentDate()))))
                          .split(u'\n', Qt::SkipEmptyParts);
    for (QString &entry : log) {
        QVERIFY2(QDateTime::fromString(entry.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid(), qPrintable(entry));
        entry = entry.section(u'\t', 1);
    }
    QCOMPARE(log, logged);
    const QString separator(55, u'*');
    QCOMPARE(listTexts(*dialog), (QStringList{separator, QStringLiteral("序列号为\"5512\"的考勤机数据"),
                                              separator, QStringLiteral("序列号为\"未知的\"的考勤机数据"),
                                              QStringLiteral("KQNEDATA.kvq是错误的文件格式。"), runSummary(0)}));
    QVERIFY(QFile::exists(m_disk->filePath(QStringLiteral("KVQ003/KQDATA.kvq.bak"))));
    QCOMPARE(storedRecords(), 2);
    QCOMPARE(dialog->terminalFolder(), m_disk->path() + QStringLiteral("/KVQ010"));
    // The list shows the time; the line keeps its date for copies and saves.
    auto *list = control<CSortListCtrl>(dialog.get(), EventList);
    const QString shown = list->topLevelItem(0)->text(0);
    QVERIFY2(QTime::fromString(shown, QStringLiteral("HH:mm:ss")).isValid(), qPrintable(shown));
    const QString kept = list->rowText(0, 0);
    QVERIFY2(QDateTime::fromString(kept, QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid(), qPrintable(kept));
    QCOMPARE(kept.section(u' ', 1), shown);
    // The run's summary can be read whole under the list.
    QCOMPARE(control<QPlainTextEdit>(dialog.get(), SummaryArea)->toPlainText(), runSummary(0));
}

void TestVardelDlg::runsAllFourImports()
{
    const QByteArray block = QByteArray::fromHex("c0050005c0c0070007c0");
    const QByteArray templates = "[15](cmd,gettemplet,start)xx" + block;
    writeFile(m_disk->filePath(QStringLiteral("KVQ001/KQDATA.kvq")), kExample);
    writeFile(m_disk->filePath(QStringLiteral("KVQ001/YGDATA.KVQ")), "(ygdata,15,Tom,1,pw,0)");
    writeFile(m_disk->filePath(QStringLiteral("KVQ001/GETTEPT0.kvq")), templates);
    writeFile(m_disk->filePath(QStringLiteral("KVQ001/GETTEPT1.kvq")), templates);
    writeFile(m_program->filePath(QStringLiteral("Template/15.fpt")), "older template");
    m_prompts = RecordingPrompts({ReplaceAnswer::Yes});
    const auto dialog = startDialog();
    QVERIFY(dialog);

    process(*dialog, m_disk->path() + u'/');
    QTRY_VERIFY(control<QPushButton>(dialog.get(), ProcessButton)->isEnabled());
    QCOMPARE(listTexts(*dialog).mid(2),
             (QStringList{QStringLiteral("共有记录2条"), QStringLiteral("KQDATA.kvq:新记录2条,已有0条,未导入0条。"),
                          QStringLiteral("重命名KQDATA.kvq文件,为KQDATA.kvq.bak文件。"), QStringLiteral("共成功导入1名员工资料!"),
                          QStringLiteral("替换文件\\15.fpt"), QStringLiteral("创建文件\\15_.fpt"),
                          QStringLiteral("本次处理:考勤记录新增2条,已有0条,未导入0条;员工资料导入1名,未导入0名;指纹模板存入2个,已有0个,未存入0个。")}));
    // The worker asked the dialog before the stored template was replaced.
    QCOMPARE(m_prompts.questions, QStringList{m_program->filePath(QStringLiteral("Template/15.fpt"))});
    QCOMPARE(control<QPlainTextEdit>(dialog.get(), SummaryArea)->toPlainText().split(u'\n'),
             (QStringList{QStringLiteral("KQDATA.kvq:新记录2条,已有0条,未导入0条。"), listTexts(*dialog).last()}));
    for (const char *name : {"Template/15.fpt", "Template/15_.fpt"}) {
        QFile stored(m_program->filePath(QString::fromLatin1(name)));
        QVERIFY(stored.open(QIODevice::ReadOnly));
        QCOMPARE(stored.readAll(), block);
    }
    QCOMPARE(storedRecords(), 2);

    // Enter runs the hidden template button on the last terminal folder; a
    // block the store holds already is not asked about again.
    writeFile(m_program->filePath(QStringLiteral("Template/15_.fpt")), "changed meanwhile");
    QTest::keyClick(dialog.get(), Qt::Key_Return);
    QCOMPARE(listTexts(*dialog).mid(9), QStringList{QStringLiteral("替换文件\\15_.fpt")});
    QCOMPARE(m_prompts.questions.size(), 2);
    control<QPushButton>(dialog.get(), EmployeesButton)->click();
    QCOMPARE(listTexts(*dialog).last(), QStringLiteral("共成功导入1名员工资料!"));
}

void TestVardelDlg::emptyDriveTextShowsMessage()
{
    writeFile(m_disk->filePath(QStringLiteral("KVQ003/KQDATA.kvq")), kExample);
    const auto dialog = startDialog();
    QVERIFY(dialog);
    process(*dialog, m_disk->path() + u'/');
    QTRY_VERIFY(control<QPushButton>(dialog.get(), ProcessButton)->isEnabled());
    QVERIFY(!listTexts(*dialog).isEmpty());

    process(*dialog, QString());
    QTRY_VERIFY(control<QPushButton>(dialog.get(), ProcessButton)->isEnabled());
    QCOMPARE(m_prompts.messages, QStringList{QStringLiteral("请选U优盘!")});
    QVERIFY(listTexts(*dialog).isEmpty());
}

void TestVardelDlg::closingDuringARunLosesNothing()
{
    // A long first file: the close comes while it is being imported. The
    // import stops at its next safe point: the file is either stored whole and
    // renamed, or rolled back and kept under its name; the next file waits.
    writeFile(m_disk->filePath(QStringLiteral("KVQ000/KQDATA.kvq")), recordFile(200000));
    writeFile(m_disk->filePath(QStringLiteral("KVQ000/KQNEDATA.kvq")), kExample);
    const auto dialog = startDialog();
    QVERIFY(dialog);
    process(*dialog, m_disk->path() + u'/');
    QTRY_VERIFY(control<QProgressBar>(dialog.get(), ProgressBar)->value() > 0);
    QTest::mouseClick(control<QPushButton>(dialog.get(), AllRecordsButton), Qt::LeftButton); // ignored: hidden command during a run
    dialog->reject();
    QVERIFY(dialog->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), 60000);
    QVERIFY(!dialog->isRunning());
    const int stored = storedRecords();
    QVERIFY2(stored == 0 || stored == 200000, qPrintable(QString::number(stored)));
    QCOMPARE(QFile::exists(m_disk->filePath(QStringLiteral("KVQ000/KQDATA.kvq.bak"))), stored == 200000);
    QCOMPARE(QFile::exists(m_disk->filePath(QStringLiteral("KVQ000/KQDATA.kvq"))), stored == 0);
    QVERIFY(QFile::exists(m_disk->filePath(QStringLiteral("KVQ000/KQNEDATA.kvq"))));
}

void TestVardelDlg::hiddenRecordButtonsUseTheLastFolder()
{
    QDir().mkpath(m_disk->filePath(QStringLiteral("KVQ004")));
    const auto dialog = startDialog();
    QVERIFY(dialog);
    control<QPushButton>(dialog.get(), AllRecordsButton)->click(); // no folder yet: nothing to do
    QVERIFY(listTexts(*dialog).isEmpty());

    process(*dialog, m_disk->path() + u'/');
    QTRY_VERIFY(control<QPushButton>(dialog.get(), ProcessButton)->isEnabled());
    writeFile(m_disk->filePath(QStringLiteral("KVQ004/KQNEDATA.kvq")), kExample);
    control<QPushButton>(dialog.get(), NewRecordsButton)->click();
    QCOMPARE(listTexts(*dialog).mid(3), (QStringList{QStringLiteral("共有记录2条"), QStringLiteral("KQNEDATA.kvq:新记录2条,已有0条,未导入0条。"),
                                                    QStringLiteral("重命名KQNEDATA.kvq文件,为KQNEDATA.kvq.bak文件。")}));
    QCOMPARE(storedRecords(), 2);
}

void TestVardelDlg::connectionFailureEndsTheProgram()
{
    writeFile(m_program->filePath(QStringLiteral("VOVavov.dat")),
              "[SYSCONTROL]\r\nDBConnection=Provider=SQLite;Data Source=" + m_program->filePath(QStringLiteral("missing.db")).toUtf8() + "\r\n");
    QString shown;
    QTimer::singleShot(0, this, [&shown] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box) {
            shown = box->text();
            box->accept();
        }
    });
    QVERIFY(!startDialog());
    QVERIFY2(shown.contains(QStringLiteral("missing.db")), qPrintable(shown));
}

void TestVardelDlg::eventListCopiedAndSaved()
{
    writeFile(m_disk->filePath(QStringLiteral("KVQ003/KQDATA.kvq")), kExample);
    const auto dialog = startDialog();
    QVERIFY(dialog);
    process(*dialog, m_disk->path() + u'/');
    QTRY_VERIFY(control<QPushButton>(dialog.get(), ProcessButton)->isEnabled());
    auto *list = control<CSortListCtrl>(dialog.get(), EventList);
    const auto linesText = [list](const QList<int> &rows) {
        QString text;
        for (const int row : rows)
            text += list->rowText(row, 0) + u'\t' + list->rowText(row, 1) + u'\n';
        return text;
    };
    QList<int> all;
    for (int row = 0; row < list->rowCount(); ++row)
        all += row;
    QCOMPARE(all.size(), 6);
    QVERIFY(QDateTime::fromString(linesText({0}).section(u'\t', 0, 0), QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid());

    // Ctrl+C in the list: every line when none is selected, else the selected ones in list order.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), linesText(all));
    list->topLevelItem(4)->setSelected(true);
    list->topLevelItem(1)->setSelected(true);
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), linesText({1, 4}));

    // The context menu holds About, the report, copy and save.
    QStringList entries;
    QTimer::singleShot(0, this, [&entries] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *action : menu->actions()) {
            if (!action->isSeparator())
                entries += action->text();
        }
        for (QAction *action : menu->actions()) {
            if (action->text() == QStringLiteral("保存事件(&S)..."))
                action->trigger();
        }
        menu->close();
    });
    m_saveAs = m_program->filePath(QStringLiteral("events.txt"));
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), dialog->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(dialog.get(), &event);
    QCOMPARE(entries, (QStringList{QStringLiteral("关于 Vardel(&A)..."), QStringLiteral("考勤报表(&R)..."),
                                   QStringLiteral("复制事件(&C)"), QStringLiteral("保存事件(&S)...")}));
    QCOMPARE(QString::fromUtf8(fileContent(m_saveAs)), linesText(all));

    // A file that cannot be written is said; nothing is left behind.
    m_saveAs = m_program->filePath(QStringLiteral("no-such-folder/events.txt"));
    dialog->OnSaveEvents();
    QCOMPARE(m_prompts.messages.size(), 1);
    QVERIFY2(m_prompts.messages[0].startsWith(QStringLiteral("无法保存事件到%1:").arg(m_saveAs)), qPrintable(m_prompts.messages[0]));
    QVERIFY(!QDir(m_program->filePath(QStringLiteral("no-such-folder"))).exists());

    // Nor is a file the programs keep ever saved over.
    for (const QString &own : {m_database, m_program->filePath(QStringLiteral("VOVavov.dat"))}) {
        m_prompts.messages.clear();
        const QByteArray before = fileContent(own);
        m_saveAs = own;
        dialog->OnSaveEvents();
        QCOMPARE(m_prompts.messages.size(), 1);
        QVERIFY2(m_prompts.messages[0].startsWith(QStringLiteral("\"%1\"是考勤程序自己的文件").arg(own)), qPrintable(m_prompts.messages[0]));
        QCOMPARE(fileContent(own), before);
    }
}

void TestVardelDlg::browseAndTheDiskUsedLast()
{
    writeFile(m_disk->filePath(QStringLiteral("KVQ003/KQDATA.kvq")), kExample);
    SharedSettings().remove(QStringLiteral("Drive"));
    auto dialog = startDialog();
    QVERIFY(dialog);
    auto *drives = control<QComboBox>(dialog.get(), DriveCombo);
    QCOMPARE(drives->currentText(), QString());
    QCOMPARE(controlText(findControl(dialog.get(), BrowseButton)), QStringLiteral("浏览..."));
    m_chosenFolder = m_disk->path();
    control<QPushButton>(dialog.get(), BrowseButton)->click();
    QCOMPARE(drives->currentText(), m_disk->path() + u'/');

    // A run on a folder that is not there uses no disk; a run that imported
    // makes its disk the first offered at the next start.
    process(*dialog, m_disk->filePath(QStringLiteral("gone/")));
    QTRY_VERIFY(control<QPushButton>(dialog.get(), ProcessButton)->isEnabled());
    QCOMPARE(control<QComboBox>(startDialog().get(), DriveCombo)->currentText(), QString());
    process(*dialog, m_disk->path() + u'/');
    QTRY_VERIFY(control<QPushButton>(dialog.get(), ProcessButton)->isEnabled());
    QCOMPARE(storedRecords(), 2);
    dialog = startDialog();
    drives = control<QComboBox>(dialog.get(), DriveCombo);
    QCOMPARE(drives->currentText(), m_disk->path() + u'/');
    QCOMPARE(drives->itemText(0), m_disk->path() + u'/');
}

void TestVardelDlg::cancelStopsTheRunAndTheWindowStays()
{
    // A long first file; the stop comes while it is being imported.
    writeFile(m_disk->filePath(QStringLiteral("KVQ000/KQDATA.kvq")), recordFile(200000));
    writeFile(m_disk->filePath(QStringLiteral("KVQ000/KQNEDATA.kvq")), kExample);
    writeFile(m_disk->filePath(QStringLiteral("KVQ002/KQDATA.kvq")), kExample);
    const auto dialog = startDialog();
    QVERIFY(dialog);
    process(*dialog, m_disk->path() + u'/');
    QTRY_VERIFY(control<QProgressBar>(dialog.get(), ProgressBar)->value() > 0);
    auto *cancel = control<QPushButton>(dialog.get(), Cancel);
    QTest::mouseClick(cancel, Qt::LeftButton);
    QVERIFY(dialog->isStopping());
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isRunning(), 60000);
    QVERIFY(dialog->isVisible());
    QVERIFY(m_prompts.messages.isEmpty());

    // No file keeps a new name without all its records stored.
    const bool renamed = QFile::exists(m_disk->filePath(QStringLiteral("KVQ000/KQDATA.kvq.bak")));
    if (renamed)
        QCOMPARE(storedRecords(), 200000);
    QVERIFY(QFile::exists(m_disk->filePath(QStringLiteral("KVQ000/KQNEDATA.kvq"))));
    QVERIFY(QFile::exists(m_disk->filePath(QStringLiteral("KVQ002/KQDATA.kvq"))));
    const QStringList stayed{QStringLiteral("处理已停止,未处理完的文件没有重命名。"),
                             QStringLiteral("KVQ000中的%1留在U盘上,下次处理时导入。")
                                 .arg(renamed ? QStringLiteral("KQNEDATA.kvq") : QStringLiteral("KQDATA.kvq KQNEDATA.kvq")),
                             QStringLiteral("尚未处理的考勤机文件夹KVQ002留在U盘上,下次处理时导入。")};
    const QStringList lines = listTexts(*dialog);
    QVERIFY(lines.contains(QStringLiteral("正在停止:当前这一步安全结束后停止处理。")));
    QCOMPARE(lines.mid(lines.size() - 4, 3), stayed);
    const QString summary = control<QPlainTextEdit>(dialog.get(), SummaryArea)->toPlainText();
    for (const QString &line : stayed)
        QVERIFY2(summary.contains(line), qPrintable(summary));

    // The next run imports what stayed.
    process(*dialog, m_disk->path() + u'/');
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isRunning(), 60000);
    QCOMPARE(storedRecords(), 200002);

    // A close while it stops asks nothing and closes once the run has ended.
    writeFile(m_disk->filePath(QStringLiteral("KVQ001/KQDATA.kvq")), recordFile(200000).replace("(kqdata,0", "(kqdata,1"));
    process(*dialog, m_disk->path() + u'/');
    QTRY_VERIFY(control<QProgressBar>(dialog.get(), ProgressBar)->value() > 0);
    QTest::mouseClick(cancel, Qt::LeftButton);
    QTest::mouseClick(cancel, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), 60000);
    QVERIFY(!dialog->isRunning());
    QVERIFY(m_prompts.messages.isEmpty());
    QVERIFY(m_prompts.questions.isEmpty());
}

void TestVardelDlg::resizesAndReachesEveryFunction()
{
    const auto dialog = startDialog();
    QVERIFY(dialog);
    QVERIFY(dialog->windowFlags() & Qt::WindowMaximizeButtonHint);
    QWidget *list = findControl(dialog.get(), EventList);
    QWidget *summary = findControl(dialog.get(), SummaryArea);
    QWidget *process = findControl(dialog.get(), ProcessButton);
    const QRect listBefore = list->geometry();
    const QRect summaryBefore = summary->geometry();
    const QRect processBefore = process->geometry();
    const QSize grown(300, 200);
    dialog->resize(dialog->size() + grown);
    QCOMPARE(list->geometry(), listBefore.adjusted(0, 0, grown.width(), grown.height()));
    QCOMPARE(summary->geometry(), summaryBefore.translated(0, grown.height()).adjusted(0, 0, grown.width(), 0));
    QCOMPARE(process->geometry(), processBefore.translated(grown.width(), grown.height()));
    dialog->resize(10, 10); // no smaller than built
    QCOMPARE(list->geometry(), listBefore);

    // Every function from the menu bar; the context menu keeps its entries.
    QStringList reached;
    for (QAction *menu : dialog->findChild<QMenuBar *>()->actions()) {
        for (QAction *action : menu->menu()->actions()) {
            if (!action->isSeparator())
                reached += action->objectName() + u'=' + action->shortcut().toString();
        }
    }
    QCOMPARE(reached, (QStringList{QStringLiteral("actionProcess="), QStringLiteral("actionDryRun="),
                                   QStringLiteral("actionSaveEvents=Ctrl+S"), QStringLiteral("actionExit=Ctrl+Q"),
                                   QStringLiteral("actionCopyEvents=Ctrl+C"), QStringLiteral("actionReport=Ctrl+R"), QStringLiteral("actionAttendance="),
                                   QStringLiteral("actionAbout=F1")}));
    QVERIFY(!dialog->findChild<QAction *>(QStringLiteral("actionSaveEvents"))->isEnabled()); // nothing to save yet
    // 考勤统计 is started from beside the importer's program; none beside the test's, which is said.
    dialog->findChild<QAction *>(QStringLiteral("actionAttendance"))->trigger();
    QCOMPARE(m_prompts.messages,
             QStringList{QStringLiteral("无法启动%1/Attendance。").arg(QCoreApplication::applicationDirPath())});
    m_prompts.messages.clear();
    // The report comes up on Ctrl+R.
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    QString opened;
    QTimer::singleShot(0, this, [&opened] {
        if (QWidget *report = QApplication::activeModalWidget()) {
            opened = report->windowTitle();
            report->close();
        }
    });
    QTest::keyClick(dialog.get(), Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(opened, QStringLiteral("考勤报表"));
}

void TestVardelDlg::showsTheDatabase_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("shown");
    QTest::newRow("configured, password masked")
        << QByteArray("[SYSCONTROL]\r\nDBConnection=Provider=SQLite;Data Source=@;Password=secret\r\n")
        << QStringLiteral("数据库:Provider=SQLite;Data Source=@;Password=****");
    QTest::newRow("the default file") << QByteArray() << QStringLiteral("数据库:@Clockbook.mdb(默认数据库文件)");
}

void TestVardelDlg::showsTheDatabase()
{
    QFETCH(QByteArray, settings);
    QFETCH(QString, shown);
    if (settings.isEmpty())
        QFile::remove(m_program->filePath(QStringLiteral("VOVavov.dat")));
    else
        writeFile(m_program->filePath(QStringLiteral("VOVavov.dat")), settings.replace("@", m_database.toUtf8()));
    const auto dialog = startDialog();
    QVERIFY(dialog);
    QCOMPARE(control<QLabel>(dialog.get(), DatabaseLine)->text(),
             QString(shown).replace(u'@', settings.isEmpty() ? m_program->path() + u'/' : m_database));
}

void TestVardelDlg::enterInTheDriveBoxProcesses()
{
    writeFile(m_disk->filePath(QStringLiteral("KVQ003/KQDATA.kvq")), kExample);
    const auto dialog = startDialog();
    QVERIFY(dialog);
    auto *drives = control<QComboBox>(dialog.get(), DriveCombo);
    drives->lineEdit()->setFocus();
    QTest::keyClicks(drives->lineEdit(), m_disk->path() + u'/');
    QTest::keyClick(drives->lineEdit(), Qt::Key_Return);
    QVERIFY(dialog->isRunning());
    QTRY_VERIFY(!dialog->isRunning());
    QCOMPARE(storedRecords(), 2);
}

void TestVardelDlg::dryRunSaysWouldImport()
{
    writeFile(m_disk->filePath(QStringLiteral("KVQ001/KQDATA.kvq")), kExample);
    writeFile(m_disk->filePath(QStringLiteral("KVQ001/YGDATA.KVQ")), "(ygdata,15,Tom,1,pw,0)");
    const auto dialog = startDialog();
    QVERIFY(dialog);
    control<QComboBox>(dialog.get(), DriveCombo)->setEditText(m_disk->path() + u'/');
    dialog->findChild<QAction *>(QStringLiteral("actionDryRun"))->trigger();
    QTRY_VERIFY(!dialog->isRunning());
    const QStringList lines = listTexts(*dialog);
    QVERIFY(lines.contains(QStringLiteral("将导入1名员工资料。")));
    QVERIFY(!lines.join(u'\n').contains(QStringLiteral("共成功导入")));
    QCOMPARE(lines.last(), QStringLiteral("试运行:将新增考勤记录2条,已有0条,不能导入0条;将导入员工资料1名,不能导入0名;"
                                          "将存入指纹模板0个,已有0个,不能存入0个。"));
    QCOMPARE(storedRecords(), 0);
    QVERIFY(QFile::exists(m_disk->filePath(QStringLiteral("KVQ001/KQDATA.kvq"))));
}

QTEST_MAIN(TestVardelDlg)
#include "tst_vardeldlg.moc"
