// The composer's main dialog driven as the operator drives it: its controls,
// the enabling rule, OK writing the command file onto a disk folder, the
// messages, the language file, the select buttons' tips and the small dialogs.
#include "ComposerFixture.h"
#include "TestFiles.h"

#include "CMyEdit.h"
#include "CNumericEdit.h"
#include "ComposerDialogs.h"
#include "SelectionPlacement.h"
#include "disk/DiskEntry.h"
#include "text/AnsiText.h"
#include "text/ProgramSettings.h"
#include "widgets/DialogTemplate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace ComposerId;
using Step = std::function<void(CtolvaneDlg *)>;
// QFETCH can only return types known to the meta-object system, and the data tables below pass
// whole functions as a column.
Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(EntryMode)

namespace {

// A click toggles the box, so calling this twice on the same id unticks it again. The row
// "unticked values stay out" relies on that.
void tick(CtolvaneDlg *dialog, int id)
{
    control<QCheckBox>(dialog, id)->click();
}

// Chinese text arrives through the input method, the rest key by key.
void type(QWidget *edit, const QString &text)
{
    // Selecting everything and deleting it first makes the text replace what the edit held instead
    // of adding to it. With an empty text this is all that happens, which is how the tests blank a
    // password or the drive.
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    // Stays true for an empty text, which then takes the key path and sends no keys.
    bool ascii = true;
    for (const QChar c : text)
        ascii = ascii && c.unicode() < 128;
    if (ascii) {
        QTest::keyClicks(edit, text);
        return;
    }
    // The whole text arrives as one commit, so the edit has to accept or refuse it in one piece,
    // unlike the key path, where each character is judged by itself.
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(edit, &event);
}

// Works for any control that can be typed into, the drive combo box included, because type() sends
// its events to whatever widget it is given. The two numeric edits are not reached this way: the
// tests go through clockCorrectionEdit() and sleepTimeEdit().
void typeInto(CtolvaneDlg *dialog, int id, const QString &text)
{
    type(findControl(dialog, id), text);
}

// The index counts from 0, so in the door delay list of 1 to 15 index 14 selects "15".
void pick(CtolvaneDlg *dialog, int id, int index)
{
    control<QComboBox>(dialog, id)->setCurrentIndex(index);
}

// The ids of the clock correction and the sleep time name placeholders only. The widget that is
// enabled and typed into lies over the placeholder and has its own accessor, so a check by id
// alone would look at the wrong widget.
QWidget *companionOf(CtolvaneDlg *dialog, int id)
{
    if (id == ClockCorrectionPlace)
        return dialog->clockCorrectionEdit();
    if (id == SleepTimePlace)
        return dialog->sleepTimeEdit();
    return findControl(dialog, id);
}

// Builds the exact bytes expected in the command file. Each line, the last one too, ends in CR LF,
// and the text is encoded through AnsiText because the tests compare raw bytes, not strings.
QByteArray commandFile(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    return AnsiText::encode(text);
}

// Runs the action once the next modal dialog or menu is up.
void whenModalOpens(std::function<void(QWidget *)> action)
{
    // A modal window blocks its caller in an event loop of its own, so the action has to be queued
    // before the call that opens the window; the zero timer then fires inside that loop. The
    // action must also close the window, or the opening call never returns. It is captured by
    // value because the timer outlives this function.
    QTimer::singleShot(0, [action] {
        // A menu is a popup and not a modal widget, so the popup is looked for first. With a menu
        // open over a dialog, the menu is the one found.
        QWidget *window = QApplication::activePopupWidget();
        if (!window)
            window = QApplication::activeModalWidget();
        // On failure QVERIFY leaves the lambda, so the action never gets a null window.
        QVERIFY(window);
        action(window);
    });
}

} // namespace

// Each test builds its own ComposerFixture, adjusts the environment or the files if it needs to,
// and then calls open(), because the dialog takes its settings when it is built. Controls are
// reached by their template ids through findControl() and control<T>(). What the dialog tells or
// asks the user ends up in f.prompts, where prompts.answer supplies the reply to a question about
// replacing a file. The outcome is then read from the disk folder as bytes and compared with
// commandFile().
class TestComposerDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs this once before the first test, so it has taken effect before any dialog is
    // built.
    void initTestCase() { KeepSettingsPrivate(); }
    void everyControlOfTheTemplate();
    void controlsAtStart_data();
    void controlsAtStart();
    void passwordSettingsAsTheEditsTakeThem_data();
    void passwordSettingsAsTheEditsTakeThem();
    void unitNameTakesNoLineBreak_data();
    void unitNameTakesNoLineBreak();
    void enablingRule_data();
    void enablingRule();
    void okWritesTheCommandFile_data();
    void okWritesTheCommandFile();
    void okRefusals_data();
    void okRefusals();
    void secondOkAsksBeforeReplacing();
    void createFolderButtonWritesStraightIntoIt();
    void refreshKeepsTheTypedDrive();
    void browseAndTheDiskUsedLast();
    void languageFile();
    void selectButtons_data();
    void selectButtons();
    void tipsOfTheSelectButtons();
    void noticeDialog();
    void aboutFromTheMenus();
    void cancelEndsTheDialog();
    void refusesWhatCannotBeWritten();
    void unitNameHoldsTheTerminalsLimit();
    void startedFromAnotherFolder();
};

void TestComposerDialog::everyControlOfTheTemplate()
{
    ComposerFixture f;
    CtolvaneDlg *dialog = f.open();
    const DialogTemplate &tmpl = MainDialogTemplate();
    // Dialog units scale with the font, so the expected pixels must be computed from the font the
    // dialog really uses.
    const DialogUnits units(dialog->font());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("U盘模块 命令下载工具"));
    // The captions need the CJK font of the set-up.
    QVERIFY(QFontMetrics(dialog->font()).inFont(QChar(0x76D8)));
    // The template's controls lie under the menu bar.
    const int menuBar = dialog->findChild<QMenuBar *>()->height();
    // The template's 325 by 335 units cover only the area under the menu bar; its height is added
    // in pixels, outside the unit conversion.
    QCOMPARE(dialog->size(), units.toPixels(QSize(325, 335)) + QSize(0, menuBar));
    QCOMPARE(tmpl.controls.size(), 43);
    for (const ControlTemplate &c : tmpl.controls) {
        // Controls with a negative id count towards the 43 but are not checked one by one.
        if (c.id < 0)
            continue;
        const QWidget *widget = findControl(dialog, c.id);
        QVERIFY2(widget, qPrintable(QString::number(c.id)));
        const QRect expected = units.toPixels(c.dlu);
        // Positions are relative to the dialog, so each control is shifted down by the menu bar's
        // height. Of the size only the width is compared; a control may be taller or lower than
        // its template entry.
        QCOMPARE(widget->pos(), expected.topLeft() + QPoint(0, menuBar));
        QCOMPARE(widget->width(), expected.width());
        // isVisible() is true only when the parents are shown too, so this also needs open() to
        // have shown the dialog.
        QCOMPARE(widget->isVisible(), !(c.style & Hidden));
    }
    // The numeric edits lie one pixel inside their placeholders.
    QCOMPARE(dialog->clockCorrectionEdit()->geometry(),
             findControl(dialog, ClockCorrectionPlace)->geometry().adjusted(1, 1, -1, -1));
    // The adjustment takes one pixel off each side: a placeholder of 40 by 14 would hold an edit
    // of 38 by 12.
    QCOMPARE(dialog->sleepTimeEdit()->geometry(), findControl(dialog, SleepTimePlace)->geometry().adjusted(1, 1, -1, -1));
}

