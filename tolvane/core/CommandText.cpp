/*
 * Finds, normalizes and masks text by the line rules of the command file, without keeping state.
 */
#include "CommandText.h"

bool HasLineBreak(QStringView text)
{
    return text.contains(u'\r') || text.contains(u'\n');
}

QString WithCrLfBreaks(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            out += QStringLiteral("\r\n");
            // Skipping the LF makes CR LF one break: CR LF LF gives two breaks, not three.
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
        } else {
            out += c;
        }
    }
    return out;
}

QString MaskedCommandLine(const QString &line)
{
    for (const QStringView prefix : {kLoginLinePrefix, kAdminPasswordLinePrefix}) {
        // The mask keeps the value's length, so six digits show as six asterisks.
        if (line.startsWith(prefix) && line.endsWith(u')'))
            return prefix.toString() + QString(line.size() - prefix.size() - 1, u'*') + u')';
    }
    return line;
}
