#pragma once

#include "disk/DriveList.h"

class QComboBox;

// Refills a drive box with the removable drives. The text in its edit field
// stays as it is and no item is selected afterwards.
void RefreshDriveList(QComboBox *driveBox, const MachineTables &tables = {});
