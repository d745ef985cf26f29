#pragma once

#include "OperatorPrompts.h"

#include <QStringList>

// Prompts of the command-line tool: messages go to standard error; a file is
// replaced only when the operator said so on the command line, otherwise the
// question is answered with cancel and the file name remembered.
class ConsolePrompts : public OperatorPrompts
{
public:
    explicit ConsolePrompts(bool replaceExisting);

    void showMessage(const QString &text) override;
    ReplaceAnswer confirmReplace(const QString &filePath) override;

    bool anyMessage() const { return m_messages > 0; }

private:
    bool m_replaceExisting;
    int m_messages = 0;
};

// Writes a line to standard output or standard error in the locale's encoding.
void printOut(const QString &line);
void printError(const QString &line);
