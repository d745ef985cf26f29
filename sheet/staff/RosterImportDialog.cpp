#include "RosterImportDialog.h"

#include "StaffSession.h"
#include "StaffMessages.h"
#include "StaffWords.h"

#include "disk/SmallFile.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QThread>
#include <QVBoxLayout>

#include <memory>

namespace {

// A preview shows this many lines; the summary counts them all.
constexpr int kShownLines = 5000;

} // namespace

using namespace Msg::Kqd;

RosterImportDialog::RosterImportDialog(const EditorEnvironment &environment, QWidget *parent)
    : QDialog(parent)
    , m_environment(environment)
{
    setWindowTitle(environment.text(RosterDialogTitle));
    m_table = new QTableWidget(0, 3, this);
    m_table->setObjectName(QStringLiteral("preview"));
    m_table->setHorizontalHeaderLabels({environment.text(RosterLineTitle), environment.text(RosterColumnTitle), environment.text(RosterWhat)});
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_summary = new QLabel(environment.text(RosterChecking), this);
    m_summary->setObjectName(QStringLiteral("summary"));
    m_summary->setWordWrap(true);
    m_import = new QPushButton(environment.text(RosterStore), this);
    m_import->setObjectName(QStringLiteral("store"));
    m_import->setEnabled(false);
    connect(m_import, &QPushButton::clicked, this, [this] { start(false); });
    m_close = new QPushButton(environment.text(StaffClose), this);
    connect(m_close, &QPushButton::clicked, this, &RosterImportDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_import);
    buttons->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addWidget(m_table, 1);
    layout->addLayout(buttons);
    resize(620, 480);
}

bool RosterImportDialog::choose()
{
    const QString path = m_environment.openFile(this, m_environment.text(RosterFilter));
    return !path.isEmpty() && preview(path);
}

bool RosterImportDialog::preview(const QString &path)
{
    const SmallFile file = ReadSmallRegularFile(path, kMaxRosterBytes);
    switch (file.outcome) {
    case SmallFile::Read:
        break;
    case SmallFile::NotRegular:
        m_environment.tell(parentWidget(), m_environment.text(RosterNotRegular, {path}));
        return false;
    case SmallFile::TooLong:
        m_environment.tell(parentWidget(), m_environment.text(RosterTooLong, {path, int(kMaxRosterBytes >> 20)}));
        return false;
    case SmallFile::Missing:
    case SmallFile::Failed:
        m_environment.tell(parentWidget(), m_environment.text(RosterNotReadable, {path, file.error}));
        return false;
    }
    m_bytes = file.bytes;
    start(true);
    return true;
}

void RosterImportDialog::reject()
{
    if (!m_storing)
        QDialog::reject();
}

void RosterImportDialog::start(bool dryRun)
{
    m_import->setEnabled(false);
    m_storing = !dryRun;
    m_close->setEnabled(!m_storing);
    m_summary->setText(m_environment.text(dryRun ? RosterChecking : RosterStoring));
    // The worker has a connection of its own; what it found comes back whole.
    auto run = std::make_shared<Run>();
    const DatabaseSetting setting = m_environment.database;
    const QByteArray bytes = m_bytes;
    const QString adds = m_environment.text(RosterAdds, {QStringLiteral("%1")});
    const QString changes = m_environment.text(RosterChanges, {QStringLiteral("%1")});
    QThread *worker = QThread::create([run, setting, bytes, dryRun, adds, changes] {
        DatabaseError error;
        const std::unique_ptr<StaffSession> session = StaffSession::open(setting, &error);
        if (!session) {
            run->outcome.error = error;
            return;
        }
        run->outcome = ImportRoster(*session->store, bytes, dryRun, session->author(),
                                    [&](int line, const QString &userid, StaffStore::Applied applied) {
                                        if (run->lines.size() < kShownLines)
                                            run->lines += {line, (applied == StaffStore::Applied::Added ? adds : changes).arg(userid)};
                                    });
    });
    // The thread goes when it ends, whether or not the window is still there.
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    connect(worker, &QThread::finished, this, [this, run, dryRun] { show(*run, dryRun); });
    worker->start();
}

void RosterImportDialog::show(const Run &run, bool dryRun)
{
    m_storing = false;
    m_close->setEnabled(true);
    const RosterOutcome &outcome = run.outcome;
    m_table->setRowCount(0);
    const auto addRow = [this](const QString &line, const QString &column, const QString &text) {
        const int row = m_table->rowCount();
        m_table->insertRow(row);
        m_table->setItem(row, 0, new QTableWidgetItem(line));
        m_table->setItem(row, 1, new QTableWidgetItem(column));
        m_table->setItem(row, 2, new QTableWidgetItem(text));
    };
    switch (outcome.status) {
    case RosterOutcome::Failed:
        m_summary->setText(m_environment.text(StaffNotStored, {outcome.error.text}));
        break;
    case RosterOutcome::Refused:
        for (const RosterProblem &problem : outcome.problems)
            addRow(problem.line ? QString::number(problem.line) : QString(), problem.column, ProblemWords(m_environment, problem));
        m_summary->setText(m_environment.text(RosterRefused, {int(outcome.problems.size() + outcome.unnamedProblems)}));
        break;
    case RosterOutcome::Checked:
        for (const auto &[line, text] : run.lines)
            addRow(QString::number(line), QString(), text);
        m_summary->setText(m_environment.text(RosterChecked, {outcome.added, outcome.changed, outcome.unchanged}));
        m_import->setEnabled(true);
        break;
    case RosterOutcome::Applied:
        for (const auto &[line, text] : run.lines)
            addRow(QString::number(line), QString(), text);
        m_summary->setText(m_environment.text(RosterStored, {outcome.added, outcome.changed, outcome.unchanged}));
        break;
    }
    if (dryRun)
        Q_EMIT checked();
    else
        Q_EMIT stored();
}
