/*
 * Fetches translated texts from the language file through Profile::readString and falls back to
 * the built-in ones.
 */
#include "LanguageFile.h"

#include "ProfileReader.h"

LanguageFile::LanguageFile(QString filePath)
    : m_filePath(std::move(filePath))
{
}

QString LanguageFile::read(QStringView section, QStringView key, int limit) const
{
    return Profile::readString(m_filePath, section, key, limit);
}

QString LanguageFile::lookupMessage(const MessageText &message) const
{
    // The section is the prefix plus "MSG", such as "LADMSG".
    const QString text = read(message.prefix.toString() + QStringLiteral("MSG"), message.key, kValueLimit);
    return text.isEmpty() ? message.builtin.toString() : text;
}

// The built-in text decides whether arguments are filled in, so a percent sign found only in the
// translation stays as it is.
QString LanguageFile::message(const MessageText &message, const QList<MessageArg> &args) const
{
    // A text that is not a pattern is shown as it stands, as the built-in is.
    if (!message.builtin.contains(u'%'))
        return lookupMessage(message);
    const QString text = read(message.prefix.toString() + QStringLiteral("MSG"), message.key, kValueLimit);
    return MessageFormat::formatTranslated(text, message.builtin, args);
}

QStringList LanguageFile::splitList(const QString &value)
{
    return value.split(u',', Qt::SkipEmptyParts);
}
