#include "ReasonPrompt.h"

#include "core/TextLimits.h"
#include "widgets/MessageBox.h"

#include <QInputDialog>
#include <QPushButton>
#include <QLineEdit>

std::optional<QString> AskReason(QWidget *parent, const QString &title, const QString &label, const QString &emptyWarning)
{
    for (;;) {
        QInputDialog dialog(parent);
        dialog.setWindowTitle(title);
        dialog.setLabelText(label);
        dialog.setTextValue(QString());
        // No longer than the sheet keeps a reason.
        if (auto *edit = dialog.findChild<QLineEdit *>())
            edit->setMaxLength(int(kMaxReasonChars));
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        const QString reason = dialog.textValue().trimmed();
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
