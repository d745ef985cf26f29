#include "StaffWords.h"

#include <QHash>

QString FieldTitle(const QString &field)
{
    static const QHash<QString, QString> titles{
        {QStringLiteral("name"), QStringLiteral("姓名")},         {QStringLiteral("department"), QStringLiteral("部门")},
        {QStringLiteral("hired"), QStringLiteral("入职日期")},    {QStringLiteral("left"), QStringLiteral("离职日期")},
        {QStringLiteral("workStart"), QStringLiteral("参加工作日期")}, {QStringLiteral("team"), QStringLiteral("班组")},
        {QStringLiteral("parent"), QStringLiteral("上级部门")},
    };
    return titles.value(field, field);
}

QString RefusalWords(const StaffRefusal &refusal)
{
    const QString field = FieldTitle(refusal.field);
    switch (refusal.kind) {
    case StaffRefusal::None:
        break;
    case StaffRefusal::UnknownDepartment:
        return QStringLiteral("%1: 没有这个部门。").arg(field);
    case StaffRefusal::DuplicateName:
        return QStringLiteral("%1: 已有同名的部门。").arg(field);
    case StaffRefusal::ParentLoop:
        return QStringLiteral("%1: 上级部门是它自己或在它下面,会形成循环。").arg(field);
    case StaffRefusal::DepartmentExists:
        return QStringLiteral("部门编号已被使用。");
    case StaffRefusal::DepartmentInUse:
    {
        QStringList users;
        for (const int department : refusal.departments)
            users += QStringLiteral("下级部门%1").arg(department);
        for (const QString &employee : refusal.employees)
            users += QStringLiteral("在职员工%1").arg(employee);
        users += refusal.others;
        return QStringLiteral("部门仍在使用,未删除: %1。").arg(users.join(QStringLiteral("、")));
    }
    case StaffRefusal::LeftBeforeHired:
        return QStringLiteral("%1: 离职日期早于入职日期。").arg(field);
    case StaffRefusal::TooLong:
        return QStringLiteral("%1: 超过%2个字。").arg(field).arg(kMaxTextLength);
    case StaffRefusal::EmptyName:
        return QStringLiteral("%1: 不能为空。").arg(field);
    }
    return QString();
}

QString ProblemWords(const RosterProblem &problem)
{
    switch (problem.kind) {
    case RosterProblem::UnreadableFile:
        return QStringLiteral("文件不能作为表格读取: %1").arg(problem.value);
    case RosterProblem::NoNumberColumn:
        return QStringLiteral("标题行没有“工号”列。");
    case RosterProblem::UnknownColumn:
        return QStringLiteral("“%1”不是花名册的列。").arg(problem.value);
    case RosterProblem::DuplicateColumn:
        return QStringLiteral("这一列出现了两次。");
    case RosterProblem::NoNumber:
        return QStringLiteral("缺少工号。");
    case RosterProblem::NotANumber:
        return QStringLiteral("“%1”不是工号。").arg(problem.value);
    case RosterProblem::DuplicateNumber:
        return QStringLiteral("工号%1已在第%2行。").arg(problem.value).arg(problem.otherLine);
    case RosterProblem::UnknownDepartment:
        return QStringLiteral("没有这个部门%1。").arg(problem.value.isEmpty() ? QString() : QStringLiteral("“%1”").arg(problem.value));
    case RosterProblem::NotADate:
        return QStringLiteral("“%1”不是日期(yyyy-MM-dd 或 yyyy/M/d)。").arg(problem.value);
    case RosterProblem::LeftBeforeHired:
        return QStringLiteral("离职日期早于入职日期。");
    case RosterProblem::TooLong:
        return QStringLiteral("超过%1个字。").arg(kMaxTextLength);
    case RosterProblem::EmptyName:
        return QStringLiteral("姓名不能为空。");
    }
    return QString();
}
