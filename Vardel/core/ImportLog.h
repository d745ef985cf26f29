#pragma once

#include "ImportContext.h"
#include "database/DatabaseValues.h"

#include <QDate>
#include <QFile>

#include <memory>

class LocalFolder;

// The import log's name for a month: "import-2026-12.log".
QString ImportLogName(QDate day);

// Passes each event line on and appends it to the month's import log, after
// the date and the time it was added ("2026-12-03 14:05:07<TAB>text"), one
// line of UTF-8 each, flushed as it comes. The log is opened once, when the
// sink is made, and its first entry is the heading that names the disk and
// the database. It is opened in the data folder as the regular file it must
// be: a link or a pipe in its place is neither followed nor opened. A log that
// cannot be written is said in one event line (a failure); the run goes on
// without it.
class ImportLogSink : public EventSink
{
public:
    ImportLogSink(EventSink &next, const LocalFolder &folder, const LanguageFile &language, const QString &heading);

    void addEventLine(const EventLine &line) override;

    // A line for the log alone: what the operator learns of another way.
    void addLogLine(const QString &text);

private:
    void append(const QString &time, const QString &text);
    void giveUp(const QString &error);

    EventSink &m_next;
    const LanguageFile &m_language;
    QString m_path;
    std::unique_ptr<QFile> m_file;
};

// The log's heading of a run: the disk and the database, the connection
// string's passwords blotted out and control characters shown escaped.
QString ImportRunHeading(const LanguageFile &language, const QString &disk, const DatabaseSetting &database);
