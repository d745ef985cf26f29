#include "TerminalSerial.h"

#include "text/AnsiText.h"

#include <QFile>

QString ReadTerminalSerial(const QString &terminalFolder)
{
    QFile file(terminalFolder + QStringLiteral("/SAVEINFO.LOG"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = AnsiText::decode(file.readAll());
    int field = 0;
    for (QStringView piece : QStringView(text).tokenize(u',', Qt::SkipEmptyParts)) {
        if (++field == 2)
            return piece.toString();
    }
    return {};
}
