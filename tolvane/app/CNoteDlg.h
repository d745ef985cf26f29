#pragma once

#include <QDialog>

// Dialog 134: the operator types the notice the terminal is to show.
class CNoteDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CNoteDlg(QWidget *parent);

    QString noticeText() const; // lines end in CR LF
};