// The ids are written as plain numbers, so a changed constant in ComposerId shows up here. The
// items column only matters for combo boxes; the other rows leave it empty and it is not compared
// for them.
void TestComposerDialog::controlsAtStart_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<bool>("hidden");

    QTest::newRow("drive label") << 1045 << QStringLiteral("选择U盘") << QStringList() << false;
    QTest::newRow("hidden folder button") << 1031 << QStringLiteral("创建目录") << QStringList() << true;
    QTest::newRow("hidden language button") << 1021 << QStringLiteral("确定") << QStringList() << true;
    QTest::newRow("hidden notice box") << 1002 << QStringLiteral("通知消息") << QStringList() << true;
    QTest::newRow("hidden notice button") << 1037 << QStringLiteral("设置") << QStringList() << true;
    QTest::newRow("login password") << 1011 << QStringLiteral("003817") << QStringList() << false;
    QTest::newRow("admin password label") << 1001 << QStringLiteral("管理员密码(00001-09999):") << QStringList() << false;
    QTest::newRow("admin password") << 1010 << QStringLiteral("03817") << QStringList() << false;
    QTest::newRow("accuracy") << 1012 << QStringLiteral("良好")
                              << QStringList{QStringLiteral("普通"), QStringLiteral("良好"), QStringLiteral("精确")} << false;
    QStringList delays;
    for (int i = 1; i <= 15; ++i)
        delays += QString::number(i);
    // The text is the selected entry, not an index: "3" is the third of fifteen.
    QTest::newRow("door delay") << 1017 << QStringLiteral("3") << delays << false;
    QTest::newRow("direct opening") << 1019 << QStringLiteral("是") << QStringList{QStringLiteral("是"), QStringLiteral("否")}
                                    << false;
    // An empty text beside two items means that nothing is selected yet, and a ticked box in this
    // state is refused on OK.
    QTest::newRow("records, no selection") << 1022 << QString()
                                           << QStringList{QStringLiteral("新记录"), QStringLiteral("全部记录")} << false;
    QTest::newRow("OK") << 1 << QStringLiteral("确定") << QStringList() << false;
    QTest::newRow("cancel") << 2 << QStringLiteral("取消") << QStringList() << false;
}

void TestComposerDialog::controlsAtStart()
{
    QFETCH(int, id);
    QFETCH(QString, text);
    QFETCH(QStringList, items);
    QFETCH(bool, hidden);
    ComposerFixture f;
    CtolvaneDlg *dialog = f.open();
    QWidget *widget = findControl(dialog, id);
    QVERIFY(widget);
    QCOMPARE(controlText(widget), text);
    QCOMPARE(widget->isHidden(), hidden);
    // The kind of widget decides which further checks apply, so one data table serves labels,
    // buttons, edits and combo boxes.
    if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        QStringList shown;
        for (int i = 0; i < combo->count(); ++i)
            shown += combo->itemText(i);
        QCOMPARE(shown, items);
    }
    if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        // The admin password edit starts disabled, and a disabled widget ignores keys; without the
        // tick the typing below would change nothing.
        if (id == AdminPasswordEdit)
            tick(dialog, AdminPasswordCheck);
        QCOMPARE(edit->echoMode(), QLineEdit::Password);
        QCOMPARE(edit->maxLength(), id == LoginPasswordEdit ? 6 : 5);
        // Digits only, and no more than the limit.
        type(edit, QStringLiteral("12a34567"));
        // The letter is dropped and typing goes on: 1, 2, 3, 4, 5 and 6 fill the login edit and
        // the 7 is refused, while the admin edit is full after the 5.
        QCOMPARE(edit->text(), id == LoginPasswordEdit ? QStringLiteral("123456") : QStringLiteral("12345"));
    }
    // Only OK may react to Enter. The hidden button 1021 bears the same caption, so the id tells
    // them apart.
    if (auto *button = qobject_cast<QPushButton *>(widget))
        QCOMPARE(button->isDefault(), id == Ok);
}

// Each row gives the two settings and the messages expected when the dialog opens. When both are
// refused, the login message comes first.
void TestComposerDialog::passwordSettingsAsTheEditsTakeThem_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("admin");
    QTest::addColumn<QStringList>("messages");

    const QString loginRefused = QStringLiteral("设置DefaultLoginPassword的值不是至多6位的数字,未使用。");
    const QString adminRefused = QStringLiteral("设置DefaultAdminPassword的值不是至多5位的数字,未使用。");
    QTest::newRow("both taken") << "246810" << "01234" << QStringList();
    // An empty setting is taken without a message when the dialog opens; an empty login password
    // is only refused later, on OK.
    QTest::newRow("empty is what an edit may hold") << "" << "" << QStringList();
    QTest::newRow("login of eight digits") << "12345678" << "01234" << QStringList{loginRefused};
    // The sign makes this no plain run of digits, although it would convert to a number and is
    // short enough.
    QTest::newRow("negative login") << "-5" << "01234" << QStringList{loginRefused};
    QTest::newRow("login with a letter") << "1a" << "01234" << QStringList{loginRefused};
    QTest::newRow("admin of six digits") << "246810" << "012345" << QStringList{adminRefused};
    QTest::newRow("both refused") << "12 345" << "0,123" << QStringList{loginRefused, adminRefused};
}

void TestComposerDialog::passwordSettingsAsTheEditsTakeThem()
{
    QFETCH(QString, login);
    QFETCH(QString, admin);
    QFETCH(QStringList, messages);
    ComposerFixture f;
    // Both values must be in place before open(), since the dialog fills its edits while it is
    // being built.
    f.environment.defaultLoginPassword = login;
    f.environment.defaultAdminPassword = admin;
    CtolvaneDlg *dialog = f.open();
    QCOMPARE(f.prompts.messages, messages);
    // Whether a setting was taken is read from the expected messages, which contain the setting's
    // name. This saves a separate data column.
    const bool loginTaken = !messages.join(QString()).contains(QStringLiteral("DefaultLoginPassword"));
    const bool adminTaken = !messages.join(QString()).contains(QStringLiteral("DefaultAdminPassword"));
    // A refused setting leaves its edit empty, neither cut to length nor replaced by a default,
    // and it does not keep the other setting from being used.
    QCOMPARE(controlText(findControl(dialog, LoginPasswordEdit)), loginTaken ? login : QString());
    QCOMPARE(controlText(findControl(dialog, AdminPasswordEdit)), adminTaken ? admin : QString());
}

