#include "ReportWindow.h"

#include "OperatorPrompts.h"
#include "ReportPrint.h"
#include "ReportQueryThread.h"
#include "VardelDialogs.h"
#include "core/ReportWriters.h"
#include "widgets/CSortListCtrl.h"
#include "widgets/ControlAnchors.h"
#include "widgets/DialogLanguage.h"
#include "widgets/DialogPrompts.h"
#include "widgets/FileDialogFolder.h"
#include "widgets/ShowComError.h"

#include <QDateEdit>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>

using namespace VardelId;

namespace {

const int kColumnWidths[] = {50, 80, 50, 80, 64, 64, 60, 260};

// The longest the window spends on listing rows before it looks at its
// other events again.
constexpr int kListingSliceMs = 20;

// A wait cursor while the window itself is at work.
class BusyCursor
{
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
};

QString isoDate(QDate date)
{
    return date.toString(Qt::ISODate);
}

} // namespace

ReportWindow::ReportWindow(ReportWindowEnvironment environment, QWidget *parent)
    : QDialog(parent)
    , m_env(std::move(environment))
    , m_language(m_env.languageFile)
{
    const std::map<int, ControlFactory> factories{
        {ReportList, [](QWidget *dialog) { return new CSortListCtrl(dialog); }}};
    buildDialog(this, ReportDialogTemplate(), factories);
    setWindowIcon(QIcon(ProgramIconPath()));
    m_list = control<CSortListCtrl>(this, ReportList);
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

    const QStringList titles = ReportColumnTitles(m_language);
    QStringList columns;
    for (int i = 0; i < titles.size(); ++i)
        columns += titles[i] + u',' + QString::number(kColumnWidths[i]);
    m_list->DefineColumns(columns.join(u';'));
    m_list->LoadColumnWidths();
    m_list->header()->setSectionsClickable(true);
    m_from->setDate(QDate(m_env.today.year(), m_env.today.month(), 1));
    m_to->setDate(m_env.today);
    LoadDialogLanguage(this, m_language, u"LRD");
    m_showCaption = m_showButton->text();

    m_drain.setInterval(15);
    connect(&m_drain, &QTimer::timeout, this, &ReportWindow::takeRows);
    connect(m_list->header(), &QHeaderView::sectionClicked, this, &ReportWindow::OnHeaderClicked);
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
        m_list->RemoveAllRows();
        m_status->setText(m_language.message(Msg::Lrd::Querying, {0}));
    }
    m_incoming.clear();
    m_incomingAt = 0;
    m_query = new ReportQueryThread(m_env.connectionString, std::move(request), ReportShownWords(m_language), nullptr);
    setBusy(true);
    m_query->start();
    m_drain.start();
}

void ReportWindow::setBusy(bool busy)
{
    // The first job only learns the dates: nothing to stop there.
    m_showButton->setText(busy && m_running ? m_language.message(Msg::Lrd::StopButton) : m_showCaption);
    m_showButton->setEnabled(!busy || m_running);
    const bool whole = !busy && m_shown && m_list->rowCount() > 0;
    for (QPushButton *button : {m_save, m_print, m_pdf})
        button->setEnabled(whole);
}

void ReportWindow::takeRows()
{
    // Finished before the take: the take holds its last rows.
    const bool ended = m_query->isFinished();
    m_incoming += m_query->takeRows();
    QElapsedTimer slice;
    slice.start();
    const bool first = m_list->rowCount() == 0;
    while (m_incomingAt < m_incoming.size() && slice.elapsed() < kListingSliceMs) {
        const qsizetype count = std::min<qsizetype>(500, m_incoming.size() - m_incomingAt);
        m_list->AddRows(m_incoming.mid(m_incomingAt, count));
        m_incomingAt += count;
    }
    if (m_incomingAt == m_incoming.size()) {
        m_incoming.clear();
        m_incomingAt = 0;
    }
    if (first && m_list->rowCount() > 0) {
        for (int column = 0; column < m_list->columnCount(); ++column)
            m_list->resizeColumnToContents(column);
    }
    if (m_running)
        m_status->setText(m_language.message(Msg::Lrd::Querying, {m_list->rowCount()}));
    // Done once the query has ended and its last rows are listed.
    if (ended && m_incoming.isEmpty())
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
    for (int column = 0; column < m_list->columnCount(); ++column)
        m_list->resizeColumnToContents(column);
    if (!query->opened() || outcome.status == ReportOutcome::DatabaseFailed) {
        m_list->RemoveAllRows();
        m_status->clear();
        setBusy(false);
        ShowComError(this, query->opened() ? outcome.error : query->openError());
        return;
    }
    if (outcome.status == ReportOutcome::Stopped) {
        m_status->setText(m_language.message(Msg::Lrd::QueryStopped, {m_list->rowCount()}));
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

void ReportWindow::OnHeaderClicked(int column)
{
    if (m_query)
        return;
    const BusyCursor busy;
    m_list->SortRows(column, column == m_list->sortColumn() ? !m_list->sortAscending() : true);
}

QString ReportWindow::chooseFile(const QString &suggested, const QString &filter)
{
    const QString path = m_env.chooseSaveFile
        ? m_env.chooseSaveFile(suggested)
        : QFileDialog::getSaveFileName(this, windowTitle(), FileDialogStart(suggested), filter);
    RememberFileDialogChoice(path);
    return path;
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
    const std::unique_ptr<AttendanceDatabase> database = AttendanceDatabase::open(m_env.connectionString, &error);
    if (!database) {
        ShowComError(this, error);
        return;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        m_env.prompts->showMessage(m_language.message(Msg::Lrd::SaveFailed, {path, file.errorString()}));
        return;
    }
    CsvReportWriter writer(&file, ReportColumnTitles(m_language), ReportEncoding::Utf8);
    const ReportOutcome outcome = RunAttendanceReport(*database, *m_shown, writer);
    QString failure;
    if (outcome.status == ReportOutcome::DatabaseFailed)
        failure = outcome.error.text;
    else if (outcome.status == ReportOutcome::Stopped)
        failure = writer.errorString();
    else if (!file.commit())
        failure = file.errorString();
    if (!failure.isEmpty()) {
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
    for (int column = 0; column < m_list->columnCount(); ++column)
        printout.columnTitles += m_list->headerItem()->text(column);
    printout.rows.reserve(m_list->rowCount());
    for (int row = 0; row < m_list->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < m_list->columnCount(); ++column)
            cells += m_list->rowText(row, column);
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
    // Written whole under another name first, as every file the programs make.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        m_env.prompts->showMessage(m_language.message(Msg::Lrd::PrintFailed, {path, file.errorString()}));
        return;
    }
    int pages = 0;
    {
        QPdfWriter writer(&file);
        writer.setResolution(300);
        writer.setTitle(windowTitle());
        pages = print(&writer);
    }
    if (pages == 0 || !file.commit()) {
        m_env.prompts->showMessage(m_language.message(Msg::Lrd::PrintFailed, {path, file.errorString()}));
        return;
    }
    m_status->setText(m_language.message(Msg::Lrd::Printed, {path, pages}));
}
