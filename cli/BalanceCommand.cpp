#include "CommandLine.h"
#include "CommandParts.h"
#include "Commands.h"
#include "ConsolePrompts.h"
#include "KvqLanguage.h"

#include "core/BalanceWriters.h"
#include "core/SheetStore.h"
#include "disk/OutputFile.h"
#include "text/LanguageFile.h"
#include "text/ProgramLocations.h"
#include "text/VisibleText.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>

namespace {

using Kind = CommandLine::Kind;

const QStringList kFormats{QStringLiteral("text"), QStringLiteral("csv"), QStringLiteral("json"), QStringLiteral("xlsx")};
const QStringList kEncodings{QStringLiteral("utf-8"), QStringLiteral("gbk")};

CommandLine balanceCommandLine()
{
    const QString description = QStringLiteral(QT_TRANSLATE_NOOP("kvq", "Shows each employee's two balances of a year: 调休 in minutes (carried in, earned from overtime by\n"
        "kind, used, expired, left) and annual leave in days (years of work, the year's entitlement, carried\n"
        "over, used, lapsed, left). They are counted from the computed days (a locked month's as stored) from\n"
        "the rules' balancesFrom, or 1 January of the earliest clock record's year. Leave beyond a balance is\n"
        "taken all the same: the balance is shown below zero and marked overdrawn."));
    const QString exitStatuses = QStringLiteral(QT_TRANSLATE_NOOP("kvq", "Exit status: 0 done, 1 the database or the output failed or no rules are stored (a message says\n"
        "which), 2 usage error."));
    const QList<CommandLine::Option> options{
        {QStringLiteral("year"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "The year to its end, as yyyy (default: this year).")), Kind::Value, QStringLiteral("YYYY")},
        {QStringLiteral("month"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "The year up to this month's end, as yyyy-MM (in place of --year).")), Kind::Value,
         QStringLiteral("YYYY-MM")},
        {QStringLiteral("employee"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "Only these employees (comma-separated numbers); may be given again and adds up.")),
         Kind::List, QStringLiteral("NUMBERS")},
        {QStringLiteral("department"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "Only employees of this department (Deptid of Userinfo).")), Kind::Value, QStringLiteral("N")},
        {QStringLiteral("explain"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "After each employee, every day that earned, used, expired or lapsed, in order.")),
         Kind::Flag, {}},
        {QStringLiteral("format"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "text (default), csv (Chinese titles), json (the stable interface) or xlsx (the csv columns in a workbook).")),
         Kind::Value, QStringLiteral("text|csv|json|xlsx")},
        {QStringLiteral("encoding"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "utf-8 (default; csv gets a byte-order mark) or gbk.")), Kind::Value, QStringLiteral("utf-8|gbk")},
        {QStringLiteral("output"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "Write into FILE, replaced whole only when the balances are complete (default: standard output).")),
         Kind::Value, QStringLiteral("FILE")},
        {QStringLiteral("db"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "A connection string of the DBConnection syntax, in place of the settings file VOVavov.dat.")),
         Kind::Value, QStringLiteral("CONNECTION")},
    };
    return CommandLine(QStringLiteral("balance"), description, options, exitStatuses);
}

struct BalanceForm
{
    BalanceRequest request;
    BalanceFormat format = BalanceFormat::Text;
    ReportEncoding encoding = ReportEncoding::Utf8;
    bool explain = false;
    QString path;
};

QDate untilFrom(const CommandLine &parser)
{
    const bool year = parser.isSet(QStringLiteral("year"));
    const bool month = parser.isSet(QStringLiteral("month"));
    if (year && month)
        throw UsageError{QCoreApplication::translate("kvq", "give either --year YYYY or --month YYYY-MM, not both.")};
    if (month)
        return MonthOption(parser.value(QStringLiteral("month"))).addMonths(1).addDays(-1);
    if (!year)
        return QDate(WallClockNow().date().year(), 12, 31);
    static const QRegularExpression form(QStringLiteral("^\\d{4}$"));
    const QString text = parser.value(QStringLiteral("year"));
    if (!form.match(text).hasMatch() || text.toInt() < 1900)
        throw UsageError{QCoreApplication::translate("kvq", "--year must be a year as yyyy, not '%1'.").arg(text)};
    return QDate(text.toInt(), 12, 31);
}

BalanceForm formFrom(const CommandLine &parser)
{
    BalanceForm form;
    form.request.until = untilFrom(parser);
    form.request.employees = EmployeeOption(parser);
    form.request.department = DepartmentOption(parser);
    form.format = BalanceFormat(choice(parser, QStringLiteral("format"), kFormats));
    form.encoding = choice(parser, QStringLiteral("encoding"), kEncodings) == 1 ? ReportEncoding::Gbk : ReportEncoding::Utf8;
    form.explain = parser.isSet(QStringLiteral("explain"));
    if (form.format == BalanceFormat::Xlsx && parser.isSet(QStringLiteral("encoding")))
        throw UsageError{QCoreApplication::translate("kvq", "--encoding applies to text and csv; an xlsx workbook is always Unicode.")};
    form.path = OutputOption(parser);
    return form;
}

