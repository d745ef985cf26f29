#pragma once

#include "ComposeSettings.h"

class LanguageFile;
class OperatorPrompts;

enum class ComposeOutcome {
    Delivered,    // every file is in the exchange folder
    Stopped,      // the action ended with a message; nothing was moved
    NotDelivered, // written, but not every file reached the exchange folder
};

// The composer's OK action: builds the command list from the settings, writes
// COMMAND.kvq into the staging folder and moves the staging folder's content
// into the exchange folder. Every refusal and failure is told through the
// prompts in the composer's own words.
ComposeOutcome ComposeCommands(const ComposeSettings &settings, const QString &stagingFolder,
                               const LanguageFile &language, OperatorPrompts &prompts);

// At most this many lines, the final one included, go into one command file.
constexpr int kMaxCommandLines = 199;
