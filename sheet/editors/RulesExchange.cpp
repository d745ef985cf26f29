#include "RulesExchange.h"

#include "core/ProblemNames.h"

#include "EditedRules.h"
#include "EditorMessages.h"
#include "RulesExchangeMessages.h"
#include "RulesText.h"

#include "core/RulesCounts.h"
#include "core/RulesFile.h"
#include "core/RulesHistory.h"
#include "core/SheetJson.h"
#include "text/VisibleText.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The last stored version, as the question shows it.
struct Standing
{
    std::optional<SheetRules> rules;
    std::optional<RulesVersion> version;
};

bool readStanding(const EditorEnvironment &environment, QWidget *parent, AttendanceDatabase &database, Standing *standing,
                  QList<RulesVersion> *versions)
{
    RulesHistory history(database);
    DatabaseError error;
    int number = 0;
    if (!history.list(versions, &error) || !history.latest(&standing->rules, &number, &error)) {
        environment.tell(parent, environment.text(Msg::Kqd::DatabaseNotOpened, {error.text}));
        return false;
    }
    // Number and list are read apart; a version stored between them is
    // caught when storing.
    if (number > 0 && number <= versions->size())
        standing->version = versions->at(number - 1);
    return true;
}

QString countsText(const EditorEnvironment &environment, const SheetRules &before, const SheetRules &after)
{
    const RulesCounts was = CountRules(before);
    const RulesCounts will = CountRules(after);
    return environment.text(Msg::Kqd::ReplaceCounts, {was.shifts, will.shifts, was.assignments, will.assignments,
                                                      was.holidays, will.holidays, was.workdays, will.workdays, was.leave,
                                                      will.leave});
}

// Asks with what will be replaced, then stores inside one transaction that
// refuses when another version came in since the question: nothing is
// decided from what the question showed.
std::optional<RulesVersion> storeAfterQuestion(const EditorEnvironment &environment, QWidget *parent,
                                               AttendanceDatabase &database, const Standing &standing,
                                               const QString &heading, const SheetRules &rules)
{
    const QString question = heading + QStringLiteral("\n\n")
        + countsText(environment, standing.rules.value_or(SheetRules()), rules) + QStringLiteral("\n\n")
        + environment.text(Msg::Kqd::ReplaceAsk);
    if (!environment.ask(parent, question))
        return std::nullopt;
    RulesHistory::Stored stored;
    DatabaseError error;
    if (!RulesHistory(database).store(rules, OperatingSystemUser(), WallClockNow(),
                                      standing.version ? standing.version->number : 0, &stored, &error)) {
        environment.tell(parent, environment.text(Msg::Kqd::DatabaseFailed, {error.text}));
        return std::nullopt;
    }
    if (!TellStoreOutcome(environment, parent, stored, rules))
        return std::nullopt;
    environment.changed();
    return stored.version;
}

} // namespace

void ImportRulesFile(const EditorEnvironment &environment, QWidget *parent)
{
    const QString path = environment.openFile(parent, environment.text(Msg::Kqd::RulesFileFilter));
    if (!path.isEmpty())
        ImportRulesFrom(environment, parent, path);
}

void ExportRulesFile(const EditorEnvironment &environment, QWidget *parent)
{
    const QString path = environment.saveFile(parent, environment.text(Msg::Kqd::RulesFileName), environment.text(Msg::Kqd::RulesFileFilter));
    if (!path.isEmpty())
        ExportRulesTo(environment, parent, path);
}

bool ImportRulesFrom(const EditorEnvironment &environment, QWidget *parent, const QString &path)
{
    SmallFile file;
    QList<RulesProblem> problems;
    const std::optional<SheetRules> rules = ReadRulesFile(path, &file, &problems);
    if (file.outcome != SmallFile::Read && file.outcome != SmallFile::TooLong) {
        environment.tell(parent, SmallFileProblem(environment.language, path, file, kMaxRulesFileBytes));
        return false;
    }
    if (!rules) {
        environment.tell(parent, RulesProblemsMessage(environment.language,
                                                      environment.text(Msg::Kqd::RulesFileRefused,
                                                                       {VisibleText(path), int(RulesProblemCount(problems))}),
                                                      problems, ProblemNames(file.bytes, {})));
        return false;
    }
    std::optional<SheetDatabase> opened = OpenEditorDatabase(environment, parent);
    Standing standing;
    QList<RulesVersion> versions;
    if (!opened || !readStanding(environment, parent, *opened->database, &standing, &versions))
        return false;
    const QString heading = standing.version
        ? environment.text(Msg::Kqd::ImportReplaces, {VisibleText(path), standing.version->number, StoredByText(*standing.version),
                                                      SheetTimeText(standing.version->storedAt)})
        : environment.text(Msg::Kqd::ImportFirst, {VisibleText(path)});
    const std::optional<RulesVersion> stored = storeAfterQuestion(environment, parent, *opened->database, standing, heading, *rules);
    if (!stored)
        return false;
    const RulesCounts counts = CountRules(*rules);
    environment.tell(parent, environment.text(Msg::Kqd::RulesImported,
                                              {VisibleText(path), stored->number, counts.shifts, counts.assignments,
                                               counts.holidays, counts.workdays, counts.leave}));
    return true;
}

