#include "RulesMenu.h"

#include "AssignmentsEditor.h"
#include "CalendarEditor.h"
#include "EditorMessages.h"
#include "LeaveEditor.h"
#include "LeaveKindsEditor.h"
#include "RulesExchange.h"
#include "RulesExchangeMessages.h"
#include "ShiftsEditor.h"

#include "text/ProgramLocations.h"

#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>

namespace {

// Opens an editor over the window, without waiting for it.
template <typename Editor>
void openEditor(const EditorEnvironment &environment, QWidget *parent)
{
    auto *editor = new Editor(environment, parent);
    editor->setAttribute(Qt::WA_DeleteOnClose);
    if (!editor->load()) {
        delete editor;
        return;
    }
    editor->open();
}

// The file's dialogs and messages say what they do: the item's words
// without its key and dots ("导入规则文件(&I)..." is 导入规则文件).
EditorEnvironment titledBy(EditorEnvironment environment, const MessageText &item)
{
    static const QRegularExpression keyAndDots(QStringLiteral("\\(&.\\)|&|\\.\\.\\.$"));
    environment.dialogTitle = environment.text(item).remove(keyAndDots).trimmed();
    return environment;
}

} // namespace

void AddRulesMenu(QMenuBar *menuBar, QWidget *parent, const DatabaseSetting &database, std::function<void()> rulesChanged,
                  std::function<QDate()> shownMonth)
{
    EditorEnvironment environment;
    environment.database = database;
    environment.language = LanguageFile(ProgramLocations::current().languageFile);
    environment.rulesChanged = std::move(rulesChanged);
    environment.shownMonth = std::move(shownMonth);
    AddRulesMenu(menuBar, parent, environment);
}

QMenu *AddRulesMenu(QMenuBar *menuBar, QWidget *parent, const EditorEnvironment &environment)
{
    QMenu *menu = menuBar->addMenu(environment.text(Msg::Kqd::MenuRules));
    const auto add = [&](const MessageText &text, std::function<void()> open) {
        QObject::connect(menu->addAction(environment.text(text)), &QAction::triggered, menu, std::move(open));
    };
    add(Msg::Kqd::MenuShifts, [environment, parent] { openEditor<ShiftsEditor>(environment, parent); });
    add(Msg::Kqd::MenuAssignments, [environment, parent] { openEditor<AssignmentsEditor>(environment, parent); });
    add(Msg::Kqd::MenuCalendar, [environment, parent] { openEditor<CalendarEditor>(environment, parent); });
    add(Msg::Kqd::MenuLeave, [environment, parent] { openEditor<LeaveEditor>(environment, parent); });
    add(Msg::Kqd::MenuLeaveKinds, [environment, parent] { openEditor<LeaveKindsEditor>(environment, parent); });
    menu->addSeparator();
    add(Msg::Kqd::MenuImportRules, [titled = titledBy(environment, Msg::Kqd::MenuImportRules), parent] { ImportRulesFile(titled, parent); });
    add(Msg::Kqd::MenuExportRules, [titled = titledBy(environment, Msg::Kqd::MenuExportRules), parent] { ExportRulesFile(titled, parent); });
    add(Msg::Kqd::MenuRulesHistory, [titled = titledBy(environment, Msg::Kqd::MenuRulesHistory), parent] { ShowRulesHistory(titled, parent); });
    return menu;
}
