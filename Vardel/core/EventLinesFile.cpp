#include "EventLinesFile.h"

#include "disk/OutputFile.h"

QString EventLinesText(const QList<EventLine> &lines)
{
    QString text;
    for (const EventLine &line : lines)
        text += EventLineText(line) + u'\n';
    return text;
}

bool SaveEventLines(const QString &path, const QList<EventLine> &lines, QString *error)
{
    return WriteOutputBytes(path, EventLinesText(lines).toUtf8(), error);
}
