#include "CommandLine.h"
#include "CommandParts.h"
#include "Commands.h"
#include "ConsolePrompts.h"

#include "core/AttendanceReport.h"
#include "core/ReportWriters.h"
#include "database/AttendanceDatabase.h"
#include "text/LanguageFile.h"
#include "text/ProgramLocations.h"


#include <cstdio>
#include <memory>

namespace {

const QStringList kFormats{QStringLiteral("text"), QStringLiteral("csv")};
const QStringList kEncodings{QStringLiteral("utf-8"), QStringLiteral("gbk")};

using Kind = CommandLine::Kind;

CommandLine reportCommandLine()
{
    const QString description = QStringLiteral(
        "Reports the imported clock records: one row per employee and day with checks from DATE to DATE,\n"
        "ordered by employee number and date, with the employee's name and department (empty for an\n"
        "employee without a row in Userinfo), the first and the last check, their number and every check\n"
        "with its type.");
    const QString exitStatuses = QStringLiteral(
        "Exit status: 0 the report is written, 1 the database or the output failed (a message says\n"
        "which), 2 usage error (a bad date, an empty range, an option given twice).");
    const QList<CommandLine::Option> options{
        {QStringLiteral("from"), QStringLiteral("The first day, as yyyy-MM-dd."), Kind::Value, QStringLiteral("DATE")},
        {QStringLiteral("to"), QStringLiteral("The last day, as yyyy-MM-dd; not before --from."), Kind::Value, QStringLiteral("DATE")},
        {QStringLiteral("employee"), QStringLiteral("Only these employees (comma-separated numbers); may be given again and adds up."),
         Kind::List, QStringLiteral("NUMBERS")},
        {QStringLiteral("department"), QStringLiteral("Only employees of this department (Deptid of Userinfo)."), Kind::Value, QStringLiteral("N")},
        {QStringLiteral("format"), QStringLiteral("text, an aligned table (default), or csv (RFC 4180)."), Kind::Value, QStringLiteral("text|csv")},
        {QStringLiteral("encoding"), QStringLiteral("utf-8 (default; csv gets a byte-order mark) or gbk."), Kind::Value, QStringLiteral("utf-8|gbk")},
        {QStringLiteral("output"), QStringLiteral("Write into FILE, replaced whole only when the report is complete (default: standard output)."),
         Kind::Value, QStringLiteral("FILE")},
        {QStringLiteral("db"), QStringLiteral("A connection string of the DBConnection syntax, in place of the settings file VOVavov.dat "
                                              "(default: that file, else the database Clockbook.mdb in the data folder)."),
         Kind::Value, QStringLiteral("CONNECTION")},
    };
    return CommandLine(QStringLiteral("report"), description, options, exitStatuses);
}

ReportRequest requestFrom(const CommandLine &parser)
{
    ReportRequest request;
    request.from = DateOption(parser, QStringLiteral("from"));
    request.to = DateOption(parser, QStringLiteral("to"));
    if (request.to < request.from)
        throw UsageError{QStringLiteral("--to %1 is before --from %2: the range is empty.")
                             .arg(request.to.toString(Qt::ISODate), request.from.toString(Qt::ISODate))};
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
    form.csv = Choice(parser, QStringLiteral("format"), kFormats) == 1;
    form.encoding = Choice(parser, QStringLiteral("encoding"), kEncodings) == 1 ? ReportEncoding::Gbk : ReportEncoding::Utf8;
    form.path = OutputOption(parser);
    return form;
}

// Tells what the report holds beside what it was asked for.
void noteWhatIsMissing(const ReportRequest &request, const ReportOutcome &outcome)
{
    const QString range = request.from.toString(Qt::ISODate) + QStringLiteral(" to ") + request.to.toString(Qt::ISODate);
    if (outcome.days == 0)
        printError(QStringLiteral("kvq report: no checks from %1.").arg(range));
    else if (!outcome.withoutChecks.isEmpty())
        printError(QStringLiteral("kvq report: no checks from %1 for employee %2.")
                       .arg(range, outcome.withoutChecks.join(QStringLiteral(", "))));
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
    const std::unique_ptr<QFileDevice> output = OpenOutput(form.path, QStringLiteral("report"));
    if (!output)
        return ExitReported;

    const ProgramLocations locations = ProgramLocations::current();
    const QStringList titles = ReportColumnTitles(LanguageFile(locations.languageFile));
    std::unique_ptr<ReportFileWriter> writer;
    if (form.csv)
        writer = std::make_unique<CsvReportWriter>(output.get(), titles, form.encoding);
    else
        writer = std::make_unique<TextReportWriter>(output.get(), titles, form.encoding);
    const ReportOutcome outcome = RunAttendanceReport(*database, request, *writer);

    const QString target = form.path.isEmpty() ? QStringLiteral("standard output") : form.path;
    switch (outcome.status) {
    case ReportOutcome::DatabaseFailed:
        printError(QStringLiteral("kvq report: the database failed, so %1: %2")
                       .arg(form.path.isEmpty() ? QStringLiteral("the report on standard output is incomplete")
                                                : form.path + QStringLiteral(" was not written"),
                            outcome.error.text));
        return ExitReported;
    case ReportOutcome::Stopped:
        printError(QStringLiteral("kvq report: cannot write %1: %2").arg(target, writer->errorString()));
        return ExitReported;
    case ReportOutcome::Done:
        break;
    }
    if (!CloseOutput(*output, form.path, QStringLiteral("report")))
        return ExitReported;
    if (writer->linesWithUnencodable() > 0)
        printError(QStringLiteral("kvq report: %1 lines hold characters that GBK has no code for; they were written as '?'.")
                       .arg(writer->linesWithUnencodable()));
    noteWhatIsMissing(request, outcome);
    return ExitSuccess;
}
