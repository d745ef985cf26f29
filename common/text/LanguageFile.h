#pragma once

#include "MessageCatalog.h"
#include "MessageFormat.h"

#include <QList>
#include <QString>

// The optional language file "qetolvane.dat" that replaces captions, combo
// items, titles and messages of the three dialogs. Nothing is cached: every
// read opens the file again, so an edited file takes effect at once.
class LanguageFile
{
public:
    explicit LanguageFile(QString filePath);

    const QString &filePath() const { return m_filePath; }

    QString read(QStringView section, QStringView key, int limit) const;

    // The file's text for the message, or the built-in text when the file has
    // none (LookupMessage).
    QString lookupMessage(const MessageText &message) const;

    // The message formatted with its arguments; see MessageFormat for what
    // happens to a translation whose placeholders do not match.
    QString message(const MessageText &message, const QList<MessageArg> &args = {}) const;

    // Pieces of a comma-separated list value; empty pieces are skipped.
    static QStringList splitList(const QString &value);

    static constexpr int kListLimit = 999;
    static constexpr int kValueLimit = 199;

private:
    QString m_filePath;
};