void TestComposerDialog::unitNameTakesNoLineBreak_data()
{
    QTest::addColumn<bool>("throughInputMethod"); // else inserted as a paste is
    QTest::addColumn<QString>("offered");
    // The offered text goes on with something that reads like a command. If the break got into the
    // name, the file would hold a delete command at the start of a line of its own.
    QTest::newRow("LF through the input method") << true << QStringLiteral("B\n(ID,ygdel,000001)");
    QTest::newRow("CR LF pasted") << false << QStringLiteral("B\r\n(ID,ygdel,000001)");
    QTest::newRow("CR pasted") << false << QStringLiteral("\r");
}

void TestComposerDialog::unitNameTakesNoLineBreak()
{
    QFETCH(bool, throughInputMethod);
    QFETCH(QString, offered);
    ComposerFixture f;
    CtolvaneDlg *dialog = f.open();
    tick(dialog, UnitNameCheck);
    // Starting from "A" shows that the offered text is refused as a whole. Had only the break been
    // removed, the edit would now begin with "AB".
    typeInto(dialog, UnitNameEdit, QStringLiteral("A"));
    auto *edit = control<QLineEdit>(dialog, UnitNameEdit);
    if (throughInputMethod) {
        QInputMethodEvent event;
        event.setCommitString(offered);
        QApplication::sendEvent(edit, &event);
    } else {
        // QLineEdit::insert() validates the result before taking it, so a refused text leaves the
        // old one standing.
        edit->insert(offered);
    }
    QCOMPARE(edit->text(), QStringLiteral("A"));

    typeInto(dialog, DriveCombo, f.driveText());
    control<QPushButton>(dialog, Ok)->click();
    QCOMPARE(f.prompts.messages.size(), 1);
    // The message repeats the written lines, so the name is checked both as shown to the operator
    // and, below, as stored on the disk.
    QVERIFY(f.prompts.messages.first().endsWith(QStringLiteral("  (ID,setname,A)\n  (ID,saveinfo)")));
    QCOMPARE(readAll(f.exchangeFile(QStringLiteral("COMMAND.kvq"))),
             commandFile({QStringLiteral("(ID,password,003817)"), QStringLiteral("(ID,setname,A)"), QStringLiteral("(ID,saveinfo)")}));
}

void TestComposerDialog::enablingRule_data()
{
    QTest::addColumn<int>("checkBox");
    QTest::addColumn<int>("companion");
    // Each pair is a check box and the control it governs. A new pair needs its control in the
    // list at the end of enablingRule() too, if it is to be checked for staying disabled when
    // other boxes are ticked.
    const std::pair<int, int> pairs[] = {
        {1000, 1004}, {1001, 1010}, {1003, 1012}, {1005, 1033}, {1007, 1035}, {1009, 1017}, {1008, 1019},
        {1013, 1022}, {1002, 1037}, {1014, 1029}, {1015, 1032}, {1016, 1034}, {1018, 1036},
    };
    // The row name is built from the pair, for instance "1000 enables 1004", so a failure names
    // the controls at fault.
    for (const auto &[box, companion] : pairs)
        QTest::addRow("%d enables %d", box, companion) << box << companion;
}

void TestComposerDialog::enablingRule()
{
    QFETCH(int, checkBox);
    QFETCH(int, companion);
    ComposerFixture f;
    CtolvaneDlg *dialog = f.open();
    auto *box = control<QCheckBox>(dialog, checkBox);
    QWidget *partner = companionOf(dialog, companion);
    QVERIFY(!box->isChecked());
    QVERIFY(!partner->isEnabled());

    box->click();
    QVERIFY(partner->isEnabled());
    // A numeric edit is made of several widgets, and one of them could stay disabled on its own
    // while the whole reports enabled.
    for (QWidget *part : partner->findChildren<QWidget *>())
        QVERIFY(part->isEnabled());
    // Taken while the control is enabled, then compared after unticking: disabling must not clear
    // what was entered.
    const QString value = controlText(partner);

    box->click();
    QVERIFY(!partner->isEnabled());
    QCOMPARE(controlText(partner), value);
    // Ticking one box enables nothing else.
    box->click();
    // The ids 1033 and 1035 are left out, so these two are not looked at when another box is
    // ticked.
    for (const int other : {1004, 1010, 1012, 1017, 1019, 1022, 1029, 1032, 1034, 1036, 1037}) {
        if (other != companion)
            QVERIFY2(!findControl(dialog, other)->isEnabled(), qPrintable(QString::number(other)));
    }
}

