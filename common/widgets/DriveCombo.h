#pragma once

#include "disk/DriveList.h"

#include <QString>

#include <functional>

class QComboBox;
class QWidget;

// How a drive shows in a drive box's list: its mount point, with control
// characters escaped, and its label when it has one that the mount point
// does not already end in.
QString DriveItemText(const QString &root, const QString &label);

// Refills a drive box with the removable drives. The text in its edit field
// stays as it is and no item is selected afterwards.
void RefreshDriveList(QComboBox *driveBox, const MachineTables &tables = {});

// Fills a drive box when its dialog starts: the removable drives, with the
// disk used last first in the list and in the edit field when OfferedDrive
// offers it.
void FillDriveList(QComboBox *driveBox, const MachineTables &tables, const QString &lastUsed);

// A folder chooser for a drive box's browse button, given the drive
// text to start at; it gives the folder picked, or nothing when cancelled.
using FolderChooser = std::function<QString(const QString &start)>;

// The browse button beside a drive box: the folder picked (with chooseFolder,
// else a folder dialog over parent with the caption) becomes the drive text,
// with a trailing "/" as the listed roots have. A cancelled choice changes
// nothing.
void BrowseForDrive(QComboBox *driveBox, QWidget *parent, const QString &caption, const FolderChooser &chooseFolder);
