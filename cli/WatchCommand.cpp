#include "CommandLine.h"
#include "Commands.h"
#include "ConsoleLines.h"
#include "ConsolePrompts.h"

#include "core/DiskWatch.h"
#include "text/LanguageFile.h"
#include "text/ProgramLocations.h"

#include <csignal>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {

using Kind = CommandLine::Kind;

CommandLine watchCommandLine()
{
    const QString description = QStringLiteral(
        "Waits for disks to be mounted and imports each one that holds terminal folders (KVQ000 to\n"
        "KVQ098), as kvq import does, once per insertion: a disk that stays mounted is not imported\n"
        "again; unmounted and mounted again, it is. The disks are those of the importer's drive list:\n"
        "removable or USB disks wherever they are mounted, and anything mounted below the media folders.\n"
        "Disks already mounted when the watch starts are imported at once. Each run is printed as\n"
        "kvq import prints it, under a line naming the disk and the database, and appended to the\n"
        "month's log import-YYYY-MM.log in the data folder. SIGTERM or SIGINT (Ctrl+C) ends the\n"
        "watch; a run in hand ends after the file it is on, and the rest waits for the next insertion.");
    const QString exitStatuses = QStringLiteral(
        "Exit status:\n"
        "  0  ended by SIGTERM or SIGINT (what each run did is in its lines and the log);\n"
        "  1  the mount table cannot be read, or the signals cannot be taken (the watch could not end\n"
        "     cleanly): it does not start;\n"
        "  2  usage error.");
    const QList<CommandLine::Option> options{
        {QStringLiteral("media-folder"), QStringLiteral("A folder below which mounted disks are imported, in place of /media and /run/media/USER; "
                                                        "may be given again."),
         Kind::List, QStringLiteral("DIR")},
        {QStringLiteral("db"), QStringLiteral("A connection string of the DBConnection syntax, in place of the settings file VOVavov.dat."),
         Kind::Value, QStringLiteral("CONNECTION")},
        {QStringLiteral("yes"), QStringLiteral("Replace files that already exist in the template store without asking."), Kind::Flag, QString()},
        {QStringLiteral("quiet"), QStringLiteral("Print only the lines that report a failure, and no progress."), Kind::Flag, QString()},
    };
    return CommandLine(QStringLiteral("watch"), description, options, exitStatuses);
}

// SIGTERM and SIGINT, taken from the process and read from a descriptor the
// watch polls beside the mount table.
int stopSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    if (::sigprocmask(SIG_BLOCK, &signals, nullptr) != 0)
        return -1;
    return ::signalfd(-1, &signals, SFD_CLOEXEC | SFD_NONBLOCK);
}

} // namespace

int runWatch(const QStringList &arguments)
{
    CommandLine parser = watchCommandLine();
    if (const std::optional<int> finished = parser.parseOrFinish(arguments))
        return *finished;
    const int stopFd = stopSignals();
    if (stopFd < 0) {
        printError(QStringLiteral("kvq watch: cannot take SIGTERM and SIGINT: ") + qt_error_string(errno));
        return ExitReported;
    }

    const ProgramLocations locations = ProgramLocations::current();
    const LanguageFile language(locations.languageFile);
    DiskWatchSetup setup;
    if (parser.isSet(QStringLiteral("media-folder")))
        setup.machine.mediaFolders = parser.values(QStringLiteral("media-folder"));
    setup.run = ImportRunSetup::at(locations);
    setup.run.connectionString = parser.value(QStringLiteral("db"));
    ConsolePrompts replacePrompts(parser.isSet(QStringLiteral("yes")) ? ReplaceAnswer::YesToAll : ReplaceAnswer::No);
    setup.run.replacePrompts = &replacePrompts;

    printError(QStringLiteral("kvq watch: waiting for disks (mounted below %1, or removable and USB disks anywhere).")
                   .arg(setup.machine.mediaFolders.join(QStringLiteral(", "))));
    QString error;
    bool watched = false;
    {
        ConsoleLines lines(language, parser.isSet(QStringLiteral("quiet")) ? ConsoleLines::Shown::FailuresOnly
                                                                           : ConsoleLines::Shown::Everything);
        watched = WatchDisks(setup, lines, lines, stopFd, &error);
    }
    ::close(stopFd);
    if (!watched) {
        printError(QStringLiteral("kvq watch: the mount table %1 cannot be read: %2").arg(setup.machine.mountTable, error));
        return ExitReported;
    }
    printError(QStringLiteral("kvq watch: stopped."));
    return ExitSuccess;
}