// The steps run on a dialog whose drive is already filled in. Every expected list starts with the
// password line and ends with saveinfo, whatever is ticked between them.
void TestComposerDialog::okWritesTheCommandFile_data()
{
    QTest::addColumn<Step>("steps");
    QTest::addColumn<QStringList>("lines");

    const QString login = QStringLiteral("(ID,password,003817)");
    const QString last = QStringLiteral("(ID,saveinfo)");
    QTest::newRow("nothing ticked") << Step([](CtolvaneDlg *) {}) << QStringList{login, last};
    // A login password is filled up with zeros to six digits, so "42" becomes 000042.
    QTest::newRow("short login password") << Step([](CtolvaneDlg *d) { typeInto(d, LoginPasswordEdit, QStringLiteral("42")); })
                                          << QStringList{QStringLiteral("(ID,password,000042)"), last};
    // Each box is ticked before its value is entered, since the edits are disabled until then. The
    // values take different routes into the file: the admin password 00123 loses its zeros,
    // accuracy is written as its index 2, and the door delay at index 14 as the 15 it shows.
    QTest::newRow("every setting") << Step([](CtolvaneDlg *d) {
        tick(d, UnitNameCheck);
        typeInto(d, UnitNameEdit, QStringLiteral("考勤一部"));
        tick(d, AdminPasswordCheck);
        typeInto(d, AdminPasswordEdit, QStringLiteral("00123"));
        tick(d, AccuracyCheck);
        pick(d, AccuracyCombo, 2);
        tick(d, ClockCorrectionCheck);
        // The correction is written with 128 added, so that it is never negative: -60 gives 68,
        // and the untouched edit in the next row gives 128.
        type(d->clockCorrectionEdit()->edit(), QStringLiteral("-60"));
        tick(d, SleepTimeCheck);
        type(d->sleepTimeEdit()->edit(), QStringLiteral("240"));
        tick(d, DoorDelayCheck);
        pick(d, DoorDelayCombo, 14);
        tick(d, DirectOpeningCheck);
        // Index 1 is the entry for no and is written as 0, so here the value is not the index.
        pick(d, DirectOpeningCombo, 1);
    }) << QStringList{login,
                      QStringLiteral("(ID,setname,考勤一部)"),
                      QStringLiteral("(ID,setpassword,123)"),
                      QStringLiteral("(ID,setomjd,2)"),
                      QStringLiteral("(ID,setproof,68)"),
                      QStringLiteral("(ID,setsleepclock,240)"),
                      QStringLiteral("(ID,setdoorclock,15)"),
                      QStringLiteral("(ID,setkqopendoor,0)"),
                      last};
    QTest::newRow("numeric edits at their defaults") << Step([](CtolvaneDlg *d) {
        tick(d, ClockCorrectionCheck);
        tick(d, SleepTimeCheck);
    }) << QStringList{login, QStringLiteral("(ID,setproof,128)"), QStringLiteral("(ID,setsleepclock,1)"), last};
    // The second tick unticks the box. The name stays in the edit, but the tick alone decides
    // whether a line is written.
    QTest::newRow("unticked values stay out") << Step([](CtolvaneDlg *d) {
        tick(d, UnitNameCheck);
        typeInto(d, UnitNameEdit, QStringLiteral("Unit"));
        tick(d, UnitNameCheck);
    }) << QStringList{login, last};
    QTest::newRow("downloads") << Step([](CtolvaneDlg *d) {
        tick(d, RecordsCheck);
        pick(d, RecordsCombo, 0);
        tick(d, DownloadEmployeesCheck);
    }) << QStringList{login, QStringLiteral("(ID,kqnewdata)"), QStringLiteral("(ID,ygdata)"), last};
    QTest::newRow("delete list") << Step([](CtolvaneDlg *d) {
        tick(d, DeleteCheck);
        // The click has to come first: it brings up the selection that choose() then answers in
        // the operator's place.
        control<QPushButton>(d, DeleteSelect)->click();
        d->findChild<FakeSelection *>()->choose(
            {employeeEntry(QStringLiteral("123"), QStringLiteral("张三, Jr"), 1, QString(), 1), employeeEntry(QStringLiteral("0045"))});
    }) << QStringList{login, QStringLiteral("(ID,ygdel,000123)"), QStringLiteral("(ID,ygdel,000045)"), last};
    // chopped(1) removes the final separator that the fixture's drive text carries; the file has
    // to land in the same place without it.
    QTest::newRow("drive text without its trailing separator") << Step([](CtolvaneDlg *d) {
        const QString drive = controlText(findControl(d, DriveCombo));
        typeInto(d, DriveCombo, drive.chopped(1));
    }) << QStringList{login, last};
}

void TestComposerDialog::okWritesTheCommandFile()
{
    QFETCH(Step, steps);
    QFETCH(QStringList, lines);
    ComposerFixture f;
    CtolvaneDlg *dialog = f.open();
    // Typed before the steps run, so that a step can still change the drive.
    typeInto(dialog, DriveCombo, f.driveText());
    steps(dialog);
    QTest::mouseClick(control<QPushButton>(dialog, Ok), Qt::LeftButton);

    QCOMPARE(f.prompts.messages.size(), 1);
    QVERIFY(f.prompts.messages.first().startsWith(QStringLiteral("已写入")));
    QCOMPARE(readAll(f.exchangeFile(QStringLiteral("COMMAND.kvq"))), commandFile(lines));
    // Nothing may be left behind in the staging folder once the file is on the disk.
    QCOMPARE(QDir(f.environment.stagingFolder).entryList(QDir::Files), QStringList());
    // OK does not close the dialog, so the operator can write another disk.
    QVERIFY(dialog->isVisible());
}

// Each step brings about one reason for refusing. The drive is valid beforehand, so the message
// can only come from what the step changed.
void TestComposerDialog::okRefusals_data()
{
    QTest::addColumn<Step>("steps");
    QTest::addColumn<QString>("message"); // "DISK/" stands for the disk folder

    QTest::newRow("empty login password") << Step([](CtolvaneDlg *d) { typeInto(d, LoginPasswordEdit, QString()); })
                                          << QStringLiteral("密码不能为空");
    // Five digits fit the edit, so this is caught on OK and not while typing: 12345 lies above
    // 09999.
    QTest::newRow("admin password without leading zero") << Step([](CtolvaneDlg *d) {
        tick(d, AdminPasswordCheck);
        typeInto(d, AdminPasswordEdit, QStringLiteral("12345"));
    }) << QStringLiteral("请输入00001~09999间数字!");
    QTest::newRow("no drive") << Step([](CtolvaneDlg *d) { typeInto(d, DriveCombo, QString()); })
                              << QStringLiteral("请选择U盘");
    // Names a folder below the disk that does not exist. It has to be reported and not created,
    // which okRefusals() checks afterwards.
    QTest::newRow("drive folder missing") << Step([](CtolvaneDlg *d) {
        typeInto(d, DriveCombo, controlText(findControl(d, DriveCombo)) + QStringLiteral("usb/"));
    }) << QStringLiteral("文件夹\"DISK/usb/\"不存在,请检查U盘是否已插好。");
    QTest::newRow("drive text names a file") << Step([](CtolvaneDlg *d) {
        const QString file = controlText(findControl(d, DriveCombo)) + QStringLiteral("notes.txt");
        writeTestFile(file, "x");
        typeInto(d, DriveCombo, file);
    }) << QStringLiteral("\"DISK/notes.txt\"不是文件夹,请选择U盘。");
    // The link's target does not exist either. Writing through the link would create "elsewhere"
    // outside the exchange folder, and okRefusals() checks that it did not appear.
    QTest::newRow("exchange folder is a link") << Step([](CtolvaneDlg *d) {
        const QString drive = controlText(findControl(d, DriveCombo));
        QFile::link(drive + QStringLiteral("elsewhere"), drive + QStringLiteral("KVQ"));
    }) << QStringLiteral("\"DISK/KVQ\"是符号链接,不是文件夹,未写入任何文件。");
}

void TestComposerDialog::okRefusals()
{
    QFETCH(Step, steps);
    QFETCH(QString, message);
    ComposerFixture f;
    CtolvaneDlg *dialog = f.open();
    typeInto(dialog, DriveCombo, f.driveText());
    steps(dialog);
    control<QPushButton>(dialog, Ok)->click();

    // The comparison is with a list of one, so a second message would fail the test as well. DISK/
    // can only be replaced here, because the fixture's folder is not known when the data rows are
    // built.
    QCOMPARE(f.prompts.messages, QStringList{message.replace(QStringLiteral("DISK/"), f.driveText())});
    QCOMPARE(EntryKindOf(f.exchangeFile(QStringLiteral("COMMAND.kvq"))), EntryKind::Missing);
    QVERIFY(!QFile::exists(f.driveText() + QStringLiteral("usb")));
    QVERIFY(!QFile::exists(f.driveText() + QStringLiteral("elsewhere")));
    // A refusal leaves no half-finished file in the staging folder.
    QCOMPARE(QDir(f.environment.stagingFolder).entryList(QDir::Files), QStringList());
    QVERIFY(dialog->isVisible());
}

