#pragma once

#include "ComposeSettings.h"

#include <QStringList>

class LanguageFile;

// The unit name as the terminal takes it: fewer than 16 Chinese characters,
// that is at most 30 bytes in its code page (a Chinese character takes two).
constexpr int kUnitNameBytes = 30;
bool FitsUnitName(QStringView name);

// Every ticked item that cannot become its command line, each in the
// composer's words: a list without a choice, nobody chosen, a value out of
// its range, a text over its limit. Empty when everything ticked can be written.
QStringList RefusedItems(const ComposeSettings &settings, const LanguageFile &language);
