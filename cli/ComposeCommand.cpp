#include "CommandLine.h"
#include "CommandParts.h"
#include "Commands.h"
#include "ConsolePrompts.h"
#include "SecretInput.h"

#include "core/CommandText.h"
#include "core/ComposeCommands.h"
#include "core/ComposerConfig.h"
#include "core/EmployeeChoice.h"
#include "core/WrittenCommands.h"
#include "database/AttendanceDatabase.h"
#include "disk/ExchangeFolder.h"
#include "templates/TemplateStore.h"
#include "text/LanguageFile.h"
#include "text/ProgramLocations.h"
#include "text/VisibleText.h"

#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>

namespace {

using Kind = CommandLine::Kind;

const QStringList kAccuracies{QStringLiteral("normal"), QStringLiteral("good"), QStringLiteral("precise")};
const QStringList kYesNo{QStringLiteral("yes"), QStringLiteral("no")};
const QStringList kRecords{QStringLiteral("new"), QStringLiteral("all")};
const QStringList kSecretSources{QStringLiteral("env"), QStringLiteral("stdin")};

CommandLine composeCommandLine()
{
    const QString description = QStringLiteral(QT_TRANSLATE_NOOP("kvq", "Writes the command file COMMAND.kvq for the attendance terminal and moves it into the\n"
        "exchange folder KVQ of the folder --drive names. Each option ticks the matching box of\n"
        "the composer's dialog.\n"
        "\n"
        "Passwords: whatever is on the command line can be read by every user of this computer\n"
        "in the process list. --login-from and --admin-password-from keep the passwords off it:\n"
        "'env' reads KVQ_LOGIN_PASSWORD or KVQ_ADMIN_PASSWORD (the environment is readable by its\n"
        "owner only), 'stdin' reads one line of standard input (the login password first when both\n"
        "do; typed at a terminal, it is not echoed). Printed command lines show passwords masked."));
    const QList<CommandLine::Option> options{
        {QStringLiteral("drive"),
         QStringLiteral(QT_TRANSLATE_NOOP("kvq", "Required. An existing folder, usually the USB disk's mount point (/media/usb or /media/usb/ alike); "
                        "the files go into its folder KVQ, which is created when missing. Nothing else is created.")),
         Kind::Value, QStringLiteral("DIR")},
        {QStringLiteral("login"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "The terminal's login password, up to 6 digits (default: the setting DefaultLoginPassword, \"003817\").")), Kind::Value, QStringLiteral("DIGITS")},
        {QStringLiteral("login-from"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "Read the login password from the environment variable KVQ_LOGIN_PASSWORD (env) or from standard input (stdin).")), Kind::Value, QStringLiteral("env|stdin")},
        {QStringLiteral("unit-name"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "Set the organisation name shown by the terminal: one line of text.")), Kind::Value, QStringLiteral("TEXT")},
        {QStringLiteral("admin-password"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "Set the administrator password, 00001 to 09999.")), Kind::Value, QStringLiteral("DIGITS")},
        {QStringLiteral("admin-password-from"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "Set the administrator password, read from the environment variable KVQ_ADMIN_PASSWORD (env) or from standard input (stdin).")), Kind::Value, QStringLiteral("env|stdin")},
        {QStringLiteral("accuracy"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "Set the fingerprint matching accuracy: normal, good or precise.")), Kind::Value, QStringLiteral("LEVEL")},
        {QStringLiteral("clock-correction"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "Correct the terminal clock every 24 hours by -60 to 60 seconds.")), Kind::Value, QStringLiteral("SECONDS")},
        {QStringLiteral("sleep"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "Minutes without clocking before the terminal sleeps, 1 to 240.")), Kind::Value, QStringLiteral("MINUTES")},
        {QStringLiteral("door-delay"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "Delay after the electric lock opens, 1 to 15.")), Kind::Value, QStringLiteral("N")},
        {QStringLiteral("direct-open"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "Open the door directly after verification: yes or no.")), Kind::Value, QStringLiteral("yes|no")},
        {QStringLiteral("notice"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "Set the notice message; it may span lines.")), Kind::Value, QStringLiteral("TEXT")},
        {QStringLiteral("records"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "Download attendance records: new or all.")), Kind::Value, QStringLiteral("new|all")},
        {QStringLiteral("delete"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "Delete these employees on the terminal (comma-separated numbers; may be repeated).")), Kind::List, QStringLiteral("NUMBERS")},
        {QStringLiteral("download-employees"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "Download the employee data from the terminal.")), Kind::Flag, QString()},
        {QStringLiteral("download-fingerprints"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "Download the fingerprint templates of these employees from the terminal (comma-separated numbers; may be repeated).")), Kind::List, QStringLiteral("NUMBERS")},
        {QStringLiteral("add-employees"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "Add these employees of the database to the terminal: comma-separated numbers, or all (may be repeated).")), Kind::List, QStringLiteral("NUMBERS|all")},
        {QStringLiteral("add-fingerprints"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "Send every stored fingerprint template of these employees to the terminal: comma-separated numbers, or all (may be repeated).")), Kind::List, QStringLiteral("NUMBERS|all")},
        {QStringLiteral("db"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "The attendance database's connection string for the three options above (default: the one of the settings file VOVavov.dat). Templates come from the template store Template in the data folder.")), Kind::Value, QStringLiteral("CONNECTION"), true},
        {QStringLiteral("yes"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "Replace entries that already exist in the exchange folder.")), Kind::Flag, QString()},
    };
    const QString exitStatuses = QStringLiteral(QT_TRANSLATE_NOOP("kvq", "Exit status:\n"
        "  0  every file is in the exchange folder, with everything asked for\n"
        "  1  the action ended with a message: nothing, or not everything asked for, reached the disk\n"
        "     (a template that cannot be read, an employee that cannot be sent, a file already in the\n"
        "     exchange folder without --yes, a refused setting, a disk that cannot be written)\n"
        "  2  usage error: an option or its value is wrong, or --drive names no existing folder"));
    return CommandLine(QStringLiteral("compose"), description, options, exitStatuses);
}

