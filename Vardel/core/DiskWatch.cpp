/*
 * Watches the mounts and runs one import for each newly inserted removable disk until a stop is
 * signalled. Each pass of WatchDisks opens the removable drives, has InsertedDisks compare them
 * with the previous pass, keeps only the new ones open and imports from them in turn. It then
 * waits for the next wake-up and looks again. Problems with single disks or runs become event
 * lines and the watch goes on; an unreadable mount table ends it with an error text.
 */
#include "DiskWatch.h"

#include "ImportLog.h"
#include "ProcessDrive.h"
#include "database/AttendanceDatabase.h"
#include "disk/MountWatch.h"
#include "disk/MountedRoot.h"
#include "text/LanguageFile.h"

#include <algorithm>
#include <vector>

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

// Each call replaces the remembered look, so it is made once per look. With A and B present and B
// and C mounted now, it returns C and removed() gives A's root. Disks are matched by identity, so
// another disk at the same root counts as both removed and inserted.
QList<SeenDisk> InsertedDisks::newSince(const QList<SeenDisk> &mounted)
{
    const auto holds = [](const QList<SeenDisk> &disks, const SeenDisk &disk) {
        return std::any_of(disks.cbegin(), disks.cend(), [&](const SeenDisk &d) { return d.identity == disk.identity; });
    };
    QList<SeenDisk> inserted;
    for (const SeenDisk &disk : mounted) {
        if (!holds(m_present, disk))
            inserted += disk;
    }
    m_removed.clear();
    for (const SeenDisk &disk : std::as_const(m_present)) {
        if (!holds(mounted, disk))
            m_removed += disk.root;
    }
    // Replaced last, because both comparisons above need the previous look.
    m_present = mounted;
    return inserted;
}

WatchEnd WatchDisks(const DiskWatchSetup &setup, EventSink &events, ProgressSink &progress, int stopFd, QString *error)
{
    MountWatch table(setup.machine.mountTable);
    if (!table.isOpen()) {
        *error = table.error();
        return WatchEnd::TableUnreadable;
    }
    const LanguageFile language(setup.run.languageFile);
    // Resolved once and used only for the heading line; each run gets its own settings through
    // setup.run.
    const DatabaseSetting connection = ResolveDatabaseSetting(setup.run.settingsFile, setup.run.dataFolder, setup.run.connectionString);
    const auto stopRequested = [stopFd] { return IsReadable(stopFd); };
    InsertedDisks disks;
    for (;;) {
        std::vector<MountedRoot> roots;
        QList<SeenDisk> seen;
        for (const LogicalDrive &drive : ListLogicalDrives(setup.machine)) {
            if (!drive.removable)
                continue;
            roots.emplace_back(drive, setup.machine);
            seen += SeenDisk{roots.back().shownRoot(), roots.back().identity()};
        }
        const QList<SeenDisk> inserted = disks.newSince(seen);
        // Only the new disks stay open: an open root would keep the others
        // from being unmounted while a run goes on.
        std::erase_if(roots, [&](const MountedRoot &root) {
            return std::none_of(inserted.cbegin(), inserted.cend(),
                                [&](const SeenDisk &disk) { return disk.identity == root.identity(); });
        });
        // Said, so that the log shows the disk was taken out between two runs.
        for (const QString &root : disks.removed())
            events.addEventLine(EventLineNow(language.message(Msg::Lad::DiskRemoved, {root})));
        for (const MountedRoot &root : roots) {
            // Asked before each disk, so a stop between two new disks ends the watch without
            // starting the next run.
            if (stopRequested())
                return WatchEnd::Stopped;
            // The disk already counts as present, so this line is not repeated at each look while
            // its identity stays the same.
            if (!root.isOpen()) {
                events.addEventLine(EventLineNow(language.message(Msg::Lad::DiskNotOpened, {root.shownRoot(), root.error()}), true));
                continue;
            }
            if (!HoldsTerminalFolder(root.path())) {
                events.addEventLine(EventLineNow(language.message(Msg::Lad::NoTerminalFolder, {root.shownRoot()})));
                continue;
            }
            events.addEventLine(EventLineNow(ImportRunHeading(language, root.shownRoot(), connection)));
            // A copy for each disk keeps setup unchanged. The run reads through the opened root's
            // path, while its lines show the readable name.
            ImportRunSetup run = setup.run;
            run.driveText = root.path();
            run.driveName = root.shownRoot();
            const ImportRunResult result = RunImport(run, events, progress, stopRequested);
            if (result.outcome == ImportRunResult::Stopped)
                return WatchEnd::RunStopped;
            tellOutcome(events, language, result);
        }
        // Closes the disks just handled before the wait, so that they can be unmounted during it.
        roots.clear();
        // Any wake other than Stop leads to a new look at the drives.
        if (table.wait(stopFd, setup.lookEveryMs) == MountWatch::Wake::Stop)
            return WatchEnd::Stopped;
    }
}
