/*
 * Describes the main dialog and the report dialog as data: each entry gives a control's id, kind,
 * text, rectangle and, where needed, its starting state. ReportWindow hands its template to
 * buildDialog() and then finds the controls by id, so an entry and the code using it are tied by
 * the id alone. Texts given here are what a control shows until a language file is applied.
 */
#include "VardelDialogs.h"

using namespace VardelId;
using K = ControlKind;

const DialogTemplate &MainDialogTemplate()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The bottom buttons are 55 wide with gaps of 3, hence a step of 58: 7, 65, 123 and so
    // on up to 297. A button added to that row has to keep this step or move the others.
    static const DialogTemplate tmpl{
        MainDialog, QStringLiteral("U盘模块 数据存储工具"), QStringLiteral("宋体"), 9, QSize(362, 232),
        {
            {DriveLabel, K::Static, QStringLiteral("选择U盘:"), QRect(6, 6, 60, 8)},
            {DriveCombo, K::ComboWithEdit, QString(), QRect(66, 4, 140, 57), Sorted},
            {RefreshButton, K::PushButton, QStringLiteral("刷新"), QRect(210, 4, 46, 14)},
            {BrowseButton, K::PushButton, QStringLiteral("浏览..."), QRect(260, 4, 46, 14)},
            {EventList, K::ListView, QString(), QRect(7, 18, 347, 134)},
            {SummaryArea, K::Edit, QString(), QRect(7, 154, 347, 30), Multiline},
            {DatabaseLine, K::Static, QString(), QRect(7, 186, 347, 8)},
            {ProgressBar, K::ProgressBar, QString(), QRect(7, 196, 348, 12), Hidden},
            {TemplatesButton, K::DefaultButton, QStringLiteral("取得员工指纹"), QRect(7, 209, 55, 16), Hidden},
            {EmployeesButton, K::PushButton, QStringLiteral("取得员工资料"), QRect(65, 209, 55, 16), Hidden},
            {AllRecordsButton, K::PushButton, QStringLiteral("考勤记录"), QRect(123, 209, 55, 16), Hidden},
            {NewRecordsButton, K::PushButton, QStringLiteral("新考勤记录"), QRect(181, 209, 55, 16), Hidden},
            {ProcessButton, K::PushButton, QStringLiteral("处理"), QRect(239, 209, 55, 16)},
            {Cancel, K::PushButton, QStringLiteral("取消"), QRect(297, 209, 55, 16)},
        }};
    return tmpl;
}

const DialogTemplate &ReportDialogTemplate()
{
    // The list and the rightmost buttons end at 453 (7 + 446 and 405 + 48), leaving the same
    // margin of 7 to the width of 460 as on the left. Print, PDF and save start disabled because
    // no rows are loaded yet; ReportWindow::setBusy() enables them.
    static const DialogTemplate tmpl{
        ReportDialog, QStringLiteral("考勤报表"), QStringLiteral("宋体"), 9, QSize(460, 244),
        {
            {FromLabel, K::Static, QStringLiteral("开始日期:"), QRect(7, 8, 38, 8)},
            {FromDate, K::DatePicker, QString(), QRect(46, 6, 66, 12)},
            {ToLabel, K::Static, QStringLiteral("结束日期:"), QRect(120, 8, 38, 8)},
            {ToDate, K::DatePicker, QString(), QRect(159, 6, 66, 12)},
            {EmployeeLabel, K::Static, QStringLiteral("员工:"), QRect(233, 8, 30, 8)},
            {EmployeeEdit, K::Edit, QString(), QRect(264, 6, 130, 12)},
            {ShowButton, K::DefaultButton, QStringLiteral("查询"), QRect(405, 5, 48, 14)},
            {HeldDatesLine, K::Static, QString(), QRect(7, 22, 446, 8)},
            {ReportList, K::ListView, QString(), QRect(7, 32, 446, 182)},
            {ReportStatus, K::Static, QString(), QRect(7, 224, 200, 16)},
            {PrintButton, K::PushButton, QStringLiteral("打印..."), QRect(211, 220, 55, 16), Disabled},
            {PdfButton, K::PushButton, QStringLiteral("PDF..."), QRect(269, 220, 55, 16), Disabled},
            {SaveButton, K::PushButton, QStringLiteral("保存CSV..."), QRect(327, 220, 70, 16), Disabled},
            {Cancel, K::PushButton, QStringLiteral("关闭"), QRect(405, 220, 48, 16)},
        }};
    return tmpl;
}

QString ProgramIconPath()
{
    // The leading colon makes this a path into the Qt resources built into the program, not a file
    // on disk.
    return QStringLiteral(":/Vardel/vardel.png");
}