void TestComposerDialog::secondOkAsksBeforeReplacing()
{
    ComposerFixture f;
    CtolvaneDlg *dialog = f.open();
    typeInto(dialog, DriveCombo, f.driveText());
    control<QPushButton>(dialog, Ok)->click();
    // The disk held no command file yet, so there was nothing to ask about.
    QCOMPARE(f.prompts.questions, QStringList());
    // What was written, as kvq compose prints it: the file and its lines, the password masked.
    QCOMPARE(f.prompts.messages, QStringList{QStringLiteral("已写入") + f.exchangeFile(QStringLiteral("COMMAND.kvq"))
                                             + QStringLiteral(":\n  (ID,password,******)\n  (ID,saveinfo)")});

    // A changed password makes the old and the new file differ, so the bytes show which of them is
    // on the disk.
    typeInto(dialog, LoginPasswordEdit, QStringLiteral("1"));
    // No and Cancel come to the same here: one question, one message, and the file stays as it
    // was.
    for (const ReplaceAnswer answer : {ReplaceAnswer::No, ReplaceAnswer::Cancel}) {
        f.prompts.answer = answer;
        // The logs are emptied on each pass, so that the comparisons see only what this click
        // caused.
        f.prompts.messages.clear();
        f.prompts.questions.clear();
        control<QPushButton>(dialog, Ok)->click();
        QCOMPARE(f.prompts.questions, QStringList{f.exchangeFile(QStringLiteral("COMMAND.kvq"))});
        QCOMPARE(f.prompts.messages, QStringList{QStringLiteral("未写入任何文件,U盘上的文件保持原样。")});
        // Still the first password, although the edit now holds "1".
        QCOMPARE(readAll(f.exchangeFile(QStringLiteral("COMMAND.kvq"))),
                 commandFile({QStringLiteral("(ID,password,003817)"), QStringLiteral("(ID,saveinfo)")}));
    }

    f.prompts.answer = ReplaceAnswer::Yes;
    control<QPushButton>(dialog, Ok)->click();
    // After Yes the new password is there, filled up to 000001.
    QCOMPARE(readAll(f.exchangeFile(QStringLiteral("COMMAND.kvq"))),
             commandFile({QStringLiteral("(ID,password,000001)"), QStringLiteral("(ID,saveinfo)")}));
}

void TestComposerDialog::createFolderButtonWritesStraightIntoIt()
{
    ComposerFixture f;
    CtolvaneDlg *dialog = f.open();
    control<QPushButton>(dialog, CreateFolderButton)->click();
    // No drive has been entered yet, so the button asks for one and creates nothing.
    QCOMPARE(f.prompts.messages, QStringList{QStringLiteral("请选择U盘")});

    typeInto(dialog, DriveCombo, f.driveText());
    control<QPushButton>(dialog, CreateFolderButton)->click();
    QVERIFY(QDir(f.driveText() + QStringLiteral("KVQ")).exists());
    // From here on the folder on the disk is the staging folder itself, so OK writes its file
    // directly where the terminal's files belong.
    QCOMPARE(dialog->stagingFolder(), f.driveText() + QStringLiteral("KVQ"));

    control<QPushButton>(dialog, Ok)->click();
    // The folder is new and empty, so OK has nothing to replace and asks nothing.
    QCOMPARE(f.prompts.questions, QStringList());
    QCOMPARE(readAll(f.exchangeFile(QStringLiteral("COMMAND.kvq"))),
             commandFile({QStringLiteral("(ID,password,003817)"), QStringLiteral("(ID,saveinfo)")}));

    // A folder that exists already is refused with the fixed text.
    f.prompts.messages.clear();
    // The folder made by the first press is now in the way. The button does not reuse it but asks
    // the operator to move it.
    control<QPushButton>(dialog, CreateFolderButton)->click();
    QCOMPARE(f.prompts.messages,
             QStringList{QStringLiteral("创建文件夹错，如果 ") + f.driveText() + QStringLiteral(" 下面有'KVQ'目录请移走")});
}

void TestComposerDialog::refreshKeepsTheTypedDrive()
{
    ComposerFixture f;
    // Imitates a machine with one removable device, sdc, by files under the fixture's folder: a
    // block device entry with its removable flag and a mount table.
    QDir(f.dir.path()).mkpath(QStringLiteral("block/sdc"));
    // A QVERIFY in a lambda only leaves the lambda, so a failed write is recorded while the test
    // itself runs on.
    auto writeFile = [](const QString &path, const QByteArray &bytes) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    writeFile(f.dir.filePath(QStringLiteral("block/sdc/removable")), "1\n");
    writeFile(f.environment.machine.mountTable, "/dev/sda1 / ext4 rw 0 0\n");
    CtolvaneDlg *dialog = f.open();
    auto *drives = control<QComboBox>(dialog, DriveCombo);
    // The device is removable but not mounted, and sda1 is mounted but has no removable flag.
    // Neither is offered.
    QCOMPARE(drives->count(), 0);

    // The same device now appears in the mount table, as if the disk had been plugged in while the
    // dialog was open.
    writeFile(f.environment.machine.mountTable, "/dev/sda1 / ext4 rw 0 0\n/dev/sdc /media/usb vfat rw 0 0\n");
    typeInto(dialog, DriveCombo, QStringLiteral("/somewhere/"));
    QTest::mouseClick(control<QPushButton>(dialog, RefreshButton), Qt::LeftButton);
    // Only the removable mount is listed, with a separator added to its path. Filling the list
    // must not put its first entry over what the operator typed.
    QCOMPARE(drives->count(), 1);
    QCOMPARE(drives->itemText(0), QStringLiteral("/media/usb/"));
    QCOMPARE(drives->currentText(), QStringLiteral("/somewhere/"));
}

