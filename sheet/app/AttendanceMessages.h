#pragma once

#include "text/MessageCatalog.h"

// Every built-in text of the attendance program 考勤统计, under its own
// prefix "KQD" of the language file. Keys msg1 to msg199 are the month
// window's, the day dialog's and the output's (msg150 to msg173, the
// clauses of a day's rule, are in sheet/core/RuleInWords.cpp); msg200 on are
// the rules editors'.
namespace Msg::Kqd {

inline constexpr MessageText WindowTitle{u"KQD", u"msg1", u"考勤统计"};
// The menu bar.
inline constexpr MessageText MenuFile{u"KQD", u"msg2", u"文件(&F)"};
inline constexpr MessageText MenuExportXlsx{u"KQD", u"msg3", u"导出XLSX(&X)..."};
inline constexpr MessageText MenuExportCsv{u"KQD", u"msg4", u"导出CSV(&C)..."};
inline constexpr MessageText MenuPrint{u"KQD", u"msg5", u"打印(&P)..."};
inline constexpr MessageText MenuPdf{u"KQD", u"msg6", u"输出PDF(&D)..."};
inline constexpr MessageText MenuExit{u"KQD", u"msg7", u"退出(&Q)"};
inline constexpr MessageText MenuMonth{u"KQD", u"msg8", u"月份(&M)"};
inline constexpr MessageText MenuPreviousMonth{u"KQD", u"msg9", u"上个月(&P)"};
inline constexpr MessageText MenuNextMonth{u"KQD", u"msg10", u"下个月(&N)"};
inline constexpr MessageText MenuLock{u"KQD", u"msg11", u"锁定本月(&L)..."};
inline constexpr MessageText MenuUnlock{u"KQD", u"msg12", u"解除锁定(&U)..."};
inline constexpr MessageText MenuDay{u"KQD", u"msg13", u"查看当天(&D)..."};
inline constexpr MessageText MenuHelp{u"KQD", u"msg14", u"帮助(&H)"};
inline constexpr MessageText MenuAbout{u"KQD", u"msg15", u"关于考勤统计(&A)..."};
inline constexpr MessageText MenuReload{u"KQD", u"msg16", u"重新计算(&R)"};
inline constexpr MessageText MenuFind{u"KQD", u"msg17", u"查找员工(&F)"};
// The controls over the grid.
inline constexpr MessageText MonthShown{u"KQD", u"msg20", u"%d年%d月"};
inline constexpr MessageText PeriodWithDates{u"KQD", u"msg1403", u"%s (%s 至 %s)"};
inline constexpr MessageText DepartmentLabel{u"KQD", u"msg21", u"部门:"};
inline constexpr MessageText EveryDepartment{u"KQD", u"msg22", u"全部部门"};
inline constexpr MessageText DepartmentItem{u"KQD", u"msg23", u"部门%d"};
inline constexpr MessageText NoDepartmentItem{u"KQD", u"msg24", u"未分部门"};
inline constexpr MessageText SearchLabel{u"KQD", u"msg25", u"查找员工:"};
inline constexpr MessageText SearchHint{u"KQD", u"msg26", u"工号或姓名的一部分"};
inline constexpr MessageText LegendTitle{u"KQD", u"msg27", u"图例:"};
inline constexpr MessageText ProblemsOnly{u"KQD", u"msg28", u"只看异常(&A)"};
inline constexpr MessageText ProblemsOnlyHeading{u"KQD", u"msg147", u"%s,只看异常"};
inline constexpr MessageText ProblemsOnlyHint{u"KQD", u"msg29", u"只显示本月有迟到、早退、缺卡、旷工、半天或无班次的员工"};
// What the status line says while and after a month is computed.
inline constexpr MessageText Computing{u"KQD", u"msg30", u"正在计算%s…已算完%d名员工。"};
inline constexpr MessageText Computed{u"KQD", u"msg31", u"%s:显示%d名,共%d名员工。"};
inline constexpr MessageText NoRules{u"KQD", u"msg32", u"数据库中还没有考勤规则。请先在规则菜单中设置班次,或用 kvq rules import 导入规则文件。"};
inline constexpr MessageText SheetDatabaseFailed{u"KQD", u"msg33", u"数据库出错:%s"};
// A locked month.
inline constexpr MessageText LockedBanner{u"KQD", u"msg40", u"%s已锁定(%s于%s锁定,原因:%s),显示锁定时保存的结果。"};
inline constexpr MessageText LateChecks{u"KQD", u"msg41", u"锁定之后又导入了%d条打卡记录,未计入锁定的结果。"};
inline constexpr MessageText NoLateChecks{u"KQD", u"msg42", u"锁定之后没有新导入的打卡记录。"};
inline constexpr MessageText LockTitle{u"KQD", u"msg43", u"锁定%s"};
inline constexpr MessageText LockReason{u"KQD", u"msg44", u"锁定的原因(例如:已交工资核算):"};
inline constexpr MessageText UnlockTitle{u"KQD", u"msg45", u"解除锁定%s"};
inline constexpr MessageText UnlockReason{u"KQD", u"msg46", u"解除锁定的原因:"};
inline constexpr MessageText ReasonRequired{u"KQD", u"msg47", u"请填写原因。"};
inline constexpr MessageText LockDone{u"KQD", u"msg48", u"%s已锁定:保存了%d名员工的结果。"};
inline constexpr MessageText UnlockDone{u"KQD", u"msg49", u"%s已解除锁定,今后按打卡记录重新计算。"};
inline constexpr MessageText LockFailed{u"KQD", u"msg50", u"数据库出错,%s未锁定:%s"};
inline constexpr MessageText UnlockFailed{u"KQD", u"msg51", u"数据库出错,%s仍然锁定:%s"};
inline constexpr MessageText AlreadyLocked{u"KQD", u"msg52", u"%s已经锁定(%s于%s锁定,原因:%s),请先解除锁定。"};
inline constexpr MessageText NotLocked{u"KQD", u"msg53", u"%s没有锁定。"};
inline constexpr MessageText LockCovers{u"KQD", u"msg54", u"锁定保存%s全部%d名员工的结果,不论现在显示的是哪些员工。"};
// What the window sees while it is open: new checks, days without a shift.
inline constexpr MessageText NewChecks{u"KQD", u"msg55", u"又导入了新的打卡记录:这个月现在有%d条,表中算的是%d条。"};
inline constexpr MessageText WatchFailed{u"KQD", u"msg148", u"无法查看是否有新导入的打卡记录:%s"};
inline constexpr MessageText RecomputeLink{u"KQD", u"msg56", u"重新计算"};
inline constexpr MessageText LateCheckDays{u"KQD", u"msg57", u"它们属于:%s。"};
inline constexpr MessageText LateCheckDayItem{u"KQD", u"msg58", u"%s %s(%d条)"};
inline constexpr MessageText MoreItems{u"KQD", u"msg59", u"等,另有%d项"};
inline constexpr MessageText NoShiftLine{u"KQD", u"msg71", u"这些员工有的日子没有排班(记为无班次,工时不算加班):%s。"};
inline constexpr MessageText NoShiftItem{u"KQD", u"msg72", u"%s(%d天)"};
inline constexpr MessageText NoShiftLink{u"KQD", u"msg73", u"打开排班"};
inline constexpr MessageText ListSeparator{u"KQD", u"msg74", u"、"};
// Output.
inline constexpr MessageText ExportFailed{u"KQD", u"msg61", u"无法保存考勤表\"%s\":%s"};
inline constexpr MessageText ExportNotRemembered{u"KQD", u"msg62", u"%s已保存,但其中各天的结果未能记入数据库:%s"};
inline constexpr MessageText PrintTitle{u"KQD", u"msg63", u"考勤表"};
inline constexpr MessageText PrintHeading{u"KQD", u"msg64", u"%s    部门:%s    员工:%s"};
inline constexpr MessageText PageNumber{u"KQD", u"msg65", u"第%d页,共%d页"};
inline constexpr MessageText Printed{u"KQD", u"msg66", u"考勤表已输出到%s,共%d页。"};
inline constexpr MessageText PrintFailed{u"KQD", u"msg67", u"无法输出考勤表\"%s\":%s"};
inline constexpr MessageText EveryEmployee{u"KQD", u"msg68", u"全部"};
inline constexpr MessageText Busy{u"KQD", u"msg69", u"正在计算,请等它结束。"};
inline constexpr MessageText LockedPrintNote{u"KQD", u"msg70", u"(已锁定)"};
inline constexpr MessageText ExportTitleXlsx{u"KQD", u"msg75", u"导出XLSX"};
inline constexpr MessageText ExportTitleCsv{u"KQD", u"msg76", u"导出CSV"};
inline constexpr MessageText PdfTitle{u"KQD", u"msg118", u"输出PDF"};
inline constexpr MessageText ExportWhom{u"KQD", u"msg77", u"现在显示%d名员工(本月共%d名)。导出哪些员工?"};
inline constexpr MessageText ExportShown{u"KQD", u"msg78", u"显示的%d名"};
inline constexpr MessageText ExportAll{u"KQD", u"msg79", u"全部%d名"};
inline constexpr MessageText CancelButton{u"KQD", u"msg18", u"取消"};
inline constexpr MessageText ExportedEmployees{u"KQD", u"msg19", u"考勤表已保存到%s,共%d名员工。"};
inline constexpr MessageText OwnFileRefused{u"KQD", u"msg60", u"\"%s\"是考勤程序自己的文件(%s),不能保存到这里,请另选一个文件。"};

// The day dialog: what `kvq day` explains.
inline constexpr MessageText DayTitle{u"KQD", u"msg80", u"%s %s的考勤"};
inline constexpr MessageText EmployeeLine{u"KQD", u"msg81", u"员工%s,部门%s,%s 星期%s"};
inline constexpr MessageText NoneText{u"KQD", u"msg82", u"无"};
inline constexpr MessageText ShiftLine{u"KQD", u"msg83", u"班次:%s"};
inline constexpr MessageText NoShift{u"KQD", u"msg84", u"班次:无(这一天没有安排班次)"};
inline constexpr MessageText InstanceLine{u"KQD", u"msg85", u"上班%s,下班%s;打卡时段%s至%s"};
inline constexpr MessageText NoPunches{u"KQD", u"msg86", u"打卡:无"};
inline constexpr MessageText PunchesLine{u"KQD", u"msg87", u"打卡:"};
inline constexpr MessageText PunchLine{u"KQD", u"msg88", u"    %s  %s  %s"};
inline constexpr MessageText CorrectionNoteLine{u"KQD", u"msg89", u"  补卡第%d号,%s于%s录入,原因:%s"};
inline constexpr MessageText InOutLine{u"KQD", u"msg90", u"签到%s,签退%s"};
inline constexpr MessageText MinutesLine{u"KQD", u"msg91", u"工作%d分钟,迟到%d分钟,早退%d分钟,加班%d分钟(%s),旷工%s天"};
inline constexpr MessageText LeaveLine{u"KQD", u"msg92", u"请假:%s%s"};
inline constexpr MessageText StatusLine{u"KQD", u"msg93", u"状态:%s"};
inline constexpr MessageText RuleLine{u"KQD", u"msg94", u"判定依据:%s"};
inline constexpr MessageText LockedDayNote{u"KQD", u"msg95", u"%s已锁定:这里显示锁定时保存的结果;补卡和请假要在解除锁定后才能录入,才计入。"};
inline constexpr MessageText LockedCorrectionNote{u"KQD", u"msg96", u"本月已锁定:补卡要在解除锁定后才能录入,才计入。"};
inline constexpr MessageText LockedLeaveNote{u"KQD", u"msg97", u"本月已锁定:请假要在解除锁定后才能录入,才计入。"};
inline constexpr MessageText InOnlyLine{u"KQD", u"msg98", u"签到%s,缺签退"};
inline constexpr MessageText OutOnlyLine{u"KQD", u"msg99", u"缺签到,签退%s"};
inline constexpr MessageText NoInOutLine{u"KQD", u"msg112", u"没有可计为签到或签退的打卡"};
// What became of a punch.
inline constexpr MessageText UseIn{u"KQD", u"msg100", u"签到"};
inline constexpr MessageText UseOut{u"KQD", u"msg101", u"签退"};
inline constexpr MessageText UsePair{u"KQD", u"msg102", u"成对计时"};
inline constexpr MessageText UseBetween{u"KQD", u"msg103", u"中间打卡,不计"};
inline constexpr MessageText UseMerged{u"KQD", u"msg104", u"重复打卡,已合并"};
inline constexpr MessageText UseOutside{u"KQD", u"msg105", u"不在打卡时段内,不计"};
inline constexpr MessageText OvertimeWeekday{u"KQD", u"msg106", u"工作日"};
inline constexpr MessageText OvertimeRest{u"KQD", u"msg107", u"休息日"};
inline constexpr MessageText OvertimeHoliday{u"KQD", u"msg108", u"节假日"};
inline constexpr MessageText DayMorning{u"KQD", u"msg109", u"上午"};
inline constexpr MessageText DayAfternoon{u"KQD", u"msg110", u"下午"};
inline constexpr MessageText DayWhole{u"KQD", u"msg111", u"全天"};
// Adding a correction or leave, and the day's entries.
inline constexpr MessageText CorrectionGroup{u"KQD", u"msg120", u"补卡"};
inline constexpr MessageText CorrectionTime{u"KQD", u"msg121", u"时间:"};
inline constexpr MessageText ReasonLabel{u"KQD", u"msg122", u"原因:"};
inline constexpr MessageText AddCorrection{u"KQD", u"msg123", u"添加补卡"};
inline constexpr MessageText LeaveGroup{u"KQD", u"msg124", u"请假"};
inline constexpr MessageText LeaveKind{u"KQD", u"msg125", u"假别:"};
inline constexpr MessageText LeaveKindChoices{u"KQD", u"msg126", u"事假,病假,年假,调休,婚假,产假,丧假"};
inline constexpr MessageText LeaveSpan{u"KQD", u"msg127", u"时长:"};
inline constexpr MessageText AddLeave{u"KQD", u"msg128", u"记录请假"};
inline constexpr MessageText EntriesTitle{u"KQD", u"msg129", u"当天的补卡、请假和加班审批(撤销的仍保留):"};
inline constexpr MessageText EntryColumns{u"KQD", u"msg130", u"编号,类别,内容,录入人,录入时间,状态"};
inline constexpr MessageText KindCorrection{u"KQD", u"msg131", u"补卡"};
inline constexpr MessageText KindLeave{u"KQD", u"msg132", u"请假"};
inline constexpr MessageText EntryStands{u"KQD", u"msg133", u"有效"};
inline constexpr MessageText EntryWithdrawn{u"KQD", u"msg134", u"已撤销(%s于%s)"};
inline constexpr MessageText WithdrawChosen{u"KQD", u"msg135", u"撤销所选"};
inline constexpr MessageText CloseButton{u"KQD", u"msg136", u"关闭"};
inline constexpr MessageText SaveFailed{u"KQD", u"msg137", u"未保存:%s"};
inline constexpr MessageText DayByTheHour{u"KQD", u"msg1320", u"按小时"};
inline constexpr MessageText LeaveFromTime{u"KQD", u"msg1321", u"从:"};
inline constexpr MessageText LeaveToTime{u"KQD", u"msg1322", u"到:"};
inline constexpr MessageText LeaveHoursPart{u"KQD", u"msg1323", u" %s-%s"};
inline constexpr MessageText LeaveHoursTaken{u"KQD", u"msg1324", u" %s-%s,计%s小时"};
inline constexpr MessageText LeaveHoursReversed{u"KQD", u"msg1325", u"结束时间必须晚于开始时间。"};
inline constexpr MessageText LeaveHoursNoShift{u"KQD", u"msg1326", u"%s没有班次,不能按小时请假。"};
inline constexpr MessageText LeaveHoursOutside{u"KQD", u"msg1327", u"%s至%s不在%s当天的班次%s之内。"};
inline constexpr MessageText WithdrawFailed{u"KQD", u"msg138", u"数据库出错,未撤销:%s"};
inline constexpr MessageText AlreadyWithdrawn{u"KQD", u"msg139", u"第%d号已经撤销。"};
inline constexpr MessageText LeaveKindRequired{u"KQD", u"msg140", u"请填写假别。"};
inline constexpr MessageText CorrectionText{u"KQD", u"msg141", u"%s,原因:%s"};
inline constexpr MessageText LeaveText{u"KQD", u"msg142", u"%s至%s %s%s"};
inline constexpr MessageText ChooseEntry{u"KQD", u"msg143", u"请先在列表中选择要撤销的一项。"};
inline constexpr MessageText CellHint{u"KQD", u"msg144", u"%s %s:%s(单击或按回车查看当天)"};
inline constexpr MessageText WithdrawTitle{u"KQD", u"msg145", u"撤销%s第%d号"};
inline constexpr MessageText WithdrawQuestion{u"KQD", u"msg146", u"撤销%s:%s?撤销的一项仍保留在列表中,标明谁在何时撤销。撤销的原因:"};
inline constexpr MessageText WhoWithRole{u"KQD", u"msg113", u"%s(数据库角色%s)"};
inline constexpr MessageText EntryInLockedMonth{u"KQD", u"msg114", u"%s已锁定(%s于%s锁定,原因:%s),未保存。请先解除锁定。"};
inline constexpr MessageText WithdrawalInLockedMonth{u"KQD", u"msg116", u"%s已锁定(%s于%s锁定,原因:%s),未撤销。请先解除锁定。"};
inline constexpr MessageText EntryWithdrawnWhy{u"KQD", u"msg117", u"已撤销(%s于%s,原因:%s)"};
inline constexpr MessageText NotLockedSince{u"KQD", u"msg115", u"%s没有锁定(%s于%s解除锁定,原因:%s)。"};
// The day dialog's approved overtime.
inline constexpr MessageText OvertimeApprovedLine{u"KQD", u"msg1210", u"加班需审批:测得%d分钟,已审批%d分钟,计入%d分钟"};
inline constexpr MessageText OvertimeMeasuredLine{u"KQD", u"msg1211", u"加班测得%d分钟,计入%d分钟"};
inline constexpr MessageText OvertimeGroup{u"KQD", u"msg1212", u"加班审批"};
inline constexpr MessageText OvertimeMinutesLabel{u"KQD", u"msg1213", u"批准分钟数:"};
inline constexpr MessageText ApproveOvertime{u"KQD", u"msg1214", u"批准加班"};
inline constexpr MessageText LockedOvertimeNote{u"KQD", u"msg1215", u"本月已锁定:加班审批要在解除锁定后才能录入,才计入。"};
inline constexpr MessageText KindOvertime{u"KQD", u"msg1216", u"加班审批"};
inline constexpr MessageText OvertimeText{u"KQD", u"msg1217", u"%s %d分钟,原因:%s"};

// The roster view (排班): keys msg1000 to msg1099.
inline constexpr MessageText MenuRoster{u"KQD", u"msg1000", u"排班(&S)..."};
inline constexpr MessageText RosterTitle{u"KQD", u"msg1001", u"排班 %s"};
inline constexpr MessageText RosterBrushLabel{u"KQD", u"msg1002", u"画笔:"};
inline constexpr MessageText RosterSelectBrush{u"KQD", u"msg1003", u"只选择"};
inline constexpr MessageText RosterSelectHint{u"KQD", u"msg1004", u"按住拖动只选择格子,不改排班"};
inline constexpr MessageText RosterBrushHint{u"KQD", u"msg1005", u"按住拖动,松开时所经过的格子排为%s"};
inline constexpr MessageText RosterBrushKey{u"KQD", u"msg1042", u"%s(按键%d)"};
inline constexpr MessageText RosterMakeRest{u"KQD", u"msg1006", u"设为休息"};
inline constexpr MessageText RosterClear{u"KQD", u"msg1007", u"清除排班"};
inline constexpr MessageText RosterCopyWeek{u"KQD", u"msg1008", u"复制到下周"};
inline constexpr MessageText RosterRotationLabel{u"KQD", u"msg1009", u"轮班:"};
inline constexpr MessageText RosterAnchorLabel{u"KQD", u"msg1010", u"第1天:"};
inline constexpr MessageText RosterFill{u"KQD", u"msg1011", u"按轮班填充"};
inline constexpr MessageText RosterNoRotation{u"KQD", u"msg1012", u"规则中还没有轮班。"};
inline constexpr MessageText RosterHelp{u"KQD", u"msg1013", u"选一支画笔,在格子上按住拖动即排班,松开时保存。清除排班后,这一天回到规则中的分配。按轮班填充和复制到下周作用于选中的格子。"};
inline constexpr MessageText RosterChooseCells{u"KQD", u"msg1014", u"请先选中日期格子。"};
inline constexpr MessageText RosterSaved{u"KQD", u"msg1015", u"已保存%d天的排班(%d名员工)。"};
inline constexpr MessageText RosterCleared{u"KQD", u"msg1016", u"已清除排班%d项(%d名员工),这些天回到规则中的分配。"};
inline constexpr MessageText RosterNothingCleared{u"KQD", u"msg1017", u"选中的日子没有排班,无需清除。"};
inline constexpr MessageText RosterSaveFailed{u"KQD", u"msg1018", u"数据库出错,排班未保存:%s"};
inline constexpr MessageText RosterInLockedMonth{u"KQD", u"msg1019", u"%s已锁定(%s于%s锁定,原因:%s),排班未保存。请先解除锁定。"};
inline constexpr MessageText RosterCopyNothing{u"KQD", u"msg1020", u"选中的一周没有可复制的排班。"};
inline constexpr MessageText RosterCopyPartWeek{u"KQD", u"msg1021", u"这一周只有%d天在本月,只复制了这些天。"};
// A cell's tooltip: the day, the plan and where it came from.
inline constexpr MessageText RosterCellTip{u"KQD", u"msg1030", u"%s %s %s 星期%s\n%s"};
inline constexpr MessageText RosterPlanFrom{u"KQD", u"msg1041", u"%s(%s)"};
inline constexpr MessageText RosterRestDay{u"KQD", u"msg1031", u"休息"};
inline constexpr MessageText RosterNoPlan{u"KQD", u"msg1032", u"没有排班,也没有分配"};
inline constexpr MessageText RosterNotEmployed{u"KQD", u"msg1033", u"未在职"};
inline constexpr MessageText SourceRoster{u"KQD", u"msg1034", u"来自排班"};
inline constexpr MessageText SourceRotation{u"KQD", u"msg1035", u"来自轮班,第%d天"};
inline constexpr MessageText SourceAssignment{u"KQD", u"msg1036", u"来自规则中的分配"};
inline constexpr MessageText SourceChosen{u"KQD", u"msg1037", u"候选班次中按%s的打卡选定"};
inline constexpr MessageText SourceDefault{u"KQD", u"msg1038", u"没有打卡选定,取第一个候选班次"};
inline constexpr MessageText RosterShiftText{u"KQD", u"msg1039", u"班次%s"};
inline constexpr MessageText RosterMarkMeaning{u"KQD", u"msg1040", u"右下角标记:这一天由排班决定"};

// The balances: the grid's balance columns, the 假期余额 view and the day dialog's line.
inline constexpr MessageText BalancesFailed{u"KQD", u"msg1700", u"无法计算假期余额:%s"};
inline constexpr MessageText MenuBalances{u"KQD", u"msg1701", u"假期余额(&B)..."};
inline constexpr MessageText BalancesTitle{u"KQD", u"msg1702", u"假期余额"};
inline constexpr MessageText BalancesYear{u"KQD", u"msg1703", u"年份:"};
inline constexpr MessageText BalancesComputing{u"KQD", u"msg1704", u"正在计算%d年的假期余额..."};
inline constexpr MessageText BalancesComputed{u"KQD", u"msg1705", u"%d年:%d名员工,截至%s"};
inline constexpr MessageText BalancesNoRules{u"KQD", u"msg1706", u"尚未设定考勤规则,无法计算假期余额。"};
inline constexpr MessageText BalancesExplainTitle{u"KQD", u"msg1707", u"%s的余额说明:"};
inline constexpr MessageText BalancesChooseEmployee{u"KQD", u"msg1708", u"选择一名员工,查看每项余额的来历。"};
inline constexpr MessageText CompBalanceChange{u"KQD", u"msg1709", u"调休余额 %s 分钟 → %s 分钟"};
inline constexpr MessageText AnnualBalanceChange{u"KQD", u"msg1710", u"年假余额 %s 天 → %s 天"};
inline constexpr MessageText BalanceOverdrawnNote{u"KQD", u"msg1711", u"(透支)"};
inline constexpr MessageText BalancesClose{u"KQD", u"msg1712", u"关闭"};
inline constexpr MessageText BalancesTooLong{u"KQD", u"msg1713", u"自%s起的天数过多,无法计算假期余额。"};
inline constexpr MessageText CompLeftAfterDay{u"KQD", u"msg1714", u"当天之后调休余额 %s 分钟"};
inline constexpr MessageText AnnualLeftAfterDay{u"KQD", u"msg1715", u"当天之后年假余额 %s 天"};

} // namespace Msg::Kqd
