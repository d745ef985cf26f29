#include "EditedRules.h"

#include "EditorMessages.h"
#include "RulesExchangeMessages.h"
#include "RulesText.h"

#include "core/SheetJson.h"
#include "employees/StaffStore.h"
#include "text/VisibleText.h"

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
    // The teams are the employees store's; a database without its tables
    // (one the attendance software made) keeps none, and none are made here.
    QList<StaffEmployee> staff;
    if (StaffTablesKept(*m_database->database) && !StaffStore(*m_database->database).employees(&staff, &error)) {
        m_environment.tell(parent, m_environment.text(Msg::Kqd::EmployeesNotRead, {error.text}));
        return;
    }
    for (const StaffEmployee &employee : std::as_const(staff)) {
        if (employee.team && !m_teams.contains(*employee.team))
            m_teams += *employee.team;
    }
    m_teams.sort();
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

EmployeeNames EditedRules::employeeNames() const
{
    EmployeeNames names;
    for (const EmployeeRecord &employee : m_employees)
        names.insert(employee.userid, employee.name);
    return names;
}

ProblemNames EditedRules::problemNames(const SheetRules &rules) const
{
    return ProblemNames(rules, employeeNames());
}

QString StoredByText(const RulesVersion &version)
{
    return VisibleText(version.role.isEmpty() ? version.storedBy : version.storedBy + u'/' + version.role);
}

bool TellStoreOutcome(const EditorEnvironment &environment, QWidget *parent, const RulesHistory::Stored &stored,
                      const SheetRules &rules)
{
    switch (stored.outcome) {
    case RulesHistory::Outcome::Stored:
        return true;
    case RulesHistory::Outcome::PeriodsLocked:
        environment.tell(parent, environment.text(Msg::Kqd::PeriodsLocked,
                                                  {rules.periodStartDay, stored.lockedMonths.join(QStringLiteral(", "))}));
        return false;
    case RulesHistory::Outcome::Changed:
        break;
    }
    environment.tell(parent, environment.text(Msg::Kqd::RulesChangedMeanwhile,
                                              {StoredByText(stored.version), SheetTimeText(stored.version.storedAt),
                                               stored.version.number}));
    return false;
}

void CarryRenames(QList<Assignment> &assignments, const QHash<QString, QString> &shifts, const QHash<QString, QString> &rotations)
{
    // Each name is looked up once, so that two shifts that swap names swap in
    // the assignments too.
    for (Assignment &assignment : assignments) {
        assignment.shift = shifts.value(assignment.shift, assignment.shift);
        for (QString &candidate : assignment.shifts)
            candidate = shifts.value(candidate, candidate);
        assignment.rotation = rotations.value(assignment.rotation, assignment.rotation);
    }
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
    // The editor's part goes into the rules as stored when it is stored, in
    // the history's transaction: another clerk's version stored meanwhile
    // gets the part put in again, never overwritten by what this one read.
    SheetRules rules;
    QList<RulesProblem> problems;
    const auto putInChecked = [&](SheetRules &stored) {
        putIn(stored);
        problems = CheckRules(stored);
        rules = stored;
        return problems.isEmpty();
    };
    RulesHistory::Stored stored;
    bool edited = false;
    DatabaseError error;
    if (!RulesHistory(*m_database->database).change(putInChecked, OperatingSystemUser(), WallClockNow(), &stored, &edited,
                                                     &error)) {
        m_environment.tell(parent, m_environment.text(Msg::Kqd::DatabaseFailed, {error.text}));
        return false;
    }
    if (refused)
        *refused = problems;
    if (!edited) {
        m_environment.tell(parent, RulesProblemsMessage(m_environment.language,
                                                        m_environment.text(Msg::Kqd::RulesRefused, {int(RulesProblemCount(problems))}),
                                                        problems, problemNames(rules)));
        return false;
    }
    if (!TellStoreOutcome(m_environment, parent, stored, rules))
        return false;
    m_rules = rules;
    m_environment.changed();
    return true;
}
