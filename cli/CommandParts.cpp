#include "CommandParts.h"

#include "ConsolePrompts.h"

#include "Commands.h"
#include "EntryWords.h"

#include "core/SheetJson.h"
#include "core/SheetRun.h"
#include "core/TextLimits.h"
#include "employees/EmployeeOrder.h"
#include "text/VisibleText.h"
#include "database/AttendanceDatabase.h"
#include "text/OwnFiles.h"
#include "disk/SmallFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>

QStringList TakeOperands(QStringList &arguments, int count)
{
    QStringList operands;
    while (operands.size() < count && arguments.size() > 1 && !arguments[1].startsWith(u'-'))
        operands += arguments.takeAt(1);
    return operands;
}

QDate IsoDate(const QString &text, const QString &what)
{
    static const QRegularExpression isoDate(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    const QDate value = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!isoDate.match(text).hasMatch() || !value.isValid())
        throw UsageError{QCoreApplication::translate("kvq", "%1 must be a date as yyyy-MM-dd, not '%2'.").arg(what, text)};
    return value;
}

QDate DateOption(const CommandLine &parser, const QString &name)
{
    if (!parser.isSet(name))
        throw UsageError{QCoreApplication::translate("kvq", "--%1 DATE is required.").arg(name)};
    return IsoDate(parser.value(name), QStringLiteral("--") + name);
}

