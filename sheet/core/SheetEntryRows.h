#pragma once

// What every entry table of SheetStore has (SheetCorrection, SheetLeave,
// SheetRoster, SheetOvertime): who entered and withdrew a row, read alike.
#include "SheetJson.h"
#include "SheetStore.h"

#include <QSqlQuery>
#include <QVariant>

namespace SheetEntryRows {

// The columns readEntry reads first, in its order.
inline constexpr QStringView kEntryColumns =
    u"Id, Userid, EnteredBy, EnteredAt, WithdrawnBy, WithdrawnAt, EnteredRole, WithdrawnRole, WithdrawnReason";
inline constexpr int kEntryColumnCount = 9;

inline void readEntry(const QSqlQuery &query, SheetStore::Entry *entry)
{
    entry->id = query.value(0).toLongLong();
    entry->userid = query.value(1).toString();
    entry->enteredBy = query.value(2).toString();
    entry->enteredAt = SheetTimeFromText(query.value(3).toString());
    entry->withdrawnBy = query.value(4).toString();
    if (!query.value(5).isNull())
        entry->withdrawnAt = SheetTimeFromText(query.value(5).toString());
    entry->enteredRole = query.value(6).toString();
    entry->withdrawnRole = query.value(7).toString();
    entry->withdrawnReason = query.value(8).toString();
}

} // namespace SheetEntryRows
