#pragma once

#include <QString>

#include <optional>

class QWidget;

// Asks for a reason (a lock's, an unlock's) in an input dialog until one is
// given; none when cancelled. emptyWarning is said when OK comes with none.
std::optional<QString> AskReason(QWidget *parent, const QString &title, const QString &label, const QString &emptyWarning);
