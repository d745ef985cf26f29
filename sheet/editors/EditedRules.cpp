#include "EditedRules.h"

#include "EditorMessages.h"
#include "RulesText.h"

EditedRules::EditedRules(const EditorEnvironment &environment)
    : m_environment(environment)
{
}

std::optional<SheetDatabase> OpenEditorDatabase(const EditorEnvironment &environment, QWidget *parent)
{
    DatabaseError error;
    bool tablesFailed = false;
    std::optional<SheetDatabase> opened = OpenSheetDatabase(environment.database, &error, &tablesFailed);
    if (!opened)
        environment.tell(parent, environment.text(tablesFailed ? Msg::Kqd::TablesNotUsable : Msg::Kqd::DatabaseNotOpened, {error.text}));
    return opened;
}

bool EditedRules::open(QWidget *parent)
{
    m_database = OpenEditorDatabase(m_environment, parent);
    return m_database && load(parent, &m_rules);
}

bool EditedRules::load(QWidget *parent, SheetRules *rules)
{
    std::optional<SheetRules> stored;
    DatabaseError error;
    if (!m_database->store->loadRules(&stored, &error)) {
        m_environment.tell(parent, m_environment.text(Msg::Kqd::DatabaseNotOpened, {error.text}));
        return false;
    }
    *rules = stored.value_or(SheetRules());
    return true;
}

bool EditedRules::store(QWidget *parent, const std::function<void(SheetRules &rules)> &putIn, QList<RulesProblem> *refused)
{
    SheetRules rules;
    if (!load(parent, &rules))
        return false;
    putIn(rules);
    const QList<RulesProblem> problems = CheckRules(rules);
    if (refused)
        *refused = problems;
    if (!problems.isEmpty()) {
        m_environment.tell(parent, RulesProblemsMessage(m_environment.language,
                                                        m_environment.text(Msg::Kqd::RulesRefused, {int(RulesProblemCount(problems))}),
                                                        problems));
        return false;
    }
    DatabaseError error;
    if (!m_database->store->replaceRules(rules, OperatingSystemUser(), WallClockNow(), &error)) {
        m_environment.tell(parent, m_environment.text(Msg::Kqd::DatabaseFailed, {error.text}));
        return false;
    }
    m_rules = rules;
    m_environment.changed();
    return true;
}
