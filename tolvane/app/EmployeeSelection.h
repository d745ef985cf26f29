#pragma once

#include "core/EmployeeEntries.h"

#include <QDialog>
#include <QList>

// Employees chosen for one action: the entry texts and the rows they came from.
struct SelectionList
{
    QList<ChosenEntry> entries;
    QList<quint32> chosenRows;
};

// What the main dialog needs of the employee selection dialog (CUpTemplate):
// it is handed a target list, fills it on its own OK and says so with
// confirmed().
class EmployeeSelection : public QDialog
{
    Q_OBJECT

public:
    using QDialog::QDialog;

    virtual void setTarget(EntryMode mode, SelectionList *target) = 0;

Q_SIGNALS:
    void confirmed(); // the target list holds the new choice
};
