/*
 * Builds the event lines of an import, opens the files of the terminal folder and limits how much
 * one file can report. A message passes through worded, which swaps in dry-run texts, then through
 * the language file and EventLineNow to the event sink; addLine takes ready text and skips the
 * first two steps. LineBudget caps failure lines and FileProgress thins out progress updates.
 */
#include "ImportContext.h"

#include "text/LanguageFile.h"
#include "text/VisibleText.h"

#include <QDateTime>

#include <algorithm>

namespace {

// Compares the contents, not the addresses, so a copy of a message still matches.
bool sameMessage(const MessageText &a, const MessageText &b)
{
    return a.prefix == b.prefix && a.key == b.key;
}

// What a file or the run brought, and what a stop left on the disk.
bool isSummary(const MessageText &message)
{
    using namespace Msg::Lad;
    const MessageText *summaries[] = {&RecordFileSummary, &RunSummary, &DryRunSummary,
                                      &RunStopped,        &FilesStay,  &FoldersStay, &FileImportStopped};
    return std::any_of(std::begin(summaries), std::end(summaries),
                       [&](const MessageText *summary) { return sameMessage(message, *summary); });
}

} // namespace

QString EventLineText(const EventLine &line)
{
    return line.time + u'\t' + line.text;
}

QString EventTimeNow()
{
    return QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
}

// Fixed-width "HH:mm:ss" texts sort like the times they show. A line of 23:59:58 looked at by
// 00:00:03 seems later than now, so it gets yesterday's date.
QString EventDateOf(const QString &time)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDate day = time > now.time().toString(QStringLiteral("HH:mm:ss")) ? now.date().addDays(-1) : now.date();
    return day.toString(Qt::ISODate);
}

EventLine EventLineNow(const QString &text, bool failure)
{
    return {EventTimeNow(), VisibleText(text), failure};
}

void ImportContext::addLine(const QString &text, bool failure) const
{
    events.addEventLine(EventLineNow(text, failure));
}

void ImportContext::addMessage(const MessageText &message, const QList<MessageArg> &args, bool failure) const
{
    const MessageText &words = worded(message);
    EventLine line = EventLineNow(language.message(words, args), failure);
    // Judged after the swap of words, which is why the dry-run summary is in isSummary's list as
    // well.
    line.summary = isSummary(words);
    events.addEventLine(line);
}

const MessageText &ImportContext::worded(const MessageText &message) const
{
    using namespace Msg::Lad;
    static const std::pair<const MessageText *, const MessageText *> dryWords[] = {
        {&EmployeesImported, &DryRunEmployees},
        {&RunSummary, &DryRunSummary},
        {&FileCreated, &DryRunFileCreated},
        {&FileReplaced, &DryRunFileReplaced},
    };
    if (dryRun) {
        for (const auto &[run, dry] : dryWords) {
            if (sameMessage(message, *run))
                return *dry;
        }
    }
    return message;
}

std::optional<TerminalFile> ImportContext::openTerminalFile(const QString &fileName, qint64 ceiling) const
{
    const QString name = FindEntryIgnoringCase(terminalFolder, fileName);
    if (name.isEmpty())
        return std::nullopt;
    TerminalFile file{name, terminalFolder + u'/' + name, OpenRegularFile(terminalFolder + u'/' + name)};
    switch (file.disk.outcome) {
    case DiskFile::Opened:
        break;
    case DiskFile::Missing:
        return std::nullopt; // gone since the folder was listed
    case DiskFile::NotRegular:
        addMessage(Msg::Lad::NotRegularFile, {name, EntryKindWord(file.disk.kind)}, true);
        return std::nullopt;
    case DiskFile::Failed:
        addMessage(Msg::Lad::CannotReadFile, {name, file.disk.error}, true);
        return std::nullopt;
    }
    // A file of exactly the ceiling is still accepted.
    if (file.disk.identity.size > ceiling) {
        addMessage(Msg::Lad::FileTooLarge,
                   {name, QString::number(file.disk.identity.size), QString::number(ceiling)}, true);
        return std::nullopt;
    }
    return file;
}

// Keeps references to the context and the rest message, so both must outlive the budget.
LineBudget::LineBudget(const ImportContext &context, QString fileName, const MessageText &rest)
    : m_context(context)
    , m_fileName(std::move(fileName))
    , m_rest(rest)
{
}

// With 13 lines added, 10 were shown and this line reports the other 3.
LineBudget::~LineBudget()
{
    if (m_lines > kShown)
        m_context.addMessage(m_rest, {m_fileName, m_lines - kShown}, true);
}

void LineBudget::add(const QString &text)
{
    if (++m_lines <= kShown)
        m_context.addLine(text, true);
}

FileProgress::FileProgress(ProgressSink &sink, QString fileName)
    : m_sink(sink)
{
    m_state.fileName = std::move(fileName);
    m_clock.start();
    m_sink.setProgress(0);
}

// Whole-number division rounds down, so 2 of 3 gives 66; a length of zero gives 0. As the state
// starts at 0, the sink hears nothing until the first full percent.
void FileProgress::advance(qint64 position, qint64 length)
{
    const int percent = length > 0 ? int(position * 100 / length) : 0;
    if (percent == m_state.percent)
        return;
    m_state.percent = percent;
    m_state.elapsedMs = m_clock.elapsed();
    m_sink.setProgress(percent);
    m_sink.fileProgress(m_state);
}
