#pragma once

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QStringList>

#include <optional>

// The one table of attendance-day cases (tests/data/sheet/cases.json, with
// the "cases" and "badRules" of every cases-*.json beside it appended): the
// rules file they share, each case's employee, punches, corrections, leave
// and range, and the daily rows expected. The core tests compute the rows
// directly, the kvq tests through `kvq sheet --daily --format json`. A case
// with "team" has its employee in that team (班组); one with "shiftDays"
// expects those days per shift in the range's totals. A case
// with "lock" has that month locked after its punches and before its
// "lateChecks" are imported: the rows expected are the locked ones, which
// the late checks do not change. "lateCount" says how many of them the
// locked month's days own by the rules (all, when it is not given).
// "hired" and "left", when given, are the employee's joining and leaving
// dates as the office keeps them (kvq employee set). "departments" is the
// office's department tree (number, name, parent) and "departmentFilter" a
// department whose sheet must hold the case's employee: the kvq test asks
// `kvq sheet --department`, the window test chooses it in the grid's filter.
// "totals" names values the range's totals must have (the JSON of kvq sheet).
// "roster" holds the employee's roster entries (排班), each a date and a
// shift (null: rest), entered in order. "approvals" holds the employee's
// approved overtime, each a date and minutes (kvq overtime approve); a day's
// approvals add up. "totals" names keys of the range's totals JSON and the
// values expected (the others are not compared). A case with "rules" names a
// rules file of its own beside the table (a pay period's start day, say).
// "refusedCorrections" are corrections entered after the lock, each to be
// refused naming the locked month (by kvq and by the store the window uses).
namespace SheetCases {

inline QString dataPath(const QString &name)
{
    return QStringLiteral(KVQ_SHEET_CASES "/") + name;
}

inline QJsonObject tableFile(const QString &name)
{
    QFile file(dataPath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

inline QJsonObject table()
{
    QJsonObject table = tableFile(QStringLiteral("cases.json"));
    const QStringList parts = QDir(dataPath(QString())).entryList({QStringLiteral("cases-*.json")}, QDir::Files, QDir::Name);
    for (const QString &name : parts) {
        const QJsonObject part = tableFile(name);
        for (const QString key : {QStringLiteral("cases"), QStringLiteral("badRules")}) {
            QJsonArray list = table.value(key).toArray();
            for (const QJsonValue &value : part.value(key).toArray())
                list += value;
            table[key] = list;
        }
    }
    return table;
}

// The rules file's name: the case's own ("rules": "rules-period.json") or
// the one the table's cases share.
inline QString rulesName(const QJsonObject &sheetCase = {})
{
    return sheetCase.value(QStringLiteral("rules")).toString(table().value(QStringLiteral("rules")).toString());
}

inline QByteArray rulesFile(const QJsonObject &sheetCase = {})
{
    QFile file(dataPath(rulesName(sheetCase)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QDateTime timeOf(const QString &text)
{
    return QDateTime(QDate::fromString(text.first(10), Qt::ISODate), QTime::fromString(text.mid(11, 8)), Qt::UTC);
}

// A date of the case ("hired", "left"); invalid when it is not given.
inline QDate dateOf(const QJsonObject &sheetCase, const QString &key)
{
    return QDate::fromString(sheetCase.value(key).toString(), Qt::ISODate);
}

// The name of the case's department in its "departments"; empty when none.
inline QString departmentName(const QJsonObject &sheetCase)
{
    for (const QJsonValue &department : sheetCase.value(QStringLiteral("departments")).toArray()) {
        if (department[QStringLiteral("number")] == sheetCase.value(QStringLiteral("department")))
            return department[QStringLiteral("name")].toString();
    }
    return {};
}

struct Punch
{
    QDateTime time;
    QString type;
};

// "2024-03-04 08:55:00 I"; key: "punches" or "lateChecks"
inline QList<Punch> punchesOf(const QJsonObject &sheetCase, const QString &key = QStringLiteral("punches"))
{
    QList<Punch> punches;
    for (const QJsonValue &value : sheetCase.value(key).toArray()) {
        const QString text = value.toString();
        punches += Punch{timeOf(text), text.mid(20)};
    }
    return punches;
}

// The case's roster entries in the order entered; none for rest.
inline QList<std::pair<QDate, std::optional<QString>>> rosterOf(const QJsonObject &sheetCase)
{
    QList<std::pair<QDate, std::optional<QString>>> entries;
    for (const QJsonValue &value : sheetCase.value(QStringLiteral("roster")).toArray()) {
        const QJsonValue shift = value[QStringLiteral("shift")];
        entries += std::pair{QDate::fromString(value[QStringLiteral("date")].toString(), Qt::ISODate),
                             shift.isString() ? std::optional<QString>(shift.toString()) : std::nullopt};
    }
    return entries;
}

// The case's overtime approvals in the order entered.
inline QList<std::pair<QDate, int>> approvalsOf(const QJsonObject &sheetCase)
{
    QList<std::pair<QDate, int>> approvals;
    for (const QJsonValue &value : sheetCase.value(QStringLiteral("approvals")).toArray())
        approvals += std::pair{QDate::fromString(value[QStringLiteral("date")].toString(), Qt::ISODate),
                               value[QStringLiteral("minutes")].toInt()};
    return approvals;
}

// Where the totals differ from the case's "totals", in words; empty when they agree.
inline QString totalsMismatch(const QJsonObject &totals, const QJsonObject &sheetCase)
{
    QStringList problems;
    const QJsonObject expected = sheetCase.value(QStringLiteral("totals")).toObject();
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        if (totals.value(it.key()) != it.value())
            problems += QStringLiteral("totals %1: %2, expected %3")
                            .arg(it.key(), QString::fromUtf8(QJsonDocument(QJsonArray{totals.value(it.key())}).toJson(QJsonDocument::Compact)),
                                 QString::fromUtf8(QJsonDocument(QJsonArray{it.value()}).toJson(QJsonDocument::Compact)));
    }
    return problems.join(u'\n');
}

// The late checks that count for the case's locked month.
inline qsizetype lateCount(const QJsonObject &sheetCase)
{
    return sheetCase.value(QStringLiteral("lateCount")).toInt(int(sheetCase.value(QStringLiteral("lateChecks")).toArray().size()));
}

// The days expected with the status "no-shift".
inline qsizetype noShiftDays(const QJsonObject &sheetCase)
{
    qsizetype days = 0;
    for (const QJsonValue &row : sheetCase.value(QStringLiteral("expect")).toArray())
        days += row[QStringLiteral("status")].toString() == u"no-shift" ? 1 : 0;
    return days;
}

// Where the computed rows differ from the expected ones, in words; empty
// when they agree. Only the keys a case names are compared; "uses" is the
// punches' uses in order, "corrections" the indices of the punches entered by
// hand.
inline QString mismatch(const QJsonArray &rows, const QJsonArray &expected)
{
    if (rows.size() != expected.size())
        return QStringLiteral("%1 rows, expected %2").arg(rows.size()).arg(expected.size());
    QStringList problems;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QJsonObject row = rows[i].toObject();
        const QJsonObject want = expected[i].toObject();
        const QJsonArray punches = row.value(QStringLiteral("punches")).toArray();
        for (auto it = want.begin(); it != want.end(); ++it) {
            QJsonValue actual = row.value(it.key());
            if (it.key() == u"uses" || it.key() == u"corrections") {
                QJsonArray list;
                for (qsizetype p = 0; p < punches.size(); ++p) {
                    const QJsonObject punch = punches[p].toObject();
                    if (it.key() == u"uses")
                        list += punch.value(QStringLiteral("use"));
                    else if (punch.contains(QStringLiteral("correction")))
                        list += int(p);
                }
                actual = list;
            }
            if (actual != it.value())
                problems += QStringLiteral("%1 %2: %3, expected %4 (rule: %5)")
                                .arg(want.value(QStringLiteral("date")).toString(), it.key(),
                                     QString::fromUtf8(QJsonDocument(QJsonArray{actual}).toJson(QJsonDocument::Compact)),
                                     QString::fromUtf8(QJsonDocument(QJsonArray{it.value()}).toJson(QJsonDocument::Compact)),
                                     row.value(QStringLiteral("rule")).toString());
        }
    }
    return problems.join(u'\n');
}

} // namespace SheetCases
