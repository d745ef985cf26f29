/*
 * Walks the possible terminal folders of one disk by number and runs the given imports on each
 * real folder, passing them the current folder through the shared context. The exact upper-case
 * path is tried first; a map of the spellings found on the disk, built once before the loop,
 * serves where that path does not exist. The stop request is polled before each folder and before
 * each import, and the place reached is handed back.
 */
#include "ProcessDrive.h"

#include "TerminalSerial.h"
#include "text/LanguageFile.h"

#include <QDirIterator>
#include <QMap>
#include <QRegularExpression>

#include <algorithm>

namespace {

// Terminal folders as copies from FAT disks may spell them ("kvq000"), by
// their upper-case name; the first in name order of each.
QMap<QString, QString> otherSpellings(const QString &driveFolder)
{
    static const QRegularExpression terminalName(QStringLiteral("^kvq0[0-9][0-9]$"),
                                                 QRegularExpression::CaseInsensitiveOption);
    QMap<QString, QString> spellings;
    // Hidden and system entries are listed too, so that a link or special file under another
    // spelling is found and can be named.
    QDirIterator entries(driveFolder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        const QString name = entries.next().section(u'/', -1);
        if (!terminalName.match(name).hasMatch())
            continue;
        const QString upper = name.toUpper();
        // The listing has no order to rely on, so the smallest name wins: of "kvq000" and "Kvq000"
        // the second, as capitals sort first.
        if (!spellings.contains(upper) || name < spellings[upper])
            spellings[upper] = name;
    }
    return spellings;
}

} // namespace

QString TerminalFolderPath(const QString &driveFolder, int n)
{
    // Two digits with a leading zero: n = 7 gives "KVQ007".
    return driveFolder + QStringLiteral("KVQ0") + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

bool HoldsTerminalFolder(const QString &driveFolder)
{
    const QMap<QString, QString> spellings = otherSpellings(driveFolder);
    // Only a real folder counts; a link or file with a fitting name does not.
    return std::any_of(spellings.cbegin(), spellings.cend(),
                       [&](const QString &name) { return EntryKindOf(driveFolder + name) == EntryKind::Folder; });
}

DriveOutcome ProcessDrive(const QString &driveFolder, ImportContext &context, const QList<FolderImport> &imports,
                          DriveStop *stop)
{
    const auto stopped = [stop](int folder, int nextImport) {
        if (stop)
            *stop = {folder, nextImport};
        return DriveOutcome::Stopped;
    };
    const QMap<QString, QString> spellings = otherSpellings(driveFolder);
    bool anyFolder = false;
    for (int n = 0; n < kTerminalFolders; ++n) {
        if (context.shouldStop())
            return stopped(n, 0);
        QString folder = TerminalFolderPath(driveFolder, n);
        EntryKind kind = EntryKindOf(folder);
        if (kind == EntryKind::Missing) {
            // The path built from n ends in the upper-case name, which is the map's key.
            const QString spelt = spellings.value(folder.section(u'/', -1));
            if (spelt.isEmpty())
                continue;
            folder = driveFolder + spelt;
            kind = EntryKindOf(folder);
        }
        // A plain file is passed over without a line, and so is an entry that has gone since the
        // listing.
        if (kind == EntryKind::File || kind == EntryKind::Missing)
            continue;
        if (kind != EntryKind::Folder) {
            context.addMessage(Msg::Lad::NotAFolderEntry, {folder.section(u'/', -1), EntryKindWord(kind)}, true);
            continue;
        }
        anyFolder = true;
        // Set before the serial is read and the imports run, since both are given nothing but the
        // context.
        context.terminalFolder = folder;
        context.addLine(QString(55, u'*'));
        QString serial = ReadTerminalSerial(context);
        if (serial.isEmpty())
            serial = context.language.message(Msg::Lad::UnknownSerial);
        context.addMessage(Msg::Lad::TerminalData, {serial});
        for (int i = 0; i < imports.size(); ++i) {
            // A stop seen after the first import gives {n, 1}. One that comes during the last
            // import is seen at the next folder, as {n + 1, 0}.
            if (context.shouldStop())
                return stopped(n, i);
            imports[i](context);
        }
    }
    if (!anyFolder)
        context.addMessage(Msg::Lad::NoTerminalFolder, {context.driveName.isEmpty() ? driveFolder : context.driveName}, true);
    return DriveOutcome::Done;
}
