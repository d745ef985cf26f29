#pragma once

#include <QString>

class LanguageFile;

// The rule that decided a day, in the operator's language. The day
// calculation writes it in English, which `kvq day`, the CSV and the JSON
// form keep (scripts read it); a window shows each of its clauses through
// the language file (prefix KQD). A clause it does not know stays as it is.
QString RuleInWords(const QString &rule, const LanguageFile &language);

struct DailyRow;
// Which plan gave the day its shift or its rest, and why, in the window's
// words: the assignment's fixed week, the rotation's day of the cycle, the
// punch that chose a candidate, the first candidate, the roster, or none.
QString PlanInWords(const DailyRow &day, const LanguageFile &language);
