#include "SheetExport.h"

#include "ExportMemory.h"

#include "SheetJson.h"
#include "SheetXlsx.h"

#include "disk/OutputFile.h"

#include <QFileDevice>

#include <optional>

namespace {

// Gathers each employee's days as written, for --changed.
class ExportRecorder : public SheetSink
{
public:
    ExportRecorder(SheetFileWriter &writer, ExportedDays &written)
        : m_writer(writer)
        , m_written(written)
    {
    }
    void useLeaveKinds(const QStringList &kinds) override { m_writer.useLeaveKinds(kinds); }
    void usePeriodStartDay(int day) override { m_writer.usePeriodStartDay(day); }
    void useShifts(const QStringList &shifts) override { m_writer.useShifts(shifts); }
    bool begin() override { return m_writer.begin(); }
    bool addEmployee(const SheetEmployee &employee, const QList<DailyRow> &days, const MonthRow &totals) override
    {
        if (!m_writer.addEmployee(employee, days, totals))
            return false;
        m_written.add(employee, days);
        return true;
    }

private:
    SheetFileWriter &m_writer;
    ExportedDays &m_written;
};

// The sheet into output, flushed; the days written gathered into *written
// unless it is null.
SheetExportOutcome writeSheet(AttendanceDatabase &database, SheetStore &store, const SheetRequest &request,
                              const SheetFileForm &form, QFileDevice &output, ExportedDays *written, const QDateTime &now)
{
    SheetExportOutcome outcome;
    const std::unique_ptr<SheetFileWriter> writer = MakeSheetWriter(&output, request, form);
    std::optional<ExportRecorder> recorder;
    if (written)
        recorder.emplace(*writer, *written);
    const auto giveUp = [&](SheetExportOutcome::Status status) {
        if (status == SheetExportOutcome::WriteFailed && outcome.writeError.isEmpty())
            outcome.writeError = writer->errorString();
        outcome.status = status;
        return outcome;
    };
    if (auto *workbook = dynamic_cast<XlsxSheetWriter *>(writer.get())) {
        // The workbook's totals carry the balances at the range's end.
        std::optional<BalanceColumns> balances;
        if (!ReadUsedBalanceColumns(database, store, BalanceRequest{request.to, request.employees, request.department}, now,
                                    &balances, &outcome.sheet.error))
            return giveUp(SheetExportOutcome::DatabaseFailed);
        if (balances)
            workbook->useBalances(std::move(*balances));
    }
    outcome.sheet = RunSheet(database, store, request, now, recorder ? static_cast<SheetSink &>(*recorder) : *writer);
    switch (outcome.sheet.status) {
    case SheetOutcome::NoRules:
        return giveUp(SheetExportOutcome::NoRules);
    case SheetOutcome::DatabaseFailed:
        return giveUp(SheetExportOutcome::DatabaseFailed);
    case SheetOutcome::Stopped:
        return giveUp(SheetExportOutcome::WriteFailed);
    case SheetOutcome::Done:
        break;
    }
    if (!writer->finish())
        return giveUp(SheetExportOutcome::WriteFailed);
    if (!output.flush()) {
        outcome.writeError = output.errorString();
        return giveUp(SheetExportOutcome::WriteFailed);
    }
    outcome.linesWithUnencodable = writer->linesWithUnencodable();
    return outcome;
}

} // namespace

std::unique_ptr<SheetFileWriter> MakeSheetWriter(QIODevice *device, const SheetRequest &request, const SheetFileForm &form)
{
    switch (form.format) {
    case SheetFormat::Xlsx:
        return std::make_unique<XlsxSheetWriter>(device, request.from, request.to, form.daily);
    case SheetFormat::Json:
        return std::make_unique<JsonSheetWriter>(device, form.encoding, form.daily);
    case SheetFormat::Csv:
        return std::make_unique<CsvSheetWriter>(device, form.encoding, form.daily);
    case SheetFormat::Text:
        break;
    }
    auto text = std::make_unique<TextSheetWriter>(device, form.encoding, form.daily);
    text->setHeading(form.heading);
    return text;
}

SheetExportOutcome WriteSheet(AttendanceDatabase &database, SheetStore &store, const SheetRequest &request,
                              const SheetFileForm &form, QFileDevice &output, const QDateTime &now)
{
    return writeSheet(database, store, request, form, output, nullptr, now);
}

SheetExportOutcome WriteSheetFile(AttendanceDatabase &database, SheetStore &store, const SheetRequest &request,
                                  const SheetFileForm &form, const QString &path, bool remember, const QDateTime &now)
{
    SheetExportOutcome outcome;
    ExportedDays written;
    const auto fill = [&](QFile &file, QString *reason) {
        outcome = writeSheet(database, store, request, form, file, remember ? &written : nullptr, now);
        *reason = outcome.writeError;
        return outcome.status == SheetExportOutcome::Done;
    };
    QString reason;
    if (!WriteOutputFile(path, fill, &reason)) {
        if (outcome.status == SheetExportOutcome::Done) {
            outcome.status = SheetExportOutcome::WriteFailed;
            outcome.writeError = reason;
        }
        return outcome;
    }
    // Only a file in its place is the last export; remembering it is a write
    // of its own, which a role that may only read is refused.
    if (remember && !ExportMemory(database).remember(written, &outcome.sheet.error))
        outcome.status = SheetExportOutcome::NotRemembered;
    return outcome;
}
