#include "AttendanceLockWords.h"

#include "AttendanceMessages.h"

#include "core/SheetJson.h"
#include "text/LanguageFile.h"
#include "text/VisibleText.h"

QString WhoText(const QString &user, const QString &role, const LanguageFile &language)
{
    return role.isEmpty() ? VisibleText(user) : language.message(Msg::Kqd::WhoWithRole, {VisibleText(user), VisibleText(role)});
}

QString LockStandingText(const MessageText &message, const QString &month, const SheetStore::LockEvent &standing,
                         const LanguageFile &language)
{
    return language.message(message, {month, WhoText(standing.by, standing.role, language), SheetTimeText(standing.at),
                                      VisibleText(standing.reason)});
}
