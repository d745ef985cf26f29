#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class AttendanceDatabase;
class LanguageFile;
class OperatorPrompts;

// One line of the event list: the local time "HH:mm:ss" it was added at and
// its text. A failure line makes the command-line tool end with status 1.
struct EventLine
{
    QString time;
    QString text;
    bool failure = false;
};

class EventSink
{
public:
    virtual ~EventSink() = default;
    virtual void addEventLine(const EventLine &line) = 0;
};

// Position 0 to 100 of the file being imported.
class ProgressSink
{
public:
    virtual ~ProgressSink() = default;
    virtual void setProgress(int percent) = 0;
};

// What the imports of one terminal folder work with. The dialog's worker, the
// dialog's own thread, the command-line tool and the tests each build one.
struct ImportContext
{
    ImportContext(const LanguageFile &language, EventSink &events, ProgressSink &progress)
        : language(language), events(events), progress(progress)
    {
    }

    const LanguageFile &language;
    EventSink &events;
    ProgressSink &progress;
    AttendanceDatabase *database = nullptr; // records offered without one are refused
    QString programFolder;                  // with its trailing separator
    QString terminalFolder;                 // set by the folder scan, no trailing separator
    std::function<bool()> stopRequested;    // asked between files; empty: never
    // Asked before an imported template replaces one in the store; without
    // prompts the store's file is kept.
    OperatorPrompts *replacePrompts = nullptr;

    // AddEventLine: the text with the current local time.
    void addLine(const QString &text, bool failure = false) const;

    // The whole file of the current terminal folder. Nothing, without a word,
    // when the terminal did not write it; nothing, with a line, when it is
    // there but cannot be read.
    std::optional<QByteArray> readTerminalFile(const QString &fileName) const;
    bool shouldStop() const { return stopRequested && stopRequested(); }
};

// Hands the position to the sink only when the whole percentage changed, so a
// file of a million records gives about a hundred updates.
class FileProgress
{
public:
    explicit FileProgress(ProgressSink &sink); // sets the position 0
    void advance(qint64 position, qint64 length);

private:
    ProgressSink &m_sink;
    int m_percent = 0;
};