void TestComposerDialog::browseAndTheDiskUsedLast()
{
    ComposerFixture f;
    QStringList starts;
    QString chosen = f.driveText().chopped(1);
    // Stands in for the folder dialog: it notes where browsing would start and returns the present
    // value of chosen. The capture is by reference, so clearing chosen later turns the next call
    // into a cancelled one.
    f.environment.chooseFolder = [&](const QString &start) {
        starts += start;
        return chosen;
    };
    CtolvaneDlg *dialog = f.open();
    auto *drives = control<QComboBox>(dialog, DriveCombo);
    QCOMPARE(drives->currentText(), QString());
    QCOMPARE(controlText(findControl(dialog, BrowseButton)), QStringLiteral("浏览..."));
    typeInto(dialog, DriveCombo, QStringLiteral("/typed/"));
    control<QPushButton>(dialog, BrowseButton)->click();
    // The chosen path came without its last separator and is shown with one.
    QCOMPARE(drives->currentText(), f.driveText());
    chosen.clear(); // cancelled
    control<QPushButton>(dialog, BrowseButton)->click();
    QCOMPARE(drives->currentText(), f.driveText());
    // Browsing starts from the text in the box each time: first from the typed path, then from the
    // folder chosen before.
    QCOMPARE(starts, (QStringList{QStringLiteral("/typed/"), f.driveText()}));

    // A refused OK uses no disk; a delivered one makes it the first offered.
    typeInto(dialog, LoginPasswordEdit, QString());
    control<QPushButton>(dialog, Ok)->click();
    // Opening the dialog again shows whether the drive was remembered. The refused OK must not
    // have stored it, so the new dialog starts with an empty drive.
    QCOMPARE(f.open()->readSettings().driveText, QString());
    // open() has put a new dialog into the fixture, so the pointer has to be fetched again before
    // it is used.
    dialog = f.dialog.get();
    typeInto(dialog, DriveCombo, f.driveText());
    control<QPushButton>(dialog, Ok)->click();
    QVERIFY(QFile::exists(f.exchangeFile(QStringLiteral("COMMAND.kvq"))));
    // The combo box belongs to the newly opened dialog as well, so it is looked up anew.
    drives = control<QComboBox>(f.open(), DriveCombo);
    QCOMPARE(drives->currentText(), f.driveText());
    QCOMPARE(drives->itemText(0), f.driveText());
}

void TestComposerDialog::languageFile()
{
    ComposerFixture f;
    // The id lists contain empty entries, a trailing comma and ids with no control, 4711 and 4712,
    // and some keys have no value. None of this may keep the usable entries from being applied.
    f.writeLanguageFile("[LANGUAGE]\r\n"
                        "UCDcontrolID=,1000,,1030,4711,1046,\r\n"
                        "UCDcomboboxID=1022,,1012,1019,4712\r\n"
                        "UCDdlgTitle=USB disk command tool\r\n"
                        "[UCDCONTROL]\r\n"
                        "1000=Unit name:\r\n"
                        "1030=Refresh\r\n"
                        "4711=Ghost\r\n"
                        "1046=\r\n"
                        "[UCDCOMBOBOX]\r\n"
                        "1022=New,All\r\n"
                        "1012=Low,,High,\r\n"
                        "1019=\r\n"
                        "4712=a,b\r\n"
                        "[UCDMSG]\r\n"
                        "msg7=Deleting %d employees:\r\n");
    CtolvaneDlg *dialog = f.open();
    QCOMPARE(dialog->windowTitle(), QStringLiteral("USB disk command tool"));
    QCOMPARE(controlText(findControl(dialog, 1000)), QStringLiteral("Unit name:"));
    QCOMPARE(controlText(findControl(dialog, 1030)), QStringLiteral("Refresh"));
    // The key 1046 has no value, so the control keeps its built-in caption instead of going blank.
    QCOMPARE(controlText(findControl(dialog, 1046)), QStringLiteral("登陆密码:"));
    auto *records = control<QComboBox>(dialog, RecordsCombo);
    QCOMPARE(records->count(), 2);
    // The list had no selection before. Replacing its items selects the first one, which is why
    // the OK further down writes a records line without any pick().
    QCOMPARE(records->currentText(), QStringLiteral("New"));
    auto *accuracy = control<QComboBox>(dialog, AccuracyCombo);
    // "Low,,High," gives two items, as empty parts are skipped. The selection moves to the first,
    // although the built-in list started on its second.
    QCOMPARE(accuracy->count(), 2);
    QCOMPARE(accuracy->currentText(), QStringLiteral("Low"));
    // An empty item list leaves the built-in items and their selection alone.
    QCOMPARE(control<QComboBox>(dialog, DirectOpeningCombo)->currentText(), QStringLiteral("是"));

    // The file's texts serve the tips, and OK works on the replaced items.
    tick(dialog, DeleteCheck);
    control<QPushButton>(dialog, DeleteSelect)->click();
    f.selection->choose({employeeEntry(QStringLiteral("1"), QStringLiteral("a")), employeeEntry(QStringLiteral("2"), QStringLiteral("b"))});
    // The %d of msg7 is replaced by the number of entries, and each entry follows on a line of its
    // own, indented by five spaces.
    QCOMPARE(findControl(dialog, DeleteSelect)->toolTip(),
             QStringLiteral("Deleting 2 employees:\n     1,a,0,,0\n     2,b,0,,0"));
    tick(dialog, RecordsCheck);
    typeInto(dialog, DriveCombo, f.driveText());
    control<QPushButton>(dialog, Ok)->click();
    // The record kind follows the position in the list and not its text, so "New" at index 0 still
    // gives kqnewdata.
    QCOMPARE(readAll(f.exchangeFile(QStringLiteral("COMMAND.kvq"))),
             commandFile({QStringLiteral("(ID,password,003817)"), QStringLiteral("(ID,kqnewdata)"),
                          QStringLiteral("(ID,ygdel,000001)"), QStringLiteral("(ID,ygdel,000002)"),
                          QStringLiteral("(ID,saveinfo)")}));

    // The hidden button reads the edited file again.
    f.writeLanguageFile("[LANGUAGE]\r\nUCDcontrolID=1030\r\n[UCDCONTROL]\r\n1030=Reload\r\n");
    // click() works on a hidden button, where a simulated mouse press could not reach it.
    control<QPushButton>(dialog, ReloadLanguageButton)->click();
    QCOMPARE(controlText(findControl(dialog, 1030)), QStringLiteral("Reload"));
    // The new file does not mention 1000. Its caption stays as the first file set it and does not
    // fall back to the built-in text.
    QCOMPARE(controlText(findControl(dialog, 1000)), QStringLiteral("Unit name:"));
}

// Only adding fingerprints chooses among templates. Downloading them chooses employees, although
// its button also deals with fingerprints.
void TestComposerDialog::selectButtons_data()
{
    QTest::addColumn<int>("checkBox");
    QTest::addColumn<int>("button");
    QTest::addColumn<EntryMode>("mode");
    QTest::newRow("add employees") << 1014 << 1029 << EntryMode::Employee;
    QTest::newRow("add fingerprints") << 1015 << 1032 << EntryMode::Template;
    QTest::newRow("delete") << 1016 << 1034 << EntryMode::Employee;
    QTest::newRow("download fingerprints") << 1018 << 1036 << EntryMode::Employee;
}

