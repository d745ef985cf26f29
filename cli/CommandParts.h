#pragma once

#include "CommandLine.h"

#include "core/SheetDatabase.h"

#include <QDate>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class AttendanceDatabase;

// Pieces the commands that read the attendance database share: their
// options' reading, the output file and the database.

// Takes the leading arguments that are no option (a subcommand, an employee,
// a date) out of the arguments after the program name, at most `count`.
QStringList TakeOperands(QStringList &arguments, int count);

// A date as yyyy-MM-dd; `what` names it in the error ("--from", "FROM").
QDate IsoDate(const QString &text, const QString &what);
// A required date option.
QDate DateOption(const CommandLine &parser, const QString &name);
// The first day of --month's YYYY-MM.
QDate MonthOption(const QString &text);
// The days of --month YYYY-MM or --from DATE --to DATE (one of the two,
// at most kMaxSheetYears): the sheet's range and the roster's. A month's
// days here are the calendar month's; once the database is open the caller
// takes the rules' pay period of that name (PayPeriod).
struct DayRangeOption
{
    QDate from;
    QDate to;
    QString month; // with --month
};
DayRangeOption SheetRangeOption(const CommandLine &parser);
// The days of --from DATE --to DATE, both required, the last not before the first.
DayRangeOption FromToOption(const CommandLine &parser);
// The numbers of --employee, each piece digits, added up over every time it is given.
QStringList EmployeeOption(const CommandLine &parser);
// --reason trimmed (empty when not given); a reason longer than the sheet
// keeps (kMaxReasonChars) is a UsageError.
QString ReasonOption(const CommandLine &parser);
// One employee number, as stored: digits without leading zeros.
QString EmployeeNumber(const QString &text);
std::optional<int> DepartmentOption(const CommandLine &parser);
// The database of --db, else of the settings file, else the built-in default:
// only that one is refused in a data folder that every user may write.
DatabaseSetting DatabaseOption(const CommandLine &parser);

// A file named on the command line (an employee file, a roster), read whole
// as outside input: a regular file only, never through a link, at most
// maxBytes; anything else is a Refusal that names it.
QByteArray ReadInputFile(const QString &path, qint64 maxBytes);

// --output's file name; empty for standard output. A file the programs keep
// (the database, the settings file, the language file, an import log, a
// template) is refused by any name or link.
QString OutputOption(const CommandLine &parser);

// The database of DatabaseOption; a failure is printed.
std::unique_ptr<AttendanceDatabase> OpenDatabase(const CommandLine &parser, const QString &command);

// The attendance database with the sheet's tables, made on first use; a
// failure is printed, nothing then.
std::optional<SheetDatabase> OpenSheetDatabase(const CommandLine &parser, const QString &command);

// `kvq punch` and `kvq leave`: add (with addOperands operands after "add"),
// list, and withdraw ID, which marks the entry and never deletes it.
struct EntryCommand
{
    QString name;
    int addOperands = 0;
    QString usage; // the whole usage error: "kvq punch: give add ..."
    SheetStore::Kind kind;
    std::function<int(const CommandLine &parser, SheetStore &store, const QStringList &operands)> add;
    std::function<int(const CommandLine &parser, SheetStore &store)> list;
    QString addAction = QStringLiteral("add"); // the action that enters one: "add", "approve"
};
int RunEntryCommand(const QStringList &arguments, CommandLine parser, const EntryCommand &command);
