#include "LeaveKindsEditor.h"

#include "EditorControls.h"
#include "EditorMessages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The combo boxes' items in the order of the enums they show.
constexpr LeaveKindRule::Counts kCounts[] = {LeaveKindRule::Counts::Paid, LeaveKindRule::Counts::Unpaid,
                                             LeaveKindRule::Counts::Attended};
constexpr LeaveKindRule::Balance kBalances[] = {LeaveKindRule::Balance::None, LeaveKindRule::Balance::Comp,
                                                LeaveKindRule::Balance::Annual};

template <typename Value, std::size_t N>
int indexOf(const Value (&values)[N], Value value)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (values[i] == value)
            return int(i);
    }
    return 0;
}

QString monthDayText(const std::optional<std::pair<int, int>> &day)
{
    return day ? QStringLiteral("%1-%2").arg(day->first, 2, 10, QLatin1Char('0')).arg(day->second, 2, 10, QLatin1Char('0'))
               : QString();
}

// Empty: through the year's end. Text not of the form is kept as a day that
// does not exist, so that the core refuses it in its words with the field.
std::optional<std::pair<int, int>> monthDayOf(const QString &text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2})-(\\d{1,2})$"));
    const QRegularExpressionMatch match = form.match(text.trimmed());
    if (!match.hasMatch())
        return std::pair{0, 0};
    return std::pair{match.captured(1).toInt(), match.captured(2).toInt()};
}

} // namespace

LeaveKindsEditor::LeaveKindsEditor(EditorEnvironment environment, QWidget *parent)
    : QDialog(parent)
    , m_environment(std::move(environment))
    , m_rules(m_environment)
{
    using namespace Msg::Kqd;
    const auto text = [this](const MessageText &message) { return m_environment.text(message); };
    setWindowTitle(text(LeaveKindsTitle));

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("kinds"));
    auto *listLabel = new QLabel(text(LeaveKindsList), this);
    listLabel->setBuddy(m_list);
    const ListColumn column = NewListColumn(m_list, text(Add), text(Remove), this);
    column.add->setObjectName(QStringLiteral("addKind"));
    m_remove = column.remove;
    m_remove->setObjectName(QStringLiteral("removeKind"));
    column.layout->insertWidget(0, listLabel);

    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("kindName"));
    m_counts = new QComboBox(this);
    m_counts->setObjectName(QStringLiteral("kindCounts"));
    m_counts->addItems({text(CountsPaid), text(CountsUnpaid), text(CountsAttended)});
    m_balance = new QComboBox(this);
    m_balance->setObjectName(QStringLiteral("kindBalance"));
    m_balance->addItems({text(BalanceNone), text(BalanceComp), text(BalanceAnnual)});
    auto *kindForm = new QFormLayout;
    kindForm->addRow(text(LeaveKindName), m_name);
    kindForm->addRow(text(LeaveKindCounts), m_counts);
    kindForm->addRow(text(LeaveKindBalance), m_balance);
    auto *hint = new QLabel(text(LeaveKindsHint), this);
    hint->setWordWrap(true);
    auto *kindColumn = new QVBoxLayout;
    kindColumn->addLayout(kindForm);
    kindColumn->addWidget(hint);
    kindColumn->addStretch(1);
    auto *kinds = new QHBoxLayout;
    kinds->addLayout(column.layout, 1);
    kinds->addLayout(kindColumn, 1);

    auto *balances = new QGroupBox(text(BalancesGroup), this);
    auto *balanceForm = new QFormLayout(balances);
    auto *balancesHint = new QLabel(text(BalancesHint), balances);
    balancesHint->setWordWrap(true);
    balanceForm->addRow(balancesHint);
    const char *overtimeNames[] = {"weekdayOvertime", "restOvertime", "holidayOvertime"};
    const MessageText *overtimeLabels[] = {&WeekdayOvertime, &RestOvertime, &HolidayOvertime};
    for (std::size_t kind = 0; kind < m_overtime.size(); ++kind) {
        m_overtime[kind] = new QComboBox(balances);
        m_overtime[kind]->setObjectName(QLatin1StringView(overtimeNames[kind]));
        m_overtime[kind]->addItems({text(OvertimePaid), text(OvertimeBanked)});
        balanceForm->addRow(text(*overtimeLabels[kind]), m_overtime[kind]);
    }
    m_expires = NewMinutesBox(balances);
    m_expires->setObjectName(QStringLiteral("compExpiresDays"));
    m_expires->setSpecialValueText(text(NeverExpires));
    balanceForm->addRow(text(CompExpires), m_expires);
    m_carryOver = NewMinutesBox(balances);
    m_carryOver->setObjectName(QStringLiteral("annualCarryOver"));
    balanceForm->addRow(text(CarryOver), m_carryOver);
    m_carryUntil = new QLineEdit(balances);
    m_carryUntil->setObjectName(QStringLiteral("annualCarryOverUntil"));
    m_carryUntil->setPlaceholderText(text(CarryOverUntilYearEnd));
    balanceForm->addRow(text(CarryOverUntil), m_carryUntil);
    m_fromGiven = new QCheckBox(text(BalancesFromGiven), balances);
    m_fromGiven->setObjectName(QStringLiteral("balancesFromGiven"));
    m_from = NewDateBox(QDate(m_environment.month().year(), 1, 1), balances);
    m_from->setObjectName(QStringLiteral("balancesFrom"));
    auto *from = new QHBoxLayout;
    from->addWidget(m_fromGiven);
    from->addWidget(m_from);
    from->addStretch(1);
    balanceForm->addRow(text(BalancesFrom), from);
    qobject_cast<QLabel *>(balanceForm->labelForField(from))->setBuddy(m_from);
    auto *fromHint = new QLabel(text(BalancesFromHint), balances);
    fromHint->setWordWrap(true);
    balanceForm->addRow(fromHint);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(kinds);
    layout->addWidget(balances);
    layout->addWidget(buttons);

    connect(column.add, &QPushButton::clicked, this, &LeaveKindsEditor::addKind);
    connect(m_remove, &QPushButton::clicked, this, &LeaveKindsEditor::removeKind);
    connect(m_list, &QListWidget::currentRowChanged, this, &LeaveKindsEditor::select);
    connect(m_name, &QLineEdit::textChanged, this, &LeaveKindsEditor::kindEdited);
    connect(m_counts, &QComboBox::currentIndexChanged, this, &LeaveKindsEditor::kindEdited);
    connect(m_balance, &QComboBox::currentIndexChanged, this, &LeaveKindsEditor::kindEdited);
    connect(m_fromGiven, &QCheckBox::toggled, m_from, &QWidget::setEnabled);
    connect(buttons, &QDialogButtonBox::accepted, this, &LeaveKindsEditor::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &LeaveKindsEditor::reject);
    select(-1);
    showBalances({});
}

