#include "CommandLine.h"
#include "Commands.h"
#include "ConsoleLines.h"
#include "ConsolePrompts.h"
#include "KvqLanguage.h"

#include "text/VisibleText.h"

#include <QCoreApplication>

namespace {

const char *const kUsage = QT_TRANSLATE_NOOP("kvq",
    "Usage: kvq COMMAND [OPTIONS]\n"
    "\n"
    "Runs the attendance programs' work without a window.\n"
    "\n"
    "Commands:\n"
    "  compose   write the terminal's command file into the exchange folder KVQ of a disk\n"
    "  import    import what the terminals left on a disk into the attendance database\n"
    "  report    show or export the imported clock records per employee and day\n"
    "  watch     import every disk with terminal folders as it is mounted, until stopped\n"
    "  sheet     show the attendance sheet: each day's status and each month's totals\n"
    "  rules     export, check or import the attendance rules (shifts, rest days, holidays, leave)\n"
    "  day       explain one employee's day of the attendance sheet\n"
    "  punch     enter, list or withdraw punches entered by hand (corrections)\n"
    "  leave     enter, list or withdraw leave\n"
    "  overtime  approve overtime, list or withdraw approvals\n"
    "  roster    plan an employee's day (排班) over the assignments, show the plans, read them back\n"
    "  balance   show each employee's 调休 and annual-leave balances of a year, explained\n"
    "  department  list, add, change or remove the departments kept here\n"
    "  employee  list or change the employees, show their changes, read an employee file (花名册)\n"
    "\n"
    "Run 'kvq COMMAND --help' for the options of a command, 'kvq --version' for the version.\n"
    "Exit status: 0 done, 1 the work ended with a message, 2 usage error.\n"
    "\n"
    "Files: run from any folder but the one it was installed into, kvq keeps everything beside\n"
    "itself: the settings file VOVavov.dat, the language file qetolvane.dat and its data folder\n"
    "(the default database Clockbook.mdb, the template store Template). Installed, it reads the\n"
    "two files from ~/.config/kvq/, else /etc/xdg/kvq/, and its data folder is ~/.local/share/kvq/.\n"
    "DataFolder in section SYSCONTROL of VOVavov.dat names a shared data folder instead. See kvq(1).");

QString usage()
{
    return QCoreApplication::translate("kvq", kUsage);
}

int runCommand(QStringList arguments)
{
    const QString command = arguments.value(1);
    if (command == u"--help" || command == u"-h") {
        printOut(usage());
        return ExitSuccess;
    }
    if (command == u"--version") {
        printOut(VersionText());
        return ExitSuccess;
    }
    arguments.removeAt(1);
    if (command == u"compose")
        return runCompose(arguments);
    if (command == u"import")
        return runImport(arguments);
    if (command == u"report")
        return runReport(arguments);
    if (command == u"watch")
        return runWatch(arguments);
    if (command == u"sheet")
        return runSheet(arguments);
    if (command == u"rules")
        return runRules(arguments);
    if (command == u"day")
        return runDay(arguments);
    if (command == u"punch")
        return runPunch(arguments);
    if (command == u"leave")
        return runLeave(arguments);
    if (command == u"overtime")
        return runOvertime(arguments);
    if (command == u"roster")
        return runRoster(arguments);
    if (command == u"balance")
        return runBalance(arguments);
    if (command == u"department")
        return runDepartment(arguments);
    if (command == u"employee")
        return runEmployee(arguments);
    printError(command.isEmpty() ? usage()
                                 : QCoreApplication::translate("kvq", "kvq: unknown command '%1'. See 'kvq --help'.")
                                       .arg(VisibleText(command)));
    return ExitUsage;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kvq"));
    UseLocaleLanguage(&app);
    return FinishStandardOutput(runCommand(QCoreApplication::arguments()));
}
