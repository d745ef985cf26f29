#include "SheetExport.h"

#include "SheetJson.h"
#include "SheetXlsx.h"

#include "disk/OutputFile.h"

#include <QFileDevice>

namespace {

// Remembers each day written, for --changed; stored only once the file is
// complete (the caller's transaction).
class ExportRecorder : public SheetSink
{
public:
    ExportRecorder(SheetFileWriter &writer, SheetStore &store)
        : m_writer(writer)
        , m_store(store)
    {
    }
    void useLeaveKinds(const QStringList &kinds) override { m_writer.useLeaveKinds(kinds); }
    bool begin() override { return m_writer.begin(); }
    bool addEmployee(const SheetEmployee &employee, const QList<DailyRow> &days, const MonthRow &totals) override
    {
        if (!m_writer.addEmployee(employee, days, totals))
            return false;
        if (m_failed || days.isEmpty())
            return true;
        m_failed = !m_store.forgetExportedDays(employee.userid, days.constFirst().date, days.constLast().date, &error);
        for (const DailyRow &day : days) {
            if (!m_failed && !m_store.storeExportedDay(employee.userid, day.date, DailyRowJson(employee, day), &error))
                m_failed = true;
        }
        return true;
    }
    bool failed() const { return m_failed; }
    DatabaseError error;

private:
    SheetFileWriter &m_writer;
    SheetStore &m_store;
    bool m_failed = false;
};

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
    return std::make_unique<TextSheetWriter>(device, form.encoding, form.daily);
}

SheetExportOutcome WriteSheet(AttendanceDatabase &database, SheetStore &store, const SheetRequest &request,
                              const SheetFileForm &form, QFileDevice &output, bool remember, const QDateTime &now)
{
    SheetExportOutcome outcome;
    const std::unique_ptr<SheetFileWriter> writer = MakeSheetWriter(&output, request, form);
    ExportRecorder recorder(*writer, store);
    if (remember && !store.begin(&outcome.sheet.error)) {
        outcome.status = SheetExportOutcome::DatabaseFailed;
        return outcome;
    }
    const auto giveUp = [&](SheetExportOutcome::Status status) {
        if (remember)
            store.rollback();
        if (status == SheetExportOutcome::WriteFailed && outcome.writeError.isEmpty())
            outcome.writeError = writer->errorString();
        outcome.status = status;
        return outcome;
    };
    outcome.sheet = RunSheet(database, store, request, now, remember ? static_cast<SheetSink &>(recorder) : *writer);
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
    if (remember && (recorder.failed() || !store.commit(&recorder.error))) {
        store.rollback();
        outcome.sheet.error = recorder.error;
        outcome.status = SheetExportOutcome::NotRemembered;
    }
    return outcome;
}

SheetExportOutcome WriteSheetFile(AttendanceDatabase &database, SheetStore &store, const SheetRequest &request,
                                  const SheetFileForm &form, const QString &path, bool remember, const QDateTime &now)
{
    SheetExportOutcome outcome;
    const auto sheetWritten = [&] {
        return outcome.status == SheetExportOutcome::Done || outcome.status == SheetExportOutcome::NotRemembered;
    };
    const auto fill = [&](QFile &file, QString *reason) {
        outcome = WriteSheet(database, store, request, form, file, remember, now);
        *reason = outcome.writeError;
        return sheetWritten();
    };
    QString reason;
    if (!WriteOutputFile(path, fill, &reason) && sheetWritten()) {
        outcome.status = SheetExportOutcome::WriteFailed;
        outcome.writeError = reason;
    }
    return outcome;
}
