#pragma once

#include "disk/DriveList.h"

class QComboBox;

// Refills a drive box with the removable drives. The text in its edit field
// stays as it is and no item is selected afterwards.
void RefreshDriveList(QComboBox *driveBox, const MachineTables &tables = {});

// Fills a drive box when its dialog starts: the removable drives, with the
// disk used last first in the list and in the edit field when OfferedDrive
// offers it.
void FillDriveList(QComboBox *driveBox, const MachineTables &tables, const QString &lastUsed);

// The folder picked with the browse button beside a drive box becomes its
// drive text, with a trailing "/" as the listed roots have. An empty choice
// (cancelled) changes nothing.
void TakeChosenFolder(QComboBox *driveBox, const QString &folder);
