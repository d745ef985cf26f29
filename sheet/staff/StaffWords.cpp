#include "StaffWords.h"

#include "StaffMessages.h"

#include <QHash>

using namespace Msg::Kqd;

QString FieldTitle(const EditorEnvironment &environment, const QString &field)
{
    static const QHash<QString, const MessageText *> titles{
        {QStringLiteral("name"), &FieldName},         {QStringLiteral("department"), &FieldDepartment},
        {QStringLiteral("hired"), &FieldHired},       {QStringLiteral("left"), &FieldLeft},
        {QStringLiteral("workStart"), &FieldWorkStart}, {QStringLiteral("team"), &FieldTeam},
        {QStringLiteral("parent"), &FieldParent},     {QStringLiteral("departmentName"), &DepartmentName},     {QStringLiteral("number"), &FieldNumber},
    };
    const MessageText *title = titles.value(field);
    return title ? environment.text(*title) : field;
}

QString RefusalWords(const EditorEnvironment &environment, const StaffRefusal &refusal)
{
    const QString field = FieldTitle(environment, refusal.field);
    switch (refusal.kind) {
    case StaffRefusal::None:
        break;
    case StaffRefusal::UnknownDepartment:
        return environment.text(RefusedUnknownDepartment, {field});
    case StaffRefusal::DuplicateName:
        return environment.text(RefusedDuplicateName, {field});
    case StaffRefusal::ParentLoop:
        return environment.text(RefusedParentLoop, {field});
    case StaffRefusal::DepartmentExists:
        return environment.text(RefusedDepartmentExists);
    case StaffRefusal::DepartmentInUse: {
        QStringList users;
        for (const int department : refusal.departments)
            users += environment.text(UsedByDepartment, {department});
        for (const QString &employee : refusal.employees)
            users += environment.text(UsedByEmployee, {employee});
        users += refusal.others;
        return environment.text(RefusedDepartmentInUse, {users.join(QStringLiteral("、"))});
    }
    case StaffRefusal::LeftBeforeHired:
        return environment.text(RefusedLeftBeforeHired, {field});
    case StaffRefusal::TooLong:
        return environment.text(RefusedTooLong, {field, kMaxTextLength});
    case StaffRefusal::EmptyName:
        return environment.text(RefusedEmptyName, {field});
    }
    return QString();
}

QString ProblemWords(const EditorEnvironment &environment, const RosterProblem &problem)
{
    switch (problem.kind) {
    case RosterProblem::UnreadableFile:
        return environment.text(ProblemUnreadable, {problem.value});
    case RosterProblem::NoNumberColumn:
        return environment.text(ProblemNoNumberColumn);
    case RosterProblem::UnknownColumn:
        return environment.text(ProblemUnknownColumn, {problem.value});
    case RosterProblem::DuplicateColumn:
        return environment.text(ProblemDuplicateColumn);
    case RosterProblem::NoNumber:
        return environment.text(ProblemNoNumber);
    case RosterProblem::NotANumber:
        return environment.text(ProblemNotANumber, {problem.value});
    case RosterProblem::DuplicateNumber:
        return environment.text(ProblemDuplicateNumber, {problem.value, problem.otherLine});
    case RosterProblem::UnknownDepartment:
        return problem.value.isEmpty() ? environment.text(ProblemUnknownDepartment)
                                       : environment.text(ProblemUnknownDepartmentNamed, {problem.value});
    case RosterProblem::NotADate:
        return environment.text(ProblemNotADate, {problem.value});
    case RosterProblem::LeftBeforeHired:
        return environment.text(ProblemLeftBeforeHired);
    case RosterProblem::TooLong:
        return environment.text(ProblemTooLong, {kMaxTextLength});
    case RosterProblem::EmptyName:
        return environment.text(ProblemEmptyName);
    }
    return QString();
}
