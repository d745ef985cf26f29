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
#include "widgets/CSortListCtrl.h"
#include "widgets/DialogLanguage.h"
#include "widgets/DialogPrompts.h"
#include "widgets/DriveCombo.h"
#include "widgets/ShowComError.h"

#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>

using namespace VardelId;

namespace {

const QString kProgramName = QStringLiteral("Vardel");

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
    m_progressBar->setRange(0, 100);
    m_list->installEventFilter(this);
    // Lines reach the list in batches, so a run of thousands of lines never
    // holds up the dialog.
    m_lineFlush.setSingleShot(true);
    m_lineFlush.setInterval(40);
    connect(&m_lineFlush, &QTimer::timeout, this, &CVardelDlg::flushEventLines);
    if (!m_prompts) {
        m_ownPrompts = std::make_unique<DialogPrompts>(this, QStringLiteral("Vardel"));
        m_prompts = m_ownPrompts.get();
    }

    connect(m_processButton, &QPushButton::clicked, this, &CVardelDlg::OnProcess);
    connect(control<QPushButton>(this, RefreshButton), &QPushButton::clicked, this, &CVardelDlg::OnRefresh);
    connect(control<QPushButton>(this, BrowseButton), &QPushButton::clicked, this, &CVardelDlg::OnBrowse);
    connect(control<QPushButton>(this, Cancel), &QPushButton::clicked, this, &QDialog::reject);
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
    FillDriveList(m_driveBox, m_env.machine, LoadLastDrive(kProgramName));
    LoadDialogLanguage(this, m_language, u"LAD");
    return true;
}

void CVardelDlg::OnRefresh()
{
    RefreshDriveList(m_driveBox, m_env.machine);
}

void CVardelDlg::OnBrowse()
{
    BrowseForDrive(m_driveBox, this, m_language.message(Msg::Lad::BrowseCaption), m_env.chooseFolder);
}

void CVardelDlg::OnProcess()
{
    if (m_worker)
        return;
    m_processButton->setEnabled(false);
    m_pendingLines.clear();
    m_list->RemoveAllRows();
    m_progressBar->setValue(0);
    m_progressBar->show();

    m_runDrive = m_driveBox->currentText();
    ImportRunSetup setup = ImportRunSetup::at(m_env.locations);
    setup.driveText = m_runDrive;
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
}

void CVardelDlg::OnRunFinished()
{
    const ImportRunResult result = m_worker->result();
    m_worker->deleteLater();
    m_worker = nullptr;
    flushEventLines();
    if (!result.terminalFolder.isEmpty())
        m_terminalFolder = result.terminalFolder;
    m_processButton->setEnabled(true);
    m_progressBar->hide();
    // The disk was there: the next start offers it first.
    if (result.outcome == ImportRunResult::Done || result.outcome == ImportRunResult::Stopped)
        SaveLastDrive(kProgramName, m_runDrive);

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
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        control<QPushButton>(this, TemplatesButton)->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool CVardelDlg::eventFilter(QObject *watched, QEvent *event)
{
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
            lines += EventLine{m_list->rowText(row, 0), m_list->rowText(row, 1)};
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
    const QString path = m_env.chooseSaveFile ? m_env.chooseSaveFile(suggested)
                                              : QFileDialog::getSaveFileName(this, windowTitle(), suggested);
    if (path.isEmpty())
        return;
    QString error;
    if (!SaveEventLines(path, listedLines(false), &error))
        m_prompts->showMessage(m_language.message(Msg::Lad::SaveEventsFailed, {path, error}));
}

void CVardelDlg::addEventLine(const EventLine &line)
{
    m_pendingLines += line;
    if (!m_lineFlush.isActive())
        m_lineFlush.start();
}

void CVardelDlg::flushEventLines()
{
    m_lineFlush.stop();
    if (m_pendingLines.isEmpty())
        return;
    for (const EventLine &line : std::as_const(m_pendingLines))
        m_list->AddRow({line.time, line.text});
    m_pendingLines.clear();
    // Each scroll lays the whole list out again: once per batch, not per line.
    m_list->scrollToBottom();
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
    m_worker->requestInterruption();
}

void CVardelDlg::contextMenuEvent(QContextMenuEvent *event)
{
    // The window's system menu entry of the original program.
    QMenu menu(this);
    menu.addAction(QStringLiteral("关于 Vardel(&A)..."), this, &CVardelDlg::OnAbout);
    // The report reads what a run is still writing: not during one.
    menu.addAction(m_language.message(Msg::Lrd::MenuReport), this, &CVardelDlg::OnReport)->setEnabled(!isRunning());
    menu.addSeparator();
    const bool anyLine = m_list->rowCount() > 0 || !m_pendingLines.isEmpty();
    QAction *copy = menu.addAction(m_language.message(Msg::Lad::MenuCopyEvents), this, &CVardelDlg::OnCopyEvents);
    copy->setShortcut(QKeySequence::Copy);
    copy->setEnabled(anyLine);
    menu.addAction(m_language.message(Msg::Lad::MenuSaveEvents), this, &CVardelDlg::OnSaveEvents)->setEnabled(anyLine);
    menu.exec(event->globalPos());
}

void CVardelDlg::OnReport()
{
    if (isRunning())
        return;
    ReportWindowEnvironment env;
    env.connectionString = ResolveConnectionString(m_env.locations.settingsFile, m_env.locations.dataFolder);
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
