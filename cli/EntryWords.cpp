#include "EntryWords.h"

#include "core/SheetJson.h"
#include "text/VisibleText.h"

#include <QCoreApplication>

QString WhoText(const QString &user, const QString &role)
{
    return role.isEmpty() ? user : QCoreApplication::translate("kvq", "%1 (server role %2)").arg(user, role);
}

QString EntryHistoryText(const SheetStore::Entry &entry)
{
    QString text = QCoreApplication::translate("kvq", "entered by %1 at %2").arg(WhoText(entry.enteredBy, entry.enteredRole),
                                                            SheetTimeText(entry.enteredAt));
    if (!entry.withdrawnBy.isEmpty())
        text += QCoreApplication::translate("kvq", "  withdrawn by %1 at %2").arg(WhoText(entry.withdrawnBy, entry.withdrawnRole),
                                                              SheetTimeText(entry.withdrawnAt));
    return text;
}

QString EventText(const SheetStore::LockEvent &event)
{
    return QCoreApplication::translate("kvq", "by %1 at %2: %3").arg(WhoText(event.by, event.role), SheetTimeText(event.at), event.reason);
}

QString EntryRefusedText(const SheetStore::LockRefusal &refusal)
{
    return VisibleText(QCoreApplication::translate("kvq", "%1 is locked (%2); nothing is entered. Unlock the month first.")
                           .arg(refusal.month, EventText(*refusal.standing)));
}

QString LockRefusedText(const SheetStore::LockRefusal &refusal)
{
    return VisibleText(QCoreApplication::translate("kvq", "%1 is locked already (%2); unlock it first.")
                           .arg(refusal.month, EventText(*refusal.standing)));
}

QString UnlockRefusedText(const SheetStore::LockRefusal &refusal)
{
    return refusal.standing
        ? VisibleText(QCoreApplication::translate("kvq", "%1 is not locked (unlocked %2).").arg(refusal.month, EventText(*refusal.standing)))
        : QCoreApplication::translate("kvq", "%1 is not locked.").arg(refusal.month);
}
