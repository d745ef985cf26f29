#pragma once

#include "core/AttendanceReport.h"
#include "database/DatabaseValues.h"
#include "text/LanguageFile.h"
#include "text/OwnFiles.h"

#include <QDialog>
#include <QTimer>

#include <functional>
#include <memory>

class OperatorPrompts;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPagedPaintDevice;
class QPushButton;
class ReportQueryThread;
class ReportRowsModel;
class QTableView;

// Everything the report window takes from outside.
struct ReportWindowEnvironment
{
    DatabaseSetting database;
    OwnFiles ownFiles;    // never saved over
    QString languageFile; // "qetolvane.dat", sections LRDMSG and LRDCONTROL
    QDate today;          // the range starts as the month up to today
    OperatorPrompts *prompts = nullptr; // message boxes; the window's own when null
    // Where to save the CSV or the PDF, given a file name to offer; empty:
    // not saved. A file dialog when not set.
    std::function<QString(const QString &suggestedName)> chooseSaveFile;
};

// Dialog 103: the imported clock records of a date range, one row per
// employee and day, saved as CSV, printed or written as PDF. Queries run on
// a thread of their own while "查询" reads "停止"; ten times a second the
// window appends the rows delivered to its table, which sorts them and frees
// old ones on a pool thread, so that a year's rows never stall it. At its
// start it learns which dates the database holds and, when the current month
// holds none, offers the latest month that does.
class ReportWindow : public QDialog
{
    Q_OBJECT

public:
    ReportWindow(ReportWindowEnvironment environment, QWidget *parent = nullptr);
    ~ReportWindow() override;

    bool isQuerying() const { return m_query != nullptr; }
    // The rows shown, in their order.
    const ReportRowsModel &rows() const { return *m_rows; }

    // "查询": the rows of the range and the employees in the controls; while
    // a query runs, "停止".
    void OnShow();
    // "保存CSV...": the rows shown, read again into a CSV file.
    void OnSave();
    // "打印..." and "PDF...": the rows shown, in their order, on A4 pages.
    void OnPrint();
    void OnPdf();

private:
    class BusyCursor;

    std::optional<ReportRequest> requestFromControls();
    void startQuery(std::optional<ReportRequest> request);
    void takeRows();
    void finishQuery();
    void showHeldDates(const std::optional<HeldDates> &held);
    void OnHeaderClicked(int column);
    void fitColumns();
    void setBusy(bool busy);
    int print(QPagedPaintDevice *device);
    QString chooseFile(const QString &suggested, const QString &filter);

    ReportWindowEnvironment m_env;
    LanguageFile m_language;
    std::unique_ptr<OperatorPrompts> m_ownPrompts;
    ReportQueryThread *m_query = nullptr;
    std::optional<ReportRequest> m_running; // the request of the query in hand
    QString m_runningFilter;
    QTimer m_drain;
    std::optional<ReportRequest> m_shown; // what the list holds, when whole
    QString m_shownFilter;
    QString m_showCaption; // "查询" as the language file has it

    ReportRowsModel *m_rows;
    std::unique_ptr<BusyCursor> m_sortCursor; // while a sort is made
    QTableView *m_list;
    QDateEdit *m_from;
    QDateEdit *m_to;
    QLineEdit *m_employees;
    QPushButton *m_showButton;
    QPushButton *m_save;
    QPushButton *m_print;
    QPushButton *m_pdf;
    QLabel *m_status;
    QLabel *m_heldDates;
};
