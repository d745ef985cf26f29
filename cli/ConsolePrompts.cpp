#include "ConsolePrompts.h"

#include "ConsoleLines.h"

#include <cstdio>

ConsolePrompts::ConsolePrompts(ReplaceAnswer answer)
    : m_answer(answer)
{
}

void ConsolePrompts::showMessage(const QString &text)
{
    printError(text);
}

ReplaceAnswer ConsolePrompts::confirmReplace(const QString &)
{
    return m_answer;
}

void printOut(const QString &line)
{
    WriteStandardOutput((line + u'\n').toLocal8Bit());
}

void printError(const QString &line)
{
    std::fputs((line + u'\n').toLocal8Bit().constData(), stderr);
}
