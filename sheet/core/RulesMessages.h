#pragma once

#include "text/MessageCatalog.h"

// The words of the rules' problems (what is wrong, in which field, of which
// shift, employee or day), under the attendance program's prefix: the rules
// editors and kvq rules under a Chinese locale say them alike.
namespace Msg::Kqd {

inline constexpr MessageText ProblemLine{u"KQD", u"msg214", u"%s(%s):%s"};
inline constexpr MessageText NamedProblemLine{u"KQD", u"msg217", u"%s,%s:%s"};
inline constexpr MessageText SubjectProblemLine{u"KQD", u"msg218", u"%s:%s"};
inline constexpr MessageText FaultNotJson{u"KQD", u"msg220", u"不是JSON:%s(第%s字节)"};
inline constexpr MessageText FaultTooLong{u"KQD", u"msg221", u"超过%s字节,规则文件远比这小"};
inline constexpr MessageText FaultNotAnObject{u"KQD", u"msg222", u"必须是对象"};
inline constexpr MessageText FaultNotAnArray{u"KQD", u"msg223", u"必须是数组"};
inline constexpr MessageText FaultMissing{u"KQD", u"msg224", u"缺少此项"};
inline constexpr MessageText FaultUnknownKey{u"KQD", u"msg225", u"不是已知的键"};
inline constexpr MessageText FaultEmptyText{u"KQD", u"msg226", u"不能为空"};
inline constexpr MessageText FaultMinutesRange{u"KQD", u"msg227", u"必须是0到%s之间的整数"};
inline constexpr MessageText FaultNotATime{u"KQD", u"msg228", u"必须是HH:MM格式的时间"};
inline constexpr MessageText FaultNotADate{u"KQD", u"msg229", u"必须是YYYY-MM-DD格式的日期"};
inline constexpr MessageText FaultNotADateOrNull{u"KQD", u"msg230", u"必须是YYYY-MM-DD格式的日期或null"};
inline constexpr MessageText FaultEmployeeNumber{u"KQD", u"msg231", u"必须是数字工号,不带前导零"};
inline constexpr MessageText FaultDepartmentNumber{u"KQD", u"msg232", u"必须是部门号(Deptid)"};
inline constexpr MessageText FaultPairing{u"KQD", u"msg233", u"必须是\"first-last\"或\"pairs\""};
inline constexpr MessageText FaultNoFlexibleMinutes{u"KQD", u"msg234", u"必须大于0分钟"};
inline constexpr MessageText FaultDuplicateShift{u"KQD", u"msg235", u"与前面的班次同名"};
inline constexpr MessageText FaultDepartmentOrEmployee{u"KQD", u"msg236", u"必须指定部门、班组或员工,只能指定其一"};
inline constexpr MessageText FaultUnknownShift{u"KQD", u"msg237", u"没有这个班次"};
inline constexpr MessageText FaultToBeforeFrom{u"KQD", u"msg238", u"早于开始日期"};
inline constexpr MessageText FaultWeekday{u"KQD", u"msg239", u"必须是mon、tue、wed、thu、fri、sat、sun之一"};
inline constexpr MessageText FaultWeekdayTwice{u"KQD", u"msg240", u"重复"};
inline constexpr MessageText FaultDateTwice{u"KQD", u"msg241", u"重复列出"};
inline constexpr MessageText FaultHolidayToo{u"KQD", u"msg242", u"同时列为节假日"};
inline constexpr MessageText FaultHolidayKind{u"KQD", u"msg3301", u"必须是\"statutory\"或\"rest\""};
inline constexpr MessageText FaultPeriodStartDay{u"KQD", u"msg1400", u"必须是1到28之间的日"};
inline constexpr MessageText FaultHalf{u"KQD", u"msg243", u"必须是null、\"am\"或\"pm\""};
inline constexpr MessageText FaultHalfSingleDay{u"KQD", u"msg244", u"只适用于单日请假"};
inline constexpr MessageText FaultDuplicateKey{u"KQD", u"msg245", u"在同一对象中给出两次"};
inline constexpr MessageText FaultTextTooLong{u"KQD", u"msg246", u"最多%s个字符"};
inline constexpr MessageText FaultMoreProblems{u"KQD", u"msg247", u"另有%s处问题未列出"};
inline constexpr MessageText FaultRotationDay{u"KQD", u"msg941", u"必须是班次名称,休息为null"};
inline constexpr MessageText FaultEmptyCycle{u"KQD", u"msg942", u"不能为空"};
inline constexpr MessageText FaultDuplicateRotation{u"KQD", u"msg943", u"与前面的轮班同名"};
inline constexpr MessageText FaultUnknownRotation{u"KQD", u"msg944", u"没有这个轮班"};
inline constexpr MessageText FaultShiftAndRotation{u"KQD", u"msg945", u"班次、候选班次与轮班只能指定其一"};
inline constexpr MessageText FaultNotABool{u"KQD", u"msg1200", u"必须是true或false"};
inline constexpr MessageText FaultRotationRestDays{u"KQD", u"msg946", u"只适用于固定周班:轮班的休息日是其中的null"};
inline constexpr MessageText FaultHolidaysPlan{u"KQD", u"msg1500", u"必须是\"off\"或\"scheduled\""};
inline constexpr MessageText FieldRules{u"KQD", u"msg250", u"规则文件"};
inline constexpr MessageText FieldDuplicateSeconds{u"KQD", u"msg251", u"重复打卡间隔(秒)"};
inline constexpr MessageText FieldDayStart{u"KQD", u"msg252", u"日界"};
inline constexpr MessageText FieldPeriodStartDay{u"KQD", u"msg1401", u"工资周期起始日"};
inline constexpr MessageText FieldShift{u"KQD", u"msg253", u"班次"};
inline constexpr MessageText FieldName{u"KQD", u"msg254", u"名称"};
inline constexpr MessageText FieldStart{u"KQD", u"msg255", u"上班时间"};
inline constexpr MessageText FieldEnd{u"KQD", u"msg256", u"下班时间"};
inline constexpr MessageText FieldCheckInOpens{u"KQD", u"msg257", u"提前开始打卡(分钟)"};
inline constexpr MessageText FieldCheckOutCloses{u"KQD", u"msg258", u"下班后截止打卡(分钟)"};
inline constexpr MessageText FieldLateGrace{u"KQD", u"msg259", u"迟到宽限(分钟)"};
inline constexpr MessageText FieldEarlyGrace{u"KQD", u"msg260", u"早退宽限(分钟)"};
inline constexpr MessageText FieldBreaks{u"KQD", u"msg261", u"休息时段"};
inline constexpr MessageText FieldBreakStart{u"KQD", u"msg262", u"休息开始"};
inline constexpr MessageText FieldBreakEnd{u"KQD", u"msg263", u"休息结束"};
inline constexpr MessageText FieldAbsentBelow{u"KQD", u"msg264", u"工作不足此数记旷工(分钟)"};
inline constexpr MessageText FieldHalfDayBelow{u"KQD", u"msg265", u"工作不足此数记半天(分钟)"};
inline constexpr MessageText FieldLateHalfDayAfter{u"KQD", u"msg266", u"迟到超过此数记半天(分钟)"};
inline constexpr MessageText FieldOvertimeAfter{u"KQD", u"msg267", u"加班起算(分钟)"};
inline constexpr MessageText FieldOvertimeBeforeStart{u"KQD", u"msg1201", u"提前到岗计加班(分钟)"};
inline constexpr MessageText FieldOvertimeNeedsApproval{u"KQD", u"msg1202", u"加班需审批"};
inline constexpr MessageText FieldOvertimeUnit{u"KQD", u"msg1203", u"加班计算单位(分钟)"};
inline constexpr MessageText FieldOvertimeCapHours{u"KQD", u"msg1204", u"每期加班上限(小时)"};
inline constexpr MessageText FieldPairing{u"KQD", u"msg268", u"打卡配对"};
inline constexpr MessageText FieldFlexible{u"KQD", u"msg269", u"弹性班次"};
inline constexpr MessageText FieldRequired{u"KQD", u"msg270", u"应工作(分钟)"};
inline constexpr MessageText FieldLatestStart{u"KQD", u"msg271", u"最晚上班"};
inline constexpr MessageText FieldAssignment{u"KQD", u"msg272", u"排班"};
inline constexpr MessageText FieldDepartment{u"KQD", u"msg273", u"部门"};
inline constexpr MessageText FieldEmployee{u"KQD", u"msg274", u"员工"};
inline constexpr MessageText FieldFrom{u"KQD", u"msg275", u"开始日期"};
inline constexpr MessageText FieldTo{u"KQD", u"msg276", u"结束日期"};
inline constexpr MessageText FieldRestDays{u"KQD", u"msg277", u"休息日"};
inline constexpr MessageText FieldHolidayDate{u"KQD", u"msg278", u"节假日日期"};
inline constexpr MessageText FieldWorkdayDate{u"KQD", u"msg279", u"调休上班日期"};
inline constexpr MessageText FieldKind{u"KQD", u"msg280", u"假别"};
inline constexpr MessageText FieldHalf{u"KQD", u"msg281", u"半天"};
inline constexpr MessageText FieldLeave{u"KQD", u"msg282", u"请假"};
inline constexpr MessageText FieldTeam{u"KQD", u"msg950", u"班组"};
inline constexpr MessageText FieldRotation{u"KQD", u"msg951", u"轮班"};
inline constexpr MessageText FieldAnchor{u"KQD", u"msg952", u"轮班第1天的日期"};
inline constexpr MessageText FieldRotationDays{u"KQD", u"msg953", u"轮班的各天"};
inline constexpr MessageText FieldCandidates{u"KQD", u"msg954", u"候选班次"};
inline constexpr MessageText FieldHolidaysPlan{u"KQD", u"msg1501", u"节假日是否照排班上班"};
inline constexpr MessageText SubjectShift{u"KQD", u"msg283", u"班次“%s”"};
inline constexpr MessageText SubjectShiftNumbered{u"KQD", u"msg284", u"第%d个班次"};
inline constexpr MessageText EmployeeNamed{u"KQD", u"msg285", u"员工%s(%s)"};
inline constexpr MessageText SubjectAssignment{u"KQD", u"msg286", u"%s自%s起的%s排班"};
inline constexpr MessageText SubjectAssignmentOf{u"KQD", u"msg287", u"%s的%s排班"};
inline constexpr MessageText SubjectAssignmentFrom{u"KQD", u"msg288", u"%s起的%s排班"};
inline constexpr MessageText SubjectAssignmentNumbered{u"KQD", u"msg289", u"第%d条排班"};
inline constexpr MessageText SubjectHoliday{u"KQD", u"msg290", u"节假日%s"};
inline constexpr MessageText SubjectWorkday{u"KQD", u"msg291", u"调休上班日%s"};
inline constexpr MessageText SubjectLeave{u"KQD", u"msg292", u"%s自%s起的请假"};
inline constexpr MessageText SubjectLeaveNumbered{u"KQD", u"msg293", u"第%d条请假"};
inline constexpr MessageText ShiftStillAssigned{u"KQD", u"msg294", u"%s仍被%s的排班使用,不能删除"};
inline constexpr MessageText DepartmentNumbered{u"KQD", u"msg322", u"部门%s"};
inline constexpr MessageText EmployeeNumbered{u"KQD", u"msg323", u"员工%s"};

} // namespace Msg::Kqd
