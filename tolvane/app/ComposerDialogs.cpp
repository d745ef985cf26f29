#include "ComposerDialogs.h"

#include "SelectionFilters.h"

using K = ControlKind;
using namespace ComposerId;

namespace {

// Static texts without an id of their own carry Windows' IDC_STATIC.

} // namespace

// The four Hidden entries are there for the code, not for the operator: CtolvaneDlg connects the
// three buttons among them and reads the notice check box in readSettings, so deleting an entry
// would leave those lookups without a control.
const DialogTemplate &MainDialogTemplate()
{
    // A combo's text is its item list, one item per line: RecordsCombo gets two items this way,
    // while the accuracy, door delay and direct opening combos start empty and are filled in
    // OnInitDialog. ClockCorrectionPlace and SleepTimePlace only reserve room for the numeric
    // edits laid over them. The ranges in the labels, such as -60~60 and 1~240, are repeated in
    // createNumericEdits, so both places have to change together.
    static const DialogTemplate tmpl{
        MainDialog, QStringLiteral("U盘模块 命令下载工具"), QStringLiteral("宋体"), 9, QSize(325, 335),
        {
            {1045, K::Static, QStringLiteral("选择U盘"), QRect(8, 4, 76, 12)},
            {DriveCombo, K::ComboWithEdit, {}, QRect(90, 1, 120, 83)},
            {RefreshButton, K::PushButton, QStringLiteral("刷新"), QRect(214, 0, 30, 16)},
            {BrowseButton, K::PushButton, QStringLiteral("浏览..."), QRect(246, 0, 40, 16)},
            {CreateFolderButton, K::PushButton, QStringLiteral("创建目录"), QRect(174, 0, 48, 16), Hidden},
            {ReloadLanguageButton, K::PushButton, QStringLiteral("确定"), QRect(228, 0, 50, 16), Hidden},
            {NoticeCheck, K::CheckBox, QStringLiteral("通知消息"), QRect(42, 10, 85, 10), Hidden},
            {NoticeButton, K::PushButton, QStringLiteral("设置"), QRect(276, 6, 48, 16), Hidden},
            {1046, K::Static, QStringLiteral("登陆密码:"), QRect(7, 19, 77, 8)},
            {LoginPasswordEdit, K::Edit, {}, QRect(89, 16, 138, 12), DigitsOnly | RightAligned | PasswordEntry},
            {1042, K::GroupBox, QStringLiteral("设置"), QRect(7, 31, 311, 143)},
            {UnitNameCheck, K::CheckBox, QStringLiteral("用户单位名称(小于16个汉字):"), QRect(13, 42, 155, 10)},
            {UnitNameEdit, K::Edit, {}, QRect(171, 42, 138, 12)},
            {AdminPasswordCheck, K::CheckBox, QStringLiteral("管理员密码(00001-09999):"), QRect(13, 61, 155, 10)},
            {AdminPasswordEdit, K::Edit, {}, QRect(171, 61, 138, 12), DigitsOnly | RightAligned | PasswordEntry},
            {AccuracyCheck, K::CheckBox, QStringLiteral("指纹比对精度:"), QRect(13, 80, 197, 10)},
            {AccuracyCombo, K::ComboList, {}, QRect(213, 79, 66, 51)},
            {ClockCorrectionCheck, K::CheckBox, QStringLiteral("考勤机时间误差每24小时自动调整(-60~60秒):"),
             QRect(13, 99, 197, 10)},
            {ClockCorrectionPlace, K::Edit, {}, QRect(213, 94, 66, 16), Disabled},
            {1039, K::Static, QStringLiteral("秒"), QRect(287, 97, 31, 8)},
            {SleepTimeCheck, K::CheckBox, QStringLiteral("无考勤多少时间进入休眠状态(1~240分钟):"),
             QRect(13, 118, 197, 10)},
            {SleepTimePlace, K::Edit, {}, QRect(213, 112, 66, 16), Disabled},
            {1040, K::Static, QStringLiteral("分钟"), QRect(287, 116, 31, 8)},
            {DoorDelayCheck, K::CheckBox, QStringLiteral("控制电锁打开后的延时时间(1~15):"), QRect(13, 137, 197, 10)},
            {DoorDelayCombo, K::ComboList, {}, QRect(213, 136, 66, 61)},
            {1041, K::Static, QStringLiteral("秒"), QRect(287, 140, 31, 8)},
            {DirectOpeningCheck, K::CheckBox,
             QStringLiteral("连接有门禁时，验证通过后直接开门，无需先输入08进行标识"), QRect(13, 156, 232, 10)},
            {DirectOpeningCombo, K::ComboList, {}, QRect(248, 154, 48, 51)},
            {1043, K::GroupBox, QStringLiteral("从考勤机下载"), QRect(6, 180, 312, 60)},
            {RecordsCheck, K::CheckBox, QStringLiteral("从考勤机下载考勤信息"), QRect(13, 193, 227, 10)},
            {RecordsCombo, K::ComboList, QStringLiteral("新记录\n全部记录"), QRect(247, 188, 48, 51)},
            {DownloadEmployeesCheck, K::CheckBox, QStringLiteral("从考勤机下载员工资料"), QRect(13, 209, 227, 10)},
            {DownloadFingerprintsCheck, K::CheckBox, QStringLiteral("从考勤机下载员工指纹"), QRect(13, 226, 227, 10)},
            {DownloadFingerprintsSelect, K::PushButton, QStringLiteral("选择"), QRect(247, 220, 48, 16)},
            {1044, K::GroupBox, QStringLiteral("添加与删除"), QRect(6, 241, 312, 63)},
            {AddEmployeesCheck, K::CheckBox, QStringLiteral("添加员工资料到考勤机"), QRect(13, 255, 221, 10)},
            {AddEmployeesSelect, K::PushButton, QStringLiteral("选择"), QRect(248, 249, 48, 16)},
            {AddFingerprintsCheck, K::CheckBox, QStringLiteral("添加员工指纹到考勤机"), QRect(13, 270, 227, 10)},
            {AddFingerprintsSelect, K::PushButton, QStringLiteral("选择"), QRect(248, 267, 48, 16)},
            {DeleteCheck, K::CheckBox, QStringLiteral("删除考勤机上的员工资料"), QRect(13, 285, 221, 10)},
            {DeleteSelect, K::PushButton, QStringLiteral("选择"), QRect(248, 285, 48, 16)},
            {Ok, K::DefaultButton, QStringLiteral("确定"), QRect(210, 312, 50, 16)},
            {Cancel, K::PushButton, QStringLiteral("取消"), QRect(273, 312, 50, 16)},
        }};
    return tmpl;
}

