#pragma once

#include "database/DatabaseValues.h"
#include "text/LanguageFile.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

// What the rules editors are given: the database, the language file, who to
// tell when stored rules changed, and the platform's message boxes and file
// dialogs, which tests replace.
struct EditorEnvironment
{
    DatabaseSetting database;
    LanguageFile language{QString()};
    std::function<void()> rulesChanged;
    // A day of the month the window shows; the editors open on it.
    std::function<QDate()> shownMonth;
    // What the dialogs of an action without a window of its own say in their
    // title (导入规则文件); empty: the parent window's title.
    QString dialogTitle;

    std::function<void(QWidget *parent, const QString &text)> showMessage;
    std::function<bool(QWidget *parent, const QString &question)> askQuestion;
    std::function<std::optional<QString>(QWidget *parent, const QString &question)> askReasonText;
    std::function<QString(QWidget *parent, const QString &filter)> chooseOpenFile;
    std::function<QString(QWidget *parent, const QString &suggestedName, const QString &filter)> chooseSaveFile;

    QString text(const MessageText &message, const QList<MessageArg> &args = {}) const
    {
        return language.message(message, args);
    }
    // An OK-only message with the dialog title (or the parent window's); a
    // long one in a box that scrolls, so that no line of it is cut off.
    void tell(QWidget *parent, const QString &message) const;
    // OK or Cancel, Cancel the default; true for OK.
    bool ask(QWidget *parent, const QString &question) const;
    // A reason asked with the question until one is given; none: cancelled.
    std::optional<QString> reason(QWidget *parent, const QString &question) const;
    // A file dialog titled with title, or as the messages are.
    QString openFile(QWidget *parent, const QString &filter, const QString &title = {}) const;
    QString saveFile(QWidget *parent, const QString &suggestedName, const QString &filter) const;
    void changed() const;
    QString titleFor(const QWidget *parent) const;
    // The first day of the month shown, or of the present month without a window.
    QDate month() const;
};