QDate MonthOption(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^\\d{4}-\\d{2}$"));
    const QDate first = QDate::fromString(text + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
    if (!form.match(text).hasMatch() || !first.isValid())
        throw UsageError{QCoreApplication::translate("kvq", "--month must be a month as yyyy-MM, not '%1'.").arg(text)};
    return first;
}

DayRangeOption FromToOption(const CommandLine &parser)
{
    DayRangeOption range;
    range.from = DateOption(parser, QStringLiteral("from"));
    range.to = DateOption(parser, QStringLiteral("to"));
    if (range.to < range.from)
        throw UsageError{QCoreApplication::translate("kvq", "--to %1 is before --from %2: the range is empty.")
                             .arg(range.to.toString(Qt::ISODate), range.from.toString(Qt::ISODate))};
    return range;
}

DayRangeOption SheetRangeOption(const CommandLine &parser)
{
    DayRangeOption range;
    const bool month = parser.isSet(QStringLiteral("month"));
    if (month == (parser.isSet(QStringLiteral("from")) || parser.isSet(QStringLiteral("to"))))
        throw UsageError{QCoreApplication::translate("kvq", "give either --month YYYY-MM or --from DATE --to DATE.")};
    if (month) {
        range.month = parser.value(QStringLiteral("month"));
        range.from = MonthOption(range.month);
        range.to = range.from.addMonths(1).addDays(-1);
        return range;
    }
    range = FromToOption(parser);
    if (!SheetRangeWithinBound(range.from, range.to))
        throw UsageError{QCoreApplication::translate("kvq", "--from %1 --to %2 is longer than %3 years; ask for at most %3 years at a time.")
                             .arg(range.from.toString(Qt::ISODate), range.to.toString(Qt::ISODate))
                             .arg(kMaxSheetYears)};
    return range;
}

QString ReasonOption(const CommandLine &parser)
{
    const QString reason = parser.value(QStringLiteral("reason")).trimmed();
    if (reason.size() > kMaxReasonChars)
        throw UsageError{QCoreApplication::translate("kvq", "--reason has %1 characters; a reason may have at most %2.").arg(reason.size()).arg(kMaxReasonChars)};
    return reason;
}

QStringList EmployeeOption(const CommandLine &parser)
{
    QStringList employees;
    const QStringList values = parser.values(QStringLiteral("employee"));
    if (parser.isSet(QStringLiteral("employee")) && values.isEmpty())
        throw UsageError{QCoreApplication::translate("kvq", "--employee needs at least one employee number.")};
    for (const QString &value : values) {
        QString notANumber;
        const std::optional<QStringList> numbers = ParseEmployeeNumbers(value, &notANumber);
        if (!numbers)
            throw UsageError{QCoreApplication::translate("kvq", "--employee: '%1' is not an employee number.").arg(notANumber)};
        employees += *numbers;
    }
    return employees;
}

QString EmployeeNumber(const QString &text)
{
    QString notANumber;
    const std::optional<QStringList> numbers = ParseEmployeeNumbers(text, &notANumber);
    if (!numbers || numbers->size() != 1 || text.contains(u','))
        throw UsageError{QCoreApplication::translate("kvq", "'%1' is not an employee number.").arg(text)};
    return numbers->first();
}

std::optional<int> DepartmentOption(const CommandLine &parser)
{
    if (!parser.isSet(QStringLiteral("department")))
        return std::nullopt;
    bool ok = false;
    const int department = parser.value(QStringLiteral("department")).toInt(&ok);
    if (!ok)
        throw UsageError{QCoreApplication::translate("kvq", "--department must be a whole number, not '%1'.")
                             .arg(parser.value(QStringLiteral("department")))};
    return department;
}

DatabaseSetting DatabaseOption(const CommandLine &parser)
{
    if (parser.isSet(QStringLiteral("db")))
        return DatabaseSetting(parser.value(QStringLiteral("db")));
    const ProgramLocations locations = ProgramLocations::current();
    return ResolveDatabaseSetting(locations.settingsFile, locations.dataFolder);
}

QString OutputOption(const CommandLine &parser)
{
    const QString path = parser.value(QStringLiteral("output"));
    if (parser.isSet(QStringLiteral("output")) && path.isEmpty())
        throw UsageError{QCoreApplication::translate("kvq", "--output needs a file name.")};
    if (path.isEmpty())
        return path;
    const QString own = OwnFileAt(path, ProgramOwnFiles(ProgramLocations::current(), DatabaseOption(parser)));
    if (!own.isEmpty())
        throw UsageError{QCoreApplication::translate("kvq", "--output %1 is %2, a file the attendance programs keep; choose another file.")
                             .arg(VisibleText(path), VisibleText(own))};
    return path;
}

std::unique_ptr<AttendanceDatabase> OpenDatabase(const CommandLine &parser, const QString &command)
{
    DatabaseError error;
    std::unique_ptr<AttendanceDatabase> database = AttendanceDatabase::open(DatabaseOption(parser), &error);
    if (!database)
        printError(QCoreApplication::translate("kvq", "kvq %1: the database cannot be opened: %2").arg(command, error.text));
    return database;
}

std::optional<SheetDatabase> OpenSheetDatabase(const CommandLine &parser, const QString &command)
{
    DatabaseError error;
    bool tablesFailed = false;
    std::optional<SheetDatabase> opened = OpenSheetDatabase(DatabaseOption(parser), &error, &tablesFailed);
    if (!opened) {
        printError(tablesFailed ? QCoreApplication::translate("kvq", "kvq %1: the sheet's tables cannot be used: %2").arg(command, error.text)
                                : QCoreApplication::translate("kvq", "kvq %1: the database cannot be opened: %2").arg(command, error.text));
    }
    return opened;
}

namespace {

// --reason of a withdrawal, required; read before the database is opened.
QString withdrawalReason(const CommandLine &parser)
{
    const QString reason = ReasonOption(parser);
    if (reason.isEmpty())
        throw UsageError{QCoreApplication::translate("kvq", "--reason TEXT is required with withdraw.")};
    return reason;
}

int withdrawEntry(SheetStore &store, SheetStore::Kind kind, const QString &idText, const QString &reason,
                  const QString &command)
{
    bool ok = false;
    const qint64 id = idText.toLongLong(&ok);
    if (!ok || id <= 0)
        throw UsageError{QCoreApplication::translate("kvq", "withdraw takes the number that list shows, not '%1'.").arg(VisibleText(idText))};
    SheetStore::Withdrawal result = SheetStore::Withdrawal::Done;
    std::optional<SheetStore::LockRefusal> refused;
    SheetStore::Entry entry;
    DatabaseError error;
    const QString user = OperatingSystemUser();
    if (!store.withdraw(kind, id, reason, user, WallClockNow(), &result, &refused, &error, &entry)) {
        printError(QCoreApplication::translate("kvq", "kvq %1: the database failed, nothing is withdrawn: %2").arg(command, error.text));
        return ExitReported;
    }
    switch (result) {
    case SheetStore::Withdrawal::NotFound:
        throw UsageError{QCoreApplication::translate("kvq", "there is no entry %1.").arg(id)};
    case SheetStore::Withdrawal::AlreadyWithdrawn:
        throw UsageError{VisibleText(QCoreApplication::translate("kvq", "entry %1 was withdrawn already by %2 at %3.")
                                         .arg(id)
                                         .arg(WhoText(entry.withdrawnBy, entry.withdrawnRole),
                                              SheetTimeText(entry.withdrawnAt)))};
    case SheetStore::Withdrawal::Refused:
        throw UsageError{WithdrawalRefusedText(*refused)};
    case SheetStore::Withdrawal::Done:
        break;
    }
    printOut(VisibleText(QCoreApplication::translate("kvq", "Entry %1 is withdrawn by %2; it stays in the list as withdrawn.")
                             .arg(id)
                             .arg(WhoText(user, entry.withdrawnRole))));
    return ExitSuccess;
}

} // namespace

int RunEntryCommand(const QStringList &arguments, CommandLine parser, const EntryCommand &command)
{
    QStringList rest = arguments;
    QStringList operands = TakeOperands(rest, 1);
    const QString action = operands.value(0);
    const bool adding = action == command.addAction;
    operands += TakeOperands(rest, adding ? command.addOperands : action == u"withdraw" ? 1 : 0);
    if (const std::optional<int> finished = parser.parseOrFinish(rest))
        return *finished;
    const bool known = (adding && operands.size() == command.addOperands + 1)
        || (action == u"list" && operands.size() == 1) || (action == u"withdraw" && operands.size() == 2);
    if (!known) {
        printError(command.usage);
        return ExitUsage;
    }
    try {
        const QString reason = action == u"withdraw" ? withdrawalReason(parser) : QString();
        const std::optional<SheetDatabase> opened = OpenSheetDatabase(parser, command.name);
        if (!opened)
            return ExitReported;
        if (adding)
            return command.add(parser, *opened->store, operands);
        if (action == u"list")
            return command.list(parser, *opened->store);
        return withdrawEntry(*opened->store, command.kind, operands[1], reason, command.name);
    } catch (const UsageError &error) {
        printError(QCoreApplication::translate("kvq", "kvq %1: %2").arg(command.name, error.text));
        return ExitUsage;
    }
}

QByteArray ReadInputFile(const QString &path, qint64 maxBytes)
{
    SmallFile file = ReadSmallRegularFile(path, maxBytes);
    switch (file.outcome) {
    case SmallFile::Read:
        break;
    case SmallFile::NotRegular:
        throw Refusal{QCoreApplication::translate("kvq", "%1 is no regular file; it is not read.").arg(VisibleText(path))};
    case SmallFile::TooLong:
        throw Refusal{QCoreApplication::translate("kvq", "%1 is longer than %2 MiB; it is not read.").arg(VisibleText(path)).arg(maxBytes >> 20)};
    case SmallFile::Missing:
    case SmallFile::Failed:
        throw Refusal{QCoreApplication::translate("kvq", "cannot read %1: %2").arg(VisibleText(path), file.error)};
    }
    return file.bytes;
}
