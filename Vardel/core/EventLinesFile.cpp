#include "EventLinesFile.h"

#include <QSaveFile>

QString EventLinesText(const QList<EventLine> &lines)
{
    QString text;
    for (const EventLine &line : lines)
        text += EventLineText(line) + u'\n';
    return text;
}

bool SaveEventLines(const QString &path, const QList<EventLine> &lines, QString *error)
{
    QSaveFile file(path);
    const QByteArray bytes = EventLinesText(lines).toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}
