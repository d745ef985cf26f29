#pragma once

#include <QFile>
#include <QString>

#include <memory>

// The one way the programs touch entries on the USB disk, which is outside
// input: nothing here follows a link, opens anything but a regular file or
// replaces an entry that is already there.

// What an entry is, as the entry itself says (a link is a link, not what it
// points at).
enum class EntryKind { Missing, File, Folder, Link, Pipe, Device, Socket, Other };
EntryKind EntryKindOf(const QString &path);
// The kind a file mode (st_mode) tells.
EntryKind EntryKindOfMode(unsigned mode);

// A short Chinese word for the kind, for the operator's lines ("符号链接").
QString EntryKindWord(EntryKind kind);

// Who a file is: when any of these changed, the file is no longer the one read.
struct FileIdentity
{
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    bool operator==(const FileIdentity &) const = default;
};

// A regular file of the disk opened for reading.
struct DiskFile
{
    enum Outcome { Opened, Missing, NotRegular, Failed };

    Outcome outcome = Failed;
    EntryKind kind = EntryKind::Missing; // what stood there
    QString error;                       // why it failed
    FileIdentity identity;               // at opening
    std::unique_ptr<QFile> file;         // open while outcome is Opened

    // The identity the open file has now, and the one the path names now.
    FileIdentity currentIdentity() const;
    static FileIdentity identityOf(const QString &path); // all zero when missing or no regular file
};

// Opens the path only if it is a regular file: a link, pipe, device, socket or
// folder in its place is not opened (a pipe would block, a device could be
// endless), and a link is never followed.
DiskFile OpenRegularFile(const QString &path);

// How a rename treats an entry already at the new name: kept (the rename
// fails), or replaced as an entry: a link there is replaced itself, never
// written through.
enum class RenameMode { KeepExisting, ReplaceEntry };

enum class RenameOutcome {
    Renamed,
    TargetExists,    // KeepExisting found an entry at the new name
    OtherFileSystem, // a rename cannot cross file systems: copy instead
    Failed,
};

// Gives the entry a new name; anything but Renamed comes with the reason.
RenameOutcome RenameEntry(const QString &from, const QString &to, RenameMode mode, QString *error);

// Gives the entry a new name in the same file system, never replacing one
// that is there; false with the reason (an existing entry: EEXIST's words).
bool RenameWithoutReplacing(const QString &from, const QString &to, QString *error);

// Creates a new file named pathPrefix + six random characters, exclusively:
// never through a link. *path tells the name it got; nothing with the reason.
std::unique_ptr<QFile> CreateUniqueFile(const QString &pathPrefix, QString *path, QString *error);

// A new file in the folder that has no name yet, so that nothing of it is
// seen, or left behind by a killed program, before it is given one; nothing
// (with the reason) where the file system cannot make such files.
std::unique_ptr<QFile> CreateUnnamedFile(const QString &folder, QString *error);

// Gives a file made by CreateUnnamedFile, still open, its name; an entry
// already there is kept (TargetExists).
RenameOutcome NameUnnamedFile(QFile &file, const QString &path, QString *error);

// Writes what the file holds through to the device; false with the reason.
bool SyncFile(QFile &file, QString *error);

// The entry of a folder whose name equals the given one regardless of case:
// the exact spelling first, otherwise the first in name order. Copies from FAT
// disks change the case of names. Empty when there is none.
QString FindEntryIgnoringCase(const QString &folder, const QString &name);
