/*
 * Shows the notice dialog with Ok and Cancel wired to accept and reject; noticeText reads the edit
 * control directly, so the dialog must still exist then.
 */
#include "CNoteDlg.h"

#include "ComposerDialogs.h"
#include "core/CommandText.h"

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
    return WithCrLfBreaks(controlText(findControl(this, ComposerId::NoticeEdit)));
}
