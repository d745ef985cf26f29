#pragma once

#include "SheetRules.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class QIODevice;

// The JSON rules file. A file with any error is refused whole; each error
// names where it is ("$.shifts[0].start") and what is wrong, and all of them
// are told at once so that one round of editing can mend them.

struct RulesProblem
{
    QString path; // "$" for the document itself
    QString text;
};

// The rules in the JSON text, or nothing with every problem found.
std::optional<SheetRules> ReadRulesJson(const QByteArray &json, QList<RulesProblem> *problems);

// Rules files are small: a longer one is refused unread.
inline constexpr qint64 kMaxRulesFileBytes = 4 * 1024 * 1024;

// Reads at most kMaxRulesFileBytes from the device, then as ReadRulesJson.
std::optional<SheetRules> ReadRulesDevice(QIODevice *device, QList<RulesProblem> *problems);

// The rules as a rules file that ReadRulesJson reads back to the same rules.
QByteArray WriteRulesJson(const SheetRules &rules);

// "$.shifts[0].start: not a time as HH:MM" lines, for the operator.
QString RulesProblemsText(const QList<RulesProblem> &problems);
