#pragma once

#include "FolderMove.h"

#include <optional>

class LanguageFile;

// The exchange folder on the disk: "KVQ" in the folder the drive text names
// ("disk" and "disk/" name one folder).
QString ExchangeFolderPath(const QString &driveText);

// Why the drive text cannot be used, in the composer's words (msg2, msg9,
// msg10): it must name a folder that exists, so that nothing lands on the
// PC's own disk when the USB disk is not mounted. Nothing when it can.
std::optional<QString> DriveTextProblem(const QString &driveText, const LanguageFile &language);

// The same, and an exchange folder that is there must be a folder itself: a
// link could send the files anywhere (msg11). Nothing when the files may go.
std::optional<QString> ExchangeFolderProblem(const QString &driveText, const LanguageFile &language);

// Moves the staging folder's content into the exchange folder of the drive
// text; a drive text or exchange folder that cannot be used is told and
// moves nothing.
MoveReport MoveToExchangeFolder(const QString &driveText, const QString &stagingFolder,
                                const LanguageFile &language, OperatorPrompts &prompts);

// Creates the exchange folder; on success the composer writes straight into it
// from then on, so the new staging folder is returned. On failure the operator
// is told and an empty text is returned.
QString CreateExchangeFolder(const QString &driveText, const LanguageFile &language, OperatorPrompts &prompts);
