/*
 * Exports, checks, imports and lists the stored versions of the attendance rules, and merges a
 * year of official holidays into them. runRules checks the action and its options first, then
 * reads the rules file or the official year, and opens the database only for actions that need it.
 * All stored versions are reached through RulesHistory, and each change adds a version instead of
 * overwriting one. Most functions print their own message and return the exit status; only the
 * option readers used by export throw UsageError, which runRules catches.
 */
#include "CommandLine.h"
#include "CommandParts.h"
#include "Commands.h"
#include "ConsolePrompts.h"
#include "KvqLanguage.h"
#include "EntryWords.h"

#include "core/OfficialMerge.h"
#include "core/RulesCounts.h"
#include "core/ProblemNames.h"
#include "core/RulesFile.h"
#include "core/RulesWords.h"
#include "core/RulesHistory.h"
#include "core/SheetJson.h"
#include "core/SheetStore.h"
#include "disk/SmallFile.h"
#include "text/LanguageFile.h"
#include "text/ProgramLocations.h"
#include "text/VisibleText.h"

#include <QCoreApplication>

namespace {

using Kind = CommandLine::Kind;

// The options of all actions are declared in one list, so the parser accepts each of them with any
// action; runRules sorts out the wrong pairs afterwards.
CommandLine rulesCommandLine()
{
    const QString description = QStringLiteral(QT_TRANSLATE_NOOP("kvq", "kvq rules export [--version N] [--output FILE]   writes the stored attendance rules as a rules file (JSON)\n"
        "kvq rules check FILE                             tells every error of a rules file with its place, stores nothing\n"
        "kvq rules import FILE                            stores the file's rules as a new version, in one transaction,\n"
        "                                                 and tells what they replaced\n"
        "kvq rules history                                lists every version stored: number, who and when\n"
        "kvq rules holidays --official YEAR [--dry-run]   puts the year's official holidays and make-up workdays into the\n"
        "                                                 rules as a new version; the year's other days are kept\n"
        "A rules file with any error is refused whole. Every version stays in the history; the sheet uses the last."));
    const QString exitStatuses = QStringLiteral(QT_TRANSLATE_NOOP("kvq", "Exit status: 0 done, 1 the database or a file failed, 2 usage error, a rules file with errors, or refused (rules that change periodStartDay while months are locked)."));
    const QList<CommandLine::Option> options{
        {QStringLiteral("output"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "export: write into FILE (default: standard output).")), Kind::Value,
         QStringLiteral("FILE")},
        {QStringLiteral("version"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "export: version N of the history (1 the oldest; default: the last).")),
         Kind::Value, QStringLiteral("N")},
        {QStringLiteral("official"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "holidays: the year of the official calendar to put into the rules.")),
         Kind::Value, QStringLiteral("YEAR")},
        {QStringLiteral("dry-run"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "holidays: tell what would change, store nothing.")), Kind::Flag, QString()},
        {QStringLiteral("db"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "A connection string of the DBConnection syntax, in place of the settings file VOVavov.dat.")),
         Kind::Value, QStringLiteral("CONNECTION")},
    };
    return CommandLine(QStringLiteral("rules"), description, options, exitStatuses);
}

// The rules of a file; every problem is printed when it has any.
std::optional<SheetRules> readRulesFile(const QString &path, int *status)
{
    // Holds the bytes as well as the outcome of the read, because the problem names below are
    // worked out from the same content that was checked.
    SmallFile file;
    QList<RulesProblem> problems;
    std::optional<SheetRules> rules = ReadRulesFile(path, &file, &problems);
    // A file that cannot be read ends with the status for a failure, one with bad content with the
    // status for a usage error. TooLong is let through here, so it is not told as a read failure
    // but with the content problems.
    if (file.outcome != SmallFile::Read && file.outcome != SmallFile::TooLong) {
        printError(file.outcome == SmallFile::NotRegular
                       ? QCoreApplication::translate("kvq", "kvq rules: %1 is no regular file; it is not read.").arg(VisibleText(path))
                       : QCoreApplication::translate("kvq", "kvq rules: cannot read %1: %2").arg(VisibleText(path), file.error));
        *status = ExitReported;
        return std::nullopt;
    }
    if (!rules) {
        printError(QCoreApplication::translate("kvq", "kvq rules: %1 is refused, it has %2 errors:").arg(VisibleText(path)).arg(RulesProblemCount(problems)));
        // Built from the file's bytes, so that a problem can be told in terms of what stands in
        // the file and not only by its path.
        const ProblemNames names(file.bytes, {});
        // A clerk reading Chinese gets the editors' words after each path.
        const std::optional<LanguageFile> chinese = SpeaksChinese()
            ? std::optional<LanguageFile>(ProgramLocations::current().languageFile)
            : std::nullopt;
        // All problems are printed without a limit. The path leads the Chinese line as well, so
        // the place can be found in either language.
        for (const RulesProblem &problem : problems)
            printError(VisibleText(chinese ? problem.path + QStringLiteral(": ") + RulesProblemLine(*chinese, problem, names)
                                           : names.line(problem)));
        *status = ExitUsage;
    }
    // Empty exactly when a message was printed and the status was set; with rules present the
    // status is left as the caller had it.
    return rules;
}

