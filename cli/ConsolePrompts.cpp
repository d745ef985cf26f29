#include "ConsolePrompts.h"

#include <cstdio>

ConsolePrompts::ConsolePrompts(bool replaceExisting)
    : m_replaceExisting(replaceExisting)
{
}

void ConsolePrompts::showMessage(const QString &text)
{
    ++m_messages;
    printError(text);
}

ReplaceAnswer ConsolePrompts::confirmReplace(const QString &)
{
    return m_replaceExisting ? ReplaceAnswer::YesToAll : ReplaceAnswer::Cancel;
}

void printOut(const QString &line)
{
    std::fputs((line + u'\n').toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
}

void printError(const QString &line)
{
    std::fputs((line + u'\n').toLocal8Bit().constData(), stderr);
}
