#pragma once

#include "ComposeSettings.h"

#include <QFlags>
#include <QString>

#include <optional>

class LanguageFile;
class OperatorPrompts;

// What the data files beside COMMAND.kvq got; each flag asks for its command line.
enum class ExportFlag {
    FirstTemplatesSent = 1,   // SNDTEPT0.kvq got a record: "(ID,sendtemplet,0)"
    SecondTemplatesSent = 2,  // SNDTEPT1.kvq got a record: "(ID,sendtemplet,1)"
    FirstTemplatesAsked = 4,  // YGID.kvq was written: "(ID,gettemplet,0)"
    SecondTemplatesAsked = 8, // YGID.kvq was written: "(ID,gettemplet,1)"
    EmployeesAdded = 16,      // YGADD.kvq got lines: "(ID,ygadd,1,1,1,1)"
};
Q_DECLARE_FLAGS(ExportFlags, ExportFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(ExportFlags)

struct ExportResult
{
    bool mayGoOn = true; // false after a refusal or a file that could not be written
    bool allSent = true; // false when a template was left out (told)
    ExportFlags flags;
};

// Writes YGID.kvq, YGADD.kvq, SNDTEPT0.kvq and SNDTEPT1.kvq into the staging
// folder from the ticked, non-empty lists: the download list, the add-employee
// list and the add-template list. Each file is written whole. A template that
// cannot be read or is too large is told and left out; a file that cannot be
// written, or an employee the terminal's records cannot carry, is told and
// ends the action.
ExportResult WriteExportFiles(const QString &stagingFolder, const ComposeSettings &settings,
                              const LanguageFile &language, OperatorPrompts &prompts);

// The employee number as the six digits of the terminal's fixed-width
// records; nothing unless the text is a number from 0 to 999999.
std::optional<QString> SixDigitEmployeeNumber(const QString &numberText);

// Tells the first entry whose number does not fit six digits; true when all fit.
bool EntryNumbersFit(const QList<ChosenEntry> &entries, OperatorPrompts &prompts);