// --version's number: a whole number from 1.
int versionOption(const CommandLine &parser)
{
    // toInt gives 0 and clears ok for text such as 2a or an empty value, while 0 and -1 are
    // numbers and need the second test.
    bool ok = false;
    const int number = parser.value(QStringLiteral("version")).toInt(&ok);
    if (!ok || number < 1)
        throw UsageError{QCoreApplication::translate("kvq", "--version takes a version number from 1, as 'kvq rules history' lists them.")};
    return number;
}

int exportRules(const CommandLine &parser, AttendanceDatabase &database)
{
    std::optional<SheetRules> rules;
    DatabaseError error;
    RulesHistory history(database);
    // Decides between one numbered version and the latest, and further down whether a missing
    // result is the user's mistake.
    const bool chosen = parser.isSet(QStringLiteral("version"));
    // May throw UsageError, which happens before the history is read.
    const int number = chosen ? versionOption(parser) : 0;
    int last = 0;
    // A false return is a database failure only. A version that does not exist comes back as
    // success with rules left empty, which the next tests sort out.
    if (!(chosen ? history.version(number, &rules, &error) : history.latest(&rules, &last, &error))) {
        printError(QCoreApplication::translate("kvq", "kvq rules: the database failed: %1").arg(error.text));
        return ExitReported;
    }
    // A number that was asked for but is not stored must not fall through to the empty rules
    // below, or a typing mistake would yield a valid file without any rules.
    if (!rules && chosen) {
        printError(QCoreApplication::translate("kvq", "kvq rules: there is no version %1 of the rules; 'kvq rules history' lists them.").arg(number));
        return ExitUsage;
    }
    // Nothing stored is no error for export: default rules are written, which gives a file to
    // start from. The notice goes through printError so that it does not mix with the JSON.
    if (!rules) {
        printError(QCoreApplication::translate("kvq", "kvq rules: no rules are stored yet; an empty rules file is written."));
        rules = SheetRules();
    }
    const QString path = OutputOption(parser);
    // An empty path stands for standard output. WriteRulesFile gives its own reason, so a failed
    // file is told with its name and cause.
    if (!path.isEmpty()) {
        QString reason;
        if (WriteRulesFile(path, *rules, &reason))
            return ExitSuccess;
        printError(QCoreApplication::translate("kvq", "kvq rules: cannot write %1: %2").arg(VisibleText(path), reason));
        return ExitReported;
    }
    QFile out;
    out.open(stdout, QIODevice::WriteOnly);
    const QByteArray json = WriteRulesJson(*rules);
    // A short write and a failed flush are both failures: the first shows that not all bytes were
    // accepted, the second that buffered bytes did not get out.
    if (out.write(json) != json.size() || !out.flush()) {
        printError(QCoreApplication::translate("kvq", "kvq rules: cannot write standard output: %1").arg(out.errorString()));
        return ExitReported;
    }
    return ExitSuccess;
}

int listHistory(AttendanceDatabase &database)
{
    QList<RulesVersion> versions;
    DatabaseError error;
    if (!RulesHistory(database).list(&versions, &error)) {
        printError(QCoreApplication::translate("kvq", "kvq rules: the database failed: %1").arg(error.text));
        return ExitReported;
    }
    // An empty history is told but is still a success, and the loop below then prints nothing.
    if (versions.isEmpty())
        printError(QCoreApplication::translate("kvq", "kvq rules: no rules are stored yet."));
    for (const RulesVersion &version : std::as_const(versions)) {
        // Versions are numbered from 1 without gaps, so the one whose number equals the length of
        // the list is the last and the one in use. With 4 versions, number 4 gets the mark.
        const QString line = version.number == versions.size()
            ? QCoreApplication::translate("kvq", "%1  stored at %2 by %3  (in use)")
            : QCoreApplication::translate("kvq", "%1  stored at %2 by %3");
        // The number is filled in first and the two texts then go in together, so a name that
        // holds a percent sign and a digit cannot disturb the line.
        printOut(VisibleText(line.arg(version.number).arg(SheetTimeText(version.storedAt), WhoText(version.storedBy, version.role))));
    }
    return ExitSuccess;
}

