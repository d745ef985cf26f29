#include "ReportWindow.h"

#include "OperatorPrompts.h"
#include "ReportPrint.h"
#include "ReportQueryThread.h"
#include "ReportRowsModel.h"
#include "VardelDialogs.h"
#include "core/ReportWriters.h"
#include "disk/OutputFile.h"
#include "text/VisibleText.h"
#include "widgets/CSortHeaderCtrl.h"
#include "widgets/ControlAnchors.h"
#include "widgets/DialogLanguage.h"
#include "widgets/DialogPrompts.h"
#include "widgets/FileDialogFolder.h"
#include "widgets/PdfFile.h"
#include "widgets/ShowComError.h"

#include <QDateEdit>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTableView>

using namespace VardelId;

namespace {

const int kColumnWidths[] = {50, 80, 50, 80, 64, 64, 60, 260};

// The table of rows, looking as the suite's list does: whole rows selected,
// no grid, headings on the left, every row one line high, so that a year's
// rows never need measuring.
QTableView *newReportTable(QWidget *dialog)
{
    auto *table = new QTableView(dialog);
    auto *header = new CSortHeaderCtrl(table);
    header->setSectionsClickable(true);
    // A column fits the rows in sight: measuring a thousand rows of each
    // column (the default) stalls the window.
    header->setResizeContentsPrecision(0);
    table->setHorizontalHeader(header);
    table->verticalHeader()->hide();
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 4);
    table->setShowGrid(false);
    table->setWordWrap(false);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Tab leaves the table for the buttons, as it leaves a list.
    table->setTabKeyNavigation(false);
    return table;
}

QString isoDate(QDate date)
{
    return date.toString(Qt::ISODate);
}

} // namespace

// A wait cursor while the window itself is at work.
class ReportWindow::BusyCursor
{
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
};

ReportWindow::ReportWindow(ReportWindowEnvironment environment, QWidget *parent)
    : QDialog(parent)
    , m_env(std::move(environment))
    , m_language(m_env.languageFile)
{
    const std::map<int, ControlFactory> factories{{ReportList, newReportTable}};
    buildDialog(this, ReportDialogTemplate(), factories);
    setWindowIcon(QIcon(ProgramIconPath()));
    m_list = control<QTableView>(this, ReportList);
    m_from = control<QDateEdit>(this, FromDate);
    m_to = control<QDateEdit>(this, ToDate);
    m_employees = control<QLineEdit>(this, EmployeeEdit);
    m_showButton = control<QPushButton>(this, ShowButton);
    m_save = control<QPushButton>(this, SaveButton);
    m_print = control<QPushButton>(this, PrintButton);
    m_pdf = control<QPushButton>(this, PdfButton);
    m_status = control<QLabel>(this, ReportStatus);
    m_heldDates = control<QLabel>(this, HeldDatesLine);
    if (!m_env.prompts) {
        m_ownPrompts = std::make_unique<DialogPrompts>(this, QStringLiteral("Vardel"));
        m_env.prompts = m_ownPrompts.get();
    }

    QList<AnchoredControl> anchored{{m_list, GrowRight | GrowDown},
                                    {m_heldDates, GrowRight},
                                    {m_status, GrowRight | MoveDown}};
    for (const int id : {PrintButton, PdfButton, SaveButton, Cancel})
        anchored += AnchoredControl{findControl(this, id), MoveRight | MoveDown};
    new ControlAnchors(this, anchored);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);

    m_rows = new ReportRowsModel(ReportColumnTitles(m_language), this);
    m_list->setModel(m_rows);
    for (int column = 0; column < m_rows->columnCount(); ++column)
        m_list->setColumnWidth(column, kColumnWidths[column]);
    m_from->setDate(QDate(m_env.today.year(), m_env.today.month(), 1));
    m_to->setDate(m_env.today);
    LoadDialogLanguage(this, m_language, u"LRD");
    m_showCaption = m_showButton->text();

    // Each batch repaints the rows in sight: ten a second leave the CPU to the query.
    m_drain.setInterval(100);
    connect(&m_drain, &QTimer::timeout, this, &ReportWindow::takeRows);
    connect(m_list->horizontalHeader(), &QHeaderView::sectionClicked, this, &ReportWindow::OnHeaderClicked);
    connect(m_rows, &ReportRowsModel::sorted, this, [this] { m_sortCursor.reset(); });
    connect(m_showButton, &QPushButton::clicked, this, &ReportWindow::OnShow);
    connect(m_save, &QPushButton::clicked, this, &ReportWindow::OnSave);
    connect(m_print, &QPushButton::clicked, this, &ReportWindow::OnPrint);
    connect(m_pdf, &QPushButton::clicked, this, &ReportWindow::OnPdf);
    connect(control<QPushButton>(this, Cancel), &QPushButton::clicked, this, &QDialog::reject);
    startQuery(std::nullopt);
}

