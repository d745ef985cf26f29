/*
 * Looks up one value in INI text held in memory. The bytes are decoded as a whole first, then the
 * lines are walked once, with a flag telling whether the wanted section is open, until the key
 * turns up or that section ends. readString merely reads the file and hands its bytes on.
 */
#include "ProfileReader.h"

#include "AnsiText.h"

#include <QFile>
#include <QStringDecoder>

namespace Profile {

namespace {

QString decodeFile(QByteArrayView bytes)
{
    // Cutting the mark off keeps it out of the first line, where it would hide a leading '['.
    auto withBom = [&](QStringConverter::Encoding encoding, int bomLength) {
        QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
        return QString(decoder.decode(bytes.sliced(bomLength)));
    };
    if (bytes.startsWith("\xFF\xFE"))
        return withBom(QStringConverter::Utf16LE, 2);
    if (bytes.startsWith("\xFE\xFF"))
        return withBom(QStringConverter::Utf16BE, 2);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return withBom(QStringConverter::Utf8, 3);
    return AnsiText::decode(bytes);
}

QStringView unquoted(QStringView value)
{
    // A value of one lone quote has equal ends too; without the size test the slice length would
    // be -1.
    if (value.size() >= 2 && value.front() == value.back()
        && (value.front() == u'"' || value.front() == u'\''))
        return value.sliced(1, value.size() - 2);
    return value;
}

bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

QString readStringFromBytes(QByteArrayView fileBytes, QStringView section, QStringView key, int limit)
{
    const QString text = decodeFile(fileBytes);
    bool inSection = false;
    bool sectionSeen = false;
    for (QStringView line : QStringView(text).tokenize(u'\n')) {
        // Trimming also takes the '\r' of a CRLF line end.
        line = line.trimmed();
        if (line.startsWith(u'[')) {
            if (inSection)
                return {}; // only the first section of that name counts
            const qsizetype close = line.indexOf(u']');
            const QStringView name = line.sliced(1, (close < 0 ? line.size() : close) - 1).trimmed();
            inSection = !sectionSeen && sameName(name, section);
            sectionSeen = sectionSeen || inSection;
            continue;
        }
        if (!inSection)
            continue;
        const qsizetype equals = line.indexOf(u'=');
        const QStringView name = (equals < 0 ? line : line.first(equals)).trimmed();
        if (!sameName(name, key))
            continue;
        if (equals < 0)
            return {};
        // Blanks are trimmed before the quotes go, so those inside the quotes survive.
        const QStringView value = unquoted(line.sliced(equals + 1).trimmed());
        // A negative limit counts as 0. The views point into the local text, so the result must be
        // a copy.
        return value.first(qMin<qsizetype>(value.size(), qMax(limit, 0))).toString();
    }
    return {};
}

QString readString(const QString &filePath, QStringView section, QStringView key, int limit)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return readStringFromBytes(file.readAll(), section, key, limit);
}

} // namespace Profile
