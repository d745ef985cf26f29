/*
 * Runs the composer's main dialog: it builds the controls from the template, fills in the
 * defaults, and on OK gathers all values into a ComposeSettings that ComposeCommands turns into
 * files on the disk. The outcome decides which message the operator sees and whether the drive is
 * remembered. Controls are looked up by id, so the template must be built before anything else
 * touches them. A table of check boxes and companions drives the enabling, both at start and on
 * each toggle. The four selection lists are members that the employee chooser fills through a
 * pointer.
 */
#include "CtolvaneDlg.h"

#include "CNumericEdit.h"
#include "ComposerDialogs.h"
#include "UnitNameValidator.h"
#include "widgets/AboutDialog.h"
#include "widgets/DialogFit.h"
#include "widgets/DialogLanguage.h"
#include "widgets/DialogMenuBar.h"
#include "widgets/DialogPrompts.h"
#include "widgets/DriveCombo.h"
#include "core/ComposeCommands.h"
#include "core/ComposerConfig.h"
#include "core/WrittenCommands.h"
#include "disk/ExchangeFolder.h"
#include "disk/FolderMove.h"
#include "disk/LastDrive.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

using namespace ComposerId;

namespace {

// Each check box enables its companion exactly while it is ticked.
struct CompanionPair
{
    int checkBox;
    int companion; // the placeholders stand for the numeric edits laid over them
};
// A new check box with a companion needs only a row here: the start-up pass and the signal
// connections both walk this table. DownloadEmployeesCheck has no row because nothing depends on
// it.
constexpr CompanionPair kCompanions[] = {
    {UnitNameCheck, UnitNameEdit},
    {AdminPasswordCheck, AdminPasswordEdit},
    {AccuracyCheck, AccuracyCombo},
    {ClockCorrectionCheck, ClockCorrectionPlace},
    {SleepTimeCheck, SleepTimePlace},
    {DoorDelayCheck, DoorDelayCombo},
    {DirectOpeningCheck, DirectOpeningCombo},
    {RecordsCheck, RecordsCombo},
    {NoticeCheck, NoticeButton},
    {AddEmployeesCheck, AddEmployeesSelect},
    {AddFingerprintsCheck, AddFingerprintsSelect},
    {DeleteCheck, DeleteSelect},
    {DownloadFingerprintsCheck, DownloadFingerprintsSelect},
};

// Combo boxes the dialog fills itself, and the item selected at start.
struct ComboDefault
{
    int id;
    QStringList items;
    // An index into items, not a value: 2 in the door delay combo selects "3".
    int selected;
};

// Item i stands for i + 1 seconds, so index 0 is 1 second and index 14 is 15. The settings carry
// the index, so a change to the first item or the step shifts the meaning of doorDelayIndex.
QStringList doorDelayItems()
{
    QStringList items;
    for (int seconds = 1; seconds <= 15; ++seconds)
        items += QString::number(seconds);
    return items;
}

const QString kProgramTitle = QStringLiteral("tolvane");

bool ticked(const QWidget *dialog, int id)
{
    return control<QCheckBox>(dialog, id)->isChecked();
}

int comboIndex(const QWidget *dialog, int id)
{
    return control<QComboBox>(dialog, id)->currentIndex();
}

} // namespace

// The environment is moved into m_env first, and the other members are initialised from m_env, not
// from the emptied parameter. This relies on m_env being declared before them in the class.
CtolvaneDlg::CtolvaneDlg(ComposerEnvironment environment, QWidget *parent)
    : QDialog(parent)
    , m_env(std::move(environment))
    , m_language(m_env.languageFile)
    , m_prompts(m_env.prompts)
    , m_stagingFolder(m_env.stagingFolder)
{
    // m_prompts is the pointer used everywhere; m_ownPrompts only owns the fallback. It has to be
    // set before OnInitDialog, which may already show a refused password setting.
    if (!m_prompts) {
        m_ownPrompts = std::make_unique<DialogPrompts>(this, kProgramTitle);
        m_prompts = m_ownPrompts.get();
    }
    setWindowIcon(QIcon(ProgramIconPath()));
    buildDialog(this, MainDialogTemplate());
    if (m_env.createSelection) {
        // The chooser has this dialog as its owner and is also held by m_selection. The member is
        // destroyed before the QDialog base deletes its children, so the chooser is gone from the
        // child list by then and is not deleted twice.
        m_selection.reset(m_env.createSelection(this));
        connect(m_selection.get(), &EmployeeSelection::confirmed, this, &CtolvaneDlg::UpdateSelectionTips);
    }
    // The signals are connected only afterwards, so filling the controls here triggers no handler.
    OnInitDialog();
    connectCommands();
    createMenuBar();
    // 670 pixels do not fit a laptop screen at 125 %: OK and cancel must.
    FitDialogToScreen(this, {Ok, Cancel});
}

