#include "CommandLine.h"
#include "CommandParts.h"
#include "Commands.h"
#include "ConsolePrompts.h"

#include "core/AttendanceReport.h"
#include "core/ReportWriters.h"
#include "database/AttendanceDatabase.h"
#include "disk/OutputFile.h"
#include "text/LanguageFile.h"
#include "text/ProgramLocations.h"
#include "text/VisibleText.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>

#include <cstdio>
#include <memory>

namespace {

const QStringList kFormats{QStringLiteral("text"), QStringLiteral("csv")};
const QStringList kEncodings{QStringLiteral("utf-8"), QStringLiteral("gbk")};

using Kind = CommandLine::Kind;

CommandLine reportCommandLine()
{
    const QString description = QStringLiteral(QT_TRANSLATE_NOOP("kvq", "Reports the imported clock records: one row per employee and day with checks from DATE to DATE,\n"
        "ordered by employee number and date, with the employee's name and department (empty for an\n"
        "employee without a row in Userinfo), the first and the last check, their number and every check\n"
        "with its type. In csv, a cell that would start a formula in a spreadsheet (its first character\n"
        "=, +, -, @, a tab or a carriage return) starts with an apostrophe; text shows what is stored."));
    const QString exitStatuses = QStringLiteral(QT_TRANSLATE_NOOP("kvq", "Exit status: 0 the report is written, 1 the database or the output failed (a message says\n"
        "which), 2 usage error (a bad date, an empty range, an option given twice, an --output that is\n"
        "a file the programs keep)."));
    const QList<CommandLine::Option> options{
        {QStringLiteral("from"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "The first day, as yyyy-MM-dd.")), Kind::Value, QStringLiteral("DATE")},
        {QStringLiteral("to"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "The last day, as yyyy-MM-dd; not before --from.")), Kind::Value, QStringLiteral("DATE")},
        {QStringLiteral("employee"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "Only these employees (comma-separated numbers); may be given again and adds up.")),
         Kind::List, QStringLiteral("NUMBERS")},
        {QStringLiteral("department"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "Only employees of this department (Deptid of Userinfo).")), Kind::Value, QStringLiteral("N")},
        {QStringLiteral("format"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "text, an aligned table (default), or csv (RFC 4180).")), Kind::Value, QStringLiteral("text|csv")},
        {QStringLiteral("encoding"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "utf-8 (default; csv gets a byte-order mark) or gbk.")), Kind::Value, QStringLiteral("utf-8|gbk")},
        {QStringLiteral("output"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "Write into FILE, replaced whole only when the report is complete (default: standard output); "
                                                  "a link at FILE is replaced by the file, never written through. A pipe or device at FILE is "
                                                  "written into. FILE may not be a file the programs keep (the database, the settings "
                                                  "file, the language file, an import log, a template).")),
         Kind::Value, QStringLiteral("FILE")},
        {QStringLiteral("db"), QStringLiteral(QT_TRANSLATE_NOOP("kvq", "A connection string of the DBConnection syntax, in place of the settings file VOVavov.dat "
                                              "(default: that file, else the database Clockbook.mdb in the data folder).")),
         Kind::Value, QStringLiteral("CONNECTION"), true},
    };
    return CommandLine(QStringLiteral("report"), description, options, exitStatuses);
}

ReportRequest requestFrom(const CommandLine &parser)
{
    ReportRequest request;
    const DayRangeOption range = FromToOption(parser);
    request.from = range.from;
    request.to = range.to;
    request.employees = EmployeeOption(parser);
    request.department = DepartmentOption(parser);
    return request;
}

// How and where the report is written.
struct OutputForm
{
    bool csv = false;
    ReportEncoding encoding = ReportEncoding::Utf8;
    QString path; // empty: standard output
};

OutputForm outputFrom(const CommandLine &parser)
{
    OutputForm form;
    form.csv = choice(parser, QStringLiteral("format"), kFormats) == 1;
    form.encoding = choice(parser, QStringLiteral("encoding"), kEncodings) == 1 ? ReportEncoding::Gbk : ReportEncoding::Utf8;
    form.path = OutputOption(parser);
    return form;
}

