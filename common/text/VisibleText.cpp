/*
 * Makes control characters visible in text and in raw file names. AppendVisibleText copies the
 * runs between control characters and writes an escape for each of these. VisibleFileName first
 * splits its bytes into well-formed UTF-8 sequences, sends each through VisibleText and escapes
 * the bytes that belong to none. CutToLine is separate and only shortens.
 */
#include "VisibleText.h"

namespace {

bool isControl(char16_t c)
{
    // C0, DEL, C1, and the bidirectional overrides that reorder what follows.
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

QString byteEscape(unsigned char byte)
{
    return QStringLiteral("\\x") + QString::number(byte, 16).toUpper().rightJustified(2, u'0');
}

// The length of the well-formed UTF-8 sequence at the start, 0 if none is.
qsizetype utf8SequenceLength(QByteArrayView bytes)
{
    // The cast matters where char is signed, as 0xE9 would be negative there. The caller must pass
    // at least one byte, since at(0) is read without a check.
    const auto at = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = at(0);
    if (lead < 0x80)
        return 1;
    const qsizetype length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    if (length == 0 || bytes.size() < length)
        return 0;
    for (qsizetype i = 1; i < length; ++i) {
        if ((at(i) & 0xC0) != 0x80)
            return 0;
    }
    // Overlong forms, surrogates and code points past U+10FFFF.
    const unsigned char second = at(1);
    // For example ED A0 80 would decode to the surrogate U+D800; its second byte is above 0x9F, so
    // it is refused.
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90)
        || (lead == 0xF4 && second > 0x8F))
        return 0;
    return length;
}

} // namespace

void AppendVisibleText(QString &shown, QStringView text)
{
    // The runs between control characters go over whole.
    qsizetype run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (!isControl(u))
            continue;
        shown += text.sliced(run, i - run);
        shown += (u <= 0xFF ? QStringLiteral("\\x") : QStringLiteral("\\u"))
                 + QString::number(u, 16).toUpper().rightJustified(u <= 0xFF ? 2 : 4, u'0');
        run = i + 1;
    }
    shown += text.sliced(run);
}

QString VisibleText(QStringView text)
{
    QString shown;
    shown.reserve(text.size());
    AppendVisibleText(shown, text);
    return shown;
}

QString CutToLine(QStringView text, qsizetype maxChars)
{
    if (text.size() <= maxChars)
        return text.toString();
    // The dots come on top of maxChars: "abcdef" cut to 4 gives "abcd...".
    return text.first(maxChars).toString() + QStringLiteral("...");
}

QString VisibleFileName(QByteArrayView name)
{
    QString shown;
    while (!name.isEmpty()) {
        const qsizetype length = utf8SequenceLength(name);
        if (length == 0) {
            // Dropping just one byte lets decoding resume at the next: 41 E9 42 becomes "A\xE9B".
            shown += byteEscape(static_cast<unsigned char>(name.front()));
            name = name.sliced(1);
        } else {
            shown += VisibleText(QString::fromUtf8(name.first(length)));
            name = name.sliced(length);
        }
    }
    return shown;
}
