#pragma once

#include "core/RulesMessages.h"
#include "text/MessageCatalog.h"

// The texts of the attendance program's rules editors, under the program's
// prefix from msg200 on (msg1 to msg199 are its main window's).
namespace Msg::Kqd {

// The rules menu of the main window.
inline constexpr MessageText MenuRules{u"KQD", u"msg200", u"规则(&R)"};
inline constexpr MessageText MenuShifts{u"KQD", u"msg201", u"班次(&S)..."};
inline constexpr MessageText MenuAssignments{u"KQD", u"msg202", u"排班(&A)..."};
inline constexpr MessageText MenuCalendar{u"KQD", u"msg203", u"节假日与调休(&C)..."};
inline constexpr MessageText MenuLeave{u"KQD", u"msg204", u"请假(&L)..."};
inline constexpr MessageText MenuImportRules{u"KQD", u"msg205", u"导入规则文件(&I)..."};
inline constexpr MessageText MenuExportRules{u"KQD", u"msg206", u"导出规则文件(&E)..."};

// What every editor says.
inline constexpr MessageText DatabaseNotOpened{u"KQD", u"msg210", u"数据库无法打开:%s"};
inline constexpr MessageText TablesNotUsable{u"KQD", u"msg211", u"考勤规则表无法使用:%s"};
inline constexpr MessageText DatabaseFailed{u"KQD", u"msg212", u"数据库操作失败,未保存:%s"};
inline constexpr MessageText RulesRefused{u"KQD", u"msg213", u"规则有%d处错误,未保存:"};
inline constexpr MessageText EmployeesNotRead{u"KQD", u"msg219", u"员工资料无法全部读取,未读到的员工只显示工号:%s"};
inline constexpr MessageText Add{u"KQD", u"msg215", u"添加(&A)"};
inline constexpr MessageText Remove{u"KQD", u"msg216", u"删除(&D)"};

// The shifts editor and its time line.
inline constexpr MessageText ShiftsTitle{u"KQD", u"msg300", u"班次"};
inline constexpr MessageText NewShiftName{u"KQD", u"msg301", u"新班次"};
inline constexpr MessageText PairingFirstLast{u"KQD", u"msg302", u"首次和末次打卡"};
inline constexpr MessageText PairingPairs{u"KQD", u"msg303", u"每两次打卡一对"};
inline constexpr MessageText NextDay{u"KQD", u"msg304", u"次日"};
inline constexpr MessageText TimelineWindow{u"KQD", u"msg305", u"打卡窗口"};
inline constexpr MessageText TimelineShift{u"KQD", u"msg306", u"班次时间"};
inline constexpr MessageText TimelineBreak{u"KQD", u"msg307", u"休息"};
// What 0 does: the three thresholds are off, overtime counts from the end.
inline constexpr MessageText ThresholdOff{u"KQD", u"msg308", u"前三项为0时不用;加班起算为0时,下班后每一分钟都算加班"};
inline constexpr MessageText OvertimeAfterTip{u"KQD", u"msg309", u"下班后多出的时间达到此分钟数时,多出的全部算加班;为0时下班后每一分钟都算加班。"};
// The breaks' buttons beside the shift's own 添加 and 删除: a key of their own.
inline constexpr MessageText AddBreak{u"KQD", u"msg315", u"添加休息(&B)"};
inline constexpr MessageText RemoveBreak{u"KQD", u"msg316", u"删除休息(&R)"};
inline constexpr MessageText NarrowWindow{u"KQD", u"msg310", u"打卡窗口不足一小时(上班前%d分钟,下班后%d分钟):窗口外的打卡不算数,准时上下班的员工也会记为缺卡或旷工。一般上班前留120分钟,下班后留240分钟。"};

// The assignments editor.
inline constexpr MessageText AssignmentsTitle{u"KQD", u"msg320", u"排班"};
inline constexpr MessageText ColumnWho{u"KQD", u"msg321", u"部门或员工"};
inline constexpr MessageText OpenEnded{u"KQD", u"msg324", u"不限"};
inline constexpr MessageText WeekdayNames{u"KQD", u"msg325", u"一,二,三,四,五,六,日"};
inline constexpr MessageText NoShiftsYet{u"KQD", u"msg326", u"还没有班次。请先在“班次”中添加班次。"};

// The calendar.
inline constexpr MessageText CalendarTitle{u"KQD", u"msg340", u"节假日与调休"};
inline constexpr MessageText CalendarYear{u"KQD", u"msg341", u"年份"};
inline constexpr MessageText CalendarHint{u"KQD", u"msg342", u"单击日期:普通日→节假日→调休上班→普通日。"};
inline constexpr MessageText HolidayDefaultName{u"KQD", u"msg343", u"节假日"};
inline constexpr MessageText WorkdayDefaultName{u"KQD", u"msg344", u"调休上班"};
inline constexpr MessageText MonthTitle{u"KQD", u"msg345", u"%d月"};
inline constexpr MessageText ImportHolidays{u"KQD", u"msg346", u"导入节假日列表(&I)..."};
inline constexpr MessageText ImportOfficialHolidays{u"KQD", u"msg3302", u"导入法定节假日"};
inline constexpr MessageText OfficialHolidaysImported{u"KQD", u"msg3303", u"已导入%d年的法定节假日安排:新增%d天,修改%d天,保留本年其他%d天,%d天原已如此。单击确定后保存。"};
inline constexpr MessageText NoOfficialYear{u"KQD", u"msg3304", u"内置的官方日历没有%d年的安排(收录%d至%d年)。"};
inline constexpr MessageText HolidayFileFilter{u"KQD", u"msg347", u"节假日列表 (*.csv *.ics *.txt)"};
inline constexpr MessageText HolidaysImported{u"KQD", u"msg348", u"从%s导入节假日%d个、调休上班日%d个;已列出的%d个和调休上班日%d个未改动。单击确定后保存。"};
inline constexpr MessageText HolidayLinesRefused{u"KQD", u"msg349", u"%s中有%d行未导入:"};
inline constexpr MessageText HolidayLine{u"KQD", u"msg350", u"第%d行 %s:%s"};
inline constexpr MessageText LineNotDateAndName{u"KQD", u"msg351", u"不是“日期,名称”"};
inline constexpr MessageText LineNotADate{u"KQD", u"msg352", u"日期不存在"};
inline constexpr MessageText LineListedTwice{u"KQD", u"msg353", u"日期与前面重复"};
inline constexpr MessageText LineNotAllDay{u"KQD", u"msg354", u"不是全天日期(VALUE=DATE)"};
inline constexpr MessageText LineNoSummary{u"KQD", u"msg355", u"没有名称(SUMMARY)"};
inline constexpr MessageText LineEndBeforeStart{u"KQD", u"msg356", u"结束不晚于开始"};
inline constexpr MessageText LineTooLong{u"KQD", u"msg357", u"超过31天"};
inline constexpr MessageText LineRepeating{u"KQD", u"msg358", u"重复规则(RRULE)无法逐日导入"};
inline constexpr MessageText LineNotClosed{u"KQD", u"msg359", u"缺少END:VEVENT"};
inline constexpr MessageText FileNotRead{u"KQD", u"msg360", u"无法读取文件%s:%s"};
inline constexpr MessageText FileNotRegular{u"KQD", u"msg361", u"%s是%s,不是普通文件,未读取。"};
inline constexpr MessageText FileTooLong{u"KQD", u"msg362", u"%s超过%d字节,未读取。"};
inline constexpr MessageText CalendarDayName{u"KQD", u"msg363", u"%s的名称"};
inline constexpr MessageText CalendarLegendHoliday{u"KQD", u"msg364", u"节假日"};
inline constexpr MessageText CalendarLegendWorkday{u"KQD", u"msg365", u"调休上班"};
inline constexpr MessageText HolidayImportTitle{u"KQD", u"msg366", u"导入节假日列表"};

// The leave editor.
inline constexpr MessageText LeaveTitle{u"KQD", u"msg380", u"请假"};
inline constexpr MessageText LeaveMonth{u"KQD", u"msg381", u"月份"};
inline constexpr MessageText LeaveKinds{u"KQD", u"msg382", u"事假,病假,年假,调休,婚假,产假,丧假"};
inline constexpr MessageText WholeDay{u"KQD", u"msg383", u"全天"};
inline constexpr MessageText Morning{u"KQD", u"msg384", u"上午"};
inline constexpr MessageText Afternoon{u"KQD", u"msg385", u"下午"};
inline constexpr MessageText Withdraw{u"KQD", u"msg386", u"撤销(&W)"};
inline constexpr MessageText ColumnNumber{u"KQD", u"msg387", u"编号"};
inline constexpr MessageText ColumnEnteredBy{u"KQD", u"msg388", u"录入人"};
inline constexpr MessageText ColumnEnteredAt{u"KQD", u"msg389", u"录入时间"};
inline constexpr MessageText ColumnWithdrawnBy{u"KQD", u"msg390", u"撤销人"};
inline constexpr MessageText ColumnWithdrawnAt{u"KQD", u"msg391", u"撤销时间"};
inline constexpr MessageText Show{u"KQD", u"msg392", u"显示(&S)"};
inline constexpr MessageText LeaveAlreadyWithdrawn{u"KQD", u"msg393", u"请假%d已经撤销。"};
inline constexpr MessageText LeaveNotFound{u"KQD", u"msg394", u"没有请假%d。"};
inline constexpr MessageText LeaveRefused{u"KQD", u"msg396", u"请假有%d处错误,未录入:"};
inline constexpr MessageText LeaveByRole{u"KQD", u"msg312", u"%s(数据库角色%s)"};
inline constexpr MessageText LeaveInLockedMonth{u"KQD", u"msg311", u"%s已锁定(%s于%s锁定,原因:%s),请假未录入。请先解除锁定。"};
inline constexpr MessageText LeaveWithdrawalInLockedMonth{u"KQD", u"msg313", u"%s已锁定(%s于%s锁定,原因:%s),请假未撤销。请先解除锁定。"};
inline constexpr MessageText ColumnWithdrawnReason{u"KQD", u"msg314", u"撤销原因"};
inline constexpr MessageText LeaveWithdrawQuestion{u"KQD", u"msg397", u"撤销请假%d(员工%s,%s至%s,%s)?撤销的请假仍保留在列表中,标明谁在何时撤销、原因是什么。撤销的原因:"};
inline constexpr MessageText WithdrawReasonRequired{u"KQD", u"msg398", u"请填写撤销的原因。"};
inline constexpr MessageText LeaveEntryTitle{u"KQD", u"msg399", u"录入请假"};
inline constexpr MessageText LeaveCount{u"KQD", u"msg395", u"员工%s在%s共有请假%d条(撤销的也列出,不会删除)。"};

// The rules file's import and export.
inline constexpr MessageText RulesFileFilter{u"KQD", u"msg400", u"规则文件 (*.json)"};
inline constexpr MessageText RulesFileRefused{u"KQD", u"msg401", u"%s有%d处错误,未导入,规则保持原样:"};
inline constexpr MessageText RulesImported{u"KQD", u"msg402", u"已从%s导入规则,保存为第%d版:%d个班次,%d条排班,%d个节假日,%d个调休上班日,%d条请假。"};
inline constexpr MessageText RulesExported{u"KQD", u"msg403", u"规则已导出到%s。"};
inline constexpr MessageText RulesNotWritten{u"KQD", u"msg404", u"无法写入规则文件%s:%s"};
inline constexpr MessageText RulesFileName{u"KQD", u"msg406", u"考勤规则.json"};
inline constexpr MessageText NoRulesYet{u"KQD", u"msg405", u"数据库中还没有规则;导出的是空的规则文件。"};

// The rotations of the shifts editor, and the crews' plans of the assignments
// editor. Alt with the letter in brackets reaches a control: one letter to a
// control within a dialog.
inline constexpr MessageText PartShifts{u"KQD", u"msg1100", u"班次(&S)"};
inline constexpr MessageText PartRotations{u"KQD", u"msg1101", u"轮班(&T)"};
inline constexpr MessageText AddRotation{u"KQD", u"msg1102", u"添加轮班(&N)"};
inline constexpr MessageText RemoveRotation{u"KQD", u"msg1103", u"删除轮班(&E)"};
inline constexpr MessageText RotationName{u"KQD", u"msg1104", u"轮班名称(&M)"};
inline constexpr MessageText NewRotationName{u"KQD", u"msg1105", u"新轮班"};
inline constexpr MessageText AddDay{u"KQD", u"msg1106", u"添加一天(&I)"};
inline constexpr MessageText RemoveDay{u"KQD", u"msg1107", u"删除这天(&X)"};
inline constexpr MessageText MoveUp{u"KQD", u"msg1108", u"上移(&U)"};
inline constexpr MessageText MoveDown{u"KQD", u"msg1109", u"下移(&W)"};
inline constexpr MessageText DayShift{u"KQD", u"msg1110", u"这天的班次(&H)"};
inline constexpr MessageText RestDay{u"KQD", u"msg1111", u"休"};
inline constexpr MessageText CycleDay{u"KQD", u"msg1112", u"第%d天 %s"};
inline constexpr MessageText CycleSummary{u"KQD", u"msg1113", u"一个周期%d天,其中休息%d天;排班中“轮班第1天”的日期为第1天,前后循环。"};
inline constexpr MessageText ShiftInRotation{u"KQD", u"msg1114", u"%s仍被轮班“%s”使用,不能删除"};
inline constexpr MessageText RotationStillAssigned{u"KQD", u"msg1115", u"轮班“%s”仍被%s的排班使用,不能删除"};
inline constexpr MessageText ByDepartment{u"KQD", u"msg1120", u"部门(&P)"};
inline constexpr MessageText ByTeam{u"KQD", u"msg1121", u"班组(&G)"};
inline constexpr MessageText ByEmployee{u"KQD", u"msg1122", u"员工(&E)"};
inline constexpr MessageText NoTeamsYet{u"KQD", u"msg1123", u"还没有班组"};
inline constexpr MessageText TeamsFromStaff{u"KQD", u"msg1117", u"班组取自员工资料中各员工的班组,在“员工”菜单中填写。"};
inline constexpr MessageText TeamNamed{u"KQD", u"msg1124", u"班组%s"};
inline constexpr MessageText PlanKind{u"KQD", u"msg1125", u"排班方式(&K)"};
inline constexpr MessageText PlanFixed{u"KQD", u"msg1126", u"固定班次,每周固定休息日"};
inline constexpr MessageText PlanRotation{u"KQD", u"msg1127", u"轮班"};
inline constexpr MessageText PlanCandidates{u"KQD", u"msg1128", u"候选班次,按首次打卡选择"};
inline constexpr MessageText PlanShift{u"KQD", u"msg1129", u"班次(&S)"};
inline constexpr MessageText PlanRestDays{u"KQD", u"msg1130", u"休息日(&Y)"};
inline constexpr MessageText PlanRotationName{u"KQD", u"msg1131", u"轮班(&R)"};
inline constexpr MessageText PlanAnchor{u"KQD", u"msg1132", u"轮班第1天(&N)"};
inline constexpr MessageText AddCandidate{u"KQD", u"msg1133", u"添加候选(&I)"};
inline constexpr MessageText RemoveCandidate{u"KQD", u"msg1134", u"删除候选(&X)"};
inline constexpr MessageText CandidateShift{u"KQD", u"msg1135", u"候选班次(&H)"};
inline constexpr MessageText CandidateEntry{u"KQD", u"msg1136", u"%d. %s"};
inline constexpr MessageText CandidateDefault{u"KQD", u"msg1137", u"%d. %s(无打卡时的默认班次)"};
inline constexpr MessageText HolidaysScheduled{u"KQD", u"msg1138", u"节假日照常排班(&L)"};
inline constexpr MessageText PlanFrom{u"KQD", u"msg1139", u"开始日期(&B)"};
inline constexpr MessageText PlanTo{u"KQD", u"msg1140", u"结束日期(&O)"};
inline constexpr MessageText OpenEndedKey{u"KQD", u"msg1141", u"不限(&Z)"};
inline constexpr MessageText ColumnPlan{u"KQD", u"msg1142", u"班次或轮班"};
inline constexpr MessageText PlanRotationWords{u"KQD", u"msg1143", u"轮班 %s 自 %s"};
inline constexpr MessageText PlanCandidatesWords{u"KQD", u"msg1144", u"候选 %s"};
inline constexpr MessageText PlanOnHolidays{u"KQD", u"msg1145", u"%s,节假日照常"};
inline constexpr MessageText NoRotationsYet{u"KQD", u"msg1146", u"还没有轮班。请先在“班次”的“轮班”中添加轮班。"};
inline constexpr MessageText ColumnWhoOrTeam{u"KQD", u"msg1147", u"部门、班组或员工"};

// The shifts editor's overtime of a shift and its settings of the pay
// period, each label the core's field name with its Alt key.
inline constexpr MessageText OvertimeUnitKey{u"KQD", u"msg1150", u"加班单位(分钟)(&J)"};
inline constexpr MessageText OvertimeBeforeStartKey{u"KQD", u"msg1151", u"提前上班计加班(分钟)(&Q)"};
inline constexpr MessageText OvertimeNeedsApprovalKey{u"KQD", u"msg1152", u"加班需审批(&V)"};
inline constexpr MessageText OvertimeOff{u"KQD", u"msg1153", u"加班单位为0时按分钟计;\n提前上班为0时不计"};
inline constexpr MessageText OvertimeUnitTip{u"KQD", u"msg1154", u"加班按整单位计,不足一个单位的部分不计;为0时按分钟计。例:单位30分钟,加班75分钟计60分钟。"};
inline constexpr MessageText OvertimeBeforeStartTip{u"KQD", u"msg1155", u"比上班时间提前至少这么多分钟打卡时,打卡到上班之间的时间计入加班;为0时不计。"};
inline constexpr MessageText OvertimeNeedsApprovalTip{u"KQD", u"msg1156", u"勾选后,每天的加班最多只计已审批的分钟数;没有审批的加班不计。"};
inline constexpr MessageText PeriodStartDayKey{u"KQD", u"msg1157", u"工资周期起始日(&P)"};
inline constexpr MessageText PeriodStartDayTip{u"KQD", u"msg1158", u"工资周期从每月的这一日开始,到下月这一日的前一天结束,以结束的月份命名:为26时,2024-03期为2024-02-26至2024-03-25。为1时即自然月。有月份锁定时不能更改。"};
inline constexpr MessageText OvertimeCapKey{u"KQD", u"msg1159", u"每期加班上限(小时)(&L)"};
inline constexpr MessageText OvertimeCapTip{u"KQD", u"msg1160", u"一个工资周期内各类加班合计超过此小时数的员工,在汇总中标出,加班不扣减;为0时不限。"};
inline constexpr MessageText NoCap{u"KQD", u"msg1161", u"不限"};
// The leave kinds and balances editor, and leave by the hour in the leave
// editor.
inline constexpr MessageText MenuLeaveKinds{u"KQD", u"msg1800", u"假别与余额(&K)..."};
inline constexpr MessageText LeaveKindsTitle{u"KQD", u"msg1801", u"假别与余额"};
inline constexpr MessageText LeaveKindsList{u"KQD", u"msg1802", u"假别(&K)"};
inline constexpr MessageText NewLeaveKindName{u"KQD", u"msg1803", u"新假别"};
inline constexpr MessageText LeaveKindName{u"KQD", u"msg1804", u"名称(&N)"};
inline constexpr MessageText LeaveKindCounts{u"KQD", u"msg1805", u"工资计为(&P)"};
inline constexpr MessageText CountsPaid{u"KQD", u"msg1806", u"计薪"};
inline constexpr MessageText CountsUnpaid{u"KQD", u"msg1807", u"不计薪"};
inline constexpr MessageText CountsAttended{u"KQD", u"msg1808", u"算出勤"};
inline constexpr MessageText LeaveKindBalance{u"KQD", u"msg1809", u"扣减余额(&B)"};
inline constexpr MessageText BalanceNone{u"KQD", u"msg1810", u"无"};
inline constexpr MessageText BalanceComp{u"KQD", u"msg1811", u"调休"};
inline constexpr MessageText BalanceAnnual{u"KQD", u"msg1812", u"年假"};
inline constexpr MessageText BalancesGroup{u"KQD", u"msg1813", u"余额"};
inline constexpr MessageText WeekdayOvertime{u"KQD", u"msg1814", u"工作日加班(&W)"};
inline constexpr MessageText RestOvertime{u"KQD", u"msg1815", u"休息日加班(&R)"};
inline constexpr MessageText HolidayOvertime{u"KQD", u"msg1816", u"节假日加班(&H)"};
inline constexpr MessageText OvertimePaid{u"KQD", u"msg1817", u"计为加班费"};
inline constexpr MessageText OvertimeBanked{u"KQD", u"msg1818", u"计为调休"};
inline constexpr MessageText CompExpires{u"KQD", u"msg1819", u"调休有效天数(&E)"};
inline constexpr MessageText NeverExpires{u"KQD", u"msg1820", u"永不过期"};
inline constexpr MessageText CarryOver{u"KQD", u"msg1821", u"年假可结转天数(&C)"};
inline constexpr MessageText CarryOverUntil{u"KQD", u"msg1822", u"结转年假使用至(&U)"};
inline constexpr MessageText CarryOverUntilYearEnd{u"KQD", u"msg1823", u"MM-DD,空为到年底"};
inline constexpr MessageText BalancesFromGiven{u"KQD", u"msg1824", u"指定起算日期(&S)"};
inline constexpr MessageText BalancesFrom{u"KQD", u"msg1825", u"余额起算日期(&F)"};
inline constexpr MessageText BalancesFromHint{u"KQD", u"msg1826", u"不指定时,从最早一条打卡记录所在年份的1月1日起算。"};
inline constexpr MessageText LeaveKindsHint{u"KQD", u"msg1827", u"未列出的假别按计薪计算。"};
inline constexpr MessageText BalancesHint{u"KQD", u"msg1840", u"计为调休的是按单位和审批计算后的加班分钟,先计入的先用。"};
inline constexpr MessageText LeaveKindRemoved{u"KQD", u"msg1828", u"已删除假别“%s”:已录入的%s请假今后按计薪计算,不扣减余额。单击确定后保存。"};
inline constexpr MessageText ByTheHour{u"KQD", u"msg1829", u"按小时"};
inline constexpr MessageText EntryFromTime{u"KQD", u"msg1830", u"开始时间(&M)"};
inline constexpr MessageText EntryToTime{u"KQD", u"msg1831", u"结束时间(&N)"};
inline constexpr MessageText EntryHoursNoShift{u"KQD", u"msg1832", u"员工%s在%s没有班次;按小时请假必须在班次之内,未录入。"};
// The leave editor's labels, each with its key.
inline constexpr MessageText LeaveEmployeeKey{u"KQD", u"msg1834", u"员工(&E)"};
inline constexpr MessageText LeaveMonthKey{u"KQD", u"msg1835", u"月份(&O)"};
inline constexpr MessageText LeaveFromKey{u"KQD", u"msg1836", u"开始日期(&F)"};
inline constexpr MessageText LeaveToKey{u"KQD", u"msg1837", u"结束日期(&T)"};
inline constexpr MessageText LeaveKindKey{u"KQD", u"msg1838", u"假别(&K)"};
inline constexpr MessageText LeavePartKey{u"KQD", u"msg1839", u"时段(&H)"};
inline constexpr MessageText EntryHoursOutside{u"KQD", u"msg1833", u"%s-%s不在员工%s在%s的班次%s之内,未录入。"};

} // namespace Msg::Kqd
