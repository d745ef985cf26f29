#include "SelectionTips.h"

#include "text/LanguageFile.h"

QString SelectionTipText(const LanguageFile &language, const MessageText &header, const QStringList &entries,
                         QStringView entryPrefix)
{
    QString text = language.message(header, {int(entries.size())}) + u'\n';
    for (qsizetype i = 0; i < entries.size(); ++i) {
        text += entryPrefix;
        text += entries.at(i);
        if ((i + 1) % 2 == 0) {
            text += u'\n';
            if (i > 20) {
                text += QStringLiteral(".......................................");
                break;
            }
        }
    }
    return text;
}
