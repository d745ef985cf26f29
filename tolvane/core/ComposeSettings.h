#pragma once

#include "EmployeeEntries.h"

#include <QList>
#include <QString>

// What the operator chose in the composer's main dialog, as one plain record:
// each flag is a ticked check box, each index a combo box selection (-1 none).
struct ComposeSettings
{
    QString loginPassword;

    bool unitNameFlag = false;
    QString unitName;

    bool adminPasswordFlag = false;
    QString adminPassword;

    bool accuracyFlag = false;
    int accuracyIndex = 1; // 0 normal, 1 good, 2 precise

    bool clockCorrectionFlag = false;
    int clockCorrection = 0; // seconds, -60 to 60
    bool clockCorrectionOutOfRange = false;

    bool sleepTimeFlag = false;
    int sleepTime = 1; // minutes, 1 to 240
    bool sleepTimeOutOfRange = false;

    bool doorDelayFlag = false;
    int doorDelayIndex = 2; // item "1" to "15"

    bool directOpeningFlag = false;
    int directOpeningIndex = 0; // 0 yes, 1 no

    bool noticeFlag = false;
    QString noticeText; // may span lines; each break goes out as CR LF

    bool recordsFlag = false;
    int recordsIndex = -1; // 0 new records, 1 all records

    bool deleteFlag = false;
    QList<ChosenEntry> deleteList; // employee entries: only the number counts

    bool downloadFingerprintsFlag = false;
    QList<ChosenEntry> downloadList; // employee entries: YGID.kvq

    bool addEmployeesFlag = false;
    QList<ChosenEntry> addEmployeeList; // employee entries: YGADD.kvq

    bool addFingerprintsFlag = false;
    QList<ChosenEntry> addTemplateList; // template entries: SNDTEPT0.kvq, SNDTEPT1.kvq

    bool downloadEmployeesFlag = false;

    QString driveText; // names the folder that receives the exchange folder
};
