#pragma once

#include "core/SheetStore.h"

class LanguageFile;
struct MessageText;

// Who entered, withdrew, locked or unlocked: the OS user, with the
// server's database role beside it when there is one.
QString WhoText(const QString &user, const QString &role, const LanguageFile &language);
// A step that meets a month's lock as it stands, in the words of `message`:
// the month, who locked (or unlocked) it, when and why.
QString LockStandingText(const MessageText &message, const QString &month, const SheetStore::LockEvent &standing,
                         const LanguageFile &language);
