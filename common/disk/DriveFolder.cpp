#include "DriveFolder.h"

#include "text/FolderPath.h"

#include <QFileInfo>

DriveFolder CheckDriveFolder(const QString &driveText)
{
    DriveFolder folder;
    if (driveText.isEmpty()) {
        folder.problem = DriveFolder::Empty;
        return folder;
    }
    folder.path = WithTrailingSeparator(driveText);
    // "file/" does not exist at all: ask about the name as the operator gave it.
    const QFileInfo info(driveText.size() > 1 && driveText.endsWith(u'/') ? driveText.chopped(1) : driveText);
    if (!info.exists())
        folder.problem = DriveFolder::Missing;
    else if (!info.isDir())
        folder.problem = DriveFolder::NotAFolder;
    return folder;
}
