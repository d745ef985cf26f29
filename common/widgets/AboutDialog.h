#pragma once

#include "DialogTemplate.h"

#include <QDialog>

// Dialog 100 of both programs: the program's icon, name and version.
DialogTemplate AboutDialogTemplate(const QString &programName, int iconId, const QString &iconPath);

class CAboutDlg : public QDialog
{
public:
    CAboutDlg(const DialogTemplate &tmpl, QWidget *parent);
};
