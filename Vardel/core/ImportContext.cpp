#include "ImportContext.h"

#include "text/LanguageFile.h"
#include "text/VisibleText.h"

#include <QTime>

QString EventLineText(const EventLine &line)
{
    return line.time + u'\t' + line.text;
}

QString EventTimeNow()
{
    return QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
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
    addLine(language.message(message, args), failure);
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
    if (file.disk.identity.size > ceiling) {
        addMessage(Msg::Lad::FileTooLarge,
                   {name, QString::number(file.disk.identity.size), QString::number(ceiling)}, true);
        return std::nullopt;
    }
    return file;
}

LineBudget::LineBudget(const ImportContext &context, QString fileName, const MessageText &rest)
    : m_context(context)
    , m_fileName(std::move(fileName))
    , m_rest(rest)
{
}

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
