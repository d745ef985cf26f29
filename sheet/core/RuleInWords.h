#pragma once

#include <QString>

class LanguageFile;

// The rule that decided a day, in the operator's language. The day
// calculation writes it in English, which `kvq day`, the CSV and the JSON
// form keep (scripts read it); a window shows each of its clauses through
// the language file (prefix KQD). A clause it does not know stays as it is.
QString RuleInWords(const QString &rule, const LanguageFile &language);
