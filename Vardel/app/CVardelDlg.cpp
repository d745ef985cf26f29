#include "CVardelDlg.h"

#include "ImportWorker.h"
#include "ReportWindow.h"
#include "VardelDialogs.h"
#include "core/EventLinesFile.h"
#include "core/ImportEmployees.h"
#include "core/ImportLog.h"
#include "core/ImportRecordFile.h"
#include "core/ImportTemplates.h"
#include "disk/LastDrive.h"
#include "widgets/AboutDialog.h"
#include "database/ConnectionString.h"
#include "text/VisibleText.h"
#include "widgets/CSortListCtrl.h"
#include "widgets/ControlAnchors.h"
#include "widgets/DialogLanguage.h"
#include "widgets/DialogMenuBar.h"
#include "widgets/DialogPrompts.h"
#include "widgets/DriveCombo.h"
#include "widgets/FileDialogFolder.h"
#include "widgets/ShowComError.h"

#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>

using namespace VardelId;

namespace {

bool isEnterKey(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

VardelEnvironment VardelEnvironment::besideProgram(const QString &programFolder)
{
    VardelEnvironment env;
    env.locations = ProgramLocations::beside(programFolder);
    return env;
}

CVardelDlg::CVardelDlg(VardelEnvironment environment, QWidget *parent)
    : QDialog(parent)
    , m_env(std::move(environment))
    , m_language(m_env.locations.languageFile)
    , m_prompts(m_env.prompts)
{
    const std::map<int, ControlFactory> factories{
        {EventList, [](QWidget *dialog) { return new CSortListCtrl(dialog); }}};
    buildDialog(this, MainDialogTemplate(), factories);
    setWindowIcon(QIcon(ProgramIconPath()));
    m_list = control<CSortListCtrl>(this, EventList);
    m_driveBox = control<QComboBox>(this, DriveCombo);
    m_progressBar = control<QProgressBar>(this, ProgressBar);
    m_processButton = control<QPushButton>(this, ProcessButton);
    m_summary = control<QPlainTextEdit>(this, SummaryArea);
    m_databaseLine = control<QLabel>(this, DatabaseLine);
    m_progressBar->setRange(0, 100);
    m_summary->setReadOnly(true);
    m_databaseLine->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_list->header()->setStretchLastSection(true);
    m_list->installEventFilter(this);
    m_driveBox->installEventFilter(this);
    m_driveBox->lineEdit()->installEventFilter(this);
    createMenus();
    // The list takes what the window gains; the rows below it follow the
    // bottom edge, the visible buttons the bottom right corner.
    QList<AnchoredControl> anchored{{m_menuBar, GrowRight},
                                    {m_list, GrowRight | GrowDown},
                                    {m_summary, GrowRight | MoveDown},
                                    {m_databaseLine, GrowRight | MoveDown},
                                    {m_progressBar, GrowRight | MoveDown}};
    for (const int id : {TemplatesButton, EmployeesButton, AllRecordsButton, NewRecordsButton})
        anchored += AnchoredControl{findControl(this, id), MoveDown};
    for (const int id : {ProcessButton, Cancel})
        anchored += AnchoredControl{findControl(this, id), MoveRight | MoveDown};
    new ControlAnchors(this, anchored);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);
    // Lines reach the list in batches, so a run of thousands of lines never
    // holds up the dialog.
    m_lineFlush.setSingleShot(true);
    m_lineFlush.setInterval(40);
    connect(&m_lineFlush, &QTimer::timeout, this, &CVardelDlg::flushEventLines);
    if (!m_prompts) {
        m_ownPrompts = std::make_unique<DialogPrompts>(this, QStringLiteral("Vardel"));
        m_prompts = m_ownPrompts.get();
    }

    connect(m_processButton, &QPushButton::clicked, this, [this] { OnProcess(false); });
    connect(control<QPushButton>(this, RefreshButton), &QPushButton::clicked, this, &CVardelDlg::OnRefresh);
    connect(control<QPushButton>(this, BrowseButton), &QPushButton::clicked, this, &CVardelDlg::OnBrowse);
    connect(control<QPushButton>(this, Cancel), &QPushButton::clicked, this, &CVardelDlg::OnCancel);
    connect(control<QPushButton>(this, AllRecordsButton), &QPushButton::clicked, this, [this] {
        OnFolderImport([](const ImportContext &context) { ImportRecordFile(context, QStringLiteral("KQDATA.kvq")); });
    });
    connect(control<QPushButton>(this, NewRecordsButton), &QPushButton::clicked, this, [this] {
        OnFolderImport([](const ImportContext &context) { ImportRecordFile(context, QStringLiteral("KQNEDATA.kvq")); });
    });
    connect(control<QPushButton>(this, EmployeesButton), &QPushButton::clicked, this,
            [this] { OnFolderImport(ImportEmployees); });
    connect(control<QPushButton>(this, TemplatesButton), &QPushButton::clicked, this,
            [this] { OnFolderImport(ImportTemplates); });
}

CVardelDlg::~CVardelDlg()
{
    if (m_worker) {
        m_worker->requestInterruption();
        m_worker->wait();
    }
}

bool CVardelDlg::OnInitDialog()
{
    m_connection = OpenAttendanceConnection(m_env.locations.settingsFile, m_env.locations.dataFolder);
    if (m_connection.connectionError) {
        ShowComError(this, *m_connection.connectionError);
        return false;
    }
    if (m_connection.clockRecordsError)
        ShowComError(this, *m_connection.clockRecordsError);

    m_list->DefineColumns(m_language.message(Msg::Lad::ColumnTime) + QStringLiteral(",100;")
                          + m_language.message(Msg::Lad::ColumnEvent) + QStringLiteral(",350"));
    m_list->LoadColumnWidths();
    FillDriveList(m_driveBox, m_env.machine, LoadLastDrive());
    LoadDialogLanguage(this, m_language, u"LAD");
    showDatabase();
    updateActions();
    return true;
}

void CVardelDlg::createMenus()
{
    using namespace Msg::Lad;
    const auto action = [this](const QString &text, const char *name, const QKeySequence &keys, auto slot) {
        auto *created = new QAction(text, this);
        created->setObjectName(QString::fromLatin1(name));
        created->setShortcut(keys);
        connect(created, &QAction::triggered, this, slot);
        return created;
    };
    m_processAction = action(m_language.message(MenuProcess), "actionProcess", {}, [this] { OnProcess(false); });
    m_dryRunAction = action(m_language.message(MenuDryRun), "actionDryRun", {}, [this] { OnProcess(true); });
    m_saveAction = action(m_language.message(MenuSaveEvents), "actionSaveEvents", QKeySequence::Save, &CVardelDlg::OnSaveEvents);
    QAction *exit = action(m_language.message(MenuExit), "actionExit", QKeySequence(Qt::CTRL | Qt::Key_Q), &QDialog::reject);
    m_copyAction = action(m_language.message(MenuCopyEvents), "actionCopyEvents", QKeySequence::Copy, &CVardelDlg::OnCopyEvents);
    m_reportAction = action(m_language.message(Msg::Lrd::MenuReport), "actionReport", QKeySequence(Qt::CTRL | Qt::Key_R),
                            &CVardelDlg::OnReport);
    QAction *attendance = action(m_language.message(MenuAttendance), "actionAttendance", {}, [this] {
        const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/Attendance");
        if (!QProcess::startDetached(program, {}))
            m_prompts->showMessage(m_language.message(AttendanceNotStarted, {program}));
    });
    // The window's system menu entry of the original program.
    m_aboutAction = action(QStringLiteral("关于 Vardel(&A)..."), "actionAbout", QKeySequence::HelpContents, &CVardelDlg::OnAbout);

    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(QStringLiteral("menuBar"));
    const auto menu = [this](const QString &title, const char *name, const QList<QAction *> &actions) {
        AddMenu(m_menuBar, title, name, actions);
    };
    menu(m_language.message(MenuFile), "menuFile", {m_processAction, m_dryRunAction, nullptr, m_saveAction, nullptr, exit});
    menu(m_language.message(MenuEdit), "menuEdit", {m_copyAction});
    menu(m_language.message(MenuView), "menuView", {m_reportAction, attendance});
    menu(m_language.message(MenuHelp), "menuHelp", {m_aboutAction});
    PutMenuBarOnTop(this, m_menuBar);
}

void CVardelDlg::updateActions()
{
    const bool anyLine = m_list->rowCount() > 0 || !m_pendingLines.isEmpty();
    m_processAction->setEnabled(!isRunning());
    m_dryRunAction->setEnabled(!isRunning());
    // The report reads what a run is still writing: not during one.
    m_reportAction->setEnabled(!isRunning());
    m_copyAction->setEnabled(anyLine);
    m_saveAction->setEnabled(anyLine);
}

void CVardelDlg::showDatabase()
{
    const DatabaseSetting setting =
        ResolveDatabaseSetting(m_env.locations.settingsFile, m_env.locations.dataFolder, QString());
    DatabaseError ignored;
    const std::optional<DatabaseTarget> target = ResolveDatabaseTarget(setting.connectionString, &ignored);
    m_databaseLine->setText(
        setting.builtInDefault && target
            ? m_language.message(Msg::Lad::DefaultDatabaseShown, {VisibleText(target->file)})
            : m_language.message(Msg::Lad::DatabaseShown, {VisibleText(MaskedConnectionString(setting.connectionString))}));
}

void CVardelDlg::OnRefresh()
{
    RefreshDriveList(m_driveBox, m_env.machine);
}

void CVardelDlg::OnBrowse()
{
    BrowseForDrive(m_driveBox, this, m_language.message(Msg::Lad::BrowseCaption), m_env.chooseFolder);
}

void CVardelDlg::OnProcess(bool dryRun)
{
    if (m_worker)
        return;
    m_processButton->setEnabled(false);
    m_pendingLines.clear();
    m_list->RemoveAllRows();
    m_summary->clear();
    m_progressBar->setValue(0);
    m_progressBar->show();

    m_runDrive = m_driveBox->currentText();
    ImportRunSetup setup = ImportRunSetup::at(m_env.locations);
    setup.driveText = m_runDrive;
    setup.dryRun = dryRun;
    m_worker = new ImportWorker(std::move(setup), this);
    connect(m_worker, &ImportWorker::eventLine, this, &CVardelDlg::addEventLine);
    connect(m_worker, &ImportWorker::progressChanged, this, &CVardelDlg::setProgress);
    connect(m_worker, &QThread::finished, this, &CVardelDlg::OnRunFinished);
    connect(m_worker, &ImportWorker::replaceQuestion, this, [this](const QString &filePath) {
        const ReplaceAnswer answer = m_prompts->confirmReplace(filePath);
        // The run may have ended while the question was up.
        if (m_worker)
            m_worker->answerReplace(answer);
    });
    m_worker->start();
    updateActions();
}

void CVardelDlg::OnCancel()
{
    if (m_worker && !m_stopping)
        requestStop();
    else
        reject();
}

void CVardelDlg::requestStop()
{
    m_stopping = true;
    m_worker->requestInterruption();
    addEventLine(EventLineNow(m_language.message(Msg::Lad::Stopping)));
}

void CVardelDlg::OnRunFinished()
{
    const ImportRunResult result = m_worker->result();
    m_worker->deleteLater();
    m_worker = nullptr;
    m_stopping = false;
    flushEventLines();
    updateActions();
    if (!result.terminalFolder.isEmpty())
        m_terminalFolder = result.terminalFolder;
    m_processButton->setEnabled(true);
    m_progressBar->hide();
    // The disk was there: the next start offers it first.
    if (result.outcome == ImportRunResult::Done || result.outcome == ImportRunResult::Stopped)
        SaveLastDrive(m_runDrive);

    if (m_closeResult) {
        QDialog::done(*m_closeResult);
        return;
    }
    switch (result.outcome) {
    case ImportRunResult::NoDriveText:
        m_prompts->showMessage(m_language.message(Msg::Lad::ChooseDisk));
        break;
    case ImportRunResult::DriveUnusable:
    case ImportRunResult::Busy:
    case ImportRunResult::FolderUnusable:
        m_prompts->showMessage(result.message);
        break;
    case ImportRunResult::DatabaseUnavailable:
        ShowComError(this, result.error);
        break;
    case ImportRunResult::Done:
    case ImportRunResult::Stopped:
        break;
    }
}

void CVardelDlg::OnFolderImport(const FolderImport &import)
{
    // Kept apart from a run, which has the list and the files in hand.
    if (m_worker || m_terminalFolder.isEmpty())
        return;
    ImportRunResult refused;
    const HeldDataFolder data = HoldDataFolder(m_env.locations.dataFolder, m_language, &refused);
    if (!data.lock) {
        m_prompts->showMessage(refused.message);
        return;
    }
    ImportLogSink log(*this, *data.folder, m_language,
                      ImportRunHeading(m_language, m_terminalFolder,
                                       ResolveConnectionString(m_env.locations.settingsFile, m_env.locations.dataFolder)));
    ImportContext context(m_language, log, *this);
    context.database = m_connection.database.get();
    context.dataFolder = m_env.locations.dataFolder;
    context.terminalFolder = m_terminalFolder;
    context.replacePrompts = m_prompts;
    import(context);
    flushEventLines();
}

void CVardelDlg::keyPressEvent(QKeyEvent *event)
{
    // The hidden template button is the default button: Enter runs it.
    if (isEnterKey(event)) {
        control<QPushButton>(this, TemplatesButton)->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool CVardelDlg::eventFilter(QObject *watched, QEvent *event)
{
    // Enter after typing or choosing a disk processes it.
    if ((watched == m_driveBox || watched == m_driveBox->lineEdit()) && isEnterKey(event)) {
        OnProcess(false);
        return true;
    }
    // The list would copy only the cell in focus.
    if (watched == m_list && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Copy)) {
        OnCopyEvents();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

QList<EventLine> CVardelDlg::listedLines(bool selectedOnly) const
{
    QList<EventLine> lines;
    for (int row = 0; row < m_list->rowCount(); ++row) {
        if (!selectedOnly || m_list->topLevelItem(row)->isSelected())
            lines += EventLine{m_list->rowText(row, 0), m_list->rowText(row, 1)}; // the time with its date
    }
    return lines;
}

void CVardelDlg::OnCopyEvents()
{
    flushEventLines();
    const QList<EventLine> selected = listedLines(true);
    QGuiApplication::clipboard()->setText(EventLinesText(selected.isEmpty() ? listedLines(false) : selected));
}

void CVardelDlg::OnSaveEvents()
{
    flushEventLines();
    const QString suggested = QStringLiteral("事件_%1.txt").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_HHmmss")));
    const QString path = m_env.chooseSaveFile
        ? m_env.chooseSaveFile(suggested)
        : QFileDialog::getSaveFileName(this, windowTitle(), FileDialogStart(suggested));
    if (path.isEmpty())
        return;
    RememberFileDialogChoice(path);
    const DatabaseSetting database = ResolveDatabaseSetting(m_env.locations.settingsFile, m_env.locations.dataFolder);
    const QString own = OwnFileAt(path, ProgramOwnFiles(m_env.locations, database));
    if (!own.isEmpty()) {
        m_prompts->showMessage(m_language.message(Msg::Lrd::OwnFileRefused, {VisibleText(path), VisibleText(own)}));
        return;
    }
    QString error;
    if (!SaveEventLines(path, listedLines(false), &error))
        m_prompts->showMessage(m_language.message(Msg::Lad::SaveEventsFailed, {path, error}));
}

void CVardelDlg::addEventLine(const EventLine &line)
{
    // Dated as it comes: the list shows the time only, copies and saves keep both.
    EventLine dated = line;
    dated.time = EventDateOf(line.time) + u' ' + line.time;
    m_pendingLines += dated;
    if (!m_lineFlush.isActive())
        m_lineFlush.start();
}

void CVardelDlg::flushEventLines()
{
    m_lineFlush.stop();
    if (m_pendingLines.isEmpty())
        return;
    const int first = m_list->rowCount();
    QList<QStringList> rows;
    rows.reserve(m_pendingLines.size());
    for (const EventLine &line : std::as_const(m_pendingLines))
        rows += QStringList{line.time, line.text};
    m_list->AddRows(rows);
    for (int i = 0; i < m_pendingLines.size(); ++i) {
        const EventLine &line = m_pendingLines[i];
        QTreeWidgetItem *item = m_list->topLevelItem(first + i);
        item->setText(0, line.time.section(u' ', 1));
        item->setToolTip(1, line.text);
        if (line.summary)
            m_summary->appendPlainText(line.text);
    }
    m_pendingLines.clear();
    // Each scroll lays the whole list out again: once per batch, not per line.
    m_list->scrollToBottom();
    updateActions();
}

void CVardelDlg::setProgress(int percent)
{
    m_progressBar->setValue(percent);
}

void CVardelDlg::done(int result)
{
    if (!m_worker) {
        QDialog::done(result);
        return;
    }
    m_closeResult = result;
    if (!m_stopping)
        requestStop();
}

void CVardelDlg::contextMenuEvent(QContextMenuEvent *event)
{
    updateActions();
    QMenu menu(this);
    menu.addActions({m_aboutAction, m_reportAction});
    menu.addSeparator();
    menu.addActions({m_copyAction, m_saveAction});
    menu.exec(event->globalPos());
}

void CVardelDlg::OnReport()
{
    if (isRunning())
        return;
    ReportWindowEnvironment env;
    env.database = ResolveDatabaseSetting(m_env.locations.settingsFile, m_env.locations.dataFolder);
    env.ownFiles = ProgramOwnFiles(m_env.locations, env.database);
    env.languageFile = m_env.locations.languageFile;
    env.today = QDate::currentDate();
    env.prompts = m_prompts;
    // Modal: no run can start while it is open.
    ReportWindow(std::move(env), this).exec();
}

void CVardelDlg::OnAbout()
{
    CAboutDlg(AboutDialogTemplate(QStringLiteral("Vardel"), VardelId::ProgramIcon, ProgramIconPath()), this).exec();
}
