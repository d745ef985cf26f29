#include "LastDrive.h"

#include "text/ProgramSettings.h"

namespace {

const QString kKey = QStringLiteral("Drive/LastUsed");

} // namespace

QString LoadLastDrive(const QString &programName)
{
    return ProgramSettings(programName).value(kKey).toString();
}

void SaveLastDrive(const QString &programName, const QString &driveText)
{
    ProgramSettings(programName).setValue(kKey, driveText);
}
