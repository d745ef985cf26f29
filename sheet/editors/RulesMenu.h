#pragma once

#include "EditorEnvironment.h"

#include "database/DatabaseValues.h"

#include <functional>

class QMenu;
class QMenuBar;
class QWidget;

// The rules menu of the attendance program's main window: the shifts, the
// assignments, the calendar, leave, the leave kinds and balances, and the
// rules file in and out. An editor
// that stores a change calls rulesChanged, so the window computes again; each
// opens on the month that shownMonth gives (a day of it).
void AddRulesMenu(QMenuBar *menuBar, QWidget *parent, const DatabaseSetting &database, std::function<void()> rulesChanged,
                  std::function<QDate()> shownMonth);

// The same with every service given (tests).
QMenu *AddRulesMenu(QMenuBar *menuBar, QWidget *parent, const EditorEnvironment &environment);
