#pragma once

#include "OperatorPrompts.h"

#include <QStringList>

// Prompts of the command-line tool: messages go to standard error, and the
// question before replacing a file gets the answer the command line chose.
class ConsolePrompts : public OperatorPrompts
{
public:
    explicit ConsolePrompts(ReplaceAnswer answer);

    void showMessage(const QString &text) override;
    ReplaceAnswer confirmReplace(const QString &filePath) override;

private:
    ReplaceAnswer m_answer;
};

// Writes a line to standard output or standard error in the locale's encoding.
void printOut(const QString &line);
void printError(const QString &line);
