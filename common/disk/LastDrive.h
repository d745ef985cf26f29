#pragma once

#include <QString>

// The drive text a program used last, kept in its per-user settings so that
// the next start offers it first (OfferedDrive).
QString LoadLastDrive(const QString &programName);
void SaveLastDrive(const QString &programName, const QString &driveText);
