#include "RulesExchange.h"

#include "EditedRules.h"
#include "EditorMessages.h"
#include "RulesText.h"

#include "core/RulesFile.h"
#include "text/VisibleText.h"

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
                                                      problems));
        return false;
    }
    std::optional<SheetDatabase> opened = OpenEditorDatabase(environment, parent);
    if (!opened)
        return false;
    DatabaseError error;
    if (!opened->store->replaceRules(*rules, OperatingSystemUser(), WallClockNow(), &error)) {
        environment.tell(parent, environment.text(Msg::Kqd::DatabaseFailed, {error.text}));
        return false;
    }
    environment.changed();
    environment.tell(parent, environment.text(Msg::Kqd::RulesImported,
                                              {VisibleText(path), int(rules->shifts.size()), int(rules->assignments.size())}));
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