// Defined here because the header only forward-declares OperatorPrompts, and a unique_ptr needs
// the complete type to delete it.
CtolvaneDlg::~CtolvaneDlg() = default;

void CtolvaneDlg::OnInitDialog()
{
    const struct
    {
        int edit;
        int maxDigits;
        QStringView setting;
        // A reference into m_env, which outlives this table.
        const QString &value;
    } passwords[] = {
        {LoginPasswordEdit, kLoginPasswordDigits, ComposerConfig::kLoginPasswordKey, m_env.defaultLoginPassword},
        {AdminPasswordEdit, kAdminPasswordDigits, ComposerConfig::kAdminPasswordKey, m_env.defaultAdminPassword},
    };
    for (const auto &password : passwords) {
        auto *edit = control<QLineEdit>(this, password.edit);
        // The limit is set before the text, so the default is held to the same length as typed
        // input.
        edit->setMaxLength(password.maxDigits);
        const PasswordDefault taken = CheckPasswordSetting(password.setting, password.value, password.maxDigits, m_language);
        // A refusal is only reported; taken.value is put into the edit either way.
        if (taken.refusal)
            m_prompts->showMessage(*taken.refusal);
        edit->setText(taken.value);
    }
    auto *unitName = control<QLineEdit>(this, UnitNameEdit);
    // The edit is the validator's parent and deletes it.
    unitName->setValidator(new UnitNameValidator(unitName));

    // Selected at start are 良好 (index 1), 3 seconds (index 2) and 是 (index 0).
    const ComboDefault combos[] = {
        {AccuracyCombo, {QStringLiteral("普通"), QStringLiteral("良好"), QStringLiteral("精确")}, 1},
        {DoorDelayCombo, doorDelayItems(), 2},
        {DirectOpeningCombo, {QStringLiteral("是"), QStringLiteral("否")}, 0},
    };
    for (const ComboDefault &combo : combos) {
        auto *box = control<QComboBox>(this, combo.id);
        box->addItems(combo.items);
        box->setCurrentIndex(combo.selected);
    }

    // Has to come before the enabling pass below, because companion() hands out the two numeric
    // edits and they are still null until now.
    createNumericEdits();
    // The drive saved after the last delivery is passed in here; a later refresh does not pass it
    // again.
    FillDriveList(control<QComboBox>(this, DriveCombo), m_env.machine, LoadLastDrive());
    for (const CompanionPair &pair : kCompanions)
        applyEnablingRule(pair.checkBox);
    LoadDialogLanguage(this, m_language, u"UCD");
}

void CtolvaneDlg::createNumericEdits()
{
    // Laid over the placeholders, one pixel inside them on every side.
    const auto over = [this](int placeholder, int minimum, int maximum) {
        auto *edit = new CNumericEdit(NES_ALL, this);
        edit->setGeometry(findControl(this, placeholder)->geometry().adjusted(1, 1, -1, -1));
        edit->SetRange(minimum, maximum);
        edit->show();
        return edit;
    };
    // These limits match the ranges written in the check box labels of the main template.
    m_clockCorrection = over(ClockCorrectionPlace, -60, 60);
    m_sleepTime = over(SleepTimePlace, 1, 240);
}

