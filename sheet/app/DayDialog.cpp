#include "DayDialog.h"

#include "AttendanceLockWords.h"
#include "AttendanceMessages.h"
#include "BalanceChangeLine.h"
#include "editors/ReasonPrompt.h"

#include "OperatorPrompts.h"
#include "core/HoursLeaveCheck.h"
#include "core/ReportWriters.h"
#include "core/RuleInWords.h"
#include "core/SheetJson.h"
#include "core/SheetLegend.h"
#include "core/SheetRun.h"
#include "core/SheetStore.h"
#include "core/SheetWriters.h"
#include "core/RulesCheck.h"
#include "core/TextLimits.h"
#include "text/VisibleText.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Msg::Kqd;

namespace {

enum EntryColumn { IdColumn, KindColumn };
constexpr int kKindRole = Qt::UserRole + 1;
constexpr int kByTheHour = -1; // the leave span's choice of leave by the hour

// The span the leave form holds, as the leave being entered and its balance
// line both take it: the whole day, a half, or from and to by the hour.
template <typename Leave>
void readLeaveSpan(const QComboBox *span, const QTimeEdit *from, const QTimeEdit *to, Leave *leave)
{
    const QVariant chosen = span->currentData();
    if (chosen == QVariant(kByTheHour)) {
        leave->fromTime = from->time();
        leave->toTime = to->time();
    } else if (chosen.isValid()) {
        leave->half = HalfDay(chosen.toInt());
    }
}

QString clockText(QTime time)
{
    return time.toString(QStringLiteral("HH:mm"));
}

// What each entry form has: a reason, its button, and the note a locked
// month shows in it (hidden until then).
QLineEdit *newReasonEdit(const QString &name, QWidget *form)
{
    auto *reason = new QLineEdit(form);
    reason->setObjectName(name);
    reason->setMaxLength(int(kMaxReasonChars));
    return reason;
}

QPushButton *newEntryButton(const QString &label, const QString &name, QWidget *form)
{
    auto *button = new QPushButton(label, form);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

QLabel *addLockedNote(QFormLayout *layout, const QString &note, const QString &name, QWidget *form)
{
    auto *label = new QLabel(note, form);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->hide();
    layout->addRow(label);
    return label;
}

} // namespace

DayDialog::DayDialog(DayDialogSetup setup, QWidget *parent)
    : QDialog(parent)
    , m_setup(std::move(setup))
    , m_checkTypes(ReportShownWords(*m_setup.language).checkTypes)
{
    setObjectName(QStringLiteral("DayDialog"));
    if (!m_setup.askReason) {
        m_setup.askReason = [this](const QString &title, const QString &label) {
            return AskReason(this, title, label, text(ReasonRequired));
        };
    }
    setWindowTitle(text(DayTitle, {employeeText(), m_setup.date.toString(Qt::ISODate)}));
    auto *layout = new QVBoxLayout(this);
    m_explanation = new QPlainTextEdit(this);
    m_explanation->setObjectName(QStringLiteral("explanation"));
    m_explanation->setReadOnly(true);
    m_explanation->setMinimumSize(640, 200);
    layout->addWidget(m_explanation, 2);

    auto *forms = new QHBoxLayout;
    auto *correction = new QGroupBox(text(CorrectionGroup), this);
    auto *correctionForm = new QFormLayout(correction);
    m_correctionTime = new QDateTimeEdit(QDateTime(m_setup.date, QTime(9, 0), Qt::UTC), correction);
    m_correctionTime->setObjectName(QStringLiteral("correctionTime"));
    m_correctionTime->setTimeSpec(Qt::UTC);
    m_correctionTime->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    m_correctionReason = newReasonEdit(QStringLiteral("correctionReason"), correction);
    auto *addCorrection = newEntryButton(text(AddCorrection), QStringLiteral("addCorrection"), correction);
    correctionForm->addRow(text(CorrectionTime), m_correctionTime);
    correctionForm->addRow(text(ReasonLabel), m_correctionReason);
    correctionForm->addRow(addCorrection);
    m_correctionLocked = addLockedNote(correctionForm, text(LockedCorrectionNote), QStringLiteral("correctionLocked"), correction);
    forms->addWidget(correction);

    auto *leave = new QGroupBox(text(LeaveGroup), this);
    auto *leaveForm = new QFormLayout(leave);
    m_leaveKind = new QComboBox(leave);
    m_leaveKind->setObjectName(QStringLiteral("leaveKind"));
    m_leaveKind->setEditable(true);
    m_leaveKind->lineEdit()->setMaxLength(int(kMaxLeaveKindChars));
    m_leaveKind->addItems(LanguageFile::splitList(text(LeaveKindChoices)));
    m_leaveSpan = new QComboBox(leave);
    m_leaveSpan->setObjectName(QStringLiteral("leaveSpan"));
    m_leaveSpan->addItem(text(DayWhole));
    m_leaveSpan->addItem(text(DayMorning), int(HalfDay::Morning));
    m_leaveSpan->addItem(text(DayAfternoon), int(HalfDay::Afternoon));
    m_leaveSpan->addItem(text(DayByTheHour), kByTheHour);
    m_leaveFrom = new QTimeEdit(QTime(9, 0), leave);
    m_leaveFrom->setObjectName(QStringLiteral("leaveFrom"));
    m_leaveTo = new QTimeEdit(QTime(10, 0), leave);
    m_leaveTo->setObjectName(QStringLiteral("leaveTo"));
    for (QTimeEdit *edit : {m_leaveFrom, m_leaveTo}) {
        edit->setDisplayFormat(QStringLiteral("HH:mm"));
        edit->setEnabled(false);
    }
    connect(m_leaveSpan, &QComboBox::currentIndexChanged, this, [this] {
        const bool hours = m_leaveSpan->currentData() == QVariant(kByTheHour);
        m_leaveFrom->setEnabled(hours);
        m_leaveTo->setEnabled(hours);
    });
    auto *addLeave = newEntryButton(text(AddLeave), QStringLiteral("addLeave"), leave);
    leaveForm->addRow(text(LeaveKind), m_leaveKind);
    leaveForm->addRow(text(LeaveSpan), m_leaveSpan);
    leaveForm->addRow(text(LeaveFromTime), m_leaveFrom);
    leaveForm->addRow(text(LeaveToTime), m_leaveTo);
    leaveForm->addRow(addLeave);
    m_leaveLocked = addLockedNote(leaveForm, text(LockedLeaveNote), QStringLiteral("leaveLocked"), leave);
    m_leaveBalance = new QLabel(leave);
    m_leaveBalance->setObjectName(QStringLiteral("leaveBalance"));
    m_leaveBalance->setWordWrap(true);
    leaveForm->addRow(m_leaveBalance);
    forms->addWidget(leave);
    auto *overtime = new QGroupBox(text(OvertimeGroup), this);
    auto *overtimeForm = new QFormLayout(overtime);
    m_overtimeMinutes = new QSpinBox(overtime);
    m_overtimeMinutes->setObjectName(QStringLiteral("overtimeMinutes"));
    m_overtimeMinutes->setRange(1, kMaxRuleMinutes);
    m_overtimeMinutes->setValue(60);
    m_overtimeReason = newReasonEdit(QStringLiteral("overtimeReason"), overtime);
    auto *approve = newEntryButton(text(ApproveOvertime), QStringLiteral("approveOvertime"), overtime);
    overtimeForm->addRow(text(OvertimeMinutesLabel), m_overtimeMinutes);
    overtimeForm->addRow(text(ReasonLabel), m_overtimeReason);
    overtimeForm->addRow(approve);
    m_overtimeLocked = addLockedNote(overtimeForm, text(LockedOvertimeNote), QStringLiteral("overtimeLocked"), overtime);
    forms->addWidget(overtime);
    layout->addLayout(forms);

    layout->addWidget(new QLabel(text(EntriesTitle), this));
    m_entries = new QTreeWidget(this);
    m_entries->setObjectName(QStringLiteral("entries"));
    m_entries->setRootIsDecorated(false);
    m_entries->setHeaderLabels(LanguageFile::splitList(text(EntryColumns)));
    m_entries->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(m_entries, 1);

    auto *buttons = new QDialogButtonBox(this);
    auto *withdraw = buttons->addButton(text(WithdrawChosen), QDialogButtonBox::ActionRole);
    withdraw->setObjectName(QStringLiteral("withdraw"));
    withdraw->setAutoDefault(false);
    auto *close = buttons->addButton(text(CloseButton), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("close"));
    layout->addWidget(buttons);

    close->setAutoDefault(false);
    connect(addCorrection, &QPushButton::clicked, this, &DayDialog::OnAddCorrection);
    connect(m_correctionReason, &QLineEdit::returnPressed, this, &DayDialog::OnAddCorrection);
    connect(addLeave, &QPushButton::clicked, this, &DayDialog::OnAddLeave);
    connect(approve, &QPushButton::clicked, this, &DayDialog::OnApproveOvertime);
    connect(m_overtimeReason, &QLineEdit::returnPressed, this, &DayDialog::OnApproveOvertime);
    connect(withdraw, &QPushButton::clicked, this, &DayDialog::OnWithdraw);
    connect(m_leaveKind, &QComboBox::currentTextChanged, this, &DayDialog::showLeaveBalance);
    connect(m_leaveSpan, &QComboBox::currentIndexChanged, this, &DayDialog::showLeaveBalance);
    connect(m_leaveFrom, &QTimeEdit::timeChanged, this, &DayDialog::showLeaveBalance);
    connect(m_leaveTo, &QTimeEdit::timeChanged, this, &DayDialog::showLeaveBalance);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    m_explanation->setTabChangesFocus(true);
    refresh();
    m_correctionReason->setFocus();
    resize(760, 600);
}

QString DayDialog::text(const MessageText &message, const QList<MessageArg> &args) const
{
    return m_setup.language->message(message, args);
}

QString DayDialog::employeeText() const
{
    const SheetEmployee &employee = m_setup.employee;
    return VisibleText(employee.name.isEmpty() ? employee.userid : employee.userid + u' ' + employee.name);
}

QString DayDialog::explanation() const
{
    return m_explanation->toPlainText();
}

void DayDialog::refresh()
{
    const EmployeeSheet sheet = RunEmployeeSheet(*m_setup.database, *m_setup.store, m_setup.employee.userid, m_setup.date,
                                                 m_setup.date, m_setup.now());
    if (sheet.outcome.status == SheetOutcome::NoRules)
        m_explanation->setPlainText(text(NoRules));
    else if (sheet.outcome.status != SheetOutcome::Done)
        m_explanation->setPlainText(text(SheetDatabaseFailed, {sheet.outcome.error.text}));
    else
        explain(sheet.days.value(0), !sheet.outcome.lockedMonths.isEmpty());
    m_correctionLocked->setVisible(!sheet.outcome.lockedMonths.isEmpty());
    m_leaveLocked->setVisible(!sheet.outcome.lockedMonths.isEmpty());
    m_overtimeLocked->setVisible(!sheet.outcome.lockedMonths.isEmpty());
    proposeCorrectionTime(sheet.days.value(0));
    listEntries();
    showLeaveBalance();
}

void DayDialog::showLeaveBalance()
{
    LeaveTaken leave{m_leaveKind->currentText().trimmed(), std::nullopt};
    readLeaveSpan(m_leaveSpan, m_leaveFrom, m_leaveTo, &leave);
    LeaveBalanceChange change;
    DatabaseError error;
    if (!ReadLeaveBalanceChange(*m_setup.database, *m_setup.store, m_setup.employee.userid, leave, m_setup.date,
                                m_setup.now(), &change, &error))
        m_leaveBalance->setText(text(BalancesFailed, {error.text}));
    else
        m_leaveBalance->setText(BalanceChangeLine(change, *m_setup.language));
    m_leaveBalance->setVisible(!m_leaveBalance->text().isEmpty());
}

void DayDialog::proposeCorrectionTime(const DailyRow &day)
{
    // The punch a clerk most likely adds: the missing one at the shift's time.
    if (!day.instance)
        return;
    if (day.status == DayStatus::MissingOut || (day.in && !day.out))
        m_correctionTime->setDateTime(day.instance->end);
    else if (day.status == DayStatus::MissingIn || day.status == DayStatus::Absent)
        m_correctionTime->setDateTime(day.instance->start);
}

void DayDialog::explain(const DailyRow &day, bool locked)
{
    const SheetEmployee &employee = m_setup.employee;
    const auto time = [this](const std::optional<QDateTime> &at) { return at ? SheetTimeText(*at) : text(NoneText); };
    const auto use = [this](PunchUse used) {
        switch (used) {
        case PunchUse::In: return text(UseIn);
        case PunchUse::Out: return text(UseOut);
        case PunchUse::Pair: return text(UsePair);
        case PunchUse::Between: return text(UseBetween);
        case PunchUse::Merged: return text(UseMerged);
        case PunchUse::Outside: return text(UseOutside);
        }
        return QString();
    };
    const auto overtime = [this](std::optional<OvertimeKind> kind) {
        return !kind ? text(NoneText)
            : kind == OvertimeKind::Rest ? text(OvertimeRest) : kind == OvertimeKind::Holiday ? text(OvertimeHoliday)
                                                                                           : text(OvertimeWeekday);
    };
    QStringList lines;
    if (locked)
        lines += text(LockedDayNote, {m_setup.month.isEmpty() ? m_setup.date.toString(QStringLiteral("yyyy-MM")) : m_setup.month});
    lines += text(EmployeeLine, {employeeText(), employee.department ? VisibleText(DepartmentWithName(employee)) : text(NoneText),
                                 m_setup.date.toString(Qt::ISODate), WeekdaySymbol(m_setup.date.dayOfWeek())});
    QString shift = day.shift.isEmpty() ? text(NoShift) : text(ShiftLine, {VisibleText(day.shift)});
    if (!day.calendarNote.isEmpty())
        shift += QStringLiteral("(%1)").arg(VisibleText(day.calendarNote));
    lines += shift;
    if (day.instance)
        lines += text(InstanceLine, {SheetTimeText(day.instance->start), SheetTimeText(day.instance->end),
                                     SheetTimeText(day.instance->windowStart), SheetTimeText(day.instance->windowEnd)});
    lines += day.punches.isEmpty() ? text(NoPunches) : text(PunchesLine);
    for (const SheetPunch &punch : day.punches) {
        // The check type in words (上班, 下班, 外出…), as the importer's report says it.
        const QString type = punch.type.isEmpty() ? QStringLiteral("-") : m_checkTypes.value(punch.type, VisibleText(punch.type));
        QString line = text(PunchLine, {SheetTimeText(punch.time), type, use(punch.use)});
        if (punch.correction)
            line += text(CorrectionNoteLine, {int(punch.correction->id), VisibleText(punch.correction->enteredBy),
                                          SheetTimeText(punch.correction->enteredAt), VisibleText(punch.correction->reason)});
        lines += line;
    }
    // A day with one punch says which it counts as and which is missing, never "签到无".
    // A lone punch is the day's in or out without the day having both.
    const auto used = [&day](std::optional<QDateTime> at, PunchUse wanted) {
        for (const SheetPunch &punch : day.punches) {
            if (!at && punch.use == wanted)
                at = punch.time;
        }
        return at;
    };
    const std::optional<QDateTime> in = used(day.in, PunchUse::In);
    const std::optional<QDateTime> out = used(day.out, PunchUse::Out);
    if (in && out)
        lines += text(InOutLine, {time(in), time(out)});
    else if (in)
        lines += text(InOnlyLine, {time(in)});
    else if (out)
        lines += text(OutOnlyLine, {time(out)});
    else if (!day.punches.isEmpty())
        lines += text(NoInOutLine);
    lines += text(MinutesLine, {day.workedMinutes, day.lateMinutes, day.earlyMinutes, day.overtimeMinutes,
                                overtime(day.overtimeKind), QString::number(day.absentHalfDays / 2.0)});
    // Measured and counted differ by units and approval; the rule says how.
    if (day.overtimeApproved)
        lines += text(OvertimeApprovedLine, {day.overtimeMeasured, *day.overtimeApproved, day.overtimeMinutes});
    else if (day.overtimeMeasured != day.overtimeMinutes)
        lines += text(OvertimeMeasuredLine, {day.overtimeMeasured, day.overtimeMinutes});
    if (day.leave && day.leave->byTheHour())
        lines += text(LeaveLine, {VisibleText(day.leave->kind),
                                  text(LeaveHoursTaken, {clockText(*day.leave->fromTime), clockText(*day.leave->toTime),
                                                         QString::number(day.leaveMinutes / 60.0)})});
    else if (day.leave)
        lines += text(LeaveLine, {VisibleText(day.leave->kind),
                                  day.leave->half ? u' ' + text(*day.leave->half == HalfDay::Morning ? DayMorning : DayAfternoon)
                                                  : QString()});
    // Leave beyond a balance is taken all the same; the day says so.
    DayBalanceLeft left;
    DatabaseError error;
    if (!ReadDayBalanceLeft(*m_setup.database, *m_setup.store, m_setup.employee.userid, day, m_setup.now(), &left, &error))
        lines += text(BalancesFailed, {error.text});
    else if (const QString line = BalanceLeftLine(left, *m_setup.language); !line.isEmpty())
        lines += line;
    lines += text(StatusLine, {DayStatusLabel(day.status) + u' ' + DayStatusSymbol(day.status)});
    lines += PlanInWords(day, *m_setup.language);
    lines += text(RuleLine, {VisibleText(RuleInWords(day.rule, *m_setup.language))});
    m_explanation->setPlainText(lines.join(u'\n'));
}

void DayDialog::listEntries()
{
    m_entries->clear();
    const auto by = [this](const QString &user, const QString &role) { return WhoText(user, role, *m_setup.language); };
    const auto state = [&](const SheetStore::Entry &entry) {
        if (entry.withdrawnBy.isEmpty())
            return text(EntryStands);
        const QString who = by(entry.withdrawnBy, entry.withdrawnRole);
        // An entry withdrawn before reasons were kept has none.
        return entry.withdrawnReason.isEmpty()
            ? text(EntryWithdrawn, {who, SheetTimeText(entry.withdrawnAt)})
            : text(EntryWithdrawnWhy, {who, SheetTimeText(entry.withdrawnAt), VisibleText(entry.withdrawnReason)});
    };
    const auto add = [&](const SheetStore::Entry &entry, SheetStore::Kind kind, const QString &what) {
        const QString kindText = kind == SheetStore::Kind::Correction ? text(KindCorrection)
            : kind == SheetStore::Kind::Leave                      ? text(KindLeave)
                                                                   : text(KindOvertime);
        auto *item = new QTreeWidgetItem(m_entries, {QString::number(entry.id), kindText,
                                                     what, by(entry.enteredBy, entry.enteredRole), SheetTimeText(entry.enteredAt),
                                                     state(entry)});
        item->setData(KindColumn, kKindRole, int(kind));
    };
    const PunchSpan span = PunchSpanFor(m_setup.date, m_setup.date);
    QList<SheetStore::Correction> corrections;
    QList<SheetStore::Leave> leave;
    QList<SheetStore::OvertimeApproval> approvals;
    DatabaseError error;
    if (!m_setup.store->listCorrections(m_setup.employee.userid, &corrections, &error)
        || !m_setup.store->listLeave(m_setup.employee.userid, &leave, &error)
        || !m_setup.store->listOvertime(m_setup.employee.userid, &approvals, &error)) {
        m_setup.prompts->showMessage(text(SheetDatabaseFailed, {error.text}));
        return;
    }
    // The corrections that could count on this day: those in its punches' span.
    for (const SheetStore::Correction &entry : std::as_const(corrections)) {
        if (entry.time >= span.first && entry.time < span.until)
            add(entry, SheetStore::Kind::Correction, text(CorrectionText, {SheetTimeText(entry.time), VisibleText(entry.reason)}));
    }
    for (const SheetStore::Leave &entry : std::as_const(leave)) {
        if (entry.leave.from > m_setup.date || entry.leave.to < m_setup.date)
            continue;
        const QString half = entry.leave.half
            ? u' ' + text(*entry.leave.half == HalfDay::Morning ? DayMorning : DayAfternoon)
            : entry.leave.fromTime && entry.leave.toTime
            ? text(LeaveHoursPart, {clockText(*entry.leave.fromTime), clockText(*entry.leave.toTime)})
            : QString();
        add(entry, SheetStore::Kind::Leave,
            text(LeaveText, {entry.leave.from.toString(Qt::ISODate), entry.leave.to.toString(Qt::ISODate),
                             VisibleText(entry.leave.kind), half}));
    }
    for (const SheetStore::OvertimeApproval &entry : std::as_const(approvals)) {
        if (entry.date == m_setup.date)
            add(entry, SheetStore::Kind::Overtime,
                text(OvertimeText, {entry.date.toString(Qt::ISODate), entry.minutes, VisibleText(entry.reason)}));
    }
}

void DayDialog::OnAddCorrection()
{
    const QString reason = m_correctionReason->text().trimmed();
    if (reason.isEmpty()) {
        m_setup.prompts->showMessage(text(ReasonRequired));
        return;
    }
    const QDateTime time = m_correctionTime->dateTime();
    qint64 id = 0;
    std::optional<SheetStore::LockRefusal> refused;
    DatabaseError error;
    const bool stored = m_setup.store->addCorrection(m_setup.employee.userid, QDateTime(time.date(), time.time(), Qt::UTC), reason,
                                                     OperatingSystemUser(), m_setup.now(), &id, &refused, &error);
    if (settleEntry(stored, refused, error))
        m_correctionReason->clear();
}

void DayDialog::OnAddLeave()
{
    const QString kind = m_leaveKind->currentText().trimmed();
    if (kind.isEmpty()) {
        m_setup.prompts->showMessage(text(LeaveKindRequired));
        return;
    }
    LeaveEntry leave;
    leave.employee = m_setup.employee.userid;
    leave.from = leave.to = m_setup.date;
    leave.kind = kind;
    readLeaveSpan(m_leaveSpan, m_leaveFrom, m_leaveTo, &leave);
    if (leave.fromTime && !hoursMeetTheShift(leave))
        return;
    qint64 id = 0;
    std::optional<SheetStore::LockRefusal> refused;
    DatabaseError error;
    const bool stored = m_setup.store->addLeave(leave, OperatingSystemUser(), m_setup.now(), &id, &refused, &error);
    settleEntry(stored, refused, error);
}

void DayDialog::OnApproveOvertime()
{
    const QString reason = m_overtimeReason->text().trimmed();
    if (reason.isEmpty()) {
        m_setup.prompts->showMessage(text(ReasonRequired));
        return;
    }
    qint64 id = 0;
    std::optional<SheetStore::LockRefusal> refused;
    DatabaseError error;
    const bool stored = m_setup.store->approveOvertime(m_setup.employee.userid, m_setup.date, m_overtimeMinutes->value(), reason,
                                                       OperatingSystemUser(), m_setup.now(), &id, &refused, &error);
    if (settleEntry(stored, refused, error))
        m_overtimeReason->clear();
}

bool DayDialog::settleEntry(bool stored, const std::optional<SheetStore::LockRefusal> &refused, const DatabaseError &error)
{
    if (!stored) {
        m_setup.prompts->showMessage(text(SaveFailed, {error.text}));
        return false;
    }
    if (refused) {
        showRefusal(*refused, EntryInLockedMonth);
        return false;
    }
    refresh();
    Q_EMIT entriesChanged(m_setup.employee.userid);
    return true;
}

// Leave by the hour must meet the day's shift, as kvq leave add asks; false
// (told) when it does not or the database failed.
bool DayDialog::hoursMeetTheShift(const LeaveEntry &leave)
{
    if (*leave.toTime <= *leave.fromTime) {
        m_setup.prompts->showMessage(text(LeaveHoursReversed));
        return false;
    }
    HoursLeaveFit fit;
    DatabaseError error;
    if (!FitStoredHoursLeave(*m_setup.database, *m_setup.store, leave, &fit, &error)) {
        m_setup.prompts->showMessage(text(SaveFailed, {error.text}));
        return false;
    }
    const QString date = leave.from.toString(Qt::ISODate);
    if (fit.shifts.isEmpty())
        m_setup.prompts->showMessage(text(LeaveHoursNoShift, {date}));
    else if (!fit.meets)
        m_setup.prompts->showMessage(text(LeaveHoursOutside, {clockText(*leave.fromTime), clockText(*leave.toTime), date,
                                                              VisibleText(fit.shifts.join(u'/'))}));
    return fit.meets;
}

void DayDialog::showRefusal(const SheetStore::LockRefusal &refused, const MessageText &message)
{
    m_setup.prompts->showMessage(LockStandingText(message, refused.month, *refused.standing, *m_setup.language));
}

void DayDialog::OnWithdraw()
{
    const QTreeWidgetItem *item = m_entries->currentItem();
    if (!item) {
        m_setup.prompts->showMessage(text(ChooseEntry));
        return;
    }
    const qint64 id = item->text(IdColumn).toLongLong();
    // Asked first, with what is withdrawn; Cancel leaves it standing.
    const QString kind = item->text(KindColumn);
    const std::optional<QString> reason =
        m_setup.askReason(text(WithdrawTitle, {kind, int(id)}), text(WithdrawQuestion, {kind, item->text(2)}));
    if (!reason)
        return;
    SheetStore::Withdrawal result = SheetStore::Withdrawal::Done;
    std::optional<SheetStore::LockRefusal> refused;
    DatabaseError error;
    if (!m_setup.store->withdraw(SheetStore::Kind(item->data(KindColumn, kKindRole).toInt()), id, *reason,
                                 OperatingSystemUser(), m_setup.now(), &result, &refused, &error)) {
        m_setup.prompts->showMessage(text(WithdrawFailed, {error.text}));
        return;
    }
    if (result == SheetStore::Withdrawal::Refused) {
        showRefusal(*refused, WithdrawalInLockedMonth);
        return;
    }
    if (result != SheetStore::Withdrawal::Done) {
        m_setup.prompts->showMessage(text(AlreadyWithdrawn, {int(id)}));
        return;
    }
    refresh();
    Q_EMIT entriesChanged(m_setup.employee.userid);
}
