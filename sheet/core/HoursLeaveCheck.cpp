#include "HoursLeaveCheck.h"

#include "SheetRun.h"

bool FitStoredHoursLeave(AttendanceDatabase &database, SheetStore &store, const LeaveEntry &leave, HoursLeaveFit *fit,
                         DatabaseError *error)
{
    *fit = {};
    if (!leave.fromTime || !leave.toTime)
        return true;
    // The sheet of that one day reads the employee as every sheet does.
    const EmployeeSheet sheet = RunEmployeeSheet(database, store, leave.employee, leave.from, leave.from, QDateTime::currentDateTimeUtc());
    if (sheet.outcome.status == SheetOutcome::DatabaseFailed) {
        *error = sheet.outcome.error;
        return false;
    }
    std::optional<SheetRules> rules;
    if (sheet.outcome.status == SheetOutcome::NoRules || !store.loadRules(&rules, error))
        return sheet.outcome.status == SheetOutcome::NoRules;
    if (rules)
        *fit = FitHoursLeave(*rules, sheet.employee, leave.from, *leave.fromTime, *leave.toTime);
    return true;
}
