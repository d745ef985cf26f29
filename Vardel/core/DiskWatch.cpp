#include "DiskWatch.h"

#include "ImportLog.h"
#include "ProcessDrive.h"
#include "database/AttendanceDatabase.h"
#include "disk/MountWatch.h"
#include "text/LanguageFile.h"

namespace {

// What became of a run that did not get to the disk's folders.
void tellOutcome(EventSink &events, const LanguageFile &language, const ImportRunResult &result)
{
    switch (result.outcome) {
    case ImportRunResult::NoDriveText:
    case ImportRunResult::Done:
    case ImportRunResult::Stopped:
        return;
    case ImportRunResult::DriveUnusable:
    case ImportRunResult::Busy:
    case ImportRunResult::FolderUnusable:
        events.addEventLine(EventLineNow(result.message, true));
        return;
    case ImportRunResult::DatabaseUnavailable:
        events.addEventLine(EventLineNow(language.message(Msg::Lad::LogDatabaseUnavailable, {result.error.text}), true));
        return;
    }
}

} // namespace

QStringList InsertedDisks::newSince(const QList<LogicalDrive> &mounted)
{
    QMap<QString, QString> present;
    QStringList inserted;
    for (const LogicalDrive &drive : mounted) {
        if (!drive.removable)
            continue;
        const QString key = drive.mountId.isEmpty() ? drive.root : drive.mountId;
        present.insert(key, drive.root);
        if (!m_present.contains(key))
            inserted += drive.root;
    }
    m_removed.clear();
    for (auto it = m_present.cbegin(); it != m_present.cend(); ++it) {
        if (!present.contains(it.key()))
            m_removed += it.value();
    }
    m_present = present;
    return inserted;
}

bool WatchDisks(const DiskWatchSetup &setup, EventSink &events, ProgressSink &progress, int stopFd, QString *error)
{
    MountWatch table(setup.machine.mountTable);
    if (!table.isOpen()) {
        *error = table.error();
        return false;
    }
    const LanguageFile language(setup.run.languageFile);
    const DatabaseSetting connection = ResolveDatabaseSetting(setup.run.settingsFile, setup.run.dataFolder, setup.run.connectionString);
    InsertedDisks disks;
    for (;;) {
        const QStringList inserted = disks.newSince(ListLogicalDrives(setup.machine));
        // Said, so that the log shows the disk was taken out between two runs.
        for (const QString &root : disks.removed())
            events.addEventLine(EventLineNow(language.message(Msg::Lad::DiskRemoved, {root})));
        for (const QString &root : inserted) {
            if (IsReadable(stopFd))
                return true;
            if (!HoldsTerminalFolder(root)) {
                events.addEventLine(EventLineNow(language.message(Msg::Lad::NoTerminalFolder, {root})));
                continue;
            }
            events.addEventLine(EventLineNow(ImportRunHeading(language, root, connection)));
            ImportRunSetup run = setup.run;
            run.driveText = root;
            tellOutcome(events, language, RunImport(run, events, progress, [stopFd] { return IsReadable(stopFd); }));
        }
        if (table.wait(stopFd, setup.lookEveryMs) == MountWatch::Wake::Stop)
            return true;
    }
}
