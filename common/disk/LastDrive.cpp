/*
 * Keeps one text under a fixed settings key; a key never set loads as empty.
 */
#include "LastDrive.h"

#include "text/ProgramSettings.h"

namespace {

const QString kKey = QStringLiteral("Drive/LastUsed");

} // namespace

QString LoadLastDrive()
{
    return SharedSettings().value(kKey).toString();
}

void SaveLastDrive(const QString &driveText)
{
    SharedSettings().setValue(kKey, driveText);
}
