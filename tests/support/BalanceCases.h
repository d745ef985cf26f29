#pragma once

#include "SheetCases.h"

#include <QJsonArray>
#include <QJsonObject>

// The table of balance cases (tests/data/balances/cases.json): the rules
// they share, each case's employee (joining, leaving and work-start dates),
// punches and leave, the year or month asked, and what `kvq balance
// --format json` gives for it. Only the keys a case names are compared;
// "explain" lines must each be among the explanation's lines, and "days"
// names daily fields of the days listed. A case with "lock" has that month
// locked after its punches and before its "lateChecks" come in.
namespace BalanceCases {

inline QString dataPath(const QString &name)
{
    return QStringLiteral(KVQ_BALANCE_CASES "/") + name;
}

inline QJsonObject table()
{
    QFile file(dataPath(QStringLiteral("cases.json")));
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

inline QString rulesPath()
{
    return dataPath(table().value(QStringLiteral("rules")).toString());
}

// The last day asked: the year's end, or the month's.
inline QDate untilOf(const QJsonObject &balanceCase)
{
    if (balanceCase.contains(QStringLiteral("month")))
        return QDate::fromString(balanceCase.value(QStringLiteral("month")).toString() + QStringLiteral("-01"), Qt::ISODate)
            .addMonths(1)
            .addDays(-1);
    return QDate(balanceCase.value(QStringLiteral("year")).toInt(), 12, 31);
}

// Where actual differs from what expected names, in words; empty when it agrees.
inline QString mismatch(const QJsonValue &actual, const QJsonValue &expected, const QString &path = QStringLiteral("$"))
{
    if (expected.isObject()) {
        QStringList problems;
        const QJsonObject want = expected.toObject();
        for (auto it = want.begin(); it != want.end(); ++it) {
            const QString problem = mismatch(actual.toObject().value(it.key()), it.value(), path + u'.' + it.key());
            if (!problem.isEmpty())
                problems += problem;
        }
        return problems.join(QStringLiteral("; "));
    }
    const bool same = expected.isDouble() ? actual.isDouble() && qFuzzyCompare(1 + actual.toDouble(), 1 + expected.toDouble())
                                          : actual == expected;
    return same ? QString()
                : QStringLiteral("%1 is %2, expected %3")
                      .arg(path, QString::fromUtf8(QJsonDocument(QJsonArray{actual}).toJson(QJsonDocument::Compact)),
                           QString::fromUtf8(QJsonDocument(QJsonArray{expected}).toJson(QJsonDocument::Compact)));
}

} // namespace BalanceCases
