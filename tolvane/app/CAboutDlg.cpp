/*
 * Builds the about box from its template and accepts it on the Ok button.
 */
#include "CAboutDlg.h"

#include "ComposerDialogs.h"

#include <QPushButton>

CAboutDlg::CAboutDlg(QWidget *parent)
    : QDialog(parent)
{
    buildDialog(this, AboutDialogTemplate());
    connect(control<QPushButton>(this, ComposerId::Ok), &QPushButton::clicked, this, &QDialog::accept);
}