void CtolvaneDlg::connectCommands()
{
    const auto onClick = [this](int id, void (CtolvaneDlg::*handler)()) {
        connect(control<QPushButton>(this, id), &QPushButton::clicked, this, handler);
    };
    onClick(Ok, &CtolvaneDlg::OnOK);
    // reject is a QDialog member, and its pointer converts to a CtolvaneDlg member pointer, so
    // cancel fits the same helper.
    onClick(Cancel, &QDialog::reject);
    onClick(RefreshButton, &CtolvaneDlg::OnRefreshDrives);
    onClick(BrowseButton, &CtolvaneDlg::OnBrowse);
    onClick(CreateFolderButton, &CtolvaneDlg::OnCreateFolder);
    onClick(ReloadLanguageButton, &CtolvaneDlg::OnReloadLanguage);
    onClick(NoticeButton, &CtolvaneDlg::OnNotice);
    // Each connection captures its own copy of id, which is how one handler serves four buttons.
    for (const int id : {AddEmployeesSelect, AddFingerprintsSelect, DeleteSelect, DownloadFingerprintsSelect})
        connect(control<QPushButton>(this, id), &QPushButton::clicked, this, [this, id] { ShowSelectionDialog(id); });
    // The new state that toggled() delivers is ignored; applyEnablingRule reads the check box
    // itself and can therefore also be called at start, without a signal.
    for (const CompanionPair &pair : kCompanions)
        connect(control<QCheckBox>(this, pair.checkBox), &QCheckBox::toggled, this,
                [this, id = pair.checkBox] { applyEnablingRule(id); });
}

// Maps a placeholder id to the numeric edit lying over it, and any other id to its own control.
// Without this, ticking the clock or sleep box would enable the covered placeholder and leave the
// visible edit as it was.
QWidget *CtolvaneDlg::companion(int controlId) const
{
    if (controlId == ClockCorrectionPlace)
        return m_clockCorrection;
    if (controlId == SleepTimePlace)
        return m_sleepTime;
    return findControl(this, controlId);
}

void CtolvaneDlg::applyEnablingRule(int checkBoxId)
{
    for (const CompanionPair &pair : kCompanions) {
        if (pair.checkBox == checkBoxId)
            companion(pair.companion)->setEnabled(ticked(this, checkBoxId));
    }
}

// Copies every value whether or not its check box is ticked; the flag beside it tells the
// composition if it counts. Combos are passed as positions, and Qt reports -1 for a combo without
// a selection. The numeric edits pass an out-of-range mark along with their number, so the number
// alone should not be relied on.
ComposeSettings CtolvaneDlg::readSettings() const
{
    ComposeSettings s;
    s.loginPassword = controlText(findControl(this, LoginPasswordEdit));
    s.unitNameFlag = ticked(this, UnitNameCheck);
    s.unitName = controlText(findControl(this, UnitNameEdit));
    s.adminPasswordFlag = ticked(this, AdminPasswordCheck);
    s.adminPassword = controlText(findControl(this, AdminPasswordEdit));
    s.accuracyFlag = ticked(this, AccuracyCheck);
    s.accuracyIndex = comboIndex(this, AccuracyCombo);
    s.clockCorrectionFlag = ticked(this, ClockCorrectionCheck);
    s.clockCorrection = m_clockCorrection->GetPos();
    s.clockCorrectionOutOfRange = m_clockCorrection->isOutOfRange();
    s.sleepTimeFlag = ticked(this, SleepTimeCheck);
    s.sleepTime = m_sleepTime->GetPos();
    s.sleepTimeOutOfRange = m_sleepTime->isOutOfRange();
    s.doorDelayFlag = ticked(this, DoorDelayCheck);
    s.doorDelayIndex = comboIndex(this, DoorDelayCombo);
    s.directOpeningFlag = ticked(this, DirectOpeningCheck);
    s.directOpeningIndex = comboIndex(this, DirectOpeningCombo);
    s.noticeFlag = ticked(this, NoticeCheck);
    s.noticeText = m_noticeText;
    s.recordsFlag = ticked(this, RecordsCheck);
    s.recordsIndex = comboIndex(this, RecordsCombo);
    s.deleteFlag = ticked(this, DeleteCheck);
    s.deleteList = m_deleteList.entries;
    s.downloadFingerprintsFlag = ticked(this, DownloadFingerprintsCheck);
    s.downloadList = m_downloadList.entries;
    s.addEmployeesFlag = ticked(this, AddEmployeesCheck);
    s.addEmployeeList = m_addEmployees.entries;
    s.addFingerprintsFlag = ticked(this, AddFingerprintsCheck);
    s.addTemplateList = m_addTemplates.entries;
    s.downloadEmployeesFlag = ticked(this, DownloadEmployeesCheck);
    s.driveText = controlText(findControl(this, DriveCombo));
    return s;
}

