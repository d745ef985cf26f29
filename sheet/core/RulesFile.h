#pragma once

#include "RulesCheck.h"
#include "SheetRules.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class QIODevice;
struct SmallFile;

// The JSON rules file. A file with any error is refused whole; each error
// names where it is ("$.shifts[0].start") and what is wrong, and all of them
// are told at once so that one round of editing can mend them (of a flood, the
// first kNamedRulesProblems, and how many more). A key given twice in one
// object is one of them.

// The rules in the JSON text, or nothing with every problem found.
std::optional<SheetRules> ReadRulesJson(const QByteArray &json, QList<RulesProblem> *problems);

// Rules as the store keeps them, checked when they were stored: read in
// their form only, without CheckRules, whose work grows with the rules.
std::optional<SheetRules> ReadStoredRulesJson(const QByteArray &json, QList<RulesProblem> *problems);

// Rules files are small: a longer one is refused unread.
inline constexpr qint64 kMaxRulesFileBytes = 4 * 1024 * 1024;

// Reads at most kMaxRulesFileBytes from the device, then as ReadRulesJson.
std::optional<SheetRules> ReadRulesDevice(QIODevice *device, QList<RulesProblem> *problems);

// The rules file at path, read as outside input: a regular file only, never
// through a link, and no more than kMaxRulesFileBytes (a longer one is a
// problem of the file). *file tells a file that could not be read at all.
std::optional<SheetRules> ReadRulesFile(const QString &path, SmallFile *file, QList<RulesProblem> *problems);

// Writes the rules file whole under a temporary name beside path, then
// renames it into place; false with the reason.
bool WriteRulesFile(const QString &path, const SheetRules &rules, QString *error);

// The rules as a rules file that ReadRulesJson reads back to the same rules.
QByteArray WriteRulesJson(const SheetRules &rules);

// "$.shifts[0].start: not a time as HH:MM" lines, for the operator.
QString RulesProblemsText(const QList<RulesProblem> &problems);
