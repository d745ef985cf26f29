#include "ImportLog.h"

#include "database/DatabaseValues.h"
#include "text/LanguageFile.h"
#include "text/VisibleText.h"

#include <QDateTime>

QString ImportLogPath(const QString &folder, QDate day)
{
    return folder + QStringLiteral("import-") + day.toString(QStringLiteral("yyyy-MM")) + QStringLiteral(".log");
}

QString ImportRunHeading(const LanguageFile &language, const QString &disk, const DatabaseSetting &database)
{
    return language.message(Msg::Lad::LogHeading, {VisibleText(disk), VisibleText(database.shown)});
}

ImportLogSink::ImportLogSink(EventSink &next, const QString &folder, const LanguageFile &language, const QString &heading)
    : m_next(next)
    , m_language(language)
    , m_file(ImportLogPath(folder, QDate::currentDate()))
{
    m_writing = m_file.open(QIODevice::WriteOnly | QIODevice::Append);
    if (!m_writing) {
        giveUp(m_file.errorString());
        return;
    }
    append(EventTimeNow(), heading);
}

void ImportLogSink::addEventLine(const EventLine &line)
{
    m_next.addEventLine(line);
    append(line.time, line.text);
}

void ImportLogSink::addLogLine(const QString &text)
{
    append(EventTimeNow(), text);
}

void ImportLogSink::append(const QString &time, const QString &text)
{
    if (!m_writing)
        return;
    // One entry is one line, whatever the text holds.
    const QByteArray entry = (EventDateOf(time) + u' ' + time + u'\t' + VisibleText(text) + u'\n').toUtf8();
    if (m_file.write(entry) != entry.size() || !m_file.flush())
        giveUp(m_file.errorString());
}

void ImportLogSink::giveUp(const QString &error)
{
    m_writing = false;
    m_next.addEventLine({EventTimeNow(), m_language.message(Msg::Lad::LogNotWritten, {m_file.fileName(), error}), true});
}
