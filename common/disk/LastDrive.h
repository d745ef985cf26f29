#pragma once

#include <QString>

// The drive text used last by either program, kept in the per-user settings
// both share, so that the next start of either offers it first
// (OfferedDrive).
QString LoadLastDrive();
void SaveLastDrive(const QString &driveText);
