#include "RulesText.h"

#include "EditorMessages.h"

#include "text/VisibleText.h"

QString SmallFileProblem(const LanguageFile &language, const QString &path, const SmallFile &file, qint64 maxBytes)
{
    const QString shown = VisibleText(path);
    switch (file.outcome) {
    case SmallFile::Read:
        return {};
    case SmallFile::NotRegular:
        return language.message(Msg::Kqd::FileNotRegular, {shown, EntryKindWord(file.kind)});
    case SmallFile::TooLong:
        return language.message(Msg::Kqd::FileTooLong, {shown, int(maxBytes)});
    case SmallFile::Missing:
    case SmallFile::Failed:
        break;
    }
    return language.message(Msg::Kqd::FileNotRead, {shown, file.error});
}

QString AssignmentWho(const LanguageFile &language, const Assignment &assignment, const EmployeeNames &names)
{
    if (!assignment.team.isEmpty())
        return language.message(Msg::Kqd::TeamNamed, {VisibleText(assignment.team)});
    ProblemSubject subject;
    subject.department = assignment.department;
    subject.employee = assignment.employee;
    subject.employeeName = names.value(assignment.employee);
    return AssignedWho(language, subject);
}