void TestComposerDialog::selectButtons()
{
    QFETCH(int, checkBox);
    QFETCH(int, button);
    QFETCH(EntryMode, mode);
    ComposerFixture f;
    CtolvaneDlg *dialog = f.open();
    tick(dialog, checkBox);
    QTest::mouseClick(control<QPushButton>(dialog, button), Qt::LeftButton);
    QVERIFY(f.selection->isVisible());
    QCOMPARE(f.selection->owner, dialog);
    QCOMPARE(f.selection->mode, mode);
    const QWidget *pressed = findControl(dialog, button);
    // Placement works in screen coordinates, so the button's corner is mapped from the button to
    // the screen first.
    const QRect buttonRect(pressed->mapToGlobal(QPoint(0, 0)), pressed->size());
    // The expected place comes from SelectionDialogPosition() itself. This checks that the dialog
    // uses the function with the right button, size and screen, not the placement rule.
    QCOMPARE(f.selection->frameGeometry().topLeft(),
             SelectionDialogPosition(buttonRect, f.selection->frameGeometry().size(),
                                     dialog->screen()->availableGeometry()));

    f.selection->choose({employeeEntry(QStringLiteral("7"), QStringLiteral("x"))});
    QVERIFY(f.selection->isHidden());
    // Unticking keeps the list and its tip.
    tick(dialog, checkBox);
    QVERIFY(!pressed->isEnabled());
    QVERIFY(pressed->toolTip().contains(QStringLiteral("7,x,")));
    // The duration is in milliseconds, so the tip stays up for five seconds.
    QCOMPARE(pressed->toolTipDuration(), 5000);
}

void TestComposerDialog::tipsOfTheSelectButtons()
{
    ComposerFixture f;
    CtolvaneDlg *dialog = f.open();
    tick(dialog, AddFingerprintsCheck);
    control<QPushButton>(dialog, AddFingerprintsSelect)->click();
    f.selection->choose({templateEntry(QStringLiteral("1"), QStringLiteral("a"), QStringLiteral("t1")),
                         templateEntry(QStringLiteral("2"), QStringLiteral("b"), QStringLiteral("t2")),
                         templateEntry(QStringLiteral("3"), QStringLiteral("c"), QStringLiteral("t3"))});
    // The heading counts the chosen entries and each follows on its own line, without the indent
    // that employee entries get.
    QCOMPARE(findControl(dialog, AddFingerprintsSelect)->toolTip(),
             QStringLiteral("共添加员工指纹3枚:\n1,a,t1\n2,b,t2\n3,c,t3"));
    // One choice leaves the other three buttons with a heading that counts 0, so the lists are
    // kept apart.
    QCOMPARE(findControl(dialog, AddEmployeesSelect)->toolTip(), QStringLiteral("共添加员工0名:"));
    QCOMPARE(findControl(dialog, DeleteSelect)->toolTip(), QStringLiteral("共删除员工0名:"));
    QCOMPARE(findControl(dialog, DownloadFingerprintsSelect)->toolTip(), QStringLiteral("共下载员工指纹0枚:"));
}

void TestComposerDialog::noticeDialog()
{
    ComposerFixture f;
    CtolvaneDlg *dialog = f.open();
    // Set without a click, so the button has to follow the state of the box and not only clicks on
    // it.
    control<QCheckBox>(dialog, NoticeCheck)->setChecked(true);
    auto *button = control<QPushButton>(dialog, NoticeButton);
    QVERIFY(button->isEnabled());

    // Queued before the click below, which does not return until this action has closed the notice
    // dialog.
    whenModalOpens([](QWidget *window) {
        QCOMPARE(window->windowTitle(), QStringLiteral("请输入通知"));
        auto *edit = control<QPlainTextEdit>(window, NoticeEdit);
        QCOMPARE(edit->toPlainText(), QString());
        QTest::keyClicks(edit, QStringLiteral("Meeting"));
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClicks(edit, QStringLiteral("at 9"));
        control<QPushButton>(window, Ok)->click();
    });
    button->click();
    // The edit separates lines with LF alone; the stored notice has CR LF, the form in which it
    // goes into the file.
    QCOMPARE(dialog->noticeText(), QStringLiteral("Meeting\r\nat 9"));
    QCOMPARE(button->toolTip(), QStringLiteral("通知消息为:\r\nMeeting\r\nat 9"));

    whenModalOpens([](QWidget *window) {
        QTest::keyClicks(control<QPlainTextEdit>(window, NoticeEdit), QStringLiteral("other"));
        control<QPushButton>(window, Cancel)->click();
    });
    button->click();
    // The text typed before Cancel is dropped and the earlier notice stays.
    QCOMPARE(dialog->noticeText(), QStringLiteral("Meeting\r\nat 9"));

    typeInto(dialog, DriveCombo, f.driveText());
    control<QPushButton>(dialog, Ok)->click();
    // Unlike a unit name, a notice may hold a line break, so this one command spans two lines of
    // the file.
    QCOMPARE(readAll(f.exchangeFile(QStringLiteral("COMMAND.kvq"))),
             commandFile({QStringLiteral("(ID,password,003817)"), QStringLiteral("(ID,setnote,Meeting\r\nat 9)"),
                          QStringLiteral("(ID,saveinfo)")}));

    // An empty notice confirmed is an empty notice.
    whenModalOpens([](QWidget *window) { control<QPushButton>(window, Ok)->click(); });
    button->click();
    QCOMPARE(dialog->noticeText(), QString());
    QCOMPARE(button->toolTip(), QStringLiteral("通知消息为:\r\n"));
}

