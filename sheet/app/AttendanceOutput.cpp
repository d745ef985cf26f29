// The window's output: the sheet exported as `kvq sheet` writes it, and the
// grid as shown printed or written as PDF.
#include "AttendanceWindow.h"

#include "AttendanceMessages.h"
#include "FrozenColumnsView.h"
#include "MonthPrint.h"

#include "OperatorPrompts.h"
#include "core/SheetLegend.h"
#include "text/OwnFiles.h"
#include "text/VisibleText.h"
#include "widgets/FileDialogFolder.h"
#include "widgets/PdfFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>

// Takes the path from m_env.chooseSaveFile when that is set, else from a file dialog. A cancelled
// choice and a refused path both come back empty, and the refusal has been shown by then, so
// callers just return on an empty path.
QString AttendanceWindow::chooseFile(const QString &title, const QString &suggested, const QString &filter)
{
    const QString path = m_env.chooseSaveFile
        ? m_env.chooseSaveFile(title, suggested, filter)
        : QFileDialog::getSaveFileName(this, title, FileDialogStart(suggested), filter);
    RememberFileDialogChoice(path);
    // The path is compared with the program's own files before any writer gets it, so an export or
    // a PDF is not written over one of them.
    const QString own = path.isEmpty() ? QString() : OwnFileAt(path, ProgramOwnFiles(m_env.locations, m_setting));
    if (own.isEmpty())
        return path;
    message(m_language.message(Msg::Kqd::OwnFileRefused, {VisibleText(path), VisibleText(own)}));
    return {};
}

// Everything the user must answer is settled here on the window's thread. Then one job writes the
// file on the sheet thread, and its result is reported in the second function given to startJob.
void AttendanceWindow::OnExport(SheetFormat format)
{
    if (m_thread)
        return message(m_language.message(Msg::Kqd::Busy));
    const bool xlsx = format == SheetFormat::Xlsx;
    const QString title = m_language.message(xlsx ? Msg::Kqd::ExportTitleXlsx : Msg::Kqd::ExportTitleCsv);
    // Whom it covers: the employees shown (department, search, 只看异常) or all of the month.
    SheetRequest request;
    request.from = m_period.first();
    request.to = m_period.last();
    // The question is put only when the filter hides someone. With 12 of 80 employees shown the
    // buttons are shown, all, cancel; with 0 shown they are all, cancel, so the same index can
    // mean different things.
    if (m_model->rowCount() < m_model->employeeCount()) {
        QStringList buttons;
        if (m_model->rowCount() > 0)
            buttons += m_language.message(Msg::Kqd::ExportShown, {m_model->rowCount()});
        buttons += m_language.message(Msg::Kqd::ExportAll, {m_model->employeeCount()});
        buttons += m_language.message(Msg::Kqd::CancelButton);
        const int chosen = m_env.choose(title,
                                        m_language.message(Msg::Kqd::ExportWhom, {m_model->rowCount(), m_model->employeeCount()}),
                                        buttons);
        // Cancel is added last, so its index is 2 or 1 depending on the buttons above; a closed
        // question gives -1.
        if (chosen < 0 || chosen == buttons.size() - 1)
            return;
        // Index 0 means "those shown" only if that button was added, hence the second look at
        // rowCount(). For all employees the request's list is left as it was made.
        if (m_model->rowCount() > 0 && chosen == 0) {
            request.employees = m_model->shownEmployees();
        }
    }
    const QString path = chooseFile(title, QStringLiteral("考勤表_%1.%2").arg(month(), xlsx ? u"xlsx" : u"csv"),
                                    xlsx ? QStringLiteral("XLSX (*.xlsx)") : QStringLiteral("CSV (*.csv)"));
    if (path.isEmpty())
        return;
    SheetFileForm form;
    form.format = format;
    // Shared by both functions below: the job fills it on its thread and the window reads it after
    // that thread has finished, so it needs no lock.
    auto outcome = std::make_shared<SheetExportOutcome>();
    // Taken before the job starts, so the job calls nothing of the window from its own thread.
    const QDateTime moment = now();
    startJob(
        [request, form, path, outcome, moment](AttendanceDatabase &database, SheetStore &store, SheetSink &) {
            // As `kvq sheet --output`: the days written are the last export.
            *outcome = WriteSheetFile(database, store, request, form, path, true, moment);
        },
        [this, outcome, path] {
            // Only Done goes to the status line; the other results are put in a message that has
            // to be answered.
            switch (outcome->status) {
            case SheetExportOutcome::Done:
                m_status->setText(m_language.message(Msg::Kqd::ExportedEmployees, {path, int(outcome->sheet.employees)}));
                break;
            case SheetExportOutcome::NoRules:
                message(m_language.message(Msg::Kqd::NoRules));
                break;
            case SheetExportOutcome::DatabaseFailed:
                message(m_language.message(Msg::Kqd::ExportFailed, {path, outcome->sheet.error.text}));
                break;
            case SheetExportOutcome::WriteFailed:
                message(m_language.message(Msg::Kqd::ExportFailed, {path, outcome->writeError}));
                break;
            case SheetExportOutcome::NotRemembered:
                message(m_language.message(Msg::Kqd::ExportNotRemembered, {path, outcome->sheet.error.text}));
                break;
            }
        });
}

