#include "EditedRules.h"

#include "EditorMessages.h"
#include "RulesText.h"

#include <algorithm>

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
    if (!m_database || !load(parent, &m_rules))
        return false;
    readEmployees(parent);
    return true;
}

void EditedRules::readEmployees(QWidget *parent)
{
    // Without them the editors still work, on numbers: the rest is told.
    DatabaseError error;
    if (!m_database->database->readEmployees([this](const EmployeeRecord &employee) { m_employees += employee; }, &error))
        m_environment.tell(parent, m_environment.text(Msg::Kqd::EmployeesNotRead, {error.text}));
}

QList<int> EditedRules::departments() const
{
    QList<int> departments;
    for (const EmployeeRecord &employee : m_employees)
        departments += employee.department;
    std::sort(departments.begin(), departments.end());
    departments.erase(std::unique(departments.begin(), departments.end()), departments.end());
    return departments;
}

ProblemNames EditedRules::problemNames(const SheetRules &rules) const
{
    EmployeeNames names;
    for (const EmployeeRecord &employee : m_employees)
        names.insert(employee.userid, employee.name);
    return ProblemNames(rules, std::move(names));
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
                                                        problems, problemNames(rules)));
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
