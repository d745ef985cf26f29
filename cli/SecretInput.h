#pragma once

#include <QString>

#include <optional>

// One line of standard input for a secret. When standard input is a terminal
// the prompt goes to standard error and what is typed is not echoed.
// Nothing when the input ended first.
std::optional<QString> ReadSecretLine(const QString &prompt);