// Builds the printout from the model as it stands, so the filter decides which rows reach the
// paper. OnPrint and OnPdf share it, and it must run on the window's thread because it reads
// widgets. The result is the number of pages; OnPrint takes 0 as failure.
int AttendanceWindow::print(QPagedPaintDevice *device)
{
    MonthPrintout printout;
    printout.title = m_language.message(Msg::Kqd::PrintTitle) + QStringLiteral("  ") + m_monthLabel->text()
        + (isLocked() ? m_language.message(Msg::Kqd::LockedPrintNote) : QString());
    const QString search = m_search->text().trimmed();
    // The heading tells the reader how the rows were chosen: the search text, or the words for
    // every employee when it is blank, wrapped in the problems-only words when that box is ticked.
    QString employees = search.isEmpty() ? m_language.message(Msg::Kqd::EveryEmployee) : search;
    if (m_problemsOnly->isChecked())
        employees = m_language.message(Msg::Kqd::ProblemsOnlyHeading, {employees});
    printout.heading = m_language.message(Msg::Kqd::PrintHeading, {monthWithDates(), m_department->currentText(), employees});
    printout.legendTitle = m_language.message(Msg::Kqd::LegendTitle);
    printout.columnTitles = m_model->columnTitles();
    // A column without a date gets an empty subtitle rather than none, which keeps subtitle and
    // title at the same index.
    for (int column = 0; column < printout.columnTitles.size(); ++column) {
        const QDate date = m_model->dateOfColumn(column);
        printout.columnSubtitles += date.isValid() ? WeekdaySymbol(date.dayOfWeek()) : QString();
    }
    printout.rows.reserve(m_model->rowCount());
    for (int row = 0; row < m_model->rowCount(); ++row) {
        QList<GridCellLook> cells;
        for (int column = 0; column < printout.columnTitles.size(); ++column)
            cells += GridCellLookOf(m_model->index(row, column));
        printout.rows += cells;
    }
    printout.pageNumber = [this](int page, int pages) { return m_language.message(Msg::Kqd::PageNumber, {page, pages}); };
    return PrintMonth(device, printout);
}

void AttendanceWindow::OnPrint()
{
    // m_thread stays set until the last row of a month is in the grid, so this test also keeps a
    // half-filled month off the paper.
    if (m_thread)
        return message(m_language.message(Msg::Kqd::Busy));
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const int pages = print(&printer);
    if (pages == 0)
        message(m_language.message(Msg::Kqd::PrintFailed, {printer.printerName(), QString()}));
    else
        m_status->setText(m_language.message(Msg::Kqd::Printed, {printer.printerName(), pages}));
}

void AttendanceWindow::OnPdf()
{
    if (m_thread)
        return message(m_language.message(Msg::Kqd::Busy));
    const QString path = chooseFile(m_language.message(Msg::Kqd::PdfTitle), QStringLiteral("考勤表_%1.pdf").arg(month()),
                                    QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    // Set by WritePdfFile along with failure; the path has already passed chooseFile, and the
    // drawing is done by the same print() as for a printer.
    int pages = 0;
    QString failure;
    if (!WritePdfFile(path, windowTitle(), [this](QPagedPaintDevice *device) { return print(device); }, &pages, &failure))
        return message(m_language.message(Msg::Kqd::PrintFailed, {path, failure}));
    m_status->setText(m_language.message(Msg::Kqd::Printed, {path, pages}));
}
