#pragma once

#include "core/AttendanceReport.h"
#include "text/LanguageFile.h"

#include <QDialog>

#include <functional>
#include <memory>

class CSortListCtrl;
class OperatorPrompts;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

// Everything the report window takes from outside.
struct ReportWindowEnvironment
{
    QString connectionString;
    QString languageFile; // "qetolvane.dat", sections LRDMSG and LRDCONTROL
    QDate today;          // the range starts as the month up to today
    OperatorPrompts *prompts = nullptr; // message boxes; the window's own when null
    // Where to save the CSV, given a file name to offer; empty: not saved.
    // A file dialog when not set.
    std::function<QString(const QString &suggestedName)> chooseSaveFile;
};

// Dialog 103: the imported clock records of a date range, one row per
// employee and day, and a button that saves them as CSV. Each query opens a
// connection of its own on the window's thread.
class ReportWindow : public QDialog
{
    Q_OBJECT

public:
    ReportWindow(ReportWindowEnvironment environment, QWidget *parent = nullptr);
    ~ReportWindow() override;

    // "查询": the rows of the range and the employees in the controls.
    void OnShow();
    // "保存CSV...": the rows shown, read again into a CSV file.
    void OnSave();

private:
    std::optional<ReportRequest> requestFromControls();
    // A connection of the window's own; nothing, after the message, when it
    // cannot be opened.
    std::unique_ptr<AttendanceDatabase> openDatabase();

    ReportWindowEnvironment m_env;
    LanguageFile m_language;
    std::unique_ptr<OperatorPrompts> m_ownPrompts;
    std::optional<ReportRequest> m_shown; // what the list holds

    CSortListCtrl *m_list;
    QDateEdit *m_from;
    QDateEdit *m_to;
    QLineEdit *m_employees;
    QPushButton *m_save;
    QLabel *m_status;
};
