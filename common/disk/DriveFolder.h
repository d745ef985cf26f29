#pragma once

#include <QString>

// What the operator's drive text names. The text comes from the operator, not
// from the disk, so a link in it (a mount point reached through one) is fine;
// what matters is that it names a folder that is there, so nothing is created
// on the PC's own disk when the USB disk is not mounted.
struct DriveFolder
{
    enum Problem { None, Empty, Missing, NotAFolder };

    Problem problem = None;
    QString path; // the folder with its trailing "/": "disk" and "disk/" are one folder

    bool ok() const { return problem == None; }
};

DriveFolder CheckDriveFolder(const QString &driveText);
