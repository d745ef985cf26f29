#include "LeaveEditor.h"

#include "EditorControls.h"
#include "EditorMessages.h"
#include "EmployeeBox.h"
#include "RulesText.h"

#include "core/HoursLeaveCheck.h"
#include "core/SheetJson.h"
#include "text/VisibleText.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

enum HalfChoice { AllDay, MorningHalf, AfternoonHalf, ByHours };

enum Column { Number, From, To, Kind, Half, EnteredBy, EnteredAt, WithdrawnBy, WithdrawnAt, WithdrawnReason, Columns };

// On a server the database role stands beside the OS user.
QString who(const EditorEnvironment &environment, const QString &user, const QString &role)
{
    return role.isEmpty() ? VisibleText(user) : environment.text(Msg::Kqd::LeaveByRole, {VisibleText(user), VisibleText(role)});
}

// A change refused for a locked month, with who locked it, when and why.
QString lockedText(const EditorEnvironment &environment, const MessageText &message, const SheetStore::LockRefusal &refused)
{
    const SheetStore::LockEvent &lock = *refused.standing;
    return environment.text(message, {refused.month, who(environment, lock.by, lock.role), SheetTimeText(lock.at),
                                      VisibleText(lock.reason)});
}

} // namespace

LeaveEditor::LeaveEditor(EditorEnvironment environment, QWidget *parent)
    : QDialog(parent)
    , m_environment(std::move(environment))
    , m_rules(m_environment)
{
    const auto text = [this](const MessageText &message) { return m_environment.text(message); };
    setWindowTitle(text(Msg::Kqd::LeaveTitle));

    m_employee = new EmployeeBox(this);
    m_employee->setObjectName(QStringLiteral("employee"));
    m_employee->setMinimumContentsLength(12);
    m_month = new QDateEdit(m_environment.month(), this);
    m_month->setObjectName(QStringLiteral("month"));
    m_month->setDisplayFormat(QStringLiteral("yyyy-MM"));
    auto *show = new QPushButton(text(Msg::Kqd::Show), this);
    show->setObjectName(QStringLiteral("show"));
    auto *top = new QHBoxLayout;
    for (auto [label, field] : {std::pair<const MessageText *, QWidget *>{&Msg::Kqd::LeaveEmployeeKey, m_employee},
                                {&Msg::Kqd::LeaveMonthKey, m_month}}) {
        auto *named = new QLabel(text(*label), this);
        named->setBuddy(field);
        top->addWidget(named);
        top->addWidget(field);
    }
    top->addWidget(show);
    top->addStretch();

    m_table = new QTableWidget(0, Columns, this);
    m_table->setObjectName(QStringLiteral("leave"));
    m_table->setHorizontalHeaderLabels({text(Msg::Kqd::ColumnNumber), text(Msg::Kqd::FieldFrom), text(Msg::Kqd::FieldTo),
                                        text(Msg::Kqd::FieldKind), text(Msg::Kqd::FieldHalf), text(Msg::Kqd::ColumnEnteredBy),
                                        text(Msg::Kqd::ColumnEnteredAt), text(Msg::Kqd::ColumnWithdrawnBy),
                                        text(Msg::Kqd::ColumnWithdrawnAt), text(Msg::Kqd::ColumnWithdrawnReason)});
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->verticalHeader()->hide();
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the list for 撤销 and the entry under it; the arrows move in it.
    m_table->setTabKeyNavigation(false);
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("count"));
    auto *withdraw = new QPushButton(text(Msg::Kqd::Withdraw), this);
    withdraw->setObjectName(QStringLiteral("withdraw"));
    auto *under = new QHBoxLayout;
    under->addWidget(m_count, 1);
    under->addWidget(withdraw);

    auto *entry = new QGroupBox(text(Msg::Kqd::LeaveEntryTitle), this);
    m_from = NewDateBox(m_environment.month(), entry);
    m_from->setObjectName(QStringLiteral("from"));
    m_to = NewDateBox(m_environment.month(), entry);
    m_to->setObjectName(QStringLiteral("to"));
    m_kind = new QComboBox(entry);
    m_kind->setObjectName(QStringLiteral("kind"));
    m_kind->setEditable(true);
    m_kind->addItems(LanguageFile::splitList(text(Msg::Kqd::LeaveKinds)));
    m_half = new QComboBox(entry);
    m_half->setObjectName(QStringLiteral("half"));
    m_half->addItems({text(Msg::Kqd::WholeDay), text(Msg::Kqd::Morning), text(Msg::Kqd::Afternoon), text(Msg::Kqd::ByTheHour)});
    // Leave by the hour: its span in place of the half day.
    m_fromTime = NewTimeBox(QTime(9, 0), entry);
    m_fromTime->setObjectName(QStringLiteral("fromTime"));
    m_toTime = NewTimeBox(QTime(10, 0), entry);
    m_toTime->setObjectName(QStringLiteral("toTime"));
    auto *add = new QPushButton(text(Msg::Kqd::Add), entry);
    add->setObjectName(QStringLiteral("add"));
    auto *entryRows = new QVBoxLayout(entry);
    auto *dates = new QHBoxLayout;
    for (auto [label, field] : {std::pair<const MessageText *, QWidget *>{&Msg::Kqd::LeaveFromKey, m_from},
                                {&Msg::Kqd::LeaveToKey, m_to}, {&Msg::Kqd::LeaveKindKey, m_kind}}) {
        auto *named = new QLabel(text(*label), entry);
        named->setBuddy(field);
        dates->addWidget(named);
        dates->addWidget(field);
    }
    dates->addStretch(1);
    auto *part = new QHBoxLayout;
    auto *partLabel = new QLabel(text(Msg::Kqd::LeavePartKey), entry);
    partLabel->setBuddy(m_half);
    part->addWidget(partLabel);
    part->addWidget(m_half);
    for (auto [label, field] : {std::pair<const MessageText *, QWidget *>{&Msg::Kqd::EntryFromTime, m_fromTime},
                                {&Msg::Kqd::EntryToTime, m_toTime}}) {
        auto *named = new QLabel(text(*label), entry);
        named->setBuddy(field);
        part->addWidget(named);
        part->addWidget(field);
    }
    part->addWidget(add);
    part->addStretch(1);
    entryRows->addLayout(dates);
    entryRows->addLayout(part);
    const auto timesShown = [this] {
        const bool hours = m_half->currentIndex() == ByHours;
        m_fromTime->setEnabled(hours);
        m_toTime->setEnabled(hours);
    };
    connect(m_half, &QComboBox::currentIndexChanged, this, timesShown);
    timesShown();

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_table, 1);
    layout->addLayout(under);
    layout->addWidget(entry);
    layout->addWidget(buttons);
    resize(860, 460);

    connect(show, &QPushButton::clicked, this, &LeaveEditor::showList);
    connect(m_employee->lineEdit(), &QLineEdit::returnPressed, this, &LeaveEditor::showList);
    connect(m_employee, &QComboBox::activated, this, &LeaveEditor::showList);
    connect(add, &QPushButton::clicked, this, &LeaveEditor::addLeave);
    connect(withdraw, &QPushButton::clicked, this, &LeaveEditor::withdrawLeave);
    connect(buttons, &QDialogButtonBox::rejected, this, &LeaveEditor::reject);
}

