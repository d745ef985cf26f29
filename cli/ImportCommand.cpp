#include "Commands.h"
#include "ConsolePrompts.h"

#include "core/RunImport.h"
#include "database/AttendanceDatabase.h"
#include "text/LanguageFile.h"
#include "text/ProgramFolder.h"

#include <QCommandLineParser>

namespace {

// Each event line as "HH:mm:ss<TAB>text" on standard output.
class ConsoleLines : public EventSink, public ProgressSink
{
public:
    void addEventLine(const EventLine &line) override
    {
        failed = failed || line.failure;
        printOut(line.time + u'\t' + line.text);
    }
    void setProgress(int) override {}

    bool failed = false;
};

void addOptions(QCommandLineParser &parser)
{
    parser.setApplicationDescription(QStringLiteral(
        "Imports what the terminals left on a disk, as the importer's \"处理\" button does: for each\n"
        "terminal folder DIR + \"KVQ000\" to \"KVQ098\" the attendance records of KQDATA.kvq and\n"
        "KQNEDATA.kvq go into the table Checkinout, and each file read through is renamed to a backup.\n"
        "The event lines are printed as they come."));
    parser.addOptions({
        {QStringLiteral("drive"), QStringLiteral("The drive text, used verbatim: /media/usb/ scans /media/usb/KVQ000 and on."), QStringLiteral("DIR")},
        {QStringLiteral("db"), QStringLiteral("A connection string of the DBConnection syntax, in place of VOVavov.dat next to kvq "
                                              "(default: that file, else the database Clockbook.mdb next to kvq)."),
         QStringLiteral("CONNECTION")},
        {QStringLiteral("yes"), QStringLiteral("Replace files that already exist in the template store without asking.")},
        {{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help.")},
    });
}

} // namespace

int runImport(const QStringList &arguments)
{
    QCommandLineParser parser;
    addOptions(parser);
    if (!parser.parse(arguments)) {
        printError(QStringLiteral("kvq import: ") + parser.errorText());
        return ExitUsage;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        printOut(parser.helpText().replace(QStringLiteral("[options]"), QStringLiteral("import [options]")));
        return ExitSuccess;
    }
    if (!parser.isSet(QStringLiteral("drive"))) {
        printError(QStringLiteral("kvq import: --drive DIR is required."));
        return ExitUsage;
    }

    const QString programFolder = ProgramFolder();
    const LanguageFile language = LanguageFile::besideProgram();
    ImportRunSetup setup;
    setup.driveText = parser.value(QStringLiteral("drive"));
    setup.connectionString = parser.isSet(QStringLiteral("db")) ? parser.value(QStringLiteral("db"))
                                                               : ResolveConnectionString(programFolder);
    setup.programFolder = programFolder;
    setup.languageFile = language.filePath();
    // Without --yes a template already in the store is kept, and a line says so.
    ConsolePrompts replacePrompts(parser.isSet(QStringLiteral("yes")) ? ReplaceAnswer::YesToAll : ReplaceAnswer::No);
    setup.replacePrompts = &replacePrompts;

    ConsoleLines lines;
    const ImportRunResult result = RunImport(setup, lines, lines);
    switch (result.outcome) {
    case ImportRunResult::NoDriveText:
        printError(QStringLiteral("kvq import: ") + language.message(Msg::Lad::ChooseDisk));
        return ExitUsage;
    case ImportRunResult::DatabaseUnavailable:
        printError(QStringLiteral("kvq import: the database cannot be opened: ") + result.error.text);
        return ExitUsage;
    case ImportRunResult::Done:
    case ImportRunResult::Stopped:
        break;
    }
    return lines.failed ? ExitReported : ExitSuccess;
}