ReportWindow::~ReportWindow()
{
    if (m_query) {
        m_query->requestInterruption();
        m_query->wait();
        delete m_query;
    }
}

std::optional<ReportRequest> ReportWindow::requestFromControls()
{
    ReportRequest request;
    request.from = m_from->date();
    request.to = m_to->date();
    if (request.to < request.from) {
        m_env.prompts->showMessage(m_language.message(Msg::Lrd::EmptyRange));
        return std::nullopt;
    }
    ParseEmployeeFilter(m_employees->text(), &request);
    return request;
}

void ReportWindow::OnShow()
{
    if (m_query) {
        // "停止"
        m_query->requestInterruption();
        return;
    }
    std::optional<ReportRequest> request = requestFromControls();
    if (!request)
        return;
    m_runningFilter = m_employees->text().trimmed();
    startQuery(std::move(request));
}

void ReportWindow::startQuery(std::optional<ReportRequest> request)
{
    m_shown.reset();
    m_running = request;
    if (request) {
        m_rows->clear();
        m_status->setText(m_language.message(Msg::Lrd::Querying, {0}));
    }
    m_query = new ReportQueryThread(m_env.database, std::move(request), ReportShownWords(m_language), nullptr);
    setBusy(true);
    m_query->start();
    m_drain.start();
}

void ReportWindow::setBusy(bool busy)
{
    // The first job only learns the dates: nothing to stop there.
    m_showButton->setText(busy && m_running ? m_language.message(Msg::Lrd::StopButton) : m_showCaption);
    m_showButton->setEnabled(!busy || m_running);
    const bool whole = !busy && m_shown && m_rows->rowCount() > 0;
    for (QPushButton *button : {m_save, m_print, m_pdf})
        button->setEnabled(whole);
}

void ReportWindow::takeRows()
{
    // Finished before the take: the take holds its last rows.
    const bool ended = m_query->isFinished();
    const bool first = m_rows->rowCount() == 0;
    // Appended as one batch: the table lays out only what it shows.
    m_rows->appendRows(m_query->takeRows());
    if (first && m_rows->rowCount() > 0)
        fitColumns();
    if (m_running)
        m_status->setText(m_language.message(Msg::Lrd::Querying, {m_rows->rowCount()}));
    if (ended)
        finishQuery();
}

void ReportWindow::finishQuery()
{
    m_drain.stop();
    const std::unique_ptr<ReportQueryThread> query(std::exchange(m_query, nullptr));
    if (!m_running) {
        setBusy(false);
        if (query->opened() && query->heldDatesRead())
            showHeldDates(query->heldDates());
        else
            m_heldDates->setText(query->openError().text);
        return;
    }
    const ReportRequest request = *std::exchange(m_running, std::nullopt);
    const ReportOutcome &outcome = query->outcome();
    fitColumns();
    if (!query->opened() || outcome.status == ReportOutcome::DatabaseFailed) {
        m_rows->clear();
        m_status->clear();
        setBusy(false);
        ShowComError(this, query->opened() ? outcome.error : query->openError());
        return;
    }
    if (outcome.status == ReportOutcome::Stopped) {
        m_status->setText(m_language.message(Msg::Lrd::QueryStopped, {m_rows->rowCount()}));
    } else if (outcome.days == 0) {
        m_status->setText(m_language.message(Msg::Lrd::NoChecks, {isoDate(request.from), isoDate(request.to)}));
    } else {
        m_status->setText(m_language.message(Msg::Lrd::RowsShown, {int(outcome.days)}));
        m_shown = request;
        m_shownFilter = m_runningFilter;
    }
    setBusy(false);
}

void ReportWindow::showHeldDates(const std::optional<HeldDates> &held)
{
    if (!held) {
        m_heldDates->setText(m_language.message(Msg::Lrd::NoDatesHeld));
        return;
    }
    m_heldDates->setText(m_language.message(Msg::Lrd::DatesHeld, {isoDate(held->first), isoDate(held->last)}));
    // Nothing this month yet: the latest month that holds checks.
    const QDate monthStart(m_env.today.year(), m_env.today.month(), 1);
    if (held->last < monthStart && m_from->date() == monthStart && m_to->date() == m_env.today) {
        m_from->setDate(QDate(held->last.year(), held->last.month(), 1));
        m_to->setDate(QDate(held->last.year(), held->last.month(), held->last.daysInMonth()));
    }
}

