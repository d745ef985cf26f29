#include "ImportContext.h"

#include "text/LanguageFile.h"

#include <QFile>
#include <QTime>

void ImportContext::addLine(const QString &text, bool failure) const
{
    events.addEventLine({QTime::currentTime().toString(QStringLiteral("HH:mm:ss")), text, failure});
}

std::optional<QByteArray> ImportContext::readTerminalFile(const QString &fileName) const
{
    QFile file(terminalFolder + u'/' + fileName);
    if (!file.exists())
        return std::nullopt;
    QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (!file.isOpen() || file.error() != QFileDevice::NoError) {
        addLine(language.message(Msg::Lad::CannotReadFile, {fileName, file.errorString()}), true);
        return std::nullopt;
    }
    return bytes;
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