int importRules(const QString &path, const SheetRules &rules, AttendanceDatabase &database)
{
    // Receives the new version and also what it replaced, so the comparison below needs no second
    // read that could meet a later version.
    RulesHistory::Stored stored;
    DatabaseError error;
    if (!RulesHistory(database).store(rules, OperatingSystemUser(), WallClockNow(), std::nullopt, &stored, &error)) {
        printError(QCoreApplication::translate("kvq", "kvq rules: the database failed, the rules stay as they were: %1").arg(error.text));
        return ExitReported;
    }
    // The store can succeed as a call and still decline the rules, so this outcome is tested apart
    // from the database failure. The locked months are named because they must be unlocked before
    // the start day may change.
    if (stored.outcome == RulesHistory::Outcome::PeriodsLocked) {
        printError(QCoreApplication::translate("kvq", "kvq rules: the pay periods cannot start on day %1 while months are locked (%2): "
                                                      "their stored days are of the periods as they are. Unlock them first; the rules stay as they were.")
                       .arg(QString::number(rules.periodStartDay), stored.lockedMonths.join(QStringLiteral(", "))));
        return ExitUsage;
    }
    // The counts of the rules just stored are needed by both success messages.
    const RulesCounts after = CountRules(rules);
    // Without replaced rules there is no earlier version to compare with, and replacedVersion must
    // not be read.
    if (!stored.replaced) {
        printOut(QCoreApplication::translate("kvq", "The rules of %1 are stored as version %2; no rules were stored before.\n"
                                "  shifts %3, assignments %4, holidays %5, workdays %6, leave %7")
                     .arg(VisibleText(path), QString::number(stored.version.number), QString::number(after.shifts),
                          QString::number(after.assignments), QString::number(after.holidays),
                          QString::number(after.workdays), QString::number(after.leave)));
        return ExitSuccess;
    }
    // Both counts come from whole rule sets, so the figures show sizes and not differences:
    // replacing five shifts by five others prints 5 -> 5.
    const RulesCounts before = CountRules(*stored.replaced);
    // All texts are passed to a single arg call. This lets %3 appear twice, and it keeps text
    // inside the path or a name from being read as one of the later placeholders.
    printOut(QCoreApplication::translate("kvq", "The rules of %1 are stored as version %2. They replace version %3, stored at %4 by %5,\n"
                            "which the history keeps ('kvq rules export --version %3'). Before and after:\n"
                            "  shifts       %6 -> %7\n"
                            "  assignments  %8 -> %9\n"
                            "  holidays     %10 -> %11\n"
                            "  workdays     %12 -> %13\n"
                            "  leave        %14 -> %15")
                 .arg(VisibleText(path), QString::number(stored.version.number),
                      QString::number(stored.replacedVersion->number), SheetTimeText(stored.replacedVersion->storedAt),
                      VisibleText(WhoText(stored.replacedVersion->storedBy, stored.replacedVersion->role)), QString::number(before.shifts),
                      QString::number(after.shifts), QString::number(before.assignments),
                      QString::number(after.assignments), QString::number(before.holidays),
                      QString::number(after.holidays), QString::number(before.workdays), QString::number(after.workdays),
                      QString::number(before.leave), QString::number(after.leave)));
    return ExitSuccess;
}

QString dayWhat(bool workday, const NamedDate &day)
{
    // Tested first because the kind of a NamedDate only tells apart two sorts of free day; for a
    // workday it is not looked at.
    if (workday)
        return QCoreApplication::translate("kvq", "make-up workday");
    return day.kind == HolidayKind::Rest ? QCoreApplication::translate("kvq", "rest day of a holiday break")
                                         : QCoreApplication::translate("kvq", "statutory holiday");
}

