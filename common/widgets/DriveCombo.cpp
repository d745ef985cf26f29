#include "DriveCombo.h"

#include "FileDialogFolder.h"
#include "text/FolderPath.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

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
    const QString typed = driveBox->currentText();
    QString folder;
    if (chooseFolder) {
        folder = chooseFolder(typed);
    } else {
        // A drive text that is no whole path would open the current directory.
        const QString start = QDir::isAbsolutePath(typed) && QFileInfo(typed).isDir() ? typed : FileDialogStart(QString());
        folder = QFileDialog::getExistingDirectory(parent, caption, start);
        RememberFileDialogChoice(folder);
    }
    if (!folder.isEmpty())
        driveBox->setEditText(WithTrailingSeparator(folder));
}
