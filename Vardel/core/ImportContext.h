#pragma once

#include "disk/DiskEntry.h"
#include "text/MessageCatalog.h"
#include "text/MessageFormat.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

#include <functional>
#include <optional>

class AttendanceDatabase;
class DryRunRecords;
class LanguageFile;
class OperatorPrompts;

// One line of the event list: the local time "HH:mm:ss" it was added at and
// its text. A failure line makes the command-line tool end with status 1.
struct EventLine
{
    QString time;
    QString text;
    bool failure = false;
    bool summary = false; // what a file or the whole run brought
};

// The line as text: the time, a tab and the text, as the command-line tool
// prints it and the event list copies it.
QString EventLineText(const EventLine &line);

// The time of a line added now, "HH:mm:ss".
QString EventTimeNow();
// The date ("yyyy-MM-dd") of a line added at that time of day moments ago:
// yesterday's when midnight passed since.
QString EventDateOf(const QString &time);
// A line added now; the text shows its control characters escaped.
EventLine EventLineNow(const QString &text, bool failure = false);

class EventSink
{
public:
    virtual ~EventSink() = default;
    virtual void addEventLine(const EventLine &line) = 0;
};

// How far the reading of a file got: its name as found on the disk, the
// position 0 to 100, how many of its items (records, employees, templates)
// were read, and in how much time.
struct FileProgressState
{
    QString fileName;
    int percent = 0;
    qint64 items = 0;
    qint64 elapsedMs = 0;
};

// Position 0 to 100 of the file being imported.
class ProgressSink
{
public:
    virtual ~ProgressSink() = default;
    virtual void setProgress(int percent) = 0;
    // The same moment told in full, for a sink that shows more than a bar.
    virtual void fileProgress(const FileProgressState &) {}
};

// What a run brought, summed up per kind in its last line.
struct RunTally
{
    int newRecords = 0;
    int knownRecords = 0;
    int recordsNotImported = 0;
    int employeesStored = 0;
    int employeesNotStored = 0;
    int templatesStored = 0;
    int templatesKnown = 0;
    int templatesNotStored = 0;
};

// A file of the terminal folder, opened only as the regular file it claims
// to be, under the name found on the disk (its case may differ).
struct TerminalFile
{
    QString name;
    QString path;
    DiskFile disk;
    QIODevice *device() const { return disk.file.get(); }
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
    QString dataFolder;                     // the template store's, with its trailing separator
    QString driveName;                      // how lines name the disk; empty: the drive folder
    QString terminalFolder;                 // set by the folder scan, no trailing separator
    // Asked between files, and by the record import between slices of a
    // file (which then rolls the file's transaction back and keeps its name);
    // empty: never.
    std::function<bool()> stopRequested;
    // Asked before an imported template replaces one in the store; without
    // prompts the store's file is kept.
    OperatorPrompts *replacePrompts = nullptr;
    RunTally *tally = nullptr; // the run's sums; none for a single import
    // Reads everything and says what it would store, but stores nothing:
    // each file's transaction is rolled back, nothing is renamed, staged or
    // put into the template store.
    bool dryRun = false;
    // A dry run's record files of the run so far, so that a record they
    // would have stored counts as stored already (a run's own); none: the
    // file is counted on its own.
    DryRunRecords *dryRunRecords = nullptr;

    // AddEventLine: the text with the current local time. Text from the disk
    // in it shows its control characters escaped.
    void addLine(const QString &text, bool failure = false) const;
    void addMessage(const MessageText &message, const QList<MessageArg> &args = {}, bool failure = false) const;
    // The message in a dry run's words where a run's would claim what was
    // not stored; the message itself otherwise.
    const MessageText &worded(const MessageText &message) const;

    // The file of the current terminal folder, found regardless of case.
    // Nothing, without a word, when the terminal did not write it; nothing,
    // with a line, when it is there but not a regular file, larger than any
    // terminal writes (ceiling in bytes), or cannot be read.
    std::optional<TerminalFile> openTerminalFile(const QString &fileName, qint64 ceiling) const;

    bool shouldStop() const { return stopRequested && stopRequested(); }
};

// At most a handful of lines of one kind per file; the rest are counted in
// one line at the end, so a broken or hostile file cannot flood the list.
class LineBudget
{
public:
    LineBudget(const ImportContext &context, QString fileName, const MessageText &rest = Msg::Lad::MoreOfTheKind);
    ~LineBudget(); // the count of the rest, if any

    // Adds the line while the budget lasts; counts it otherwise.
    void add(const QString &text);
    // Counts lines of the kind that were never to be shown.
    void countMore(int lines) { m_lines += lines; }

    static constexpr int kShown = 10;

private:
    const ImportContext &m_context;
    QString m_fileName;
    const MessageText &m_rest;
    int m_lines = 0;
};

// Hands the position to the sink only when the whole percentage changed, so a
// file of a million records gives about a hundred updates.
class FileProgress
{
public:
    FileProgress(ProgressSink &sink, QString fileName); // sets the position 0
    void advance(qint64 position, qint64 length);
    void itemRead() { ++m_state.items; } // a record, an employee, a template
    void itemsRead(qint64 items) { m_state.items += items; }

private:
    ProgressSink &m_sink;
    FileProgressState m_state;
    QElapsedTimer m_clock;
};
