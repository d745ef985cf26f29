#include "CommandParts.h"

#include "ConsolePrompts.h"

#include "Commands.h"

#include "core/AttendanceReport.h"
#include "core/SheetStore.h"
#include "text/VisibleText.h"
#include "database/AttendanceDatabase.h"
#include "text/ProgramLocations.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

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
        throw UsageError{QStringLiteral("%1 must be a date as yyyy-MM-dd, not '%2'.").arg(what, text)};
    return value;
}

QDate DateOption(const CommandLine &parser, const QString &name)
{
    if (!parser.isSet(name))
        throw UsageError{QStringLiteral("--%1 DATE is required.").arg(name)};
    return IsoDate(parser.value(name), QStringLiteral("--") + name);
}

int Choice(const CommandLine &parser, const QString &name, const QStringList &choices)
{
    if (!parser.isSet(name))
        return 0;
    const int index = int(choices.indexOf(parser.value(name)));
    if (index < 0)
        throw UsageError{QStringLiteral("--%1 must be one of %2, not '%3'.")
                             .arg(name, choices.join(QStringLiteral(", ")), parser.value(name))};
    return index;
}

QStringList EmployeeOption(const CommandLine &parser)
{
    QStringList employees;
    const QStringList values = parser.values(QStringLiteral("employee"));
    if (parser.isSet(QStringLiteral("employee")) && values.isEmpty())
        throw UsageError{QStringLiteral("--employee needs at least one employee number.")};
    for (const QString &value : values) {
        QString notANumber;
        const std::optional<QStringList> numbers = ParseEmployeeNumbers(value, &notANumber);
        if (!numbers)
            throw UsageError{QStringLiteral("--employee: '%1' is not an employee number.").arg(notANumber)};
        employees += *numbers;
    }
    return employees;
}

QString EmployeeNumber(const QString &text)
{
    QString notANumber;
    const std::optional<QStringList> numbers = ParseEmployeeNumbers(text, &notANumber);
    if (!numbers || numbers->size() != 1 || text.contains(u','))
        throw UsageError{QStringLiteral("'%1' is not an employee number.").arg(text)};
    return numbers->first();
}

std::optional<int> DepartmentOption(const CommandLine &parser)
{
    if (!parser.isSet(QStringLiteral("department")))
        return std::nullopt;
    bool ok = false;
    const int department = parser.value(QStringLiteral("department")).toInt(&ok);
    if (!ok)
        throw UsageError{QStringLiteral("--department must be a whole number, not '%1'.")
                             .arg(parser.value(QStringLiteral("department")))};
    return department;
}

QString OutputOption(const CommandLine &parser)
{
    const QString path = parser.value(QStringLiteral("output"));
    if (parser.isSet(QStringLiteral("output")) && path.isEmpty())
        throw UsageError{QStringLiteral("--output needs a file name.")};
    return path;
}

std::unique_ptr<QFileDevice> OpenOutput(const QString &path, const QString &command)
{
    if (path.isEmpty()) {
        auto out = std::make_unique<QFile>();
        out->open(stdout, QIODevice::WriteOnly);
        return out;
    }
    auto file = std::make_unique<QSaveFile>(path);
    if (!file->open(QIODevice::WriteOnly))
        printError(QStringLiteral("kvq %1: cannot write %2: %3").arg(command, path, file->errorString()));
    return file->isOpen() ? std::move(file) : nullptr;
}

bool CloseOutput(QFileDevice &output, const QString &path, const QString &command)
{
    auto *file = qobject_cast<QSaveFile *>(&output);
    if (file ? file->commit() : output.flush())
        return true;
    printError(QStringLiteral("kvq %1: cannot write %2: %3")
                   .arg(command, path.isEmpty() ? QStringLiteral("standard output") : path, output.errorString()));
    return false;
}

std::unique_ptr<AttendanceDatabase> OpenDatabase(const CommandLine &parser, const QString &command)
{
    const ProgramLocations locations = ProgramLocations::current();
    const QString connection = parser.isSet(QStringLiteral("db"))
        ? parser.value(QStringLiteral("db"))
        : ResolveConnectionString(locations.settingsFile, locations.dataFolder);
    DatabaseError error;
    std::unique_ptr<AttendanceDatabase> database = AttendanceDatabase::open(connection, &error);
    if (!database)
        printError(QStringLiteral("kvq %1: the database cannot be opened: %2").arg(command, error.text));
    return database;
}

bool OpenSheetTables(SheetStore &store, const QString &command)
{
    DatabaseError error;
    if (store.open(&error))
        return true;
    printError(QStringLiteral("kvq %1: the sheet's tables cannot be used: %2").arg(command, error.text));
    return false;
}

int WithdrawSheetEntry(SheetStore &store, bool correction, const QString &idText, const QString &command)
{
    bool ok = false;
    const qint64 id = idText.toLongLong(&ok);
    if (!ok || id <= 0) {
        printError(QStringLiteral("kvq %1: withdraw takes the number that list shows, not '%2'.").arg(command, VisibleText(idText)));
        return ExitUsage;
    }
    if (!OpenSheetTables(store, command))
        return ExitReported;
    SheetStore::Withdrawal result = SheetStore::Withdrawal::Done;
    DatabaseError error;
    const QString user = OperatingSystemUser();
    if (!store.withdraw(correction ? SheetStore::Kind::Correction : SheetStore::Kind::Leave, id, user, WallClockNow(),
                        &result, &error)) {
        printError(QStringLiteral("kvq %1: the database failed, nothing is withdrawn: %2").arg(command, error.text));
        return ExitReported;
    }
    switch (result) {
    case SheetStore::Withdrawal::NotFound:
        printError(QStringLiteral("kvq %1: there is no entry %2.").arg(command).arg(id));
        return ExitUsage;
    case SheetStore::Withdrawal::AlreadyWithdrawn:
        printError(QStringLiteral("kvq %1: entry %2 is withdrawn already.").arg(command).arg(id));
        return ExitUsage;
    case SheetStore::Withdrawal::Done:
        break;
    }
    printOut(QStringLiteral("Entry %1 is withdrawn by %2; it stays in the list as withdrawn.").arg(id).arg(user));
    return ExitSuccess;
}
