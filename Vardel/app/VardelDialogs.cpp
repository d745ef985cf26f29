#include "VardelDialogs.h"

using namespace VardelId;
using K = ControlKind;

namespace {
}

const DialogTemplate &MainDialogTemplate()
{
    static const DialogTemplate tmpl{
        MainDialog, QStringLiteral("U盘模块 数据存储工具"), QStringLiteral("宋体"), 9, QSize(362, 200),
        {
            {DriveLabel, K::Static, QStringLiteral("选择U盘:"), QRect(6, 6, 60, 8)},
            {DriveCombo, K::ComboWithEdit, QString(), QRect(66, 4, 48, 57), Sorted},
            {RefreshButton, K::PushButton, QStringLiteral("刷新"), QRect(120, 4, 46, 14)},
            {BrowseButton, K::PushButton, QStringLiteral("浏览..."), QRect(170, 4, 46, 14)},
            {EventList, K::ListView, QString(), QRect(7, 18, 347, 144)},
            {ProgressBar, K::ProgressBar, QString(), QRect(7, 164, 348, 12), Hidden},
            {TemplatesButton, K::DefaultButton, QStringLiteral("取得员工指纹"), QRect(7, 177, 55, 16), Hidden},
            {EmployeesButton, K::PushButton, QStringLiteral("取得员工资料"), QRect(65, 177, 55, 16), Hidden},
            {AllRecordsButton, K::PushButton, QStringLiteral("考勤记录"), QRect(123, 177, 55, 16), Hidden},
            {NewRecordsButton, K::PushButton, QStringLiteral("新考勤记录"), QRect(181, 177, 55, 16), Hidden},
            {ProcessButton, K::PushButton, QStringLiteral("处理"), QRect(239, 177, 55, 16)},
            {Cancel, K::PushButton, QStringLiteral("取消"), QRect(297, 177, 55, 16)},
        }};
    return tmpl;
}

const DialogTemplate &ReportDialogTemplate()
{
    static const DialogTemplate tmpl{
        ReportDialog, QStringLiteral("考勤报表"), QStringLiteral("宋体"), 9, QSize(460, 232),
        {
            {FromLabel, K::Static, QStringLiteral("开始日期:"), QRect(7, 8, 38, 8)},
            {FromDate, K::DatePicker, QString(), QRect(46, 6, 66, 12)},
            {ToLabel, K::Static, QStringLiteral("结束日期:"), QRect(120, 8, 38, 8)},
            {ToDate, K::DatePicker, QString(), QRect(159, 6, 66, 12)},
            {EmployeeLabel, K::Static, QStringLiteral("员工号:"), QRect(233, 8, 30, 8)},
            {EmployeeEdit, K::Edit, QString(), QRect(264, 6, 130, 12)},
            {ShowButton, K::DefaultButton, QStringLiteral("查询"), QRect(405, 5, 48, 14)},
            {ReportList, K::ListView, QString(), QRect(7, 24, 446, 178)},
            {ReportStatus, K::Static, QString(), QRect(7, 212, 320, 8)},
            {SaveButton, K::PushButton, QStringLiteral("保存CSV..."), QRect(343, 208, 55, 16), Disabled},
            {Cancel, K::PushButton, QStringLiteral("关闭"), QRect(405, 208, 48, 16)},
        }};
    return tmpl;
}

QString ProgramIconPath()
{
    return QStringLiteral(":/Vardel/vardel.png");
}
