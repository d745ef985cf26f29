#include "DriveCombo.h"

#include "FileDialogFolder.h"
#include "text/FolderPath.h"
#include "text/VisibleText.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace {

constexpr int kLabelRole = Qt::UserRole + 1;

// Shows a disk's label beside its mount point in the list, while the item's
// text, which the edit field takes, stays the plain drive text.
class DriveItemDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->text = DriveItemText(index.data(Qt::DisplayRole).toString(), index.data(kLabelRole).toString());
    }
};

void setDriveItems(QComboBox *driveBox, const QList<LogicalDrive> &drives)
{
    if (!dynamic_cast<DriveItemDelegate *>(driveBox->itemDelegate()))
        driveBox->setItemDelegate(new DriveItemDelegate(driveBox));
    driveBox->clear();
    for (const LogicalDrive &drive : drives) {
        driveBox->addItem(drive.root);
        driveBox->setItemData(driveBox->count() - 1, drive.label, kLabelRole);
    }
    // The list drops down as wide as its longest item, whatever the box's width.
    QAbstractItemView *view = driveBox->view();
    view->setMinimumWidth(view->sizeHintForColumn(0) + 2 * view->frameWidth()
                          + view->verticalScrollBar()->sizeHint().width());
}

} // namespace

QString DriveItemText(const QString &root, const QString &label)
{
    const QString shown = VisibleText(root);
    // Desktops mount a disk in a folder named after its label.
    if (label.isEmpty() || QStringView(root).chopped(1).endsWith(u'/' + label))
        return shown;
    return shown + QStringLiteral(" (") + label + u')';
}

void RefreshDriveList(QComboBox *driveBox, const MachineTables &tables)
{
    const QString typed = driveBox->currentText();
    setDriveItems(driveBox, RemovableDrives(tables));
    driveBox->setCurrentIndex(-1);
    if (driveBox->isEditable())
        driveBox->setEditText(typed);
}

void FillDriveList(QComboBox *driveBox, const MachineTables &tables, const QString &lastUsed)
{
    QList<LogicalDrive> drives = RemovableDrives(tables);
    QStringList roots;
    for (const LogicalDrive &drive : drives)
        roots += drive.root;
    const QString offered = OfferedDrive(lastUsed, roots);
    if (!offered.isEmpty()) {
        LogicalDrive first;
        first.root = offered;
        for (qsizetype i = 0; i < drives.size(); ++i) {
            if (drives[i].root == offered)
                first = drives.takeAt(i);
        }
        drives.prepend(first);
    }
    setDriveItems(driveBox, drives);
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