bool ExportRulesTo(const EditorEnvironment &environment, QWidget *parent, const QString &path)
{
    std::optional<SheetDatabase> opened = OpenEditorDatabase(environment, parent);
    if (!opened)
        return false;
    std::optional<SheetRules> rules;
    DatabaseError error;
    if (!opened->store->loadRules(&rules, &error)) {
        environment.tell(parent, environment.text(Msg::Kqd::DatabaseNotOpened, {error.text}));
        return false;
    }
    QString reason;
    if (!WriteRulesFile(path, rules.value_or(SheetRules()), &reason)) {
        environment.tell(parent, environment.text(Msg::Kqd::RulesNotWritten, {VisibleText(path), reason}));
        return false;
    }
    QString message = environment.text(Msg::Kqd::RulesExported, {VisibleText(path)});
    if (!rules)
        message += u'\n' + environment.text(Msg::Kqd::NoRulesYet);
    environment.tell(parent, message);
    return true;
}

void ShowRulesHistory(const EditorEnvironment &environment, QWidget *parent)
{
    std::optional<SheetDatabase> opened = OpenEditorDatabase(environment, parent);
    if (!opened)
        return;
    QList<RulesVersion> versions;
    DatabaseError error;
    if (!RulesHistory(*opened->database).list(&versions, &error)) {
        environment.tell(parent, environment.text(Msg::Kqd::DatabaseNotOpened, {error.text}));
        return;
    }
    opened.reset();
    if (versions.isEmpty()) {
        environment.tell(parent, environment.text(Msg::Kqd::NoRulesHistory));
        return;
    }
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("rulesHistory"));
    dialog.setWindowTitle(environment.text(Msg::Kqd::RulesHistoryTitle));
    auto *layout = new QVBoxLayout(&dialog);
    auto *table = new QTableWidget(int(versions.size()), 4, &dialog);
    table->setObjectName(QStringLiteral("versions"));
    table->setHorizontalHeaderLabels({environment.text(Msg::Kqd::ColumnVersion), environment.text(Msg::Kqd::ColumnStoredBy),
                                      environment.text(Msg::Kqd::ColumnServerRole), environment.text(Msg::Kqd::ColumnStoredAt)});
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    // Newest first: the one in use on top.
    for (qsizetype i = 0; i < versions.size(); ++i) {
        const RulesVersion &version = versions[versions.size() - 1 - i];
        auto *number = new QTableWidgetItem(environment.text(i == 0 ? Msg::Kqd::VersionInUse : Msg::Kqd::VersionNumber,
                                                             {version.number}));
        number->setData(Qt::UserRole, version.number);
        table->setItem(int(i), 0, number);
        table->setItem(int(i), 1, new QTableWidgetItem(VisibleText(version.storedBy)));
        table->setItem(int(i), 2, new QTableWidgetItem(VisibleText(version.role)));
        table->setItem(int(i), 3, new QTableWidgetItem(SheetTimeText(version.storedAt)));
    }
    table->resizeColumnsToContents();
    layout->addWidget(table);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, &dialog);
    QPushButton *restore = buttons->addButton(environment.text(Msg::Kqd::RestoreVersion), QDialogButtonBox::AcceptRole);
    restore->setObjectName(QStringLiteral("restore"));
    restore->setEnabled(false);
    QObject::connect(table, &QTableWidget::itemSelectionChanged, restore,
                     [table, restore] { restore->setEnabled(!table->selectedItems().isEmpty()); });
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.resize(560, 360);
    if (dialog.exec() != QDialog::Accepted || table->selectedItems().isEmpty())
        return;
    RestoreRulesVersion(environment, parent, table->item(table->currentRow(), 0)->data(Qt::UserRole).toInt());
}

bool RestoreRulesVersion(const EditorEnvironment &environment, QWidget *parent, int number)
{
    std::optional<SheetDatabase> opened = OpenEditorDatabase(environment, parent);
    Standing standing;
    QList<RulesVersion> versions;
    if (!opened || !readStanding(environment, parent, *opened->database, &standing, &versions))
        return false;
    std::optional<SheetRules> rules;
    DatabaseError error;
    if (!RulesHistory(*opened->database).version(number, &rules, &error)) {
        environment.tell(parent, environment.text(Msg::Kqd::DatabaseNotOpened, {error.text}));
        return false;
    }
    if (!rules || number > versions.size() || !standing.version) {
        environment.tell(parent, environment.text(Msg::Kqd::NoSuchVersion, {number}));
        return false;
    }
    const RulesVersion &chosen = versions[number - 1];
    const QString heading = environment.text(Msg::Kqd::RestoreReplaces,
                                             {number, StoredByText(chosen), SheetTimeText(chosen.storedAt), standing.version->number,
                                              StoredByText(*standing.version), SheetTimeText(standing.version->storedAt)});
    const std::optional<RulesVersion> stored = storeAfterQuestion(environment, parent, *opened->database, standing, heading, *rules);
    if (!stored)
        return false;
    const RulesCounts counts = CountRules(*rules);
    environment.tell(parent, environment.text(Msg::Kqd::RulesRestored,
                                              {number, stored->number, counts.shifts, counts.assignments, counts.holidays,
                                               counts.workdays, counts.leave}));
    return true;
}
