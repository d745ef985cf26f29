#include "ReportWindow.h"

#include "OperatorPrompts.h"
#include "VardelDialogs.h"
#include "core/ReportWriters.h"
#include "text/VisibleText.h"
#include "widgets/CSortListCtrl.h"
#include "widgets/DialogLanguage.h"
#include "widgets/DialogPrompts.h"
#include "widgets/ShowComError.h"

#include <QDateEdit>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>

using namespace VardelId;

namespace {

const int kColumnWidths[] = {50, 80, 40, 80, 64, 64, 60, 260};

// The rows of the report, shown as the list shows text from the database.
class ListRows : public ReportSink
{
public:
    explicit ListRows(CSortListCtrl *list)
        : m_list(list)
    {
    }

    bool begin(const QList<ReportEmployee> &) override { return true; }

    bool addDay(const ReportEmployee &employee, const ReportDay &day) override
    {
        QStringList cells;
        for (const QString &text : ReportRowTexts(employee, day))
            cells += VisibleText(text);
        m_list->AddRow(cells);
        return true;
    }

private:
    CSortListCtrl *m_list;
};

// A wait cursor while the database is at work.
class BusyCursor
{
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
};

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
    m_save = control<QPushButton>(this, SaveButton);
    m_status = control<QLabel>(this, ReportStatus);
    if (!m_env.prompts) {
        m_ownPrompts = std::make_unique<DialogPrompts>(this, QStringLiteral("Vardel"));
        m_env.prompts = m_ownPrompts.get();
    }

    const QStringList titles = ReportColumnTitles(m_language);
    QStringList columns;
    for (int i = 0; i < titles.size(); ++i)
        columns += titles[i] + u',' + QString::number(kColumnWidths[i]);
    m_list->DefineColumns(columns.join(u';'));
    m_list->LoadColumnWidths();
    m_from->setDate(QDate(m_env.today.year(), m_env.today.month(), 1));
    m_to->setDate(m_env.today);
    LoadDialogLanguage(this, m_language, u"LRD");

    connect(control<QPushButton>(this, ShowButton), &QPushButton::clicked, this, &ReportWindow::OnShow);
    connect(m_save, &QPushButton::clicked, this, &ReportWindow::OnSave);
    connect(control<QPushButton>(this, Cancel), &QPushButton::clicked, this, &QDialog::reject);
}

ReportWindow::~ReportWindow() = default;

std::unique_ptr<AttendanceDatabase> ReportWindow::openDatabase()
{
    DatabaseError error;
    std::unique_ptr<AttendanceDatabase> database = AttendanceDatabase::open(m_env.connectionString, &error);
    if (!database)
        ShowComError(this, error);
    return database;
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
    QString notANumber;
    const std::optional<QStringList> employees = ParseEmployeeNumbers(m_employees->text(), &notANumber);
    if (!employees) {
        m_env.prompts->showMessage(m_language.message(Msg::Lrd::NotAnEmployeeNumber, {notANumber}));
        return std::nullopt;
    }
    request.employees = *employees;
    return request;
}

void ReportWindow::OnShow()
{
    const std::optional<ReportRequest> request = requestFromControls();
    if (!request)
        return;
    m_shown.reset();
    m_save->setEnabled(false);
    m_list->RemoveAllRows();
    m_status->clear();

    const BusyCursor busy;
    const std::unique_ptr<AttendanceDatabase> database = openDatabase();
    if (!database)
        return;
    ListRows rows(m_list);
    const ReportOutcome outcome = RunAttendanceReport(*database, *request, rows);
    if (outcome.status != ReportOutcome::Done) {
        m_list->RemoveAllRows();
        ShowComError(this, outcome.error);
        return;
    }
    // Rows come by employee and date; the stable sort keeps the dates in
    // order and leaves the list's sort column on the employee number.
    m_list->SortRows(0, true);
    if (outcome.days == 0) {
        m_status->setText(m_language.message(
            Msg::Lrd::NoChecks, {request->from.toString(Qt::ISODate), request->to.toString(Qt::ISODate)}));
        return;
    }
    m_status->setText(m_language.message(Msg::Lrd::RowsShown, {int(outcome.days)}));
    m_shown = request;
    m_save->setEnabled(true);
}

void ReportWindow::OnSave()
{
    if (!m_shown)
        return;
    const QString suggested = QStringLiteral("考勤报表_%1_%2.csv")
                                  .arg(m_shown->from.toString(Qt::ISODate), m_shown->to.toString(Qt::ISODate));
    const QString path = m_env.chooseSaveFile
        ? m_env.chooseSaveFile(suggested)
        : QFileDialog::getSaveFileName(this, windowTitle(), suggested, QStringLiteral("CSV (*.csv)"));
    if (path.isEmpty())
        return;

    const BusyCursor busy;
    const std::unique_ptr<AttendanceDatabase> database = openDatabase();
    if (!database)
        return;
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
