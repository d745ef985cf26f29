#pragma once

#include "text/MessageCatalog.h"

#include <QStringList>

class LanguageFile;

// The tip of a select button: the header with the count, then one entry a
// line, each after the prefix (two to a line ran one entry's last field into
// the next one's number). After the 22nd entry 39 dots stand for the rest.
QString SelectionTipText(const LanguageFile &language, const MessageText &header, const QStringList &entries,
                         QStringView entryPrefix);

constexpr qsizetype kTipEntries = 22;

// How long a tip stays up.
constexpr int kTipDurationMs = 5000;
