#pragma once

#include "SheetCases.h"

#include "core/SheetRules.h"

// The leave of a case of a table, as the core takes it.
namespace SheetCases {

// The case's "leave": from, to, kind and half ("am", "pm") or fromTime and toTime, for the employee.
inline QList<LeaveEntry> leaveOf(const QJsonObject &sheetCase, const QString &employee)
{
    QList<LeaveEntry> leave;
    for (const QJsonValue &value : sheetCase.value(QStringLiteral("leave")).toArray()) {
        const QString half = value[QStringLiteral("half")].toString();
        leave += LeaveEntry{employee, QDate::fromString(value[QStringLiteral("from")].toString(), Qt::ISODate),
                            QDate::fromString(value[QStringLiteral("to")].toString(), Qt::ISODate),
                            value[QStringLiteral("kind")].toString(),
                            half.isEmpty() ? std::nullopt
                                           : std::optional<HalfDay>(half == u"am" ? HalfDay::Morning : HalfDay::Afternoon)};
        if (value[QStringLiteral("fromTime")].isString()) {
            leave.last().fromTime = QTime::fromString(value[QStringLiteral("fromTime")].toString(), QStringLiteral("HH:mm"));
            leave.last().toTime = QTime::fromString(value[QStringLiteral("toTime")].toString(), QStringLiteral("HH:mm"));
        }
    }
    return leave;
}

} // namespace SheetCases
