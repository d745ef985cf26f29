#include "StaffParts.h"

#include "CommandParts.h"
#include "Commands.h"
#include "ConsolePrompts.h"

#include "core/ServerRole.h"
#include "core/SheetStore.h"
#include "text/ProgramLocations.h"
#include "text/VisibleText.h"

#include <QCoreApplication>

std::optional<StaffDatabase> OpenStaffDatabase(const CommandLine &parser, const QString &command)
{
    StaffDatabase opened;
    opened.database = OpenDatabase(parser, command);
    if (!opened.database)
        return std::nullopt;
    opened.store = std::make_unique<StaffStore>(*opened.database);
    DatabaseError error;
    if (!opened.store->open(&error)) {
        printError(QCoreApplication::translate("kvq", "kvq %1: the employee tables cannot be used: %2").arg(command, error.text));
        return std::nullopt;
    }
    return opened;
}

StaffAuthor CommandAuthor(AttendanceDatabase &database, const QString &via)
{
    return StaffAuthor{OperatingSystemUser(), ServerRole(database), via, WallClockNow()};
}

QString RefusalText(const StaffRefusal &refusal, const QString &subject, bool aboutDepartment)
{
    switch (refusal.kind) {
    case StaffRefusal::None:
        break;
    case StaffRefusal::UnknownDepartment:
        if (refusal.field == u"parent")
            return QCoreApplication::translate("kvq", "%1: the parent department is no department kept here; see 'kvq department list'.").arg(subject);
        if (refusal.field == u"department" && aboutDepartment)
            return QCoreApplication::translate("kvq", "there is no %1.").arg(subject);
        return QCoreApplication::translate("kvq", "%1: --department names no department kept here; see 'kvq department list'.").arg(subject);
    case StaffRefusal::DuplicateName:
        return QCoreApplication::translate("kvq", "%1: another department has this name already.").arg(subject);
    case StaffRefusal::ParentLoop:
        return QCoreApplication::translate("kvq", "%1: the parent lies below it (or is itself), which would make a loop.").arg(subject);
    case StaffRefusal::DepartmentExists:
        return QCoreApplication::translate("kvq", "%1 exists already; 'kvq department set' changes it.").arg(subject);
    case StaffRefusal::DepartmentInUse:
    {
        QStringList users;
        for (const int department : refusal.departments)
            users += QCoreApplication::translate("kvq", "department %1").arg(department);
        for (const QString &employee : refusal.employees)
            users += QCoreApplication::translate("kvq", "employee %1").arg(employee);
        users += refusal.others;
        return VisibleText(QCoreApplication::translate("kvq", "%1 is still used, nothing is removed: %2.").arg(subject, users.join(QStringLiteral(", "))));
    }
    case StaffRefusal::LeftBeforeHired:
        return QCoreApplication::translate("kvq", "%1: the leaving date would be before the joining date.").arg(subject);
    case StaffRefusal::TooLong:
        return QCoreApplication::translate("kvq", "%1: --%2 is longer than %3 characters.").arg(subject, refusal.field).arg(kMaxTextLength);
    case StaffRefusal::EmptyName:
        return QCoreApplication::translate("kvq", "%1: the name must not be empty.").arg(subject);
    }
    return QString();
}

int PrintHistory(StaffStore &store, const QString &subject, const QString &number)
{
    QList<StaffChangeEntry> changes;
    DatabaseError error;
    if (!store.history(subject, number, &changes, &error)) {
        printError(QCoreApplication::translate("kvq", "kvq %1: the database failed: %2").arg(subject, error.text));
        return ExitReported;
    }
    const auto shown = [](const std::optional<QString> &value) {
        return value ? u'\'' + *value + u'\'' : QCoreApplication::translate("kvq", "none");
    };
    for (const StaffChangeEntry &change : std::as_const(changes)) {
        const QString who = change.author.role.isEmpty() ? change.author.user
                                                         : QStringLiteral("%1 (%2)").arg(change.author.user, change.author.role);
        printOut(VisibleText(QCoreApplication::translate("kvq", "%1  %2  by %3, %4: %5 -> %6")
                                 .arg(change.author.at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), change.field, who,
                                      change.author.via, shown(change.before), shown(change.after))));
    }
    if (changes.isEmpty())
        printOut((subject == u"department" ? QCoreApplication::translate("kvq", "No change of department %1 is kept.")
                                            : QCoreApplication::translate("kvq", "No change of employee %1 is kept."))
                     .arg(number));
    return ExitSuccess;
}

int DepartmentNumber(const QString &text, const QString &what)
{
    bool ok = false;
    const int number = text.toInt(&ok);
    if (!ok || number < 0)
        throw UsageError{QCoreApplication::translate("kvq", "%1 must be a department number, not '%2'.").arg(what, VisibleText(text))};
    return number;
}
