#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

// Asks for a reason (a lock's, an unlock's, a withdrawal's) in an input dialog until one is
// given; none when cancelled. emptyWarning is said when OK comes with none.
std::optional<QString> AskReason(QWidget *parent, const QString &title, const QString &label, const QString &emptyWarning);

// Asks a question with a button for each answer, the first the default;
// the index of the one chosen, -1 when the box is closed without one.
int ChooseButton(QWidget *parent, const QString &title, const QString &text, const QStringList &buttons);
