#include "StaffMenu.h"

#include "EmployeeListDialog.h"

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
    QMenu *menu = menuBar->addMenu(QStringLiteral("员工(&E)"));
    menu->setObjectName(QStringLiteral("menuStaff"));
    QAction *list = menu->addAction(QStringLiteral("员工列表..."));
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
