// The main dialog's select buttons, their tips and the notice button.
#include "CtolvaneDlg.h"

#include "CNoteDlg.h"
#include "ComposerDialogs.h"
#include "SelectionPlacement.h"
#include "SelectionTips.h"

#include <QPushButton>
#include <QScreen>

using namespace ComposerId;

// A select button, the list it fills and how its tip is made.
struct CtolvaneDlg::SelectButton
{
    int id;
    EntryMode mode;
    // A pointer to member, not to a list, so the one static table works for any dialog instance;
    // it is resolved with this->*.
    SelectionList CtolvaneDlg::*list;
    MessageText tipHeader;
    QStringView entryPrefix;
};

const QList<CtolvaneDlg::SelectButton> &CtolvaneDlg::selectButtons()
{
    // This table drives both the tips and the opening of the chooser. Only the add-fingerprints
    // button uses Template mode.
    static const QList<SelectButton> buttons{
        {AddEmployeesSelect, EntryMode::Employee, &CtolvaneDlg::m_addEmployees, Msg::Ucd::AddEmployeesTip, u"     "},
        {AddFingerprintsSelect, EntryMode::Template, &CtolvaneDlg::m_addTemplates, Msg::Ucd::AddFingerprintsTip, u""},
        {DeleteSelect, EntryMode::Employee, &CtolvaneDlg::m_deleteList, Msg::Ucd::DeleteEmployeesTip, u"     "},
        {DownloadFingerprintsSelect, EntryMode::Employee, &CtolvaneDlg::m_downloadList,
         Msg::Ucd::DownloadFingerprintsTip, u""},
    };
    return buttons;
}

// Runs on the chooser's confirmed() signal and rebuilds all four tips, since the signal does not
// say which list changed.
void CtolvaneDlg::UpdateSelectionTips()
{
    for (const SelectButton &button : selectButtons()) {
        QWidget *widget = findControl(this, button.id);
        QStringList texts;
        for (const ChosenEntry &entry : std::as_const((this->*button.list).entries))
            texts += ShownEntryText(entry, button.mode);
        widget->setToolTip(SelectionTipText(m_language, button.tipHeader, texts, button.entryPrefix));
        widget->setToolTipDuration(kTipDurationMs);
    }
}

void CtolvaneDlg::ShowSelectionDialog(int buttonId)
{
    if (!m_selection)
        return;
    for (const SelectButton &button : selectButtons()) {
        if (button.id != buttonId)
            continue;
        // The target is set before the window is shown, because the chooser displays the choice
        // belonging to that button. The address stays valid as the list is a member of this
        // dialog.
        m_selection->setTarget(button.mode, &(this->*button.list));
        QWidget *window = m_selection.get();
        // Shown before it is moved: the frame's size is known only once the window is on screen,
        // and the position is computed from it.
        window->showNormal();
        const QWidget *pressed = findControl(this, buttonId);
        const QRect buttonRect(pressed->mapToGlobal(QPoint(0, 0)), pressed->size());
        const QRect workArea = screen()->availableGeometry();
        window->move(SelectionDialogPosition(buttonRect, window->frameGeometry().size(), workArea));
        window->update();
    }
}

void CtolvaneDlg::OnNotice()
{
    CNoteDlg dialog(this);
    // Cancel leaves the earlier notice and its tip in place.
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_noticeText = dialog.noticeText();
    QWidget *button = findControl(this, NoticeButton);
    button->setToolTip(QStringLiteral("通知消息为:\r\n") + m_noticeText);
    button->setToolTipDuration(kTipDurationMs);
}
