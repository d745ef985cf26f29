#pragma once

#include "EditorEnvironment.h"

#include "core/ProblemNames.h"
#include "core/RulesCheck.h"
#include "core/RulesHistory.h"
#include "core/SheetDatabase.h"
#include "core/SheetRules.h"

#include <functional>
#include <optional>

class QWidget;

// The attendance database with the sheet's tables; a failure is told.
std::optional<SheetDatabase> OpenEditorDatabase(const EditorEnvironment &environment, QWidget *parent);

// Who stored a version, the server's role beside the user where there is one.
QString StoredByText(const RulesVersion &version);
// True when the rules were stored; else tells why not (a month they change
// is locked, or another version came in meanwhile).
bool TellStoreOutcome(const EditorEnvironment &environment, QWidget *parent, const RulesHistory::Stored &stored,
                      const SheetRules &rules);

// Old name -> new name of the shifts and rotations an editor renamed, into
// the assignments that name them.
void CarryRenames(QList<Assignment> &assignments, const QHash<QString, QString> &shifts, const QHash<QString, QString> &rotations);

// The stored rules as one editor's dialog works on them: read when it opens;
// on OK its part goes into the rules stored by then (another editor may have
// stored since), which the core checks whole before they are stored.
class EditedRules
{
public:
    explicit EditedRules(const EditorEnvironment &environment);

    // Opens the database and reads the rules; a failure is told.
    bool open(QWidget *parent);
    const SheetRules &rules() const { return m_rules; }
    SheetStore &store() { return *m_database->store; }
    // Userinfo's employees, read when the editor opened, and the departments
    // they are in, in order.
    const QList<EmployeeRecord> &employees() const { return m_employees; }
    QList<int> departments() const;
    // The teams (班组) the office keeps for its employees, in order.
    const QStringList &teams() const { return m_teams; }
    // Number -> name of employees().
    EmployeeNames employeeNames() const;
    // The names of what the problems of these rules concern.
    ProblemNames problemNames(const SheetRules &rules) const;

    // Stores the rules with the editor's part put in; false, with the
    // problems or the failure told, when nothing was stored.
    bool store(QWidget *parent, const std::function<void(SheetRules &rules)> &putIn, QList<RulesProblem> *refused = nullptr);

private:
    bool load(QWidget *parent, SheetRules *rules);
    void readEmployees(QWidget *parent);

    const EditorEnvironment &m_environment;
    std::optional<SheetDatabase> m_database;
    SheetRules m_rules;
    QList<EmployeeRecord> m_employees;
    QStringList m_teams;
};
