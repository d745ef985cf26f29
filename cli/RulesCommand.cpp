#include "CommandLine.h"
#include "CommandParts.h"
#include "Commands.h"
#include "ConsolePrompts.h"

#include "core/RulesFile.h"
#include "core/SheetStore.h"
#include "disk/SmallFile.h"
#include "text/VisibleText.h"

namespace {

using Kind = CommandLine::Kind;

CommandLine rulesCommandLine()
{
    const QString description = QStringLiteral(
        "kvq rules export [--output FILE]   writes the stored attendance rules as a rules file (JSON)\n"
        "kvq rules check FILE               tells every error of a rules file with its place, stores nothing\n"
        "kvq rules import FILE              replaces the stored rules with the file's, in one transaction\n"
        "A rules file with any error is refused whole.");
    const QString exitStatuses = QStringLiteral(
        "Exit status: 0 done, 1 the database or a file failed, 2 usage error or a rules file with errors.");
    const QList<CommandLine::Option> options{
        {QStringLiteral("output"), QStringLiteral("export: write into FILE (default: standard output)."), Kind::Value,
         QStringLiteral("FILE")},
        {QStringLiteral("db"), QStringLiteral("A connection string of the DBConnection syntax, in place of the settings file VOVavov.dat."),
         Kind::Value, QStringLiteral("CONNECTION")},
    };
    return CommandLine(QStringLiteral("rules"), description, options, exitStatuses);
}

// The rules of a file; every problem is printed when it has any.
std::optional<SheetRules> readRulesFile(const QString &path, int *status)
{
    SmallFile file;
    QList<RulesProblem> problems;
    std::optional<SheetRules> rules = ReadRulesFile(path, &file, &problems);
    if (file.outcome != SmallFile::Read && file.outcome != SmallFile::TooLong) {
        printError(file.outcome == SmallFile::NotRegular
                       ? QStringLiteral("kvq rules: %1 is no regular file; it is not read.").arg(VisibleText(path))
                       : QStringLiteral("kvq rules: cannot read %1: %2").arg(VisibleText(path), file.error));
        *status = ExitReported;
        return std::nullopt;
    }
    if (!rules) {
        printError(QStringLiteral("kvq rules: %1 is refused, it has %2 errors:").arg(VisibleText(path)).arg(RulesProblemCount(problems)));
        for (const RulesProblem &problem : problems)
            printError(VisibleText(problem.path + QStringLiteral(": ") + problem.text));
        *status = ExitUsage;
    }
    return rules;
}

int exportRules(const CommandLine &parser, SheetStore &store)
{
    std::optional<SheetRules> rules;
    DatabaseError error;
    if (!store.loadRules(&rules, &error)) {
        printError(QStringLiteral("kvq rules: the database failed: ") + error.text);
        return ExitReported;
    }
    if (!rules) {
        printError(QStringLiteral("kvq rules: no rules are stored yet; an empty rules file is written."));
        rules = SheetRules();
    }
    const QString path = OutputOption(parser);
    if (!path.isEmpty()) {
        QString reason;
        if (WriteRulesFile(path, *rules, &reason))
            return ExitSuccess;
        printError(QStringLiteral("kvq rules: cannot write %1: %2").arg(VisibleText(path), reason));
        return ExitReported;
    }
    QFile out;
    out.open(stdout, QIODevice::WriteOnly);
    const QByteArray json = WriteRulesJson(*rules);
    if (out.write(json) != json.size() || !out.flush()) {
        printError(QStringLiteral("kvq rules: cannot write standard output: ") + out.errorString());
        return ExitReported;
    }
    return ExitSuccess;
}

} // namespace

int runRules(const QStringList &arguments)
{
    QStringList rest = arguments;
    const QStringList operands = TakeOperands(rest, 2);
    CommandLine parser = rulesCommandLine();
    if (const std::optional<int> finished = parser.parseOrFinish(rest))
        return *finished;
    const QString action = operands.value(0);
    const bool takesFile = action == u"check" || action == u"import";
    if ((action != u"export" && !takesFile) || operands.size() != (takesFile ? 2 : 1)) {
        printError(QStringLiteral("kvq rules: give export, check FILE or import FILE. See 'kvq rules --help'."));
        return ExitUsage;
    }
    if (takesFile && parser.isSet(QStringLiteral("output"))) {
        printError(QStringLiteral("kvq rules: --output belongs to export."));
        return ExitUsage;
    }
    int status = ExitSuccess;
    std::optional<SheetRules> rules;
    if (takesFile && !(rules = readRulesFile(operands[1], &status)))
        return status;
    if (action == u"check") {
        printOut(QStringLiteral("%1: the rules are sound (%2 shifts, %3 assignments).")
                     .arg(VisibleText(operands[1])).arg(rules->shifts.size()).arg(rules->assignments.size()));
        return ExitSuccess;
    }
    const std::optional<SheetDatabase> opened = OpenSheetDatabase(parser, QStringLiteral("rules"));
    if (!opened)
        return ExitReported;
    SheetStore &store = *opened->store;
    if (action == u"export") {
        try {
            return exportRules(parser, store);
        } catch (const UsageError &usage) {
            printError(QStringLiteral("kvq rules: ") + usage.text);
            return ExitUsage;
        }
    }
    DatabaseError error;
    if (!store.replaceRules(*rules, OperatingSystemUser(), WallClockNow(), &error)) {
        printError(QStringLiteral("kvq rules: the database failed, the rules stay as they were: ") + error.text);
        return ExitReported;
    }
    printOut(QStringLiteral("The rules of %1 are stored.").arg(VisibleText(operands[1])));
    return ExitSuccess;
}
