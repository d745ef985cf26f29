#include "ConsoleLines.h"

#include "ConsolePrompts.h"
#include "text/LanguageFile.h"
#include "text/VisibleText.h"

#include "Commands.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstdio>
#include <limits>
#include <unistd.h>

namespace {

int g_standardOutputError = 0; // errno of the first failed write

} // namespace

void WriteStandardOutput(QByteArrayView bytes)
{
    const bool written = std::fwrite(bytes.data(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size());
    if ((!written || std::fflush(stdout) != 0) && g_standardOutputError == 0)
        g_standardOutputError = errno != 0 ? errno : EIO;
}

int FinishStandardOutput(int status)
{
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    // A command that wrote standard output as a file of its own has said
    // already what failed, and ended with a failure.
    if (g_standardOutputError == 0 && status == ExitSuccess && (!flushed || std::ferror(stdout)))
        g_standardOutputError = errno != 0 ? errno : EIO;
    if (g_standardOutputError == 0)
        return status;
    printError(QCoreApplication::translate("kvq", "kvq: cannot write standard output: %1").arg(qt_error_string(g_standardOutputError)));
    return status == ExitSuccess ? ExitReported : status;
}

ConsoleLines::ConsoleLines(const LanguageFile &language, Shown shown)
    : m_language(language)
    , m_shown(shown)
    // A log or a pipe gets the lines alone: progress is for a person watching.
    , m_progress(shown == Shown::Everything && ::isatty(STDERR_FILENO))
{
}

ConsoleLines::~ConsoleLines()
{
    wipeProgress();
}

void ConsoleLines::addEventLine(const EventLine &line)
{
    m_failed = m_failed || line.failure;
    if (m_shown == Shown::FailuresOnly && !line.failure)
        return;
    wipeProgress();
    printOut(EventLineText(line));
}

void ConsoleLines::fileProgress(const FileProgressState &state)
{
    if (!m_progress)
        return;
    const qint64 perSecond = state.items * 1000 / qMax<qint64>(state.elapsedMs, 1);
    const QString text = m_language.message(Msg::Lad::ProgressLine,
                                            {VisibleText(state.fileName), state.percent, int(qMin<qint64>(perSecond, std::numeric_limits<int>::max()))});
    // "\r" back to the start of the line, "ESC [K" clears what a longer text left.
    std::fputs((QStringLiteral("\r") + text + QStringLiteral("\x1b[K")).toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    m_progressShown = true;
}

void ConsoleLines::wipeProgress()
{
    if (!m_progressShown)
        return;
    std::fputs("\r\x1b[K", stderr);
    std::fflush(stderr);
    m_progressShown = false;
}