bool LeaveKindsEditor::load()
{
    if (!m_rules.open(this))
        return false;
    m_kinds = m_rules.rules().leaveKinds;
    for (const LeaveKindRule &kind : std::as_const(m_kinds))
        m_list->addItem(kind.name);
    m_list->setCurrentRow(m_kinds.isEmpty() ? -1 : 0);
    showBalances(m_rules.rules().balances);
    return true;
}

void LeaveKindsEditor::accept()
{
    const BalanceRules balances = balancesShown();
    if (m_rules.store(this, [this, &balances](SheetRules &rules) {
            rules.leaveKinds = m_kinds;
            rules.balances = balances;
        }))
        QDialog::accept();
}

void LeaveKindsEditor::addKind()
{
    m_kinds += LeaveKindRule{m_environment.text(Msg::Kqd::NewLeaveKindName)};
    m_list->addItem(m_kinds.last().name);
    m_list->setCurrentRow(int(m_kinds.size()) - 1);
    m_name->setFocus();
    m_name->selectAll();
}

void LeaveKindsEditor::removeKind()
{
    const int row = m_list->currentRow();
    if (row < 0 || row >= m_kinds.size())
        return;
    // The leave entered stays as it is: a kind the rules do not list is paid.
    const QString name = m_kinds.takeAt(row).name;
    delete m_list->takeItem(row);
    m_environment.tell(this, m_environment.text(Msg::Kqd::LeaveKindRemoved, {name, name}));
}

void LeaveKindsEditor::select(int row)
{
    const bool chosen = row >= 0 && row < m_kinds.size();
    for (QWidget *field : std::initializer_list<QWidget *>{m_name, m_counts, m_balance, m_remove})
        field->setEnabled(chosen);
    const QSignalBlocker name(m_name), counts(m_counts), balance(m_balance);
    m_name->setText(chosen ? m_kinds[row].name : QString());
    m_counts->setCurrentIndex(chosen ? indexOf(kCounts, m_kinds[row].counts) : 0);
    m_balance->setCurrentIndex(chosen ? indexOf(kBalances, m_kinds[row].balance) : 0);
}

void LeaveKindsEditor::kindEdited()
{
    const int row = m_list->currentRow();
    if (row < 0 || row >= m_kinds.size())
        return;
    LeaveKindRule &kind = m_kinds[row];
    kind.name = m_name->text().trimmed();
    kind.counts = kCounts[m_counts->currentIndex()];
    kind.balance = kBalances[m_balance->currentIndex()];
    m_list->item(row)->setText(kind.name);
}

void LeaveKindsEditor::showBalances(const BalanceRules &balances)
{
    for (std::size_t kind = 0; kind < m_overtime.size(); ++kind)
        m_overtime[kind]->setCurrentIndex(balances.banked[kind] ? 1 : 0);
    m_expires->setValue(balances.compExpiresDays);
    m_carryOver->setValue(balances.annualCarryOver);
    m_carryUntil->setText(monthDayText(balances.annualCarryOverUntil));
    m_fromGiven->setChecked(balances.balancesFrom.isValid());
    m_from->setEnabled(balances.balancesFrom.isValid());
    if (balances.balancesFrom.isValid())
        m_from->setDate(balances.balancesFrom);
}

BalanceRules LeaveKindsEditor::balancesShown() const
{
    BalanceRules balances;
    for (std::size_t kind = 0; kind < m_overtime.size(); ++kind)
        balances.banked[kind] = m_overtime[kind]->currentIndex() == 1;
    balances.compExpiresDays = m_expires->value();
    balances.annualCarryOver = m_carryOver->value();
    balances.annualCarryOverUntil = monthDayOf(m_carryUntil->text());
    if (m_fromGiven->isChecked())
        balances.balancesFrom = m_from->date();
    return balances;
}
