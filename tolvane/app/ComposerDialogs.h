#pragma once

#include "widgets/DialogTemplate.h"

// The composer's dialog templates and the ids its code refers to. The ids are
// the original resource ids: the language file names controls by them.
namespace ComposerId {
enum : int {
    // Main dialog 102
    MainDialog = 102,
    Ok = 1,
    Cancel = 2,
    UnitNameCheck = 1000,
    AdminPasswordCheck = 1001,
    NoticeCheck = 1002,
    AccuracyCheck = 1003,
    UnitNameEdit = 1004,
    ClockCorrectionCheck = 1005,
    SleepTimeCheck = 1007,
    DirectOpeningCheck = 1008,
    DoorDelayCheck = 1009,
    AdminPasswordEdit = 1010,
    LoginPasswordEdit = 1011,
    AccuracyCombo = 1012,
    RecordsCheck = 1013,
    AddEmployeesCheck = 1014,
    AddFingerprintsCheck = 1015,
    DeleteCheck = 1016,
    DoorDelayCombo = 1017,
    DownloadFingerprintsCheck = 1018,
    DirectOpeningCombo = 1019,
    DriveCombo = 1020,
    ReloadLanguageButton = 1021,
    RecordsCombo = 1022,
    DownloadEmployeesCheck = 1023,
    AddEmployeesSelect = 1029,
    RefreshButton = 1030,
    CreateFolderButton = 1031,
    AddFingerprintsSelect = 1032,
    ClockCorrectionPlace = 1033,
    DeleteSelect = 1034,
    SleepTimePlace = 1035,
    DownloadFingerprintsSelect = 1036,
    NoticeButton = 1037,
    BrowseButton = 1047,

    // Notice dialog 134
    NoticeDialog = 134,
    NoticeEdit = 1038,

    // About dialog 100
    ProgramIcon = 1039,

    // Employee selection dialog 129
    SelectionDialog = 129,
    EmployeeList = 1029,
    FilterCombo = 1031,
    LeaversOnlyCheck = 1032,
};
} // namespace ComposerId

const DialogTemplate &MainDialogTemplate();
const DialogTemplate &NoticeDialogTemplate();
// The filter items of combo 1031 come from SelectionFilterItems.
const DialogTemplate &SelectionDialogTemplate();

// The program icon, from the program's resources.
QString ProgramIconPath();