void printMerge(const OfficialMerge &merge)
{
    // Days that are the same in the rules and in the calendar are not in this list; the merge only
    // counts them, in unchanged.
    for (const OfficialMergeDay &day : merge.days) {
        const QString date = day.day.date.toString(Qt::ISODate);
        const QString what = dayWhat(day.workday, day.day);
        QString line;
        // The words are padded to one width so that the dates line up below each other.
        switch (day.change) {
        case OfficialMergeDay::Change::Added:
            line = QCoreApplication::translate("kvq", "added    %1 %2 (%3)").arg(date, day.day.name, what);
            break;
        case OfficialMergeDay::Change::Changed:
            // was is read for a changed day only. Both sides are described with their own workday
            // flag, so a day that turns from a make-up workday into a holiday shows both words.
            line = QCoreApplication::translate("kvq", "changed  %1 %2 (%3), was %4 (%5)")
                       .arg(date, day.day.name, what, day.was->name, dayWhat(day.wasWorkday, *day.was));
            break;
        // A kept day belongs to the rules alone; the merge leaves it in place, and the line tells
        // the clerk that the calendar does not know it.
        case OfficialMergeDay::Change::Kept:
            line = QCoreApplication::translate("kvq", "kept     %1 %2 (%3): not in the official calendar").arg(date, day.day.name, what);
            break;
        }
        printOut(VisibleText(line));
    }
}

// The year of --official; nothing, told, when it is none the calendar holds.
std::optional<OfficialYear> officialOption(const CommandLine &parser)
{
    bool ok = false;
    const int year = parser.value(QStringLiteral("official")).toInt(&ok);
    // A missing option gives an empty value, which also fails toInt, so both cases get the same
    // message. The four digits are not tested here: 25 passes as a number and goes on to the
    // lookup in the calendar.
    if (!parser.isSet(QStringLiteral("official")) || !ok) {
        printError(QCoreApplication::translate("kvq", "kvq rules: holidays takes --official YEAR, a year of four digits."));
        return std::nullopt;
    }
    std::optional<OfficialYear> official = OfficialCalendar(year);
    // The first and last of these years are used as the range in the message. value() returns 0
    // instead of reading past the end, should the list be empty.
    const QList<int> years = OfficialCalendarYears();
    if (!official)
        printError(QCoreApplication::translate("kvq", "kvq rules: the official calendar has no year %1; it holds %2 to %3.")
                       .arg(year).arg(years.value(0)).arg(years.value(years.size() - 1)));
    return official;
}

int mergeOfficial(const CommandLine &parser, const OfficialYear &official, AttendanceDatabase &database)
{
    const int year = official.year;
    const bool dryRun = parser.isSet(QStringLiteral("dry-run"));
    // Another clerk may store rules meanwhile: the merge is made again on theirs.
    OfficialMerge merge;
    // Captures merge by reference, so each call counts the days of the merge as it is at that
    // moment. After the change below that is the last merge made.
    const auto count = [&merge](OfficialMergeDay::Change change) {
        // Returned as text because the numbers go into arg calls that take several strings at
        // once; this is also why mergeInto compares them with u"0".
        return QString::number(std::count_if(merge.days.cbegin(), merge.days.cend(),
                                             [change](const OfficialMergeDay &day) { return day.change == change; }));
    };
    // The history calls this on the rules to be edited, possibly more than once. Each call
    // replaces merge as a whole, so nothing is left over from an earlier attempt and the printed
    // days match the rules that were used last.
    const auto mergeInto = [&](SheetRules &rules) {
        merge = MergeOfficialYear(rules, official);
        // The result tells whether there is something to store. With 3 added, 0 changed and 5 kept
        // it is true; with 0 added, 0 changed and 5 kept it is false, so running the command again
        // makes no new version. A dry run is always false.
        return !dryRun && (count(OfficialMergeDay::Change::Added) != u"0" || count(OfficialMergeDay::Change::Changed) != u"0");
    };
    RulesHistory::Stored stored;
    bool edited = false;
    DatabaseError error;
    // Reading, merging and storing go through one call, with edited telling what mergeInto
    // answered. A false return means the database failed and no version was added.
    if (!RulesHistory(database).change(mergeInto, OperatingSystemUser(), WallClockNow(), &stored, &edited, &error)) {
        printError(QCoreApplication::translate("kvq", "kvq rules: the database failed, the rules stay as they were: %1").arg(error.text));
        return ExitReported;
    }
    // Counted only now, since the merge before the call was still empty.
    const QString added = count(OfficialMergeDay::Change::Added);
    const QString changed = count(OfficialMergeDay::Change::Changed);
    const QString kept = count(OfficialMergeDay::Change::Kept);
    const QString unchanged = QString::number(merge.unchanged);
    // A dry run and a calendar already in the rules both end here without a new version. The days
    // are printed in both cases, and only the last line differs.
    if (!edited) {
        printMerge(merge);
        printOut(dryRun ? QCoreApplication::translate("kvq", "Dry run, nothing is stored: %1 added, %2 changed, %3 kept, %4 as they were.")
                              .arg(added, changed, kept, unchanged)
                        : QCoreApplication::translate("kvq", "The rules hold the official calendar of %1 already; nothing is stored (%2 kept).")
                              .arg(QString::number(year), kept));
        return ExitSuccess;
    }
    // There was something to store, but the attempts were overtaken by other changes. This is
    // tested before the days are printed, so the output never lists changes that did not take
    // place.
    if (stored.outcome != RulesHistory::Outcome::Stored) {
        printError(QCoreApplication::translate("kvq", "kvq rules: other clerks kept storing rules meanwhile; nothing is stored. Run it again."));
        return ExitReported;
    }
    printMerge(merge);
    printOut(QCoreApplication::translate("kvq", "The official calendar of %1 is stored as rules version %2: %3 added, %4 changed, %5 kept, %6 as they were.")
                 .arg(QString::number(year), QString::number(stored.version.number), added, changed, kept, unchanged));
    return ExitSuccess;
}

} // namespace