bool LeaveEditor::load()
{
    if (!m_rules.open(this))
        return false;
    m_employee->setEmployees(m_rules.employees());
    showList();
    return true;
}

void LeaveEditor::showList()
{
    const QString employee = m_employee->employee();
    const QDate first(m_month->date().year(), m_month->date().month(), 1);
    const QDate last = first.addMonths(1).addDays(-1);
    QList<SheetStore::Leave> leave;
    DatabaseError error;
    if (!m_rules.store().listLeave(employee, &leave, &error)) {
        m_environment.tell(this, m_environment.text(Msg::Kqd::DatabaseNotOpened, {error.text}));
        return;
    }
    m_shown.clear();
    for (const SheetStore::Leave &entry : std::as_const(leave)) {
        if (entry.leave.from <= last && entry.leave.to >= first)
            m_shown += entry;
    }
    m_table->setRowCount(int(m_shown.size()));
    const QColor withdrawn = palette().color(QPalette::Disabled, QPalette::Text);
    const auto by = [this](const QString &user, const QString &role) { return who(m_environment, user, role); };
    for (int row = 0; row < m_shown.size(); ++row) {
        const SheetStore::Leave &entry = m_shown[row];
        // Leave by the hour (kvq leave add --time, the day dialog) shows its span.
        const QString half = entry.leave.fromTime && entry.leave.toTime
            ? entry.leave.fromTime->toString(QStringLiteral("HH:mm")) + u'-' + entry.leave.toTime->toString(QStringLiteral("HH:mm"))
            : !entry.leave.half ? m_environment.text(Msg::Kqd::WholeDay)
            : *entry.leave.half == HalfDay::Morning ? m_environment.text(Msg::Kqd::Morning)
                                                    : m_environment.text(Msg::Kqd::Afternoon);
        const QStringList cells{QString::number(entry.id), entry.leave.from.toString(Qt::ISODate),
                                entry.leave.to.toString(Qt::ISODate), VisibleText(entry.leave.kind), half,
                                by(entry.enteredBy, entry.enteredRole), SheetTimeText(entry.enteredAt),
                                entry.withdrawnBy.isEmpty() ? QString() : by(entry.withdrawnBy, entry.withdrawnRole),
                                entry.withdrawnBy.isEmpty() ? QString() : SheetTimeText(entry.withdrawnAt),
                                VisibleText(entry.withdrawnReason)};
        for (int column = 0; column < Columns; ++column) {
            auto *item = new QTableWidgetItem(cells[column]);
            if (!entry.withdrawnBy.isEmpty())
                item->setForeground(withdrawn);
            m_table->setItem(row, column, item);
        }
    }
    // New leave is entered for the month shown.
    if (m_from->date() < first || m_from->date() > last) {
        m_from->setDate(first);
        m_to->setDate(first);
    }
    m_count->setText(m_environment.text(Msg::Kqd::LeaveCount, {VisibleText(employee), first.toString(QStringLiteral("yyyy-MM")),
                                                               int(m_shown.size())}));
}