int intInRange(const CommandLine &line, const QString &name, int low, int high)
{
    bool ok = false;
    const int value = line.value(name).toInt(&ok);
    if (!ok || value < low || value > high)
        throw UsageError{QCoreApplication::translate("kvq", "--%1 must be a whole number from %2 to %3, not '%4'.")
                             .arg(name).arg(low).arg(high).arg(VisibleText(line.value(name)))};
    return value;
}

// A password as the dialog's edit takes it. The value is never repeated.
QString password(const QString &value, const QString &from, int maxDigits)
{
    if (!FitsPasswordEdit(value, maxDigits))
        throw UsageError{QCoreApplication::translate("kvq", "%1 takes at most %2 digits.").arg(from).arg(maxDigits)};
    return value;
}

// The password of --NAME or --NAME-from, or nothing when neither is given.
std::optional<QString> givenPassword(const CommandLine &line, const QString &name, const QString &variable,
                                     const QString &prompt, int maxDigits)
{
    const QString fromOption = name + QStringLiteral("-from");
    if (line.isSet(name) && line.isSet(fromOption))
        throw UsageError{QCoreApplication::translate("kvq", "--%1 and --%2 both give the password; give it once.").arg(name, fromOption)};
    if (line.isSet(name))
        return password(line.value(name), QStringLiteral("--") + name, maxDigits);
    if (!line.isSet(fromOption))
        return std::nullopt;
    if (choice(line, fromOption, kSecretSources) == 0) {
        const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (!environment.contains(variable))
            throw UsageError{QCoreApplication::translate("kvq", "--%1 env: the environment variable %2 is not set.").arg(fromOption, variable)};
        return password(environment.value(variable), variable, maxDigits);
    }
    const SecretLine typed = ReadSecretLine(prompt);
    if (typed.outcome == SecretLine::Ended)
        throw UsageError{QCoreApplication::translate("kvq", "--%1 stdin: standard input ended before the password.").arg(fromOption)};
    if (typed.outcome == SecretLine::TooLong)
        throw UsageError{QCoreApplication::translate("kvq", "--%1 stdin: no line break within the first %2 bytes of standard input; "
                                        "a password is one short line.").arg(fromOption).arg(kSecretLineBytes)};
    return password(typed.text, QCoreApplication::translate("kvq", "The password on standard input"), maxDigits);
}

// The login password first, then the administrator password, as standard
// input gives them.
void readPasswords(const CommandLine &line, const LanguageFile &language, ComposeSettings &s)
{
    if (const std::optional<QString> given = givenPassword(line, QStringLiteral("login"), QStringLiteral("KVQ_LOGIN_PASSWORD"),
                                                           QCoreApplication::translate("kvq", "Login password: "), kLoginPasswordDigits)) {
        s.loginPassword = *given;
    } else {
        const PasswordDefault setting = CheckPasswordSetting(
            ComposerConfig::kLoginPasswordKey, ComposerConfig::defaultLoginPassword(), kLoginPasswordDigits, language);
        if (setting.refusal)
            throw Refusal{*setting.refusal};
        s.loginPassword = setting.value;
    }
    if (const std::optional<QString> admin = givenPassword(line, QStringLiteral("admin-password"), QStringLiteral("KVQ_ADMIN_PASSWORD"),
                                                           QCoreApplication::translate("kvq", "Administrator password: "), kAdminPasswordDigits)) {
        s.adminPasswordFlag = true;
        s.adminPassword = *admin;
    }
}

