#pragma once

#include "text/MessageCatalog.h"

// The texts of the attendance program's employee windows (员工), under the
// program's prefix from msg800 on.
namespace Msg::Kqd {

inline constexpr MessageText MenuStaff{u"KQD", u"msg800", u"员工(&E)"};
inline constexpr MessageText MenuEmployees{u"KQD", u"msg801", u"员工列表(&L)..."};

// The employee list.
inline constexpr MessageText StaffTitle{u"KQD", u"msg802", u"员工"};
inline constexpr MessageText StaffSearch{u"KQD", u"msg803", u"工号或姓名的一部分"};
inline constexpr MessageText StaffAllDepartments{u"KQD", u"msg804", u"全部部门"};
inline constexpr MessageText StaffShowLeavers{u"KQD", u"msg805", u"显示已离职"};
// The employee's fields, as the list's columns, the dialog's labels and the employee file's titles.
inline constexpr MessageText FieldNumber{u"KQD", u"msg806", u"工号"};
inline constexpr MessageText FieldName{u"KQD", u"msg807", u"姓名"};
inline constexpr MessageText FieldDepartment{u"KQD", u"msg808", u"部门"};
inline constexpr MessageText FieldHired{u"KQD", u"msg809", u"入职日期"};
inline constexpr MessageText FieldLeft{u"KQD", u"msg810", u"离职日期"};
inline constexpr MessageText FieldWorkStart{u"KQD", u"msg811", u"参加工作日期"};
inline constexpr MessageText FieldTeam{u"KQD", u"msg812", u"班组"};
inline constexpr MessageText StaffAdd{u"KQD", u"msg813", u"新增员工"};
inline constexpr MessageText StaffEdit{u"KQD", u"msg814", u"编辑"};
inline constexpr MessageText StaffLeave{u"KQD", u"msg815", u"离职..."};
inline constexpr MessageText StaffDepartments{u"KQD", u"msg816", u"部门..."};
inline constexpr MessageText StaffImport{u"KQD", u"msg817", u"导入花名册..."};
inline constexpr MessageText StaffClose{u"KQD", u"msg818", u"关闭"};
inline constexpr MessageText StaffNotOpened{u"KQD", u"msg819", u"员工资料不能打开:%s"};
inline constexpr MessageText StaffNotRead{u"KQD", u"msg820", u"员工资料不能读取:%s"};

// One employee.
inline constexpr MessageText EmployeeTitle{u"KQD", u"msg821", u"员工资料"};
inline constexpr MessageText NoDepartment{u"KQD", u"msg822", u"(无)"};
inline constexpr MessageText NumberNeeded{u"KQD", u"msg823", u"工号:请输入数字。"};
inline constexpr MessageText FieldNotADate{u"KQD", u"msg824", u"%s:“%s”不是日期(yyyy-MM-dd)。"};
inline constexpr MessageText StaffNotStored{u"KQD", u"msg825", u"数据库出错,未保存:%s"};
inline constexpr MessageText LeavingTitle{u"KQD", u"msg826", u"离职"};
inline constexpr MessageText LeavingDate{u"KQD", u"msg827", u"%s %s 的离职日期(这一天仍算在职):"};

// What the core refused, after the field's title.
inline constexpr MessageText FieldParent{u"KQD", u"msg828", u"上级部门"};
inline constexpr MessageText RefusedUnknownDepartment{u"KQD", u"msg829", u"%s:没有这个部门。"};
inline constexpr MessageText RefusedDuplicateName{u"KQD", u"msg830", u"%s:已有同名的部门。"};
inline constexpr MessageText RefusedParentLoop{u"KQD", u"msg831", u"%s:上级部门是它自己或在它下面,会形成循环。"};
inline constexpr MessageText RefusedDepartmentExists{u"KQD", u"msg832", u"部门编号已被使用。"};
inline constexpr MessageText RefusedDepartmentInUse{u"KQD", u"msg833", u"部门仍在使用,未删除:%s。"};
inline constexpr MessageText UsedByDepartment{u"KQD", u"msg834", u"下级部门%d"};
inline constexpr MessageText UsedByEmployee{u"KQD", u"msg835", u"在职员工%s"};
inline constexpr MessageText UsedByAssignment{u"KQD", u"msg836", u"排班第%d条(%s)"};
inline constexpr MessageText RefusedLeftBeforeHired{u"KQD", u"msg837", u"%s:离职日期早于入职日期。"};
inline constexpr MessageText RefusedTooLong{u"KQD", u"msg838", u"%s:超过%d个字。"};
inline constexpr MessageText RefusedEmptyName{u"KQD", u"msg839", u"%s:不能为空。"};

// What an employee file holds wrong.
inline constexpr MessageText ProblemUnreadable{u"KQD", u"msg840", u"文件不能作为表格读取:%s"};
inline constexpr MessageText ProblemNoNumberColumn{u"KQD", u"msg841", u"标题行没有“工号”列。"};
inline constexpr MessageText ProblemUnknownColumn{u"KQD", u"msg842", u"“%s”不是花名册的列。"};
inline constexpr MessageText ProblemDuplicateColumn{u"KQD", u"msg843", u"这一列出现了两次。"};
inline constexpr MessageText ProblemNoNumber{u"KQD", u"msg844", u"缺少工号。"};
inline constexpr MessageText ProblemNotANumber{u"KQD", u"msg845", u"“%s”不是工号。"};
inline constexpr MessageText ProblemDuplicateNumber{u"KQD", u"msg846", u"工号%s已在第%d行。"};
inline constexpr MessageText ProblemUnknownDepartment{u"KQD", u"msg847", u"没有这个部门。"};
inline constexpr MessageText ProblemUnknownDepartmentNamed{u"KQD", u"msg848", u"没有部门“%s”。"};
inline constexpr MessageText ProblemNotADate{u"KQD", u"msg849", u"“%s”不是日期(yyyy-MM-dd 或 yyyy/M/d)。"};
inline constexpr MessageText ProblemLeftBeforeHired{u"KQD", u"msg850", u"离职日期早于入职日期。"};
inline constexpr MessageText ProblemTooLong{u"KQD", u"msg851", u"超过%d个字。"};
inline constexpr MessageText ProblemEmptyName{u"KQD", u"msg852", u"姓名不能为空。"};

// The department tree.
inline constexpr MessageText DepartmentsTitle{u"KQD", u"msg853", u"部门"};
inline constexpr MessageText DepartmentNumber{u"KQD", u"msg854", u"编号"};
inline constexpr MessageText DepartmentName{u"KQD", u"msg855", u"名称"};
inline constexpr MessageText DepartmentAdd{u"KQD", u"msg856", u"新增"};
inline constexpr MessageText DepartmentChange{u"KQD", u"msg857", u"修改"};
inline constexpr MessageText DepartmentRemove{u"KQD", u"msg858", u"删除"};
inline constexpr MessageText DepartmentsNotRead{u"KQD", u"msg859", u"部门不能读取:%s"};
inline constexpr MessageText DepartmentNumberNeeded{u"KQD", u"msg860", u"编号:请输入部门编号(考勤机的部门号)。"};
inline constexpr MessageText DepartmentRemoveAsk{u"KQD", u"msg861", u"删除部门%d?"};
inline constexpr MessageText RulesNotRead{u"KQD", u"msg862", u"考勤规则不能读取,未删除:%s"};

// The employee file's preview.
inline constexpr MessageText RosterDialogTitle{u"KQD", u"msg863", u"导入花名册"};
inline constexpr MessageText RosterLineTitle{u"KQD", u"msg864", u"行"};
inline constexpr MessageText RosterColumnTitle{u"KQD", u"msg865", u"列"};
inline constexpr MessageText RosterWhat{u"KQD", u"msg866", u"内容"};
inline constexpr MessageText RosterChecking{u"KQD", u"msg867", u"正在检查..."};
inline constexpr MessageText RosterStoring{u"KQD", u"msg868", u"正在导入..."};
inline constexpr MessageText RosterStore{u"KQD", u"msg869", u"导入"};
inline constexpr MessageText RosterFilter{u"KQD", u"msg870", u"花名册 (*.csv *.xlsx);;所有文件 (*)"};
inline constexpr MessageText RosterNotRegular{u"KQD", u"msg871", u"%s不是普通文件,未读取。"};
inline constexpr MessageText RosterTooLong{u"KQD", u"msg872", u"%s超过%d MiB,未读取。"};
inline constexpr MessageText RosterNotReadable{u"KQD", u"msg873", u"%s不能读取:%s"};
inline constexpr MessageText RosterAdds{u"KQD", u"msg874", u"新增 %s"};
inline constexpr MessageText RosterChanges{u"KQD", u"msg875", u"修改 %s"};
inline constexpr MessageText RosterRefused{u"KQD", u"msg876", u"文件有%d个问题,不能导入;什么也没有保存。"};
inline constexpr MessageText RosterChecked{u"KQD", u"msg877", u"没有问题。导入将新增%d名、修改%d名员工,%d名不变。"};
inline constexpr MessageText RosterStored{u"KQD", u"msg878", u"已导入:新增%d名、修改%d名员工,%d名不变。"};

} // namespace Msg::Kqd
