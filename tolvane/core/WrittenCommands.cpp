/*
 * Reads a command file back and turns its lines into text that can be shown.
 */
#include "WrittenCommands.h"

#include "CommandText.h"
#include "disk/DiskEntry.h"
#include "text/AnsiText.h"
#include "text/VisibleText.h"

std::optional<QStringList> WrittenCommandLines(const QString &exchangeFolder)
{
    const DiskFile file = OpenRegularFile(exchangeFolder + QStringLiteral("/COMMAND.kvq"));
    if (file.outcome != DiskFile::Opened)
        return std::nullopt;
    // A command file holds at most 199 short lines; a larger one is not ours.
    const QStringList lines = AnsiText::decode(file.file->read(1 << 20)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // A file without lines gives an empty list, which callers can tell from the nullopt of a file
    // that did not open.
    QStringList shown;
    for (const QString &line : lines)
        shown += VisibleText(MaskedCommandLine(line));
    return shown;
}

QString WrittenCommandsText(const QString &heading, const QStringList &lines)
{
    QString text = heading;
    for (const QString &line : lines)
        text += QStringLiteral("\n  ") + line;
    return text;
}