// Numbers of a list option, each once, in the order given.
QStringList employeeNumbers(const CommandLine &line, const QString &name)
{
    static const QRegularExpression number(QStringLiteral("^[0-9]+$"));
    const QStringList numbers = line.values(name);
    if (numbers.isEmpty())
        throw UsageError{QCoreApplication::translate("kvq", "--%1 needs at least one employee number.").arg(name)};
    for (const QString &n : numbers) {
        if (!number.match(n).hasMatch())
            throw UsageError{QCoreApplication::translate("kvq", "--%1: '%2' is not an employee number.").arg(name, VisibleText(n))};
    }
    QStringList once = numbers;
    once.removeDuplicates();
    return once;
}

// The employees an option names; nothing when it is not given.
std::optional<EmployeeChoice> employeeChoice(const CommandLine &line, const QString &name, bool allowAll)
{
    if (!line.isSet(name))
        return std::nullopt;
    if (allowAll && line.values(name).contains(u"all"))
        return EmployeeChoice{true, {}};
    return EmployeeChoice{false, employeeNumbers(line, name)};
}

// An employee option and the list of the settings it fills.
struct EmployeeOption
{
    EmployeeChoice choice;
    EntryMode mode;
    bool *flag;
    QList<ChosenEntry> *list;
};

QList<EmployeeOption> employeeOptionsFrom(const CommandLine &line, ComposeSettings &s)
{
    QList<EmployeeOption> options;
    if (auto choice = employeeChoice(line, QStringLiteral("download-fingerprints"), false))
        options += EmployeeOption{*choice, EntryMode::Employee, &s.downloadFingerprintsFlag, &s.downloadList};
    if (auto choice = employeeChoice(line, QStringLiteral("add-employees"), true))
        options += EmployeeOption{*choice, EntryMode::Employee, &s.addEmployeesFlag, &s.addEmployeeList};
    if (auto choice = employeeChoice(line, QStringLiteral("add-fingerprints"), true))
        options += EmployeeOption{*choice, EntryMode::Template, &s.addFingerprintsFlag, &s.addTemplateList};
    return options;
}

// The chooser sends no fingerprint for an employee without a store file: say
// so. True when every employee asked for has one.
bool everyTemplateFound(const QList<EmployeeRow> &rows, const EmployeeChoice &choice,
                        const QList<ChosenEntry> &entries, const QString &store)
{
    bool found = true;
    for (const QString &number : choice.numbers) {
        const bool stored = std::any_of(rows.begin(), rows.end(), [&](const EmployeeRow &row) {
            return row.employee.userid == number && row.type != RowType::NoTemplate;
        });
        if (!stored)
            printError(QCoreApplication::translate("kvq", "kvq compose: employee %1 has no fingerprint template in %2.").arg(number, store));
        found = found && stored;
    }
    if (choice.all && entries.isEmpty()) {
        printError(QCoreApplication::translate("kvq", "kvq compose: no employee has a fingerprint template in %1.").arg(store));
        found = false;
    }
    return found;
}

// Reads the employees once and fills the lists of the options, as the chooser
// would. Nothing is written when an employee is unknown. False when a
// fingerprint asked for does not exist (told); the rest is still sent.
bool fillEmployeeLists(const QList<EmployeeOption> &options, const DatabaseSetting &connection, const QString &store)
{
    if (options.isEmpty())
        return true;
    QList<EmployeeRecord> employees;
    DatabaseError error;
    if (!ReadEmployeeRecords(connection, [&](const EmployeeRecord &e) { employees += e; }, &error))
        throw Refusal{QCoreApplication::translate("kvq", "cannot read the employees: %1").arg(VisibleText(error.text))};
    const QList<EmployeeRow> rows = ChooserRows(employees, store);
    bool allFound = true;
    for (const EmployeeOption &option : options) {
        QString missing;
        if (!ChosenEntries(rows, option.choice, option.mode, option.list, &missing))
            throw Refusal{QCoreApplication::translate("kvq", "employee %1 is not in the database; nothing was written.").arg(missing)};
        *option.flag = true;
        if (option.mode == EntryMode::Template)
            allFound = everyTemplateFound(rows, option.choice, *option.list, store) && allFound;
    }
    return allFound;
}