// Runs the report onto the device; false with the message printed when it
// failed, so a file being written is dropped.
bool writeReport(AttendanceDatabase &database, const ReportRequest &request, const OutputForm &form,
                 const QStringList &titles, QIODevice *device, ReportOutcome *outcome)
{
    std::unique_ptr<ReportFileWriter> writer;
    if (form.csv)
        writer = std::make_unique<CsvReportWriter>(device, titles, form.encoding);
    else
        writer = std::make_unique<TextReportWriter>(device, titles, form.encoding);
    *outcome = RunAttendanceReport(database, request, *writer);
    const QString target = form.path.isEmpty() ? QCoreApplication::translate("kvq", "standard output") : VisibleText(form.path);
    switch (outcome->status) {
    case ReportOutcome::DatabaseFailed:
        printError(form.path.isEmpty()
                       ? QCoreApplication::translate("kvq", "kvq report: the database failed, so the report on standard output is incomplete: %1")
                             .arg(outcome->error.text)
                       : QCoreApplication::translate("kvq", "kvq report: the database failed, so %1 was not written: %2")
                             .arg(target, outcome->error.text));
        return false;
    case ReportOutcome::Stopped:
        printError(QCoreApplication::translate("kvq", "kvq report: cannot write %1: %2").arg(target, writer->errorString()));
        return false;
    case ReportOutcome::Done:
        break;
    }
    if (writer->linesWithUnencodable() > 0)
        printError(QCoreApplication::translate("kvq", "kvq report: %1 lines hold characters that GBK has no code for; they were written as '?'.")
                       .arg(writer->linesWithUnencodable()));
    return true;
}

// Tells what the report holds beside what it was asked for.
void noteWhatIsMissing(const ReportRequest &request, const ReportOutcome &outcome)
{
    const QString from = request.from.toString(Qt::ISODate);
    const QString to = request.to.toString(Qt::ISODate);
    if (outcome.days == 0)
        printError(QCoreApplication::translate("kvq", "kvq report: no checks from %1 to %2.").arg(from, to));
    else if (!outcome.withoutChecks.isEmpty())
        printError(QCoreApplication::translate("kvq", "kvq report: no checks from %1 to %2 for employee %3.")
                       .arg(from, to, outcome.withoutChecks.join(QStringLiteral(", "))));
}

} // namespace

int runReport(const QStringList &arguments)
{
    CommandLine parser = reportCommandLine();
    if (const std::optional<int> finished = parser.parseOrFinish(arguments))
        return *finished;
    ReportRequest request;
    OutputForm form;
    try {
        request = requestFrom(parser);
        form = outputFrom(parser);
    } catch (const UsageError &error) {
        printError(QStringLiteral("kvq report: ") + error.text);
        return ExitUsage;
    }

    const std::unique_ptr<AttendanceDatabase> database = OpenDatabase(parser, QStringLiteral("report"));
    if (!database)
        return ExitReported;
    const ProgramLocations locations = ProgramLocations::current();

    const QStringList titles = ReportColumnTitles(LanguageFile(locations.languageFile));
    ReportOutcome outcome;
    if (form.path.isEmpty()) {
        QFile out;
        out.open(stdout, QIODevice::WriteOnly);
        if (!writeReport(*database, request, form, titles, &out, &outcome))
            return ExitReported;
        if (!out.flush()) {
            printError(QCoreApplication::translate("kvq", "kvq report: cannot write standard output: %1").arg(out.errorString()));
            return ExitReported;
        }
    } else {
        // Written whole beside the name and renamed into place: a link there
        // is replaced as an entry, never written through, and a failed report
        // leaves the file as it was.
        QString reason;
        const auto fill = [&](QFile &file, QString *) { return writeReport(*database, request, form, titles, &file, &outcome); };
        if (!WriteOutputFile(form.path, fill, &reason)) {
            if (!reason.isEmpty())
                printError(QCoreApplication::translate("kvq", "kvq report: cannot write %1: %2").arg(VisibleText(form.path), reason));
            return ExitReported;
        }
    }
    noteWhatIsMissing(request, outcome);
    return ExitSuccess;
}
