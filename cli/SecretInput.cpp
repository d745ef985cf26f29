/*
 * Reads one secret line from standard input without showing it on a terminal. ReadSecretLine
 * prints the prompt and holds an EchoOff while it reads; the saved terminal state is a global
 * because the signal handler has to reach it too.
 */
#include "SecretInput.h"

#include <QByteArray>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <termios.h>
#include <unistd.h>

namespace {

// The terminal's state before the echo was turned off, for the handlers.
termios g_saved{};

// Puts the echo back, then lets the signal end the process as usual: the raised signal stays
// blocked until this handler returns and then meets the default action.
void restoreAndResend(int signal)
{
    ::tcsetattr(STDIN_FILENO, TCSANOW, &g_saved);
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// Turns the echo off while it lives, and back on when it ends or a signal
// that ends the program comes.
class EchoOff
{
public:
    EchoOff()
    {
        if (!::isatty(STDIN_FILENO) || ::tcgetattr(STDIN_FILENO, &g_saved) != 0)
            return;
        m_terminal = true;
        struct sigaction restore {};
        restore.sa_handler = restoreAndResend;
        sigemptyset(&restore.sa_mask);
        // The handlers go in before the echo goes off, so a signal in between cannot leave the
        // terminal silent.
        for (int i = 0; i < kSignals; ++i)
            ::sigaction(kEnding[i], &restore, &m_previous[i]);
        termios quiet = g_saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    ~EchoOff()
    {
        if (!m_terminal)
            return;
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_saved);
        for (int i = 0; i < kSignals; ++i)
            ::sigaction(kEnding[i], &m_previous[i], nullptr);
        std::fputs("\n", stderr);
    }
    EchoOff(const EchoOff &) = delete;
    EchoOff &operator=(const EchoOff &) = delete;

    bool terminal() const { return m_terminal; }

private:
    static constexpr int kSignals = 4;
    static constexpr int kEnding[kSignals] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
    struct sigaction m_previous[kSignals] {};
    bool m_terminal = false;
};

} // namespace

SecretLine ReadSecretLine(const QString &prompt)
{
    if (::isatty(STDIN_FILENO))
        std::fputs(prompt.toLocal8Bit().constData(), stderr);
    const EchoOff echoOff;
    QByteArray line;
    for (;;) {
        char c = 0;
        const ssize_t got = ::read(STDIN_FILENO, &c, 1);
        if (got < 0 && errno == EINTR)
            continue;
        // A line cut off by the end of input is dropped, not returned in part.
        if (got <= 0)
            return {SecretLine::Ended, QString()};
        if (c == '\n')
            break;
        // 256 bytes followed by a line break still pass; a 257th byte before the break does not.
        if (line.size() == kSecretLineBytes)
            return {SecretLine::TooLong, QString()};
        line += c;
    }
    if (line.endsWith('\r'))
        line.chop(1);
    return {SecretLine::Read, QString::fromLocal8Bit(line)};
}
