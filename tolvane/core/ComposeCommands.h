#pragma once

#include "ComposeSettings.h"

class LanguageFile;
class OperatorPrompts;
struct MoveReport;

enum class ComposeOutcome {
    Delivered,       // every file is in the exchange folder, with all that was asked for
    PartlyDelivered, // the files are in the exchange folder, but a template was left out (told)
    Stopped,         // the action ended with a message; nothing was moved
    NotDelivered,    // written, but not every file reached the exchange folder
};

// The composer's OK action: builds the command list from the settings, writes
// COMMAND.kvq into the staging folder and moves the staging folder's content
// into the exchange folder. Every refusal and failure is told through the
// prompts in the composer's own words; a drive text that names no folder, an
// exchange folder that is no folder, or a ticked item that cannot be written
// (RefusedItems) is refused before anything is written. Messages name the staging folder as stagingShownAs when given (a
// private folder means nothing to the operator). What the move did goes to
// *moveReport when given (untouched when nothing was moved).
ComposeOutcome ComposeCommands(const ComposeSettings &settings, const QString &stagingFolder,
                               const LanguageFile &language, OperatorPrompts &prompts,
                               const QString &stagingShownAs = QString(), MoveReport *moveReport = nullptr);

// At most this many lines, as written (a notice of several lines counts each),
// the final one included, go into one command file.
constexpr int kMaxCommandLines = 199;
