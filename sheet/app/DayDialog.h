#pragma once

#include "core/SheetRows.h"
#include "core/SheetStore.h"
#include "text/LanguageFile.h"

#include <QDialog>
#include <QHash>

#include <functional>

class AttendanceDatabase;
class OperatorPrompts;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTimeEdit;
class QTreeWidget;

struct DayDialogSetup
{
    AttendanceDatabase *database = nullptr; // the window's connection
    SheetStore *store = nullptr;
    SheetEmployee employee;
    QDate date;
    QString month; // the month (pay period) the date is shown in, as the window names it
    const LanguageFile *language = nullptr;
    OperatorPrompts *prompts = nullptr;
    std::function<QDateTime()> now;
    // The reason for a withdrawal, asked with what is withdrawn; none: cancelled.
    std::function<std::optional<QString>(const QString &title, const QString &label)> askReason;
};

// One employee's day explained as `kvq day` explains it: the shift instance
// and its window, every punch and what became of it, in and out, the
// minutes, the status and the rule that decided it. Below, a correction
// (补卡) with its reason, leave (kind, whole day, a half or by the hour
// meeting the day's shift) and approved overtime (minutes and reason) are
// added, and the day's entries listed with who entered them and when; a
// chosen one is withdrawn (asked first, with a reason), never erased. In a
// locked month the forms say that an entry is taken, and counts, only after
// an unlock, as the store refuses it. Each change says entriesChanged()
// so the grid recomputes the employee.
class DayDialog : public QDialog
{
    Q_OBJECT

public:
    DayDialog(DayDialogSetup setup, QWidget *parent);

    QString explanation() const;

    void OnAddCorrection();
    void OnAddLeave();
    void OnApproveOvertime();
    void OnWithdraw();
    // An entry or a withdrawal refused because its month is locked: who
    // locked it, when, why, in the words of `message`.
    void showRefusal(const SheetStore::LockRefusal &refused, const MessageText &message);
    // After an entry's store call: a failure or a locked month told, else
    // the day shown again and the grid told; true when it was stored.
    bool settleEntry(bool stored, const std::optional<SheetStore::LockRefusal> &refused, const DatabaseError &error);

Q_SIGNALS:
    void entriesChanged(const QString &userid);

private:
    void refresh();
    QString employeeText() const; // "15 王五", or the number alone
    void explain(const DailyRow &day, bool locked);
    void proposeCorrectionTime(const DailyRow &day);
    void listEntries();
    bool hoursMeetTheShift(const LeaveEntry &leave);
    void showLeaveBalance(); // the balance the leave in the form uses, before and after
    QString text(const MessageText &message, const QList<MessageArg> &args = {}) const;

    DayDialogSetup m_setup;
    QPlainTextEdit *m_explanation;
    QDateTimeEdit *m_correctionTime;
    QLineEdit *m_correctionReason;
    QComboBox *m_leaveKind;
    QComboBox *m_leaveSpan;
    QTimeEdit *m_leaveFrom; // leave by the hour
    QTimeEdit *m_leaveTo;
    QLabel *m_correctionLocked; // in a locked month: taken only after an unlock
    QLabel *m_leaveLocked;
    QSpinBox *m_overtimeMinutes;
    QLineEdit *m_overtimeReason;
    QLabel *m_overtimeLocked;
    QLabel *m_leaveBalance;
    QTreeWidget *m_entries;
    QHash<QString, QString> m_checkTypes; // a check type's letter and its word, as the report says them
};
