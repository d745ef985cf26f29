#pragma once

#include "FolderMove.h"

class LanguageFile;

// The exchange folder on the disk: the drive text, used verbatim, + "KVQ".
QString ExchangeFolderPath(const QString &driveText);

// Moves the staging folder's content into the exchange folder of the drive
// text. An empty drive text is told with the composer's msg2 and moves nothing.
MoveReport MoveToExchangeFolder(const QString &driveText, const QString &stagingFolder,
                                const LanguageFile &language, OperatorPrompts &prompts);

// Creates the exchange folder; on success the composer writes straight into it
// from then on, so the new staging folder is returned. On failure the operator
// is told and an empty text is returned.
QString CreateExchangeFolder(const QString &driveText, const LanguageFile &language, OperatorPrompts &prompts);
