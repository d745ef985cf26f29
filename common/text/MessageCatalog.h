#pragma once

#include <QStringView>

// A text the operator sees, with its key in the language file and its
// built-in Chinese default.
struct MessageText
{
    QStringView prefix; // dialog prefix: "UCD", "UTD", "LAD" or "LRD"
    QStringView key;    // "msg1", "msg2", ...
    QStringView builtin;
};

// Every built-in message of the three dialogs, in one place.
namespace Msg {

// Main dialog of the composer.
namespace Ucd {
inline constexpr MessageText LoginPasswordEmpty{u"UCD", u"msg1", u"密码不能为空"};
inline constexpr MessageText ChooseDisk{u"UCD", u"msg2", u"请选择U盘"};
inline constexpr MessageText AdminPasswordRange{u"UCD", u"msg3", u"请输入00001~09999间数字!"};
inline constexpr MessageText TooManyCommands{u"UCD", u"msg4", u"命令数不能超过200条,当前已经%d条"};
inline constexpr MessageText AddEmployeesTip{u"UCD", u"msg5", u"共添加员工%d名:"};
inline constexpr MessageText AddFingerprintsTip{u"UCD", u"msg6", u"共添加员工指纹%d枚:"};
inline constexpr MessageText DeleteEmployeesTip{u"UCD", u"msg7", u"共删除员工%d名:"};
inline constexpr MessageText DownloadFingerprintsTip{u"UCD", u"msg8", u"共下载员工指纹%d枚:"};
// A drive text that names no folder: nothing is written onto the PC's own disk.
inline constexpr MessageText DriveFolderMissing{u"UCD", u"msg9", u"文件夹\"%s\"不存在,请检查U盘是否已插好。"};
inline constexpr MessageText DriveNotAFolder{u"UCD", u"msg10", u"\"%s\"不是文件夹,请选择U盘。"};
// An exchange folder that is a link or no folder could send the files off the disk.
inline constexpr MessageText ExchangeNotAFolder{u"UCD", u"msg11", u"\"%s\"是%s,不是文件夹,未写入任何文件。"};
// A setting that feeds a command line, refused as the dialog's edit would refuse it; its value is not shown.
inline constexpr MessageText PasswordSettingRefused{u"UCD", u"msg12", u"设置%s的值不是至多%d位的数字,未使用。"};
// A line break in a one-line text would make a command line of its own.
inline constexpr MessageText UnitNameLineBreak{u"UCD", u"msg13", u"用户单位名称不能包含换行。"};
inline constexpr MessageText EmployeeLineBreak{u"UCD", u"msg14", u"员工%s的姓名或密码包含换行,无法发送到考勤机;未写入任何文件。"};
// The title of the folder chooser behind the browse button beside the drive box.
inline constexpr MessageText BrowseCaption{u"UCD", u"msg15", u"选择U盘或文件夹"};
// A ticked item that cannot be written is refused, never left out: every such item in one message.
inline constexpr MessageText ItemsRefused{u"UCD", u"msg16", u"以下勾选的项目无法写入,未写入任何文件:\n%s"};
inline constexpr MessageText RecordsNoChoice{u"UCD", u"msg17", u"从考勤机下载考勤信息:未选择新记录或全部记录"};
inline constexpr MessageText DownloadNobody{u"UCD", u"msg18", u"从考勤机下载员工指纹:未选择员工"};
inline constexpr MessageText AddEmployeesNobody{u"UCD", u"msg19", u"添加员工资料到考勤机:未选择员工"};
inline constexpr MessageText AddFingerprintsNobody{u"UCD", u"msg20", u"添加员工指纹到考勤机:未选择有指纹模板的员工"};
inline constexpr MessageText DeleteNobody{u"UCD", u"msg21", u"删除考勤机上的员工资料:未选择员工"};
inline constexpr MessageText ClockCorrectionRange{u"UCD", u"msg22", u"考勤机时间误差:不在-60~60秒之间"};
inline constexpr MessageText SleepTimeRange{u"UCD", u"msg23", u"休眠时间:不在1~240分钟之间"};
inline constexpr MessageText UnitNameEmpty{u"UCD", u"msg24", u"用户单位名称:未填写"};
inline constexpr MessageText UnitNameTooLong{u"UCD", u"msg25", u"用户单位名称:超过%d个汉字(%d个字母或数字)"};
inline constexpr MessageText AccuracyNoChoice{u"UCD", u"msg26", u"指纹比对精度:未选择普通、良好或精确"};
inline constexpr MessageText DoorDelayNoChoice{u"UCD", u"msg27", u"控制电锁打开后的延时时间:未选择1~15"};
inline constexpr MessageText DirectOpeningNoChoice{u"UCD", u"msg28", u"验证通过后直接开门:未选择是或否"};
// What reached the disk after OK, its passwords masked, and what did not.
inline constexpr MessageText CommandsWritten{u"UCD", u"msg29", u"已写入%s:"};
inline constexpr MessageText NothingWritten{u"UCD", u"msg30", u"未写入任何文件,U盘上的文件保持原样。"};
inline constexpr MessageText PartlyWritten{u"UCD", u"msg31", u"只写入了%s;%s未写入。"};
// The menu bar that reaches what the context menu holds.
inline constexpr MessageText MenuHelp{u"UCD", u"msg40", u"帮助(&H)"};
} // namespace Ucd

// Employee selection dialog of the composer.
namespace Utd {
inline constexpr MessageText ColumnNumber{u"UTD", u"msg1", u"工号"};
inline constexpr MessageText ColumnName{u"UTD", u"msg2", u"姓名"};
inline constexpr MessageText ColumnTemplate{u"UTD", u"msg3", u"模板号"};
inline constexpr MessageText ColumnPassword{u"UTD", u"msg4", u"密码"};
inline constexpr MessageText ColumnDepartment{u"UTD", u"msg5", u"部门"};
inline constexpr MessageText ColumnDoorRight{u"UTD", u"msg20", u"开门权限"};
inline constexpr MessageText MenuCheck{u"UTD", u"msg6", u"选择"};
inline constexpr MessageText MenuUncheck{u"UTD", u"msg7", u"取消选择"};
inline constexpr MessageText MenuCheckAll{u"UTD", u"msg8", u"全部选择"};
inline constexpr MessageText MenuUncheckAll{u"UTD", u"msg9", u"全部取消"};
// Said over the list when the database holds no employee.
inline constexpr MessageText NoEmployees{u"UTD", u"msg10", u"数据库中没有员工。请先在考勤机上勾选\"从考勤机下载员工资料\",再用Vardel导入U盘上的员工资料,然后重新打开本程序。"};
// The tip of the leavers' check box while nobody has left.
inline constexpr MessageText NoLeavers{u"UTD", u"msg11", u"没有已离职的员工。离职日期在考勤统计的员工名单里填写。"};
} // namespace Utd

// Main dialog of the importer.
namespace Lad {
inline constexpr MessageText ColumnTime{u"LAD", u"msg1", u"时间"};
inline constexpr MessageText ColumnEvent{u"LAD", u"msg2", u"事件"};
inline constexpr MessageText ChooseDisk{u"LAD", u"msg3", u"请选U优盘!"};
inline constexpr MessageText CreateFileFailed{u"LAD", u"msg6", u"创建文件\"%s\"错!"};
inline constexpr MessageText FileCreated{u"LAD", u"msg7", u"创建文件"};
inline constexpr MessageText ChecksumError{u"LAD", u"msg8", u"文件\"%s\"效验错!"};
inline constexpr MessageText RecordCount{u"LAD", u"msg9", u"共有记录%s条"};
inline constexpr MessageText Renamed{u"LAD", u"msg11", u"重命名%s文件,为%s文件。"};
inline constexpr MessageText WrongFormat{u"LAD", u"msg12", u"%s是错误的文件格式。"};
inline constexpr MessageText EmployeesImported{u"LAD", u"msg13", u"共成功导入%d名员工资料!"};
inline constexpr MessageText UnknownSerial{u"LAD", u"msg14", u"未知的"};
inline constexpr MessageText TerminalData{u"LAD", u"msg15", u"序列号为\"%s\"的考勤机数据"};
// Failures of the record import that the operator must learn of.
inline constexpr MessageText RecordsNotStored{u"LAD", u"msg16", u"%s中有%d条记录未能存入数据库:%s。文件未重命名,下次处理时将再次导入。"};
inline constexpr MessageText RenameFailed{u"LAD", u"msg17", u"重命名%s文件,为%s文件失败:%s"};
inline constexpr MessageText InvalidDateTime{u"LAD", u"msg18", u"%s中的记录\"%s\"日期或时间无效,未导入。"};
inline constexpr MessageText MoreInvalidDateTimes{u"LAD", u"msg19", u"%s中另有%d条日期或时间无效的记录未导入。"};
inline constexpr MessageText CutOffRecord{u"LAD", u"msg20", u"%s末尾的记录\"%s\"不完整,未导入。"};
inline constexpr MessageText CannotReadFile{u"LAD", u"msg21", u"无法读取文件%s:%s"};
inline constexpr MessageText EmployeesNotStored{u"LAD", u"msg22", u"%s中有%d条员工资料未能存入数据库:%s"};
inline constexpr MessageText TemplateKept{u"LAD", u"msg23", u"模板库中已有%s,未替换。"};
inline constexpr MessageText TemplatesWaiting{u"LAD", u"msg24", u"%d个模板文件留在临时文件夹中,下次处理时再移入模板库。"};
inline constexpr MessageText DriveFolderMissing{u"LAD", u"msg25", u"文件夹\"%s\"不存在,请检查U盘是否已插好。"};
inline constexpr MessageText DriveNotAFolder{u"LAD", u"msg26", u"\"%s\"不是文件夹,请选择U盘。"};
// What a disk from the field may hold instead of what it should.
inline constexpr MessageText NotRegularFile{u"LAD", u"msg27", u"%s是%s,不是普通文件,未读取。"};
inline constexpr MessageText FileTooLarge{u"LAD", u"msg28", u"%s有%s字节,超过考勤机能写出的上限%s字节,未读取。"};
inline constexpr MessageText NotAFolderEntry{u"LAD", u"msg29", u"%s是%s,不是文件夹,未处理。"};
inline constexpr MessageText MoreOfTheKind{u"LAD", u"msg30", u"%s中另有%d条同类情况未逐条列出。"};
inline constexpr MessageText ChangedWhileImported{u"LAD", u"msg31", u"%s在导入期间被改动过,未重命名,下次处理时将再次导入(已存入的记录不会重复存入)。"};
// What each file and the whole run brought.
inline constexpr MessageText RecordFileSummary{u"LAD", u"msg32", u"%s:新记录%d条,已有%d条,未导入%d条。"};
inline constexpr MessageText NoTerminalFolder{u"LAD", u"msg33", u"%s下没有考勤机文件夹(KVQ000~KVQ098),没有导入任何数据。"};
inline constexpr MessageText ClockIndexMissing{u"LAD", u"msg34", u"表Checkinout缺少(Userid, CheckTime)唯一索引:每条记录先查询是否已存入,导入较慢。建议建立该索引。"};
inline constexpr MessageText EmployeeNotStored{u"LAD", u"msg35", u"%s中的员工%s未能存入数据库:%s"};
inline constexpr MessageText TemplateCutOff{u"LAD", u"msg36", u"%s末尾员工%d的模板记录不完整,未导入。"};
inline constexpr MessageText FileReplaced{u"LAD", u"msg37", u"替换文件"};
inline constexpr MessageText LeftoverTemplates{u"LAD", u"msg38", u"上次处理留在临时文件夹中的模板文件:"};
inline constexpr MessageText RunSummary{u"LAD", u"msg39", u"本次处理:考勤记录新增%d条,已有%d条,未导入%d条;员工资料导入%d名,未导入%d名;指纹模板存入%d个,已有%d个,未存入%d个。"};
inline constexpr MessageText ImportBusy{u"LAD", u"msg40", u"另一个导入正在使用%s,请等它结束后再处理。"};
// The import log: a run's first entry names the disk and the database (its password blotted out).
inline constexpr MessageText LogHeading{u"LAD", u"msg41", u"处理%s,数据库:%s"};
inline constexpr MessageText LogNotWritten{u"LAD", u"msg42", u"无法写入导入日志%s:%s。导入照常进行,以下内容未记入日志。"};
inline constexpr MessageText LogDatabaseUnavailable{u"LAD", u"msg43", u"数据库无法打开:%s"};
// The event list's own entries of the context menu.
inline constexpr MessageText MenuCopyEvents{u"LAD", u"msg44", u"复制事件(&C)"};
inline constexpr MessageText MenuSaveEvents{u"LAD", u"msg45", u"保存事件(&S)..."};
inline constexpr MessageText SaveEventsFailed{u"LAD", u"msg46", u"无法保存事件到%s:%s"};
// kvq's progress on a terminal: the file, its position, items read per second.
inline constexpr MessageText ProgressLine{u"LAD", u"msg48", u"%s %d%% %d条/秒"};
inline constexpr MessageText BrowseCaption{u"LAD", u"msg49", u"选择U盘或文件夹"};
inline constexpr MessageText DiskRemoved{u"LAD", u"msg50", u"%s已移除。"};
// A stop asked for during a run: where it took hold, and what waits on the disk.
inline constexpr MessageText FileImportStopped{u"LAD", u"msg78", u"%s的导入已停止:本文件的记录都未存入(事务已回滚),文件未重命名,下次处理时将再次导入。"};
inline constexpr MessageText DiskNotOpened{u"LAD", u"msg79", u"无法打开%s:%s"};
inline constexpr MessageText DryRunHeading{u"LAD", u"msg47", u"试运行:以下是处理将会导入的内容;数据库、U盘和模板库都未改动。"};
// A folder of the PC that may not be used: the reason says which, why and what to do.
inline constexpr MessageText DataFolderRefused{u"LAD", u"msg51", u"%s导入没有进行。"};
inline constexpr MessageText TemplateFolderRefused{u"LAD", u"msg52", u"%s指纹模板未存入。"};
inline constexpr MessageText LockNotTaken{u"LAD", u"msg53", u"无法锁定%s:%s。导入没有进行。"};
// A stopped run: what stays on the disk for the next one.
inline constexpr MessageText RunStopped{u"LAD", u"msg60", u"处理已停止,未处理完的文件没有重命名。"};
inline constexpr MessageText FilesStay{u"LAD", u"msg61", u"%s中的%s留在U盘上,下次处理时导入。"};
inline constexpr MessageText FoldersStay{u"LAD", u"msg62", u"尚未处理的考勤机文件夹%s留在U盘上,下次处理时导入。"};
// A dry run's words where a run's would claim what it did not store.
inline constexpr MessageText DryRunEmployees{u"LAD", u"msg63", u"将导入%d名员工资料。"};
inline constexpr MessageText DryRunSummary{u"LAD", u"msg64", u"试运行:将新增考勤记录%d条,已有%d条,不能导入%d条;将导入员工资料%d名,不能导入%d名;将存入指纹模板%d个,已有%d个,不能存入%d个。"};
inline constexpr MessageText DryRunFileCreated{u"LAD", u"msg65", u"将创建文件"};
inline constexpr MessageText DryRunFileReplaced{u"LAD", u"msg66", u"将替换文件"};
// The main window's menu bar, its database line, its summary area and its stop.
inline constexpr MessageText MenuFile{u"LAD", u"msg67", u"文件(&F)"};
inline constexpr MessageText MenuProcess{u"LAD", u"msg68", u"处理(&P)"};
inline constexpr MessageText MenuDryRun{u"LAD", u"msg69", u"试运行(&D)"};
inline constexpr MessageText MenuExit{u"LAD", u"msg70", u"退出(&X)"};
inline constexpr MessageText MenuEdit{u"LAD", u"msg71", u"编辑(&E)"};
inline constexpr MessageText MenuView{u"LAD", u"msg72", u"查看(&V)"};
inline constexpr MessageText MenuHelp{u"LAD", u"msg73", u"帮助(&H)"};
inline constexpr MessageText DatabaseShown{u"LAD", u"msg74", u"数据库:%s"};
inline constexpr MessageText DefaultDatabaseShown{u"LAD", u"msg75", u"数据库:%s(默认数据库文件)"};
inline constexpr MessageText Stopping{u"LAD", u"msg76", u"正在停止:当前这一步安全结束后停止处理。"};
inline constexpr MessageText StopButton{u"LAD", u"msg77", u"停止"};
// The menu entry that starts the attendance program beside this one.
inline constexpr MessageText MenuAttendance{u"LAD", u"msg95", u"考勤统计(&T)..."};
inline constexpr MessageText AttendanceNotStarted{u"LAD", u"msg96", u"无法启动%s。"};
} // namespace Lad

// Attendance report of the importer (its window and kvq report).
namespace Lrd {
inline constexpr MessageText ColumnNumber{u"LRD", u"msg1", u"工号"};
inline constexpr MessageText ColumnName{u"LRD", u"msg2", u"姓名"};
inline constexpr MessageText ColumnDepartment{u"LRD", u"msg3", u"部门号"};
inline constexpr MessageText ColumnDate{u"LRD", u"msg4", u"日期"};
inline constexpr MessageText ColumnFirstCheck{u"LRD", u"msg5", u"首次打卡"};
inline constexpr MessageText ColumnLastCheck{u"LRD", u"msg6", u"末次打卡"};
inline constexpr MessageText ColumnCheckCount{u"LRD", u"msg7", u"打卡次数"};
inline constexpr MessageText ColumnChecks{u"LRD", u"msg8", u"打卡记录"};
inline constexpr MessageText MenuReport{u"LRD", u"msg9", u"考勤报表(&R)..."};
inline constexpr MessageText RowsShown{u"LRD", u"msg10", u"共%d行。"};
inline constexpr MessageText NoChecks{u"LRD", u"msg11", u"%s至%s之间没有打卡记录。"};
inline constexpr MessageText EmptyRange{u"LRD", u"msg12", u"结束日期早于开始日期。"};
inline constexpr MessageText NotAnEmployeeNumber{u"LRD", u"msg13", u"\"%s\"不是员工号。"};
inline constexpr MessageText Saved{u"LRD", u"msg14", u"报表已保存到%s,共%d行。"};
inline constexpr MessageText SaveFailed{u"LRD", u"msg15", u"无法保存报表\"%s\":%s"};
inline constexpr MessageText OwnFileRefused{u"LRD", u"msg47", u"\"%s\"是考勤程序自己的文件(%s),不能保存到这里,请另选一个文件。"};
// The words of the check types in the report window, after their letter.
inline constexpr MessageText CheckIn{u"LRD", u"msg30", u"上班"};
inline constexpr MessageText CheckOut{u"LRD", u"msg31", u"下班"};
inline constexpr MessageText BreakOut{u"LRD", u"msg32", u"外出"};
inline constexpr MessageText BreakIn{u"LRD", u"msg33", u"外出返回"};
inline constexpr MessageText OvertimeIn{u"LRD", u"msg34", u"加班上班"};
inline constexpr MessageText OvertimeOut{u"LRD", u"msg35", u"加班下班"};
inline constexpr MessageText NotRegistered{u"LRD", u"msg36", u"未登记"};
inline constexpr MessageText StopButton{u"LRD", u"msg37", u"停止"};
inline constexpr MessageText DatesHeld{u"LRD", u"msg38", u"数据库中的打卡记录从%s到%s。"};
inline constexpr MessageText NoDatesHeld{u"LRD", u"msg39", u"数据库中还没有打卡记录。"};
inline constexpr MessageText Querying{u"LRD", u"msg40", u"正在查询…已显示%d行。"};
inline constexpr MessageText QueryStopped{u"LRD", u"msg41", u"查询已停止,只显示了%d行。"};
inline constexpr MessageText EveryEmployee{u"LRD", u"msg42", u"全部员工"};
inline constexpr MessageText PrintHeading{u"LRD", u"msg43", u"%s至%s,员工:%s"};
inline constexpr MessageText PageNumber{u"LRD", u"msg44", u"第%d页,共%d页"};
inline constexpr MessageText PrintFailed{u"LRD", u"msg45", u"无法输出报表\"%s\":%s"};
inline constexpr MessageText Printed{u"LRD", u"msg46", u"报表已输出到%s,共%d页。"};
} // namespace Lrd

} // namespace Msg
