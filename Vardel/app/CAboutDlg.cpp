/*
 * Builds the about dialog from its template and lets its OK button accept it.
 */
#include "CAboutDlg.h"

#include "VardelDialogs.h"

#include <QPushButton>

CAboutDlg::CAboutDlg(QWidget *parent)
    : QDialog(parent)
{
    buildDialog(this, AboutDialogTemplate());
    connect(control<QPushButton>(this, VardelId::Ok), &QPushButton::clicked, this, &QDialog::accept);
}