ComposeSettings settingsFrom(const CommandLine &line, const LanguageFile &language)
{
    if (!line.isSet(QStringLiteral("drive")))
        throw UsageError{QCoreApplication::translate("kvq", "--drive DIR is required.")};
    ComposeSettings s;
    s.driveText = line.value(QStringLiteral("drive"));
    if (const std::optional<QString> problem = DriveTextProblem(s.driveText, language))
        throw UsageError{*problem};
    if ((s.unitNameFlag = line.isSet(QStringLiteral("unit-name")))) {
        s.unitName = line.value(QStringLiteral("unit-name"));
        if (s.unitName.isEmpty())
            throw UsageError{QCoreApplication::translate("kvq", "--unit-name needs a text.")};
        if (HasLineBreak(s.unitName))
            throw UsageError{QCoreApplication::translate("kvq", "--unit-name must be one line: a line break would be a command of its own.")};
    }
    if ((s.accuracyFlag = line.isSet(QStringLiteral("accuracy"))))
        s.accuracyIndex = choice(line, QStringLiteral("accuracy"), kAccuracies);
    if ((s.clockCorrectionFlag = line.isSet(QStringLiteral("clock-correction"))))
        s.clockCorrection = intInRange(line, QStringLiteral("clock-correction"), -60, 60);
    if ((s.sleepTimeFlag = line.isSet(QStringLiteral("sleep"))))
        s.sleepTime = intInRange(line, QStringLiteral("sleep"), 1, 240);
    if ((s.doorDelayFlag = line.isSet(QStringLiteral("door-delay"))))
        s.doorDelayIndex = intInRange(line, QStringLiteral("door-delay"), 1, 15) - 1;
    if ((s.directOpeningFlag = line.isSet(QStringLiteral("direct-open"))))
        s.directOpeningIndex = choice(line, QStringLiteral("direct-open"), kYesNo);
    if ((s.noticeFlag = line.isSet(QStringLiteral("notice"))))
        s.noticeText = line.value(QStringLiteral("notice"));
    if ((s.recordsFlag = line.isSet(QStringLiteral("records"))))
        s.recordsIndex = choice(line, QStringLiteral("records"), kRecords);
    if ((s.deleteFlag = line.isSet(QStringLiteral("delete")))) {
        for (const QString &number : employeeNumbers(line, QStringLiteral("delete"))) {
            ChosenEntry entry;
            entry.number = number;
            s.deleteList += entry;
        }
    }
    s.downloadEmployeesFlag = line.isSet(QStringLiteral("download-employees"));
    return s;
}

// The command file as it arrived, its passwords masked, as the dialog shows it.
void showDelivered(const QString &exchangeFolder)
{
    if (const std::optional<QStringList> lines = WrittenCommandLines(exchangeFolder))
        printOut(WrittenCommandsText(QCoreApplication::translate("kvq", "Wrote %1/COMMAND.kvq:").arg(exchangeFolder), *lines));
}

int compose(const CommandLine &line)
{
    const ProgramLocations locations = ProgramLocations::current();
    const LanguageFile language(locations.languageFile);
    ComposeSettings settings = settingsFrom(line, language);
    const QList<EmployeeOption> employeeOptions = employeeOptionsFrom(line, settings);
    // Read once every other option is known good: they may wait for standard input.
    readPasswords(line, language, settings);
    const DatabaseSetting connection = DatabaseOption(line);
    const bool templatesFound =
        fillEmployeeLists(employeeOptions, connection, TemplateStoreFolder(locations.dataFolder));

    // A private staging folder: the dialog's own "temp" folder is left alone.
    QTemporaryDir staging;
    if (!staging.isValid())
        throw Refusal{QCoreApplication::translate("kvq", "cannot create a staging folder: %1").arg(staging.errorString())};
    const bool replace = line.isSet(QStringLiteral("yes"));
    // Without --yes nothing in the exchange folder changes.
    ConsolePrompts prompts(replace ? ReplaceAnswer::YesToAll : ReplaceAnswer::Cancel);
    const QString exchangeFolder = ExchangeFolderPath(settings.driveText);
    const ComposeOutcome outcome = ComposeCommands(settings, staging.path(), language, prompts, exchangeFolder);
    switch (outcome) {
    case ComposeOutcome::Delivered:
    case ComposeOutcome::PartlyDelivered:
        showDelivered(exchangeFolder);
        return outcome == ComposeOutcome::Delivered && templatesFound ? ExitSuccess : ExitReported;
    case ComposeOutcome::NotDelivered:
        if (!replace) {
            const QStringList existing = ExistingTargets(staging.path(), exchangeFolder);
            if (!existing.isEmpty())
                printError(QCoreApplication::translate(
                               "kvq", "kvq compose: %1 already holds %2; nothing was replaced. Run again with --yes to replace them.")
                               .arg(exchangeFolder, existing.join(QStringLiteral(", "))));
        }
        return ExitReported;
    case ComposeOutcome::Stopped:
        break;
    }
    return ExitReported;
}

} // namespace

int runCompose(const QStringList &arguments)
{
    CommandLine line = composeCommandLine();
    if (const std::optional<int> finished = line.parseOrFinish(arguments))
        return *finished;
    return line.run([&line] { return compose(line); });
}
