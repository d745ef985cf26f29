/*
 * Puts the program's messages and questions to the user as message boxes over one parent widget,
 * and translates the button pressed into the ReplaceAnswer callers work with.
 */
#include "DialogPrompts.h"

#include "MessageBox.h"

DialogPrompts::DialogPrompts(QWidget *parent, QString title)
    : m_parent(parent)
    , m_title(std::move(title))
{
}

void DialogPrompts::showMessage(const QString &text)
{
    ShowMessageBox(m_parent, QMessageBox::Information, m_title, text, QMessageBox::Ok);
}

ReplaceAnswer DialogPrompts::confirmReplace(const QString &filePath)
{
    const auto answer = ShowMessageBox(
        m_parent, QMessageBox::Question, m_title,
        QStringLiteral("此位置已经包含同名文件:\n%1\n\n是否替换?").arg(filePath),
        QMessageBox::Yes | QMessageBox::YesToAll | QMessageBox::No | QMessageBox::Cancel,
        QMessageBox::No);
    switch (answer) {
    case QMessageBox::Yes:
        return ReplaceAnswer::Yes;
    case QMessageBox::YesToAll:
        return ReplaceAnswer::YesToAll;
    case QMessageBox::No:
        return ReplaceAnswer::No;
    // Any result but the three above counts as Cancel, so an unexpected one cannot cause a
    // replacement.
    default:
        return ReplaceAnswer::Cancel;
    }
}