const DialogTemplate &NoticeDialogTemplate()
{
    // The edit ends at 7 + 55 = 62, just above the buttons at 63; a taller edit needs the buttons
    // and the dialog's height moved too.
    static const DialogTemplate tmpl{
        NoticeDialog, QStringLiteral("请输入通知"), QStringLiteral("MS Shell Dlg"), 8, QSize(186, 84),
        {
            {NoticeEdit, K::Edit, {}, QRect(7, 7, 172, 55), Multiline},
            {Ok, K::DefaultButton, QStringLiteral("确定"), QRect(7, 63, 50, 14)},
            {Cancel, K::PushButton, QStringLiteral("取消"), QRect(129, 63, 50, 14)},
        }};
    return tmpl;
}

const DialogTemplate &SelectionDialogTemplate()
{
    static const DialogTemplate tmpl{
        SelectionDialog, QString(), QStringLiteral("MS Shell Dlg"), 8, QSize(190, 215),
        {
            {EmployeeList, K::ListView, {}, QRect(7, 7, 176, 177)},
            {FilterCombo, K::ComboList, SelectionFilterItems().join(u'\n'), QRect(7, 185, 101, 42)},
            {Ok, K::DefaultButton, QStringLiteral("确定"), QRect(111, 184, 36, 14)},
            {Cancel, K::PushButton, QStringLiteral("取消"), QRect(147, 184, 36, 14)},
            // A row of its own below the original's, so that their places stay.
            {LeaversOnlyCheck, K::CheckBox, QStringLiteral("只显示已离职"), QRect(7, 201, 176, 10)},
        }};
    return tmpl;
}

QString ProgramIconPath()
{
    // The leading colon makes this a Qt resource path, so the icon is found whatever the current
    // directory is. The main window and the about dialog both use it.
    return QStringLiteral(":/tolvane/tolvane.png");
}
