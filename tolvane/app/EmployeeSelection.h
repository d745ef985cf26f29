#pragma once

#include "core/EmployeeEntries.h"

#include <QList>

class CtolvaneDlg;
class QWidget;

// Employees chosen for one action: the entry texts and the rows they came from.
struct SelectionList
{
    QList<ChosenEntry> entries;
    QList<quint32> chosenRows;
};

// What the main dialog needs of the employee selection dialog (CUpTemplate):
// it is handed a target list, fills it on its own OK and then calls the
// owner's UpdateSelectionTips.
class EmployeeSelection
{
public:
    virtual ~EmployeeSelection() = default;

    virtual QWidget *window() = 0;
    virtual void setTarget(CtolvaneDlg *owner, EntryMode mode, SelectionList *target) = 0;
};
