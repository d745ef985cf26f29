#pragma once

#include "core/ImportContext.h"

class LanguageFile;

// Standard output of every command: a write that fails (a full disk, a
// device that takes nothing) is remembered, and FinishStandardOutput, the
// last step of kvq, says so and makes the exit status a failure, whatever
// the command printed before or after it.
void WriteStandardOutput(QByteArrayView bytes);
int FinishStandardOutput(int status);

// An import run on the console: each event line as "HH:mm:ss<TAB>text" on
// standard output, and, while standard error is a terminal, one progress
// line there that each new step overwrites (the file, its position, items
// per second) and each event line wipes first.
class ConsoleLines : public EventSink, public ProgressSink
{
public:
    enum class Shown { Everything, FailuresOnly };

    ConsoleLines(const LanguageFile &language, Shown shown);
    ~ConsoleLines() override; // wipes the progress line

    void addEventLine(const EventLine &line) override;
    void setProgress(int) override {}
    void fileProgress(const FileProgressState &state) override;

    bool failed() const { return m_failed; } // a failure line came

private:
    void wipeProgress();

    const LanguageFile &m_language;
    Shown m_shown;
    bool m_progress;
    bool m_progressShown = false;
    bool m_failed = false;
};