void CtolvaneDlg::OnOK()
{
    // One snapshot serves the whole run, so the drive saved and shown below is the one the files
    // were composed for, even if the controls change meanwhile.
    const ComposeSettings settings = readSettings();
    MoveReport moved;
    const ComposeOutcome outcome = ComposeCommands(settings, m_stagingFolder, m_language, *m_prompts, QString(), &moved);
    switch (outcome) {
    case ComposeOutcome::Delivered:
    case ComposeOutcome::PartlyDelivered: {
        // The files reached the disk: the next start offers it first.
        SaveLastDrive(settings.driveText);
        const QString exchangeFolder = ExchangeFolderPath(settings.driveText);
        // Without a result there is no confirmation message, but the drive has been saved already.
        if (const std::optional<QStringList> lines = WrittenCommandLines(exchangeFolder)) {
            const QString heading = m_language.message(Msg::Ucd::CommandsWritten, {exchangeFolder + QStringLiteral("/COMMAND.kvq")});
            m_prompts->showMessage(WrittenCommandsText(heading, *lines));
        }
        break;
    }
    // The report decides the wording: with no file moved, nothing was written; otherwise both
    // lists are named, for example "A, B" as moved and "C" as left behind.
    case ComposeOutcome::NotDelivered:
        // After No or Cancel in the replace question the operator learns what the disk holds now.
        if (moved.moved.isEmpty())
            m_prompts->showMessage(m_language.message(Msg::Ucd::NothingWritten));
        else
            m_prompts->showMessage(m_language.message(Msg::Ucd::PartlyWritten, {moved.moved.join(QStringLiteral(", ")),
                                                                                moved.leftBehind.join(QStringLiteral(", "))}));
        break;
    case ComposeOutcome::Stopped:
        break; // the composition said why
    }
}

void CtolvaneDlg::OnRefreshDrives()
{
    RefreshDriveList(control<QComboBox>(this, DriveCombo), m_env.machine);
}

void CtolvaneDlg::OnBrowse()
{
    BrowseForDrive(control<QComboBox>(this, DriveCombo), this, m_language.message(Msg::Ucd::BrowseCaption),
                   m_env.chooseFolder);
}

void CtolvaneDlg::OnCreateFolder()
{
    // An empty result keeps the present staging folder. Otherwise the next OK composes in the new
    // one, since OnOK passes m_stagingFolder; m_env keeps the folder from the start.
    const QString created = CreateExchangeFolder(controlText(findControl(this, DriveCombo)), m_language, *m_prompts);
    if (!created.isEmpty())
        m_stagingFolder = created;
}

void CtolvaneDlg::OnReloadLanguage()
{
    LoadDialogLanguage(this, m_language, u"UCD");
}

void CtolvaneDlg::createMenuBar()
{
    auto *bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("menuBar"));
    QMenu *help = bar->addMenu(m_language.message(Msg::Ucd::MenuHelp));
    help->setObjectName(QStringLiteral("menuHelp"));
    addSystemMenuItems(help);
    // Relies on addSystemMenuItems having added at least one action, with the about item first.
    // The shortcut is set only on the menu bar's action, so the context menu's short-lived copy
    // does not compete for the same key.
    help->actions().constFirst()->setShortcut(QKeySequence::HelpContents);
    PutMenuBarOnTop(this, bar);
}

void CtolvaneDlg::addSystemMenuItems(QMenu *menu)
{
    menu->addAction(QStringLiteral("关于 tolvane(&A)..."), this, &CtolvaneDlg::OnAbout);
}

void CtolvaneDlg::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    addSystemMenuItems(&menu);
    // exec() blocks until the menu closes, so the menu can live on the stack.
    menu.exec(event->globalPos());
}

void CtolvaneDlg::OnAbout()
{
    CAboutDlg(AboutDialogTemplate(QStringLiteral("tolvane"), ComposerId::ProgramIcon, ProgramIconPath()), this).exec();
}
