#include "VisibleText.h"

namespace {

bool isControl(char16_t c)
{
    // C0, DEL, C1, and the bidirectional overrides that reorder what follows.
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

} // namespace

QString VisibleText(QStringView text)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (!isControl(u))
            shown += c;
        else
            shown += (u <= 0xFF ? QStringLiteral("\\x") : QStringLiteral("\\u"))
                     + QString::number(u, 16).toUpper().rightJustified(u <= 0xFF ? 2 : 4, u'0');
    }
    return shown;
}

QString CutToLine(QStringView text, qsizetype maxChars)
{
    if (text.size() <= maxChars)
        return text.toString();
    return text.first(maxChars).toString() + QStringLiteral("...");
}
