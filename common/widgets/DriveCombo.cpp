#include "DriveCombo.h"

#include "text/FolderPath.h"

#include <QComboBox>
#include <QFileDialog>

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

void BrowseForDrive(QComboBox *driveBox, QWidget *parent, const QString &caption, const FolderChooser &chooseFolder)
{
    const QString start = driveBox->currentText();
    const QString folder = chooseFolder ? chooseFolder(start) : QFileDialog::getExistingDirectory(parent, caption, start);
    if (!folder.isEmpty())
        driveBox->setEditText(WithTrailingSeparator(folder));
}
