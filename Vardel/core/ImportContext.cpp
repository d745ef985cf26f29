#include "ImportContext.h"

#include <QTime>

void ImportContext::addLine(const QString &text, bool failure) const
{
    events.addEventLine({QTime::currentTime().toString(QStringLiteral("HH:mm:ss")), text, failure});
}

FileProgress::FileProgress(ProgressSink &sink)
    : m_sink(sink)
{
    m_sink.setProgress(0);
}

void FileProgress::advance(qint64 position, qint64 length)
{
    const int percent = length > 0 ? int(position * 100 / length) : 0;
    if (percent == m_percent)
        return;
    m_percent = percent;
    m_sink.setProgress(percent);
}
