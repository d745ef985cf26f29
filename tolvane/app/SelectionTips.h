#pragma once

#include "text/MessageCatalog.h"

#include <QStringList>

class LanguageFile;

// The tip of a select button: the header with the count, then the entries two
// to a line, each after the prefix; after the 22nd entry 39 dots end the text.
QString SelectionTipText(const LanguageFile &language, const MessageText &header, const QStringList &entries,
                         QStringView entryPrefix);

// How long a tip stays up.
constexpr int kTipDurationMs = 5000;
