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

void FillDriveList(QComboBox *driveBox, const MachineTables &tables, const QString &lastUsed)
{
    QStringList roots = RemovableDriveRoots(tables);
    const QString offered = OfferedDrive(lastUsed, roots);
    driveBox->clear();
    if (!offered.isEmpty()) {
        roots.removeOne(offered);
        roots.prepend(offered);
    }
    driveBox->addItems(roots);
    driveBox->setCurrentIndex(offered.isEmpty() ? -1 : 0);
}

void TakeChosenFolder(QComboBox *driveBox, const QString &folder)
{
    if (folder.isEmpty())
        return;
    driveBox->setEditText(folder.endsWith(u'/') ? folder : folder + u'/');
}
