#pragma once

#include "core/SheetStore.h"

// How kvq names who did what and why a change was refused, in its lists,
// withdrawals and lock refusals alike.

// "ann", or "ann (server role clerk_a)" on a server.
QString WhoText(const QString &user, const QString &role);

// "entered by ann at T", and "  withdrawn by bob at T" once withdrawn: a list's last columns.
QString EntryHistoryText(const SheetStore::Entry &entry);

// "by ann at 2024-04-02 09:30:00: payroll": the standing lock or unlock event.
QString EventText(const SheetStore::LockEvent &event);

// A change refused because its month is locked, or a lock's change refused:
// the whole line that kvq prints, after "kvq COMMAND: ".
QString EntryRefusedText(const SheetStore::LockRefusal &refusal);
QString LockRefusedText(const SheetStore::LockRefusal &refusal);
QString UnlockRefusedText(const SheetStore::LockRefusal &refusal);
