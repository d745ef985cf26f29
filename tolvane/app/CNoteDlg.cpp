#include "CNoteDlg.h"

#include "ComposerDialogs.h"

#include <QPushButton>

CNoteDlg::CNoteDlg(QWidget *parent)
    : QDialog(parent)
{
    buildDialog(this, NoticeDialogTemplate());
    connect(control<QPushButton>(this, ComposerId::Ok), &QPushButton::clicked, this, &QDialog::accept);
    connect(control<QPushButton>(this, ComposerId::Cancel), &QPushButton::clicked, this, &QDialog::reject);
}

QString CNoteDlg::noticeText() const
{
    // Lines end in CR LF, as the terminal has always received them from a Windows edit box.
    QString text = controlText(findControl(this, ComposerId::NoticeEdit));
    return text.replace(u'\n', QStringLiteral("\r\n"));
}
