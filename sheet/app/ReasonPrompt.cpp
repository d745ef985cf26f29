#include "ReasonPrompt.h"

#include "widgets/MessageBox.h"

#include <QInputDialog>

std::optional<QString> AskReason(QWidget *parent, const QString &title, const QString &label, const QString &emptyWarning)
{
    for (;;) {
        bool ok = false;
        const QString reason = QInputDialog::getText(parent, title, label, QLineEdit::Normal, QString(), &ok).trimmed();
        if (!ok)
            return std::nullopt;
        if (!reason.isEmpty())
            return reason;
        ShowMessageBox(parent, QMessageBox::Information, title, emptyWarning, QMessageBox::Ok);
    }
}
