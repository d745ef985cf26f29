#include "BalanceDialog.h"

#include "AttendanceMessages.h"
#include "SheetThread.h"

#include "core/BalanceWriters.h"
#include "text/LanguageFile.h"
#include "text/VisibleText.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

void BalanceTableModel::setBalances(BalanceColumns balances)
{
    beginResetModel();
    m_balances = std::move(balances);
    m_texts.clear();
    for (const SheetEmployee &employee : std::as_const(m_balances.employees))
        m_texts += BalanceTexts(employee, m_balances.years.value(employee.userid));
    endResetModel();
}

int BalanceTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_texts.size());
}

int BalanceTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(BalanceTitles().size());
}

QVariant BalanceTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_texts.size())
        return {};
    if (role == Qt::DisplayRole)
        return VisibleText(m_texts[index.row()].value(index.column()));
    if (role == Qt::TextAlignmentRole)
        return int((index.column() < 2 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    if (role == Qt::BackgroundRole) {
        // Each balance's left and overdrawn cells on a red ground when below zero.
        const BalanceYear &year = m_balances.years[m_balances.employees[index.row()].userid];
        const QString title = BalanceTitles().value(index.column());
        const bool comp = title.startsWith(QStringLiteral("调休余额")) || title == QStringLiteral("调休透支");
        const bool annual = title.startsWith(QStringLiteral("年假余额")) || title == QStringLiteral("年假透支");
        if ((comp && year.comp.overdrawn) || (annual && year.annual.overdrawn))
            return QColor(0xff, 0xc7, 0xce);
    }
    return {};
}

QVariant BalanceTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The unit on a line of its own keeps seventeen columns within a screen's width.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return BalanceTitles().value(section).replace(u'(', QStringLiteral("\n("));
    return QAbstractTableModel::headerData(section, orientation, role);
}

BalanceDialog::BalanceDialog(BalanceDialogSetup setup, QWidget *parent)
    : QDialog(parent)
    , m_setup(std::move(setup))
    , m_model(new BalanceTableModel(this))
{
    using namespace Msg::Kqd;
    const LanguageFile &language = *m_setup.language;
    setObjectName(QStringLiteral("BalanceDialog"));
    setWindowTitle(language.message(BalancesTitle));
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *yearLabel = new QLabel(language.message(BalancesYear), this);
    m_year = new QSpinBox(this);
    m_year->setObjectName(QStringLiteral("balanceYear"));
    m_year->setRange(1990, 2100);
    m_year->setValue(m_setup.year);
    yearLabel->setBuddy(m_year);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("balanceStatus"));
    top->addWidget(yearLabel);
    top->addWidget(m_year);
    top->addWidget(m_status, 1);
    layout->addLayout(top);

    auto *split = new QSplitter(Qt::Vertical, this);
    m_table = new QTableView(split);
    m_table->setObjectName(QStringLiteral("balanceTable"));
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_explanation = new QPlainTextEdit(split);
    m_explanation->setObjectName(QStringLiteral("balanceExplanation"));
    m_explanation->setReadOnly(true);
    m_explanation->setPlaceholderText(language.message(BalancesChooseEmployee));
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    layout->addWidget(split, 1);
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(language.message(BalancesClose), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    connect(m_year, &QSpinBox::valueChanged, this, &BalanceDialog::showYear);
    connect(m_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &BalanceDialog::explainSelected);
    resize(1300, 640);
    showYear(m_setup.year);
}

BalanceDialog::~BalanceDialog()
{
    if (m_thread) {
        m_thread->requestInterruption();
        m_thread->wait();
    }
}

void BalanceDialog::showYear(int year)
{
    if (SheetThread *old = std::exchange(m_thread, nullptr)) {
        old->disconnect(this);
        old->requestInterruption();
        old->wait(); // a year given up stops at its next employee
        old->deleteLater();
    }
    m_model->setBalances({});
    m_explanation->clear();
    m_status->setText(m_setup.language->message(Msg::Kqd::BalancesComputing, {year}));
    auto result = std::make_shared<BalanceColumns>();
    const BalanceRequest request{QDate(year, 12, 31), {}, std::nullopt};
    const QDateTime moment = m_setup.now ? m_setup.now() : QDateTime::currentDateTime();
    m_thread = new SheetThread(
        m_setup.database, PayPeriod::of(request.until, 1),
        [result, request, moment](AttendanceDatabase &database, SheetStore &store, SheetSink &) {
            *result = ReadBalanceColumns(database, store, request, moment,
                                         [] { return QThread::currentThread()->isInterruptionRequested(); });
        },
        this);
    connect(m_thread, &QThread::finished, this, [this, result, year] {
        SheetThread *thread = std::exchange(m_thread, nullptr);
        thread->deleteLater();
        const LanguageFile &language = *m_setup.language;
        const BalanceOutcome &outcome = result->outcome;
        if (!thread->opened())
            m_status->setText(language.message(Msg::Kqd::BalancesFailed, {thread->openError().text}));
        else if (outcome.status == BalanceOutcome::NoRules)
            m_status->setText(language.message(Msg::Kqd::BalancesNoRules));
        else if (outcome.status == BalanceOutcome::DatabaseFailed)
            m_status->setText(language.message(Msg::Kqd::BalancesFailed, {outcome.error.text}));
        else if (outcome.status == BalanceOutcome::TooLong)
            m_status->setText(language.message(Msg::Kqd::BalancesTooLong, {outcome.start.toString(Qt::ISODate)}));
        else
            m_status->setText(language.message(Msg::Kqd::BalancesComputed,
                                               {year, int(result->employees.size()), QDate(year, 12, 31).toString(Qt::ISODate)}));
        m_model->setBalances(std::move(*result));
        if (m_model->rowCount() > 0)
            m_table->selectRow(0);
    });
    m_thread->start();
}

void BalanceDialog::explainSelected()
{
    const int row = m_table->currentIndex().row();
    const BalanceColumns &balances = m_model->balances();
    if (row < 0 || row >= balances.employees.size()) {
        m_explanation->clear();
        return;
    }
    const SheetEmployee &employee = balances.employees[row];
    const QString who = employee.name.isEmpty() ? employee.userid : employee.userid + u' ' + employee.name;
    QStringList lines{m_setup.language->message(Msg::Kqd::BalancesExplainTitle, {VisibleText(who)})};
    lines += BalanceExplanation(balances.years.value(employee.userid), m_setup.language);
    m_explanation->setPlainText(lines.join(u'\n'));
}