void LeaveEditor::addLeave()
{
    LeaveEntry leave;
    leave.employee = m_employee->employee();
    leave.from = m_from->date();
    leave.to = m_to->date();
    leave.kind = m_kind->currentText().trimmed();
    if (m_half->currentIndex() == MorningHalf || m_half->currentIndex() == AfternoonHalf)
        leave.half = m_half->currentIndex() == MorningHalf ? HalfDay::Morning : HalfDay::Afternoon;
    if (m_half->currentIndex() == ByHours) {
        leave.fromTime = m_fromTime->time();
        leave.toTime = m_toTime->time();
    }
    const QList<RulesProblem> problems = CheckLeaveEntry(leave);
    if (!problems.isEmpty()) {
        SheetRules entered;
        entered.leave = {leave};
        m_environment.tell(this, RulesProblemsMessage(m_environment.language,
                                                      m_environment.text(Msg::Kqd::LeaveRefused, {int(problems.size())}),
                                                      problems, m_rules.problemNames(entered)));
        return;
    }
    if (leave.fromTime && !hoursMeetTheShift(leave))
        return;
    qint64 id = 0;
    std::optional<SheetStore::LockRefusal> refused;
    DatabaseError error;
    if (!m_rules.store().addLeave(leave, OperatingSystemUser(), WallClockNow(), &id, &refused, &error)) {
        m_environment.tell(this, m_environment.text(Msg::Kqd::DatabaseFailed, {error.text}));
        return;
    }
    if (refused) {
        m_environment.tell(this, lockedText(m_environment, Msg::Kqd::LeaveInLockedMonth, *refused));
        return;
    }
    m_month->setDate(leave.from);
    showList();
    m_environment.changed();
}

// Leave by the hour must meet the day's shift, as kvq leave add and the day
// dialog ask; false (told) when it does not or the database failed.
bool LeaveEditor::hoursMeetTheShift(const LeaveEntry &leave)
{
    HoursLeaveFit fit;
    DatabaseError error;
    if (!FitStoredHoursLeave(m_rules.store().database(), m_rules.store(), leave, &fit, &error)) {
        m_environment.tell(this, m_environment.text(Msg::Kqd::DatabaseFailed, {error.text}));
        return false;
    }
    const QString employee = VisibleText(leave.employee);
    const QString date = leave.from.toString(Qt::ISODate);
    if (fit.shifts.isEmpty())
        m_environment.tell(this, m_environment.text(Msg::Kqd::EntryHoursNoShift, {employee, date}));
    else if (!fit.meets)
        m_environment.tell(this, m_environment.text(Msg::Kqd::EntryHoursOutside,
                                                    {leave.fromTime->toString(QStringLiteral("HH:mm")),
                                                     leave.toTime->toString(QStringLiteral("HH:mm")), employee, date,
                                                     VisibleText(fit.shifts.join(u'/'))}));
    return fit.meets;
}

void LeaveEditor::withdrawLeave()
{
    const int row = m_table->currentRow();
    if (row < 0 || row >= m_shown.size())
        return;
    const SheetStore::Leave chosen = m_shown[row];
    const qint64 id = chosen.id;
    // Asked first, with what is withdrawn; Cancel leaves it standing.
    const std::optional<QString> reason =
        m_environment.reason(this, m_environment.text(Msg::Kqd::LeaveWithdrawQuestion,
                                                      {int(id), VisibleText(chosen.userid), chosen.leave.from.toString(Qt::ISODate),
                                                       chosen.leave.to.toString(Qt::ISODate), VisibleText(chosen.leave.kind)}));
    if (!reason)
        return;
    SheetStore::Withdrawal result = SheetStore::Withdrawal::Done;
    std::optional<SheetStore::LockRefusal> refused;
    DatabaseError error;
    if (!m_rules.store().withdraw(SheetStore::Kind::Leave, id, *reason, OperatingSystemUser(), WallClockNow(), &result,
                                  &refused, &error)) {
        m_environment.tell(this, m_environment.text(Msg::Kqd::DatabaseFailed, {error.text}));
        return;
    }
    showList();
    switch (result) {
    case SheetStore::Withdrawal::Done:
        m_environment.changed();
        return;
    case SheetStore::Withdrawal::Refused:
        m_environment.tell(this, lockedText(m_environment, Msg::Kqd::LeaveWithdrawalInLockedMonth, *refused));
        return;
    case SheetStore::Withdrawal::NotFound:
    case SheetStore::Withdrawal::AlreadyWithdrawn:
        m_environment.tell(this, m_environment.text(result == SheetStore::Withdrawal::NotFound ? Msg::Kqd::LeaveNotFound
                                                                                                : Msg::Kqd::LeaveAlreadyWithdrawn,
                                                     {int(id)}));
        return;
    }
}
