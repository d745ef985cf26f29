#include "DriveCombo.h"

#include <QComboBox>

void RefreshDriveList(QComboBox *driveBox, const MachineTables &tables)
{
    const QString typed = driveBox->currentText();
    driveBox->clear();
    driveBox->addItems(RemovableDriveRoots(tables));
    driveBox->setCurrentIndex(-1);
    if (driveBox->isEditable())
        driveBox->setEditText(typed);
}
