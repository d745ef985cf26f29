#include "EditorEnvironment.h"

#include "EditorMessages.h"
#include "ReasonPrompt.h"

#include "widgets/FileDialogFolder.h"
#include "widgets/MessageBox.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {


// More lines than a message box shows on a small screen.
constexpr int kLongMessageLines = 15;

void showLongMessage(QWidget *parent, const QString &title, const QString &message)
{
    QDialog box(parent);
    box.setWindowTitle(title);
    auto *layout = new QVBoxLayout(&box);
    auto *text = new QPlainTextEdit(message, &box);
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    layout->addWidget(text);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    layout->addWidget(buttons);
    box.resize(640, 420);
    box.exec();
}

} // namespace

QString EditorEnvironment::titleFor(const QWidget *parent) const
{
    if (!dialogTitle.isEmpty())
        return dialogTitle;
    return parent ? parent->window()->windowTitle() : QString();
}

void EditorEnvironment::tell(QWidget *parent, const QString &message) const
{
    if (showMessage)
        return showMessage(parent, message);
    if (message.count(u'\n') >= kLongMessageLines)
        return showLongMessage(parent, titleFor(parent), message);
    ShowMessageBox(parent, QMessageBox::Information, titleFor(parent), message,
                   QMessageBox::Ok);
}

bool EditorEnvironment::ask(QWidget *parent, const QString &question) const
{
    if (askQuestion)
        return askQuestion(parent, question);
    return ShowMessageBox(parent, QMessageBox::Question, titleFor(parent), question, QMessageBox::Ok | QMessageBox::Cancel,
                          QMessageBox::Cancel)
        == QMessageBox::Ok;
}

std::optional<QString> EditorEnvironment::reason(QWidget *parent, const QString &question) const
{
    if (askReasonText)
        return askReasonText(parent, question);
    return AskReason(parent, titleFor(parent), question, text(Msg::Kqd::WithdrawReasonRequired));
}

QString EditorEnvironment::openFile(QWidget *parent, const QString &filter, const QString &title) const
{
    const QString path = chooseOpenFile ? chooseOpenFile(parent, filter)
                                        : QFileDialog::getOpenFileName(parent, title.isEmpty() ? titleFor(parent) : title,
                                                                       FileDialogStart(QString()), filter);
    RememberFileDialogChoice(path);
    return path;
}

QString EditorEnvironment::saveFile(QWidget *parent, const QString &suggestedName, const QString &filter) const
{
    const QString path = chooseSaveFile
        ? chooseSaveFile(parent, suggestedName, filter)
        : QFileDialog::getSaveFileName(parent, titleFor(parent), FileDialogStart(suggestedName), filter);
    RememberFileDialogChoice(path);
    return path;
}

void EditorEnvironment::changed() const
{
    if (rulesChanged)
        rulesChanged();
}

QDate EditorEnvironment::month() const
{
    const QDate shown = shownMonth ? shownMonth() : QDate();
    const QDate day = shown.isValid() ? shown : QDate::currentDate();
    return QDate(day.year(), day.month(), 1);
}
