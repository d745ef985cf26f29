/*
 * Gathers a message for each ticked setting that cannot be written, without stopping at the first.
 * Each condition is guarded by its own flag, so an unticked setting is not refused whatever value
 * it holds.
 */
#include "TickedItems.h"

#include "text/AnsiText.h"
#include "text/LanguageFile.h"

bool FitsUnitName(QStringView name)
{
    // The limit is on encoded bytes: 15 Chinese characters make 30 and fit, 31 plain letters do
    // not.
    return AnsiText::encode(name).size() <= kUnitNameBytes;
}

QStringList RefusedItems(const ComposeSettings &s, const LanguageFile &language)
{
    // Both ends are included, so a clock correction of -60 or 60 passes.
    const auto within = [](int value, int low, int high) { return value >= low && value <= high; };
    const struct
    {
        bool refused;
        MessageText reason;
    } checks[] = {
        {s.unitNameFlag && s.unitName.isEmpty(), Msg::Ucd::UnitNameEmpty},
        {s.accuracyFlag && !within(s.accuracyIndex, 0, 2), Msg::Ucd::AccuracyNoChoice},
        {s.clockCorrectionFlag && (s.clockCorrectionOutOfRange || !within(s.clockCorrection, -60, 60)),
         Msg::Ucd::ClockCorrectionRange},
        {s.sleepTimeFlag && (s.sleepTimeOutOfRange || !within(s.sleepTime, 1, 240)), Msg::Ucd::SleepTimeRange},
        {s.doorDelayFlag && !within(s.doorDelayIndex, 0, 14), Msg::Ucd::DoorDelayNoChoice},
        {s.directOpeningFlag && !within(s.directOpeningIndex, 0, 1), Msg::Ucd::DirectOpeningNoChoice},
        {s.recordsFlag && !within(s.recordsIndex, 0, 1), Msg::Ucd::RecordsNoChoice},
        {s.deleteFlag && s.deleteList.isEmpty(), Msg::Ucd::DeleteNobody},
        {s.downloadFingerprintsFlag && s.downloadList.isEmpty(), Msg::Ucd::DownloadNobody},
        {s.addEmployeesFlag && s.addEmployeeList.isEmpty(), Msg::Ucd::AddEmployeesNobody},
        {s.addFingerprintsFlag && s.addTemplateList.isEmpty(), Msg::Ucd::AddFingerprintsNobody},
    };
    QStringList refused;
    // Kept apart from the table because its message takes numbers, here 15 and 30. An empty name
    // fits, so it is refused only once, by the table.
    if (s.unitNameFlag && !FitsUnitName(s.unitName))
        refused += language.message(Msg::Ucd::UnitNameTooLong, {kUnitNameBytes / 2, kUnitNameBytes});
    for (const auto &check : checks) {
        if (check.refused)
            refused += language.message(check.reason);
    }
    return refused;
}
