#include "ReasonPrompt.h"

#include "widgets/MessageBox.h"

#include <QInputDialog>
#include <QPushButton>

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

int ChooseButton(QWidget *parent, const QString &title, const QString &text, const QStringList &buttons)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
    QList<QAbstractButton *> added;
    for (const QString &button : buttons)
        added += box.addButton(button, added.isEmpty() ? QMessageBox::AcceptRole : QMessageBox::RejectRole);
    box.setDefaultButton(qobject_cast<QPushButton *>(added.value(0)));
    box.exec();
    return int(added.indexOf(box.clickedButton()));
}
