#include "StaffMenu.h"

#include "EmployeeListDialog.h"
#include "StaffMessages.h"

#include "text/ProgramLocations.h"

#include <QMenu>
#include <QMenuBar>

void AddStaffMenu(QMenuBar *menuBar, QWidget *parent, const DatabaseSetting &database, std::function<void()> changed)
{
    EditorEnvironment environment;
    environment.database = database;
    environment.language = LanguageFile(ProgramLocations::current().languageFile);
    environment.rulesChanged = std::move(changed);
    AddStaffMenu(menuBar, parent, environment);
}

QMenu *AddStaffMenu(QMenuBar *menuBar, QWidget *parent, const EditorEnvironment &environment)
{
    QMenu *menu = menuBar->addMenu(environment.text(Msg::Kqd::MenuStaff));
    menu->setObjectName(QStringLiteral("menuStaff"));
    QAction *list = menu->addAction(environment.text(Msg::Kqd::MenuEmployees));
    list->setObjectName(QStringLiteral("actionEmployees"));
    QObject::connect(list, &QAction::triggered, menu, [environment, parent] {
        auto *dialog = new EmployeeListDialog(environment, parent);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        if (!dialog->load()) {
            delete dialog;
            return;
        }
        QObject::connect(dialog, &QDialog::finished, dialog, [environment] { environment.changed(); });
        dialog->open();
    });
    return menu;
}
