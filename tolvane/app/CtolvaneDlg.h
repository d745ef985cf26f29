#pragma once

#include "ComposerEnvironment.h"
#include "EmployeeSelection.h"
#include "core/ComposeSettings.h"
#include "text/LanguageFile.h"

#include <QDialog>

#include <memory>

class CNumericEdit;
class OperatorPrompts;
class QMenu;

// Dialog 102, the composer's main window: the operator ticks what the terminal
// is to take over or copy to the disk, picks the disk and presses OK, which
// writes the command file and moves it onto the disk. The dialog stays open;
// cancel ends the program.
class CtolvaneDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CtolvaneDlg(ComposerEnvironment environment, QWidget *parent = nullptr);
    ~CtolvaneDlg() override;

    // Rebuilds the tips of the four select buttons from their lists, each
    // time the selection dialog has filled one.
    void UpdateSelectionTips();

    // Hands the selection dialog the list of the pressed select button and
    // opens it next to the button.
    void ShowSelectionDialog(int buttonId);

    // The controls' values, as OK passes them to the command composition.
    ComposeSettings readSettings() const;

    CNumericEdit *clockCorrectionEdit() const { return m_clockCorrection; }
    CNumericEdit *sleepTimeEdit() const { return m_sleepTime; }
    const QString &stagingFolder() const { return m_stagingFolder; }
    const QString &noticeText() const { return m_noticeText; }

    // The items this platform offers where Windows had the system menu.
    void addSystemMenuItems(QMenu *menu);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    struct SelectButton;
    static const QList<SelectButton> &selectButtons();

    void OnInitDialog();
    void connectCommands();
    void createMenuBar();
    void createNumericEdits();
    void applyEnablingRule(int checkBoxId);
    QWidget *companion(int controlId) const;

    void OnOK();
    void OnRefreshDrives();
    void OnBrowse();
    void OnCreateFolder();
    void OnReloadLanguage();
    void OnNotice();
    void OnAbout();

    ComposerEnvironment m_env;
    LanguageFile m_language;
    std::unique_ptr<OperatorPrompts> m_ownPrompts;
    OperatorPrompts *m_prompts;
    QString m_stagingFolder;
    QString m_noticeText;
    CNumericEdit *m_clockCorrection = nullptr;
    CNumericEdit *m_sleepTime = nullptr;
    SelectionList m_addEmployees;
    SelectionList m_addTemplates;
    SelectionList m_deleteList;
    SelectionList m_downloadList;
    std::unique_ptr<EmployeeSelection> m_selection;
};
