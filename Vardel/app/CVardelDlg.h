#pragma once

#include "core/ImportContext.h"
#include "core/ProcessDrive.h"
#include "database/AttendanceDatabase.h"
#include "disk/DriveList.h"
#include "widgets/DriveCombo.h"
#include "text/LanguageFile.h"
#include "text/ProgramLocations.h"

#include <QDialog>
#include <QTimer>

#include <memory>

class CSortListCtrl;
class ImportWorker;
class OperatorPrompts;
class QAction;
class QComboBox;
class QLabel;
class QMenuBar;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

// Everything the main dialog takes from outside. The program fills it from
// its locations; tests point it at folders of their own.
struct VardelEnvironment
{
    ProgramLocations locations; // VOVavov.dat, "qetolvane.dat", the default database, "TempTept"
    MachineTables machine;      // where the drive list comes from
    OperatorPrompts *prompts = nullptr; // message boxes; the dialog's own when null
    // Where to save the event list, given a file name to offer; empty: not
    // saved. A file dialog when not set.
    std::function<QString(const QString &suggestedName)> chooseSaveFile;
    // The browse button's folder chooser; a folder dialog when not set.
    FolderChooser chooseFolder;

    // A portable program's: everything in programFolder (with its trailing separator).
    static VardelEnvironment besideProgram(const QString &programFolder);
};

// Dialog 102, the importer's main window: the drive box, the event list and
// the "处理" button that runs the import of a disk on a worker thread. It can
// be resized; its menu bar reaches every function (object names "menuFile",
// "actionProcess", "actionDryRun", "actionSaveEvents", "actionExit",
// "actionCopyEvents", "actionReport" Ctrl+R, "actionAttendance" which starts
// the attendance program beside this one (menu bar only), "actionAbout"), the context
// menu holds the same entries.
class CVardelDlg : public QDialog, private EventSink, private ProgressSink
{
    Q_OBJECT

public:
    explicit CVardelDlg(VardelEnvironment environment, QWidget *parent = nullptr);
    ~CVardelDlg() override;

    // Opens the database and sets up the list, the drive box and the language
    // file's captions. False when the connection could not be opened: the
    // error has been shown and the program ends.
    bool OnInitDialog();

    bool isRunning() const { return m_worker != nullptr; }
    bool isStopping() const { return m_stopping; }
    const QString &terminalFolder() const { return m_terminalFolder; }

public Q_SLOTS:
    // A close during a run stops it at the next safe point and closes when
    // it has ended, so nothing half done is left; it asks nothing.
    void done(int result) override;

    // The event list's lines: the selected ones, or all when none is.
    void OnCopyEvents();
    void OnSaveEvents();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void addEventLine(const EventLine &line) override;
    void flushEventLines();
    void setProgress(int percent) override;

    void OnProcess(bool dryRun);
    // "取消": during a run it stops the run, which the list then tells of,
    // and the window stays; otherwise (or once stopping) it closes.
    void OnCancel();
    void requestStop();
    void OnRefresh();
    void OnBrowse();
    void OnAbout();
    void OnReport();
    void OnRunFinished();
    void OnFolderImport(const FolderImport &import); // the hidden import buttons
    QList<EventLine> listedLines(bool selectedOnly) const;
    void createMenus();
    void updateActions();
    void showDatabase();

    VardelEnvironment m_env;
    LanguageFile m_language;
    std::unique_ptr<OperatorPrompts> m_ownPrompts;
    OperatorPrompts *m_prompts;
    AttendanceConnection m_connection;
    QString m_terminalFolder;
    QString m_runDrive; // the drive text of the run in hand
    ImportWorker *m_worker = nullptr;
    bool m_stopping = false;
    std::optional<int> m_closeResult;

    QList<EventLine> m_pendingLines;
    QTimer m_lineFlush;

    CSortListCtrl *m_list;
    QPlainTextEdit *m_summary;
    QLabel *m_databaseLine;
    QMenuBar *m_menuBar;
    QAction *m_processAction = nullptr;
    QAction *m_dryRunAction = nullptr;
    QAction *m_copyAction = nullptr;
    QAction *m_saveAction = nullptr;
    QAction *m_reportAction = nullptr;
    QAction *m_aboutAction = nullptr;
    QComboBox *m_driveBox;
    QProgressBar *m_progressBar;
    QPushButton *m_processButton;
};
