/*
 * Builds the log's name and heading and writes the entries through one append path. The first
 * failure to open, write or flush drops the file, after which event lines are still passed on and
 * log-only lines go nowhere.
 */
#include "ImportLog.h"

#include "database/DatabaseValues.h"
#include "disk/LocalFolder.h"
#include "text/LanguageFile.h"
#include "text/VisibleText.h"

#include <QDateTime>

QString ImportLogName(QDate day)
{
    return QStringLiteral("import-") + day.toString(QStringLiteral("yyyy-MM")) + QStringLiteral(".log");
}

QString ImportRunHeading(const LanguageFile &language, const QString &disk, const DatabaseSetting &database)
{
    return language.message(Msg::Lad::LogHeading, {VisibleText(disk), VisibleText(database.shown)});
}

ImportLogSink::ImportLogSink(EventSink &next, const LocalFolder &folder, const LanguageFile &language, const QString &heading)
    : m_next(next)
    , m_language(language)
{
    // Chosen once, so a run that crosses into a new month stays in the log it began.
    const QString name = ImportLogName(QDate::currentDate());
    // Set before opening, because giveUp names the path when the open fails.
    m_path = folder.filePath(name);
    QString error;
    m_file = folder.openFile(name, LocalFolder::Access::Append, &error);
    if (!m_file) {
        giveUp(error);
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
    if (!m_file)
        return;
    // One entry is one line, whatever the text holds.
    const QByteArray entry = (EventDateOf(time) + u' ' + time + u'\t' + VisibleText(text) + u'\n').toUtf8();
    // A short write counts as a failure too.
    if (m_file->write(entry) != entry.size() || !m_file->flush())
        giveUp(m_file->errorString());
}

void ImportLogSink::giveUp(const QString &error)
{
    // Without a file append returns at once, so the failure is told only once.
    m_file.reset();
    m_next.addEventLine({EventTimeNow(), m_language.message(Msg::Lad::LogNotWritten, {m_path, error}), true});
}