// The balances into output; the outcome, with a writer's failure in *writeError.
BalanceOutcome writeBalances(SheetDatabase &opened, const BalanceForm &form, QIODevice &output, QString *writeError)
{
    // A clerk reading Chinese gets the explanation in the window's words.
    const std::optional<LanguageFile> language =
        SpeaksChinese() ? std::optional<LanguageFile>(ProgramLocations::current().languageFile) : std::nullopt;
    const std::unique_ptr<BalanceFileWriter> writer =
        MakeBalanceWriter(&output, form.format, form.encoding, form.explain, language ? &*language : nullptr);
    if (!writer->begin()) {
        *writeError = writer->errorString();
        BalanceOutcome stopped;
        stopped.status = BalanceOutcome::Stopped;
        return stopped;
    }
    BalanceOutcome outcome = RunBalances(*opened.database, *opened.store, form.request, WallClockNow(), *writer);
    if (outcome.status == BalanceOutcome::Done && !writer->finish())
        outcome.status = BalanceOutcome::Stopped;
    if (outcome.status == BalanceOutcome::Stopped)
        *writeError = writer->errorString();
    return outcome;
}

} // namespace

int runBalance(const QStringList &arguments)
{
    CommandLine parser = balanceCommandLine();
    if (const std::optional<int> finished = parser.parseOrFinish(arguments))
        return *finished;
    BalanceForm form;
    try {
        form = formFrom(parser);
    } catch (const UsageError &error) {
        printError(QStringLiteral("kvq balance: ") + error.text);
        return ExitUsage;
    }
    std::optional<SheetDatabase> opened = OpenSheetDatabase(parser, QStringLiteral("balance"));
    if (!opened)
        return ExitReported;
    BalanceOutcome outcome;
    QString writeError;
    if (form.path.isEmpty()) {
        QFile out;
        out.open(stdout, QIODevice::WriteOnly);
        outcome = writeBalances(*opened, form, out, &writeError);
        if (outcome.status == BalanceOutcome::Done && !out.flush()) {
            outcome.status = BalanceOutcome::Stopped;
            writeError = out.errorString();
        }
    } else {
        const auto fill = [&](QFile &file, QString *reason) {
            outcome = writeBalances(*opened, form, file, &writeError);
            *reason = writeError;
            return outcome.status == BalanceOutcome::Done;
        };
        QString reason;
        if (!WriteOutputFile(form.path, fill, &reason) && outcome.status == BalanceOutcome::Done) {
            outcome.status = BalanceOutcome::Stopped;
            writeError = reason;
        }
    }
    const QString target = form.path.isEmpty() ? QCoreApplication::translate("kvq", "standard output") : VisibleText(form.path);
    switch (outcome.status) {
    case BalanceOutcome::NoRules:
        printError(QCoreApplication::translate("kvq", "kvq balance: no rules are stored; import a rules file with 'kvq rules import FILE' first."));
        return ExitReported;
    case BalanceOutcome::DatabaseFailed:
        printError(QCoreApplication::translate("kvq", "kvq balance: the database failed, so the balances in %1 are incomplete: %2")
                       .arg(target, outcome.error.text));
        return ExitReported;
    case BalanceOutcome::TooLong:
        printError(QCoreApplication::translate("kvq", "kvq balance: the balances are counted from %1, more than %2 years before %3; set a later "
                                               "balancesFrom in the rules.")
                       .arg(outcome.start.toString(Qt::ISODate))
                       .arg(kMaxSheetYears)
                       .arg(form.request.until.toString(Qt::ISODate)));
        return ExitReported;
    case BalanceOutcome::Stopped:
        printError(QCoreApplication::translate("kvq", "kvq balance: cannot write %1: %2").arg(target, writeError));
        return ExitReported;
    case BalanceOutcome::Done:
        break;
    }
    // Without --year the year is this one: the clerk is told which, and from when it counts.
    printError(QCoreApplication::translate("kvq", "kvq balance: the balances of %1 through %2, counted from %3.")
                   .arg(QString::number(form.request.until.year()), form.request.until.toString(Qt::ISODate),
                        outcome.start.toString(Qt::ISODate)));
    for (const QString &month : outcome.lockedMonths)
        printError(QCoreApplication::translate("kvq", "kvq balance: %1 is locked; its days are counted as stored then.").arg(month));
    return ExitSuccess;
}
