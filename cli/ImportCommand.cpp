#include "CommandLine.h"
#include "Commands.h"
#include "ConsoleLines.h"
#include "ConsolePrompts.h"

#include "core/RunImport.h"
#include "database/AttendanceDatabase.h"
#include "text/LanguageFile.h"
#include "text/ProgramLocations.h"


namespace {

using Kind = CommandLine::Kind;

CommandLine importCommandLine()
{
    const QString description = QStringLiteral(QT_TRANSLATE_NOOP("kvq", "Imports what the terminals left on a disk, as the importer's \"处理\" button does. For each\n"
        "terminal folder DIR/KVQ000 to DIR/KVQ098 (found regardless of the case of the names), in order:\n"
        "  1. KQDATA.kvq, all attendance records, into the table Checkinout;\n"
        "  2. KQNEDATA.kvq, new attendance records, likewise. A record file whose records are all\n"
        "     stored is renamed to a backup (KQDATA.kvq.bak, or .1.bak and on: none is replaced);\n"
        "  3. YGDATA.KVQ, employees, into the table Userinfo: new ones added, known ones get their\n"
        "     password replaced; the file stays;\n"
        "  4. GETTEPT0.kvq and GETTEPT1.kvq, fingerprint templates, into the template store Template\n"
        "     in the data folder; the files stay.\n"
        "Each event line is printed as the time, a tab and the text; control characters from the\n"
        "disk are shown escaped. The last line sums the run up. Every run appends its lines, with the\n"
        "date, the disk and the database, to the month's log import-YYYY-MM.log in the data folder.\n"
        "While standard error is a terminal it shows the file being read, how far, and how many\n"
        "records (or employees, templates) a second."));
    const QString exitStatuses = QStringLiteral(QT_TRANSLATE_NOOP("kvq", "Exit status:\n"
        "  0  everything on the disk arrived (or was there already);\n"
        "  1  something was not imported or a failure was reported (a line says what), or another\n"
        "     import is using the template store or the database;\n"
        "  2  usage error, a DIR that is not an existing folder, a database that cannot be opened,\n"
        "     or a data folder that is missing, not safe to keep files in, or whose lock cannot be taken."));
    const QList<CommandLine::Option> options{
        {QStringLiteral("drive"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "The disk: an existing folder, with or without a trailing \"/\"; DIR/KVQ000 and on are scanned.")),
         Kind::Value, QStringLiteral("DIR")},
        {QStringLiteral("db"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "A connection string of the DBConnection syntax, in place of the settings file VOVavov.dat "
                                              "(default: that file, else the database Clockbook.mdb in the data folder, created when missing). "
                                              "A database it names must exist.")),
         Kind::Value, QStringLiteral("CONNECTION"), true},
        {QStringLiteral("yes"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "Replace files that already exist in the template store without asking.")), Kind::Flag, QString()},
        {QStringLiteral("dry-run"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "Read everything and print what the run would store, in the same lines (records new and "
                                                   "already stored, refusals and why, employees, templates created or replaced); "
                                                   "change nothing: no row, no rename, nothing in the template store. A missing "
                                                   "default database is not created.")),
         Kind::Flag, QString()},
        {QStringLiteral("quiet"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "Print only the lines that report a failure, and no progress.")), Kind::Flag, QString()},
    };
    return CommandLine(QStringLiteral("import"), description, options, exitStatuses);
}

} // namespace

int runImport(const QStringList &arguments)
{
    CommandLine parser = importCommandLine();
    if (const std::optional<int> finished = parser.parseOrFinish(arguments))
        return *finished;
    if (!parser.isSet(QStringLiteral("drive"))) {
        printError(QCoreApplication::translate("kvq", "kvq import: --drive DIR is required."));
        return ExitUsage;
    }

    const ProgramLocations locations = ProgramLocations::current();
    const LanguageFile language(locations.languageFile);
    ImportRunSetup setup = ImportRunSetup::at(locations);
    setup.driveText = parser.value(QStringLiteral("drive"));
    setup.connectionString = parser.value(QStringLiteral("db"));
    // Without --yes a template already in the store is kept, and a line says so.
    ConsolePrompts replacePrompts(parser.isSet(QStringLiteral("yes")) ? ReplaceAnswer::YesToAll : ReplaceAnswer::No);
    setup.replacePrompts = &replacePrompts;
    setup.dryRun = parser.isSet(QStringLiteral("dry-run"));

    ConsoleLines lines(language, parser.isSet(QStringLiteral("quiet")) ? ConsoleLines::Shown::FailuresOnly
                                                                       : ConsoleLines::Shown::Everything);
    const ImportRunResult result = RunImport(setup, lines, lines);
    switch (result.outcome) {
    case ImportRunResult::NoDriveText:
        printError(QStringLiteral("kvq import: ") + language.message(Msg::Lad::ChooseDisk));
        return ExitUsage;
    case ImportRunResult::DriveUnusable:
        printError(QStringLiteral("kvq import: ") + result.message);
        return ExitUsage;
    case ImportRunResult::Busy:
        printError(QStringLiteral("kvq import: ") + result.message);
        return ExitReported;
    case ImportRunResult::DatabaseUnavailable:
        printError(QCoreApplication::translate("kvq", "kvq import: the database cannot be opened: %1").arg(result.error.text));
        return ExitUsage;
    case ImportRunResult::FolderUnusable:
        printError(QStringLiteral("kvq import: ") + result.message);
        return ExitUsage;
    case ImportRunResult::Stopped:
        return ExitReported;
    case ImportRunResult::Done:
        break;
    }
    return lines.failed() ? ExitReported : ExitSuccess;
}