int runRules(const QStringList &arguments)
{
    QStringList rest = arguments;
    // At most two operands are taken, the action and a file, before the parser sees the rest.
    const QStringList operands = TakeOperands(rest, 2);
    CommandLine parser = rulesCommandLine();
    if (const std::optional<int> finished = parser.parseOrFinish(rest))
        return *finished;
    const QString action = operands.value(0);
    const bool takesFile = action == u"check" || action == u"import";
    // export, history and holidays stand alone, while check and import need exactly one file:
    // export with a file name is refused, and so is import without one. This test is what makes
    // operands[1] valid further down.
    if ((action != u"export" && action != u"history" && action != u"holidays" && !takesFile) || operands.size() != (takesFile ? 2 : 1)) {
        printError(QCoreApplication::translate("kvq", "kvq rules: give export, history, holidays --official YEAR, check FILE or import FILE. See 'kvq rules --help'."));
        return ExitUsage;
    }
    // An option that does not belong to the action is refused instead of ignored, so that check
    // with --output, for example, does not seem to have written a file.
    if (action != u"export" && (parser.isSet(QStringLiteral("output")) || parser.isSet(QStringLiteral("version")))) {
        printError(QCoreApplication::translate("kvq", "kvq rules: --output and --version belong to export."));
        return ExitUsage;
    }
    if (action != u"holidays" && (parser.isSet(QStringLiteral("official")) || parser.isSet(QStringLiteral("dry-run")))) {
        printError(QCoreApplication::translate("kvq", "kvq rules: --official and --dry-run belong to holidays."));
        return ExitUsage;
    }
    int status = ExitSuccess;
    std::optional<SheetRules> rules;
    // The file is read before any database is opened, so a faulty file is refused without a
    // connection. readRulesFile has set the status and printed the reasons when it returns
    // nothing.
    if (takesFile && !(rules = readRulesFile(operands[1], &status)))
        return status;
    std::optional<OfficialYear> official;
    // officialOption prints its own message. Past this point official is filled whenever the
    // action is holidays, which the dereference below relies on.
    if (action == u"holidays" && !(official = officialOption(parser)))
        return ExitUsage;
    // check ends before the database is opened, so it also works where none can be reached.
    if (action == u"check") {
        printOut(QCoreApplication::translate("kvq", "%1: the rules are sound (%2 shifts, %3 assignments).")
                     .arg(VisibleText(operands[1])).arg(rules->shifts.size()).arg(rules->assignments.size()));
        return ExitSuccess;
    }
    const std::optional<SheetDatabase> opened = OpenSheetDatabase(parser, QStringLiteral("rules"));
    if (!opened)
        return ExitReported;
    // A reference into opened, which has to stay alive until the chosen action has returned.
    AttendanceDatabase &database = *opened->database;
    if (action == u"history")
        return listHistory(database);
    if (action == u"holidays")
        return mergeOfficial(parser, *official, database);
    if (action == u"export") {
        // The readers of --version and --output throw for a bad value, and this command does not
        // go through parser.run, so the exception is turned into a message and a usage status
        // here.
        try {
            return exportRules(parser, database);
        } catch (const UsageError &usage) {
            printError(QStringLiteral("kvq rules: ") + usage.text);
            return ExitUsage;
        }
    }
    // Only import is left at this point, and its rules were read and found without errors above.
    return importRules(operands[1], *rules, database);
}
