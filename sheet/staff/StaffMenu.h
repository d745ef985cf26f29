#pragma once

#include "editors/EditorEnvironment.h"

#include "database/DatabaseValues.h"

#include <functional>

class QMenu;
class QMenuBar;
class QWidget;

// 员工 of the attendance program's main window: the employee list, from which
// the employees, the departments and the employee file are edited. changed is
// called when the list closes, so the window computes again.
void AddStaffMenu(QMenuBar *menuBar, QWidget *parent, const DatabaseSetting &database, std::function<void()> changed);

// The same with every service given (tests).
QMenu *AddStaffMenu(QMenuBar *menuBar, QWidget *parent, const EditorEnvironment &environment);