void TestComposerDialog::aboutFromTheMenus()
{
    ComposerFixture f;
    CtolvaneDlg *dialog = f.open();
    QString aboutTitle;
    QString aboutText;
    // Queues the reading of the About box, which has to happen before each trigger that opens it.
    // The results are kept in outer variables because the box is gone by the time they are
    // compared.
    const auto readAbout = [&] {
        whenModalOpens([&](QWidget *about) {
            aboutTitle = about->windowTitle();
            aboutText = controlText(findControl(about, -1));
            control<QPushButton>(about, Ok)->click();
        });
    };
    whenModalOpens([&](QWidget *menuWindow) {
        auto *menu = qobject_cast<QMenu *>(menuWindow);
        QVERIFY(menu);
        QCOMPARE(menu->actions().size(), 1);
        QCOMPARE(menu->actions().constFirst()->text(), QStringLiteral("关于 tolvane(&A)..."));
        // Queued from inside the menu's action: a timer started earlier would have fired with the
        // menu as its window. The menu is closed last, so that its own event loop can end.
        readAbout();
        menu->actions().constFirst()->trigger();
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), dialog->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(dialog, &event);
    // QTRY_COMPARE keeps the event loop running while it waits, in case the box only opens after
    // the menu has closed.
    QTRY_COMPARE(aboutTitle, QStringLiteral("关于 tolvane"));
    QCOMPARE(aboutText, QStringLiteral("tolvane 1.0 版"));

    // The menu bar reaches it too, and F1.
    const auto *bar = dialog->findChild<QMenuBar *>();
    QVERIFY(bar && bar->isVisible());
    QCOMPARE(bar->actions().size(), 1);
    QCOMPARE(bar->actions().constFirst()->text(), QStringLiteral("帮助(&H)"));
    const QList<QAction *> help = bar->actions().constFirst()->menu()->actions();
    QCOMPARE(help.size(), 1);
    QCOMPARE(help.constFirst()->text(), QStringLiteral("关于 tolvane(&A)..."));
    // The shortcut is compared as a setting; no key is pressed.
    QCOMPARE(help.constFirst()->shortcut(), QKeySequence(QKeySequence::HelpContents));
    // Without this the title left from the context menu would satisfy the last comparison at once.
    aboutTitle.clear();
    readAbout();
    help.constFirst()->trigger();
    QTRY_COMPARE(aboutTitle, QStringLiteral("关于 tolvane"));
}

void TestComposerDialog::cancelEndsTheDialog()
{
    ComposerFixture f;
    CtolvaneDlg *dialog = f.open();
    QTest::mouseClick(control<QPushButton>(dialog, Cancel), Qt::LeftButton);
    QVERIFY(dialog->isHidden());
    // The result is checked besides the hiding, because a dialog that is merely hidden or accepted
    // would also disappear.
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
}

// A ticked item that cannot be written is refused, never dropped: one
// message names them all and nothing is written.
void TestComposerDialog::refusesWhatCannotBeWritten()
{
    ComposerFixture f;
    CtolvaneDlg *dialog = f.open();
    typeInto(dialog, DriveCombo, f.driveText());
    tick(dialog, ClockCorrectionCheck);
    // The numeric edits let values beyond their limits be typed, 99 where 60 is the most and 500
    // where 240 is. The range is only judged on OK.
    type(dialog->clockCorrectionEdit()->edit(), QStringLiteral("99"));
    tick(dialog, SleepTimeCheck);
    type(dialog->sleepTimeEdit()->edit(), QStringLiteral("500"));
    // The records list starts without a selection, so ticking the box alone is enough for a
    // refusal.
    tick(dialog, RecordsCheck); // no record kind chosen
    tick(dialog, DownloadFingerprintsCheck); // nobody chosen
    control<QPushButton>(dialog, Ok)->click();
    // One click gives one message with a line for each of the four items, so the operator sees all
    // that has to be put right at once.
    QCOMPARE(f.prompts.messages,
             QStringList{QStringLiteral("以下勾选的项目无法写入,未写入任何文件:\n考勤机时间误差:不在-60~60秒之间\n"
                                        "休眠时间:不在1~240分钟之间\n从考勤机下载考勤信息:未选择新记录或全部记录\n"
                                        "从考勤机下载员工指纹:未选择员工")});
    QVERIFY(!QFile::exists(f.exchangeFile(QStringLiteral("COMMAND.kvq"))));
}

// The unit name edit takes what the terminal takes: 15 Chinese characters, or 30 letters.
void TestComposerDialog::unitNameHoldsTheTerminalsLimit()
{
    ComposerFixture f;
    CtolvaneDlg *dialog = f.open();
    tick(dialog, UnitNameCheck);
    auto *edit = control<QLineEdit>(dialog, UnitNameEdit);
    edit->setFocus();
    edit->insert(QStringLiteral("一二三四五六七八九十一二三四五")); // as an input method commits it
    // The sixteenth character is refused and the fifteen before it stay. The two limits agree if a
    // Chinese character counts as two: 15 times 2 is 30.
    edit->insert(QStringLiteral("六"));
    QCOMPARE(edit->text(), QStringLiteral("一二三四五六七八九十一二三四五"));
    edit->clear();
    // 31 letters are typed one by one; the last is refused, which leaves 30.
    QTest::keyClicks(edit, QString(31, u'a'));
    QCOMPARE(edit->text(), QString(30, u'a'));
}

// The staging folder lies beside the program, whatever the current directory;
// the passwords come from the settings.
void TestComposerDialog::startedFromAnotherFolder()
{
    QStandardPaths::setTestModeEnabled(true);
    QSettings settings = ProgramSettings(QStringLiteral("tolvane"));
    settings.setValue(QStringLiteral("DefaultLoginPassword"), QStringLiteral("246810"));
    settings.setValue(QStringLiteral("DefaultAdminPassword"), QStringLiteral("01234"));
    // Writes the values out before besideProgram() reads them through the program's settings.
    settings.sync();

    ComposerFixture f;
    const QString programFolder = f.dir.filePath(QStringLiteral("installed")) + u'/';
    QVERIFY(QDir().mkpath(programFolder));
    ComposerEnvironment environment = ComposerEnvironment::besideProgram(programFolder);
    // The environment has already taken both passwords, so the keys can go at once. Removing them
    // this early keeps them from other tests even if a check below fails.
    settings.remove(QStringLiteral("DefaultLoginPassword"));
    settings.remove(QStringLiteral("DefaultAdminPassword"));
    QCOMPARE(environment.stagingFolder, programFolder + QStringLiteral("temp"));
    QCOMPARE(environment.languageFile, programFolder + QStringLiteral("qetolvane.dat"));
    // besideProgram() also creates the staging folder; the test made only the program folder.
    QVERIFY(QDir(environment.stagingFolder).exists());

    const QString elsewhere = QDir::currentPath();
    // With the disk folder as current directory, a path taken relative to it would lead to the
    // wrong place instead of beside the program.
    QVERIFY(QDir::setCurrent(f.dir.filePath(QStringLiteral("disk"))));
    // Routes the messages into the fixture's log, from which they are read below.
    environment.prompts = &f.prompts;
    // Built directly from this environment rather than through open(), and not shown: key events
    // and click() go straight to the widgets.
    CtolvaneDlg dialog(environment);
    QCOMPARE(controlText(findControl(&dialog, AdminPasswordEdit)), QStringLiteral("01234"));
    typeInto(&dialog, DriveCombo, f.driveText());
    control<QPushButton>(&dialog, Ok)->click();
    // Restored before the checks that follow, since a failing check leaves the function at once.
    QDir::setCurrent(elsewhere);
    QCOMPARE(f.prompts.messages.size(), 1);
    QVERIFY(f.prompts.messages.first().startsWith(QStringLiteral("已写入")));
    // The login password in the file is the one from the settings, no longer the 003817 that the
    // other tests start with.
    QCOMPARE(readAll(f.exchangeFile(QStringLiteral("COMMAND.kvq"))),
             commandFile({QStringLiteral("(ID,password,246810)"), QStringLiteral("(ID,saveinfo)")}));
}

QTEST_MAIN(TestComposerDialog)
#include "tst_composerdialog.moc"
