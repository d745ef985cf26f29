/*
 * Builds a select button's tip by adding at most kTipEntries prefixed lines to the translated
 * header, which gets the full entry count.
 */
#include "SelectionTips.h"

#include "text/LanguageFile.h"

QString SelectionTipText(const LanguageFile &language, const MessageText &header, const QStringList &entries,
                         QStringView entryPrefix)
{
    QString text = language.message(header, {int(entries.size())});
    const qsizetype shown = qMin(entries.size(), kTipEntries);
    for (qsizetype i = 0; i < shown; ++i) {
        text += u'\n';
        text += entryPrefix;
        text += entries.at(i);
    }
    // Exactly 22 entries add no dots; 23 do.
    if (entries.size() > shown)
        text += QStringLiteral("\n.......................................");
    return text;
}
