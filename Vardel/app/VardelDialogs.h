#pragma once

#include "widgets/DialogTemplate.h"

// The importer's dialog templates and the ids its code refers to. The ids are
// the original resource ids: the language file names controls by them.
namespace VardelId {
enum : int {
    // Main dialog 102
    MainDialog = 102,
    TemplatesButton = 1, // hidden default button
    Cancel = 2,
    ProcessButton = 4,
    EmployeesButton = 1000,
    NewRecordsButton = 1001,
    EventList = 1002,
    AllRecordsButton = 1003,
    DriveCombo = 1004,
    RefreshButton = 1005,
    DriveLabel = 1006,
    ProgressBar = 1007,
    BrowseButton = 1020,
    SummaryArea = 1021,  // each file's and the run's summary, whole
    DatabaseLine = 1022, // the database the run writes to

    // About dialog 100
    Ok = 1,
    ProgramIcon = 1008,

    // Report window 103 (Cancel closes it)
    ReportDialog = 103,
    FromLabel = 1010,
    FromDate = 1011,
    ToLabel = 1012,
    ToDate = 1013,
    EmployeeLabel = 1014,
    EmployeeEdit = 1015,
    ShowButton = 1016,
    ReportList = 1017,
    SaveButton = 1018,
    ReportStatus = 1019,
    PrintButton = 1023,
    PdfButton = 1024,
    HeldDatesLine = 1025, // the dates the database holds checks for
};
} // namespace VardelId

const DialogTemplate &MainDialogTemplate();
const DialogTemplate &ReportDialogTemplate();

// The program icon, from the program's resources.
QString ProgramIconPath();