void ReportWindow::fitColumns()
{
    // The table measures the rows in sight and the headings only.
    m_list->resizeColumnsToContents();
}

void ReportWindow::OnHeaderClicked(int column)
{
    if (m_query)
        return;
    if (m_rows->sortByColumn(column))
        m_sortCursor = std::make_unique<BusyCursor>();
}

QString ReportWindow::chooseFile(const QString &suggested, const QString &filter)
{
    const QString path = m_env.chooseSaveFile
        ? m_env.chooseSaveFile(suggested)
        : QFileDialog::getSaveFileName(this, windowTitle(), FileDialogStart(suggested), filter);
    RememberFileDialogChoice(path);
    const QString own = path.isEmpty() ? QString() : OwnFileAt(path, m_env.ownFiles);
    if (own.isEmpty())
        return path;
    m_env.prompts->showMessage(m_language.message(Msg::Lrd::OwnFileRefused, {VisibleText(path), VisibleText(own)}));
    return {};
}

void ReportWindow::OnSave()
{
    if (!m_shown || m_query)
        return;
    const QString path = chooseFile(
        QStringLiteral("考勤报表_%1_%2.csv").arg(isoDate(m_shown->from), isoDate(m_shown->to)), QStringLiteral("CSV (*.csv)"));
    if (path.isEmpty())
        return;

    const BusyCursor busy;
    DatabaseError error;
    const std::unique_ptr<AttendanceDatabase> database = AttendanceDatabase::open(m_env.database, &error);
    if (!database) {
        ShowComError(this, error);
        return;
    }
    ReportOutcome outcome;
    const auto fill = [&](QFile &file, QString *failure) {
        CsvReportWriter writer(&file, ReportColumnTitles(m_language), ReportEncoding::Utf8);
        outcome = RunAttendanceReport(*database, *m_shown, writer);
        if (outcome.status == ReportOutcome::DatabaseFailed)
            *failure = outcome.error.text;
        else if (outcome.status == ReportOutcome::Stopped)
            *failure = writer.errorString();
        return outcome.status == ReportOutcome::Done;
    };
    QString failure;
    if (!WriteOutputFile(path, fill, &failure)) {
        m_env.prompts->showMessage(m_language.message(Msg::Lrd::SaveFailed, {path, failure}));
        return;
    }
    m_status->setText(m_language.message(Msg::Lrd::Saved, {path, int(outcome.days)}));
}

int ReportWindow::print(QPagedPaintDevice *device)
{
    ReportPrintout printout;
    printout.title = windowTitle();
    printout.heading = m_language.message(
        Msg::Lrd::PrintHeading, {isoDate(m_shown->from), isoDate(m_shown->to),
                                 m_shownFilter.isEmpty() ? m_language.message(Msg::Lrd::EveryEmployee) : m_shownFilter});
    printout.columnTitles = m_rows->titles();
    printout.rows.reserve(m_rows->rowCount());
    for (int row = 0; row < m_rows->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < m_rows->columnCount(); ++column)
            cells += m_rows->text(row, column);
        printout.rows += cells;
    }
    printout.pageNumber = [this](int page, int pages) { return m_language.message(Msg::Lrd::PageNumber, {page, pages}); };
    const BusyCursor busy;
    return PrintReport(device, printout);
}

void ReportWindow::OnPrint()
{
    if (!m_shown || m_query)
        return;
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (print(&printer) == 0)
        m_env.prompts->showMessage(m_language.message(Msg::Lrd::PrintFailed, {printer.printerName(), QString()}));
}

void ReportWindow::OnPdf()
{
    if (!m_shown || m_query)
        return;
    const QString path = chooseFile(
        QStringLiteral("考勤报表_%1_%2.pdf").arg(isoDate(m_shown->from), isoDate(m_shown->to)), QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    int pages = 0;
    QString failure;
    if (!WritePdfFile(path, windowTitle(), [this](QPagedPaintDevice *device) { return print(device); }, &pages, &failure)) {
        m_env.prompts->showMessage(m_language.message(Msg::Lrd::PrintFailed, {path, failure}));
        return;
    }
    m_status->setText(m_language.message(Msg::Lrd::Printed, {path, pages}));
}
