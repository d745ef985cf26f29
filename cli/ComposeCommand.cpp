#include "Commands.h"
#include "ConsolePrompts.h"
#include "EmployeeChoice.h"

#include "core/ComposeCommands.h"
#include "core/ComposerConfig.h"
#include "database/AttendanceDatabase.h"
#include "disk/ExchangeFolder.h"
#include "templates/TemplateStore.h"
#include "text/AnsiText.h"
#include "text/LanguageFile.h"
#include "text/ProgramFolder.h"

#include <QCommandLineParser>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>

namespace {

struct UsageError
{
    QString text;
};

const QStringList kAccuracies{QStringLiteral("normal"), QStringLiteral("good"), QStringLiteral("precise")};
const QStringList kYesNo{QStringLiteral("yes"), QStringLiteral("no")};
const QStringList kRecords{QStringLiteral("new"), QStringLiteral("all")};

void addOptions(QCommandLineParser &parser)
{
    parser.setApplicationDescription(QStringLiteral(
        "Writes the command file COMMAND.kvq for the attendance terminal and moves it into the\n"
        "exchange folder DIR + \"KVQ\". Each option ticks the matching box of the composer's dialog."));
    parser.addOptions({
        {QStringLiteral("drive"), QStringLiteral("The drive text, used verbatim: /media/usb/ writes into /media/usb/KVQ."), QStringLiteral("DIR")},
        {QStringLiteral("login"), QStringLiteral("The terminal's login password, up to 6 digits (default: the setting DefaultLoginPassword, \"003817\")."), QStringLiteral("DIGITS")},
        {QStringLiteral("unit-name"), QStringLiteral("Set the organisation name shown by the terminal."), QStringLiteral("TEXT")},
        {QStringLiteral("admin-password"), QStringLiteral("Set the administrator password, 00001 to 09999."), QStringLiteral("DIGITS")},
        {QStringLiteral("accuracy"), QStringLiteral("Set the fingerprint matching accuracy: normal, good or precise."), QStringLiteral("LEVEL")},
        {QStringLiteral("clock-correction"), QStringLiteral("Correct the terminal clock every 24 hours by -60 to 60 seconds."), QStringLiteral("SECONDS")},
        {QStringLiteral("sleep"), QStringLiteral("Minutes without clocking before the terminal sleeps, 1 to 240."), QStringLiteral("MINUTES")},
        {QStringLiteral("door-delay"), QStringLiteral("Delay after the electric lock opens, 1 to 15."), QStringLiteral("N")},
        {QStringLiteral("direct-open"), QStringLiteral("Open the door directly after verification: yes or no."), QStringLiteral("yes|no")},
        {QStringLiteral("notice"), QStringLiteral("Set the notice message."), QStringLiteral("TEXT")},
        {QStringLiteral("records"), QStringLiteral("Download attendance records: new or all."), QStringLiteral("new|all")},
        {QStringLiteral("delete"), QStringLiteral("Delete these employees on the terminal (comma-separated numbers)."), QStringLiteral("NUMBERS")},
        {QStringLiteral("download-employees"), QStringLiteral("Download the employee data from the terminal.")},
        {QStringLiteral("download-fingerprints"), QStringLiteral("Download the fingerprint templates of these employees from the terminal (comma-separated numbers)."), QStringLiteral("NUMBERS")},
        {QStringLiteral("add-employees"), QStringLiteral("Add these employees of the database to the terminal: comma-separated numbers, or all."), QStringLiteral("NUMBERS|all")},
        {QStringLiteral("add-fingerprints"), QStringLiteral("Send every stored fingerprint template of these employees to the terminal: comma-separated numbers, or all."), QStringLiteral("NUMBERS|all")},
        {QStringLiteral("db"), QStringLiteral("The attendance database's connection string for the three options above (default: the one of VOVavov.dat next to the program). Templates come from the folder Template next to the program."), QStringLiteral("CONNECTION")},
        {QStringLiteral("yes"), QStringLiteral("Replace files that already exist in the exchange folder.")},
        {{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help.")},
    });
}

int intInRange(const QCommandLineParser &parser, const QString &name, int low, int high)
{
    bool ok = false;
    const int value = parser.value(name).toInt(&ok);
    if (!ok || value < low || value > high)
        throw UsageError{QStringLiteral("--%1 must be a whole number from %2 to %3, not '%4'.")
                             .arg(name).arg(low).arg(high).arg(parser.value(name))};
    return value;
}

int choice(const QCommandLineParser &parser, const QString &name, const QStringList &choices)
{
    const int index = choices.indexOf(parser.value(name));
    if (index < 0)
        throw UsageError{QStringLiteral("--%1 must be one of %2, not '%3'.")
                             .arg(name, choices.join(u", "), parser.value(name))};
    return index;
}

QString digits(const QCommandLineParser &parser, const QString &name, int maxLength)
{
    const QString value = parser.value(name);
    static const QRegularExpression allDigits(QStringLiteral("^[0-9]*$"));
    if (value.size() > maxLength || !allDigits.match(value).hasMatch())
        throw UsageError{QStringLiteral("--%1 takes at most %2 digits, not '%3'.").arg(name).arg(maxLength).arg(value)};
    return value;
}

QStringList employeeNumbers(const QCommandLineParser &parser, const QString &name)
{
    static const QRegularExpression number(QStringLiteral("^[0-9]+$"));
    const QStringList numbers = parser.value(name).split(u',', Qt::SkipEmptyParts);
    if (numbers.isEmpty())
        throw UsageError{QStringLiteral("--%1 needs at least one employee number.").arg(name)};
    for (const QString &n : numbers) {
        if (!number.match(n.trimmed()).hasMatch())
            throw UsageError{QStringLiteral("--%1: '%2' is not an employee number.").arg(name, n)};
    }
    return numbers;
}

// The employees an option names; nothing when it is not given.
std::optional<EmployeeChoice> employeeChoice(const QCommandLineParser &parser, const QString &name, bool allowAll)
{
    if (!parser.isSet(name))
        return std::nullopt;
    if (allowAll && parser.value(name) == u"all")
        return EmployeeChoice{true, {}};
    EmployeeChoice choice;
    for (const QString &number : employeeNumbers(parser, name))
        choice.numbers += number.trimmed();
    return choice;
}

// An employee option and the list of the settings it fills.
struct EmployeeOption
{
    EmployeeChoice choice;
    EntryMode mode;
    bool *flag;
    QStringList *list;
};

QList<EmployeeOption> employeeOptionsFrom(const QCommandLineParser &parser, ComposeSettings &s)
{
    QList<EmployeeOption> options;
    if (auto choice = employeeChoice(parser, QStringLiteral("download-fingerprints"), false))
        options += EmployeeOption{*choice, EntryMode::Employee, &s.downloadFingerprintsFlag, &s.downloadList};
    if (auto choice = employeeChoice(parser, QStringLiteral("add-employees"), true))
        options += EmployeeOption{*choice, EntryMode::Employee, &s.addEmployeesFlag, &s.addEmployeeList};
    if (auto choice = employeeChoice(parser, QStringLiteral("add-fingerprints"), true))
        options += EmployeeOption{*choice, EntryMode::Template, &s.addFingerprintsFlag, &s.addTemplateList};
    return options;
}

// The chooser sends no fingerprint for an employee without a store file: say so.
void noteMissingTemplates(const QList<EmployeeRow> &rows, const EmployeeChoice &choice, const QStringList &entries,
                          const QString &store)
{
    for (const QString &number : choice.numbers) {
        const bool stored = std::any_of(rows.begin(), rows.end(), [&](const EmployeeRow &row) {
            return row.employee.userid == number && row.type != RowType::NoTemplate;
        });
        if (!stored)
            printError(QStringLiteral("kvq compose: employee %1 has no fingerprint template in %2.").arg(number, store));
    }
    if (choice.all && entries.isEmpty())
        printError(QStringLiteral("kvq compose: no employee has a fingerprint template in %1.").arg(store));
}

// Reads the employees once and fills the lists of the options, as the chooser
// would. Nothing is written when an employee is unknown.
bool fillEmployeeLists(const QList<EmployeeOption> &options, const QString &connection)
{
    if (options.isEmpty())
        return true;
    QList<EmployeeRecord> employees;
    DatabaseError error;
    if (!ReadEmployeeRecords(connection, [&](const EmployeeRecord &e) { employees += e; }, &error)) {
        printError(QStringLiteral("kvq compose: cannot read the employees: ") + error.text);
        return false;
    }
    const QString store = TemplateStoreFolder(ProgramFolder());
    const QList<EmployeeRow> rows = ChooserRows(employees, store);
    for (const EmployeeOption &option : options) {
        QString missing;
        if (!ChosenEntries(rows, option.choice, option.mode, option.list, &missing)) {
            printError(QStringLiteral("kvq compose: employee %1 is not in the database; nothing was written.").arg(missing));
            return false;
        }
        *option.flag = true;
        if (option.mode == EntryMode::Template)
            noteMissingTemplates(rows, option.choice, *option.list, store);
    }
    return true;
}

ComposeSettings settingsFrom(const QCommandLineParser &parser)
{
    if (!parser.isSet(QStringLiteral("drive")))
        throw UsageError{QStringLiteral("--drive DIR is required.")};
    ComposeSettings s;
    s.driveText = parser.value(QStringLiteral("drive"));
    s.loginPassword = parser.isSet(QStringLiteral("login")) ? digits(parser, QStringLiteral("login"), 6)
                                                            : ComposerConfig::defaultLoginPassword();
    if ((s.unitNameFlag = parser.isSet(QStringLiteral("unit-name"))))
        s.unitName = parser.value(QStringLiteral("unit-name"));
    if ((s.adminPasswordFlag = parser.isSet(QStringLiteral("admin-password"))))
        s.adminPassword = digits(parser, QStringLiteral("admin-password"), 5);
    if ((s.accuracyFlag = parser.isSet(QStringLiteral("accuracy"))))
        s.accuracyIndex = choice(parser, QStringLiteral("accuracy"), kAccuracies);
    if ((s.clockCorrectionFlag = parser.isSet(QStringLiteral("clock-correction"))))
        s.clockCorrection = intInRange(parser, QStringLiteral("clock-correction"), -60, 60);
    if ((s.sleepTimeFlag = parser.isSet(QStringLiteral("sleep"))))
        s.sleepTime = intInRange(parser, QStringLiteral("sleep"), 1, 240);
    if ((s.doorDelayFlag = parser.isSet(QStringLiteral("door-delay"))))
        s.doorDelayIndex = intInRange(parser, QStringLiteral("door-delay"), 1, 15) - 1;
    if ((s.directOpeningFlag = parser.isSet(QStringLiteral("direct-open"))))
        s.directOpeningIndex = choice(parser, QStringLiteral("direct-open"), kYesNo);
    if ((s.noticeFlag = parser.isSet(QStringLiteral("notice"))))
        s.noticeText = parser.value(QStringLiteral("notice"));
    if ((s.recordsFlag = parser.isSet(QStringLiteral("records"))))
        s.recordsIndex = choice(parser, QStringLiteral("records"), kRecords);
    if ((s.deleteFlag = parser.isSet(QStringLiteral("delete"))))
        s.deleteList = employeeNumbers(parser, QStringLiteral("delete"));
    s.downloadEmployeesFlag = parser.isSet(QStringLiteral("download-employees"));
    return s;
}

void showDelivered(const QString &exchangeFolder)
{
    const QString path = exchangeFolder + QStringLiteral("/COMMAND.kvq");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    printOut(QStringLiteral("Wrote ") + path + u':');
    const QStringList lines = AnsiText::decode(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    for (const QString &line : lines)
        printOut(QStringLiteral("  ") + line);
}

} // namespace

int runCompose(const QStringList &arguments)
{
    QCommandLineParser parser;
    addOptions(parser);
    if (!parser.parse(arguments)) {
        printError(QStringLiteral("kvq compose: ") + parser.errorText());
        return ExitUsage;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        printOut(parser.helpText().replace(QStringLiteral("[options]"), QStringLiteral("compose [options]")));
        return ExitSuccess;
    }
    ComposeSettings settings;
    QList<EmployeeOption> employeeOptions;
    try {
        settings = settingsFrom(parser);
        employeeOptions = employeeOptionsFrom(parser, settings);
    } catch (const UsageError &error) {
        printError(QStringLiteral("kvq compose: ") + error.text);
        return ExitUsage;
    }
    const QString connection = parser.isSet(QStringLiteral("db")) ? parser.value(QStringLiteral("db"))
                                                                  : ResolveConnectionString(ProgramFolder());
    if (!fillEmployeeLists(employeeOptions, connection))
        return ExitReported;

    // A private staging folder: the dialog's own "temp" folder is left alone.
    QTemporaryDir staging;
    if (!staging.isValid()) {
        printError(QStringLiteral("kvq compose: cannot create a staging folder: ") + staging.errorString());
        return ExitReported;
    }
    const bool replace = parser.isSet(QStringLiteral("yes"));
    // Without --yes nothing in the exchange folder changes.
    ConsolePrompts prompts(replace ? ReplaceAnswer::YesToAll : ReplaceAnswer::Cancel);
    const ComposeOutcome outcome = ComposeCommands(settings, staging.path(), LanguageFile::besideProgram(), prompts);
    const QString exchangeFolder = ExchangeFolderPath(settings.driveText);
    if (outcome == ComposeOutcome::Delivered) {
        showDelivered(exchangeFolder);
        return ExitSuccess;
    }
    if (outcome == ComposeOutcome::NotDelivered && !replace) {
        const QStringList existing = ExistingTargets(staging.path(), exchangeFolder);
        if (!existing.isEmpty())
            printError(QStringLiteral("kvq compose: ") + exchangeFolder + QStringLiteral(" already holds ") + existing.join(QStringLiteral(", "))
                       + QStringLiteral("; nothing was replaced. Run again with --yes to replace them."));
    }
    return ExitReported;
}
