#include "CommandLine.h"
#include "Commands.h"
#include "ConsoleLines.h"
#include "ConsolePrompts.h"
#include "StopWatchdog.h"

#include "core/DiskWatch.h"
#include "text/LanguageFile.h"
#include "text/ProgramLocations.h"
#include "text/VisibleText.h"

#include <QCoreApplication>
#include <QDir>

#include <csignal>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {

using Kind = CommandLine::Kind;

// How long a stop may take before the process ends without waiting for the run.
constexpr int kStopGraceMs = 5000;

CommandLine watchCommandLine()
{
    const QString description = QStringLiteral(QT_TRANSLATE_NOOP("kvq", "Waits for disks to be mounted and imports each one that holds terminal folders (KVQ000 to\n"
        "KVQ098), as kvq import does, once per insertion: a disk that stays mounted is not imported\n"
        "again; unmounted and mounted again, it is. The disks are those of the importer's drive list:\n"
        "removable or USB disks wherever they are mounted, and anything mounted below the media folders.\n"
        "Disks already mounted when the watch starts are imported at once. Each run is printed as\n"
        "kvq import prints it, under a line naming the disk and the database, and appended to the\n"
        "month's log import-YYYY-MM.log in the data folder. A disk is known by its mount, its device\n"
        "and its file system (UUID, label, the disk's sequence number, the mount's own id where the\n"
        "kernel gives them), so a disk pulled and plugged in again, or another one put in its place,\n"
        "is a new insertion even while a run goes on; a disk taken out is said in a line.\n"
        "SIGTERM or SIGINT (Ctrl+C) ends the watch within seconds: a run in hand stops between two\n"
        "slices of the record file it is on, rolls that file's transaction back and keeps its name,\n"
        "and what was not imported waits on the disk for the next insertion. A run that cannot stop\n"
        "within 5 seconds (a database server that does not answer) is ended with the process."));
    const QString exitStatuses = QStringLiteral(QT_TRANSLATE_NOOP("kvq", "Exit status:\n"
        "  0  ended by SIGTERM or SIGINT between runs (what each run did is in its lines and the log);\n"
        "  1  ended by SIGTERM or SIGINT during a run, which was stopped (its lines say what stays on\n"
        "     the disk), or ended after 5 seconds without it; or the mount table cannot be read, or\n"
        "     the signals cannot be taken (the watch could not end cleanly): it does not start;\n"
        "  2  usage error."));
    const QList<CommandLine::Option> options{
        {QStringLiteral("media-folder"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "A folder below which mounted disks are imported, in place of /media and /run/media/USER; "
                                                        "may be given again (one folder each time; a comma is part of the name). "
                                                        "A relative path is taken from the current folder, and a line says so.")),
         Kind::List, QStringLiteral("DIR"), true},
        {QStringLiteral("db"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "A connection string of the DBConnection syntax, in place of the settings file VOVavov.dat.")),
         Kind::Value, QStringLiteral("CONNECTION"), true},
        {QStringLiteral("yes"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "Replace files that already exist in the template store without asking.")), Kind::Flag, QString()},
        {QStringLiteral("quiet"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "Print only the lines that report a failure, and no progress.")), Kind::Flag, QString()},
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

// The folders as the mount table names mount points: absolute and clean.
// Nothing below a relative folder would ever be seen as mounted.
QStringList mediaFolders(const CommandLine &parser)
{
    QStringList folders;
    for (const QString &given : parser.givenValues(QStringLiteral("media-folder"))) {
        const QString folder = QDir::cleanPath(QDir::current().absoluteFilePath(given));
        if (QDir::isRelativePath(given))
            printError(QCoreApplication::translate("kvq", "kvq watch: --media-folder %1 is taken as %2.").arg(VisibleText(given), VisibleText(folder)));
        folders += folder;
    }
    return folders;
}

QString quotedList(const QStringList &folders)
{
    QStringList quoted;
    for (const QString &folder : folders)
        quoted += u'"' + VisibleText(folder) + u'"';
    return quoted.join(QStringLiteral(", "));
}

} // namespace

int runWatch(const QStringList &arguments)
{
    CommandLine parser = watchCommandLine();
    if (const std::optional<int> finished = parser.parseOrFinish(arguments))
        return *finished;
    const int stopFd = stopSignals();
    if (stopFd < 0) {
        printError(QCoreApplication::translate("kvq", "kvq watch: cannot take SIGTERM and SIGINT: %1").arg(qt_error_string(errno)));
        return ExitReported;
    }

    const ProgramLocations locations = ProgramLocations::current();
    const LanguageFile language(locations.languageFile);
    DiskWatchSetup setup;
    if (parser.isSet(QStringLiteral("media-folder")))
        setup.machine.mediaFolders = mediaFolders(parser);
    setup.run = ImportRunSetup::at(locations);
    setup.run.connectionString = parser.value(QStringLiteral("db"));
    ConsolePrompts replacePrompts(parser.isSet(QStringLiteral("yes")) ? ReplaceAnswer::YesToAll : ReplaceAnswer::No);
    setup.run.replacePrompts = &replacePrompts;

    printError(QCoreApplication::translate("kvq", "kvq watch: waiting for disks (mounted below %1, or removable and USB disks anywhere).")
                   .arg(quotedList(setup.machine.mediaFolders)));
    QString error;
    WatchEnd end = WatchEnd::Stopped;
    {
        const StopWatchdog watchdog(stopFd, kStopGraceMs,
                                    QCoreApplication::translate("kvq", "kvq watch: the run did not stop within %1 seconds (the database or the disk "
                                                   "does not answer): ended. The record file in hand keeps its name; the "
                                                   "database drops what its transaction held.\n")
                                        .arg(kStopGraceMs / 1000)
                                        .toLocal8Bit(),
                                    ExitReported);
        ConsoleLines lines(language, parser.isSet(QStringLiteral("quiet")) ? ConsoleLines::Shown::FailuresOnly
                                                                           : ConsoleLines::Shown::Everything);
        end = WatchDisks(setup, lines, lines, stopFd, &error);
    }
    ::close(stopFd);
    switch (end) {
    case WatchEnd::TableUnreadable:
        printError(QCoreApplication::translate("kvq", "kvq watch: the mount table %1 cannot be read: %2").arg(setup.machine.mountTable, error));
        return ExitReported;
    case WatchEnd::RunStopped:
        printError(QCoreApplication::translate("kvq", "kvq watch: stopped during a run; what it did not import waits on the disk."));
        return ExitReported;
    case WatchEnd::Stopped:
        break;
    }
    printError(QCoreApplication::translate("kvq", "kvq watch: stopped."));
    return ExitSuccess;
}
