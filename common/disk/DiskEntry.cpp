/*
 * Looks at, opens, creates and renames disk entries through Linux system calls, since these can
 * refuse links and existing names in the same step that acts. Reading goes through
 * OpenRegularFile, whose recorded identity can later be compared with what the descriptor or the
 * path shows. Writing starts with CreateUnnamedFile or CreateUniqueFile, then SyncFile, and ends
 * with NameUnnamedFile for the former or RenameEntry for the latter. Only the last part of a path
 * is guarded against links; folders leading to it are resolved as usual.
 */
#include "DiskEntry.h"

#include <QDirIterator>

#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray nativePath(const QString &path)
{
    return QFile::encodeName(path);
}

EntryKind kindOf(mode_t mode)
{
    if (S_ISREG(mode))
        return EntryKind::File;
    if (S_ISDIR(mode))
        return EntryKind::Folder;
    if (S_ISLNK(mode))
        return EntryKind::Link;
    if (S_ISFIFO(mode))
        return EntryKind::Pipe;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return EntryKind::Device;
    if (S_ISSOCK(mode))
        return EntryKind::Socket;
    return EntryKind::Other;
}

// Modification time becomes one count of nanoseconds: 2 s and 5 ns give 2000000005. The cast comes
// before the multiplication so that it is done in 64 bits.
FileIdentity identityOf(const struct stat &st)
{
    return {quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size),
            qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

} // namespace

EntryKind EntryKindOfMode(unsigned mode)
{
    return kindOf(mode_t(mode));
}

EntryKind EntryKindOf(const QString &path)
{
    struct stat st;
    // Any lstat failure counts as Missing, also a folder that may not be searched.
    if (::lstat(nativePath(path).constData(), &st) != 0)
        return EntryKind::Missing;
    return kindOf(st.st_mode);
}

QString EntryKindWord(EntryKind kind)
{
    switch (kind) {
    case EntryKind::Missing:
        return QStringLiteral("不存在的文件");
    case EntryKind::File:
        return QStringLiteral("文件");
    case EntryKind::Folder:
        return QStringLiteral("文件夹");
    case EntryKind::Link:
        return QStringLiteral("符号链接");
    case EntryKind::Pipe:
        return QStringLiteral("命名管道");
    case EntryKind::Device:
        return QStringLiteral("设备文件");
    case EntryKind::Socket:
        return QStringLiteral("套接字");
    // Listed instead of a default label, so a compiler can warn when a new kind has no word.
    case EntryKind::Other:
        break;
    }
    return QStringLiteral("特殊文件");
}

// Asks the descriptor, so it still describes the opened file after its path was renamed or
// replaced. All zero when no file is open.
FileIdentity DiskFile::currentIdentity() const
{
    struct stat st;
    if (!file || ::fstat(file->handle(), &st) != 0)
        return {};
    // The leading :: picks the helper above; unqualified, the name would find the static member
    // that takes a path.
    return ::identityOf(st);
}

FileIdentity DiskFile::identityOf(const QString &path)
{
    struct stat st;
    if (::lstat(nativePath(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    return ::identityOf(st);
}

DiskFile OpenRegularFile(const QString &path)
{
    DiskFile result;
    const QByteArray native = nativePath(path);
    struct stat st;
    // Asked first so that a device is never opened: opening alone can act.
    if (::lstat(native.constData(), &st) != 0) {
        // ENOTDIR means a part before the last is no folder, as in "a.txt/b", so nothing can be
        // there. Other errors, such as denied access, are Failed.
        result.outcome = errno == ENOENT || errno == ENOTDIR ? DiskFile::Missing : DiskFile::Failed;
        result.error = qt_error_string(errno);
        return result;
    }
    result.kind = kindOf(st.st_mode);
    if (result.kind != EntryKind::File) {
        result.outcome = DiskFile::NotRegular;
        return result;
    }
    // O_NOFOLLOW and O_NONBLOCK hold if the entry was swapped since: a link
    // fails, a pipe does not block, and fstat then tells what was opened.
    const int fd = ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // With O_NOFOLLOW, ELOOP tells that the last part of the path is now a link.
        result.outcome = errno == ELOOP ? DiskFile::NotRegular : DiskFile::Failed;
        result.kind = errno == ELOOP ? EntryKind::Link : result.kind;
        result.error = qt_error_string(errno);
        return result;
    }
    // This overwrites what lstat found, so the identity stored below belongs to the file really
    // opened.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        result.outcome = DiskFile::NotRegular;
        result.kind = kindOf(st.st_mode);
        ::close(fd);
        return result;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    auto file = std::make_unique<QFile>();
    // The readers keep a window of their own: Qt's buffer would copy twice.
    if (!file->open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        // outcome keeps its initial Failed. QFile takes over the descriptor only when open
        // succeeds, so it is closed by hand here.
        result.error = file->errorString();
        ::close(fd);
        return result;
    }
    result.outcome = DiskFile::Opened;
    result.identity = ::identityOf(st);
    result.file = std::move(file);
    return result;
}

RenameOutcome RenameEntry(const QString &from, const QString &to, RenameMode mode, QString *error)
{
    const QByteArray source = nativePath(from);
    const QByteArray target = nativePath(to);
    // The code is passed by value, so building the message cannot disturb the errno value that
    // picks the outcome.
    const auto failed = [error](int code) {
        *error = qt_error_string(code);
        if (code == EEXIST)
            return RenameOutcome::TargetExists;
        return code == EXDEV ? RenameOutcome::OtherFileSystem : RenameOutcome::Failed;
    };
    // rename(2) replaces the entry at the new name, whatever it is, and
    // never follows a link there.
    if (mode == RenameMode::ReplaceEntry)
        return ::rename(source.constData(), target.constData()) == 0 ? RenameOutcome::Renamed : failed(errno);
    // The kernel checks for the target and renames in one step; a separate check beforehand would
    // leave a gap in which another program could create the name.
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return RenameOutcome::Renamed;
    // EINVAL can mean that the file system lacks the flag, ENOSYS that the kernel lacks the call.
    // Other errors are final. Folders cannot be hard linked, so for them the way below ends in
    // Failed.
    if (errno != EINVAL && errno != ENOSYS)
        return failed(errno);
    // A file system without the flag: a new hard link cannot replace either.
    if (::link(source.constData(), target.constData()) != 0)
        return failed(errno);
    ::unlink(source.constData());
    return RenameOutcome::Renamed;
}

bool RenameWithoutReplacing(const QString &from, const QString &to, QString *error)
{
    return RenameEntry(from, to, RenameMode::KeepExisting, error) == RenameOutcome::Renamed;
}

namespace {

// Takes over the descriptor in either case: the QFile closes it later, or it is closed here on
// failure.
std::unique_ptr<QFile> fileOnDescriptor(int fd, QString *error)
{
    auto file = std::make_unique<QFile>();
    if (!file->open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        *error = file->errorString();
        ::close(fd);
        return nullptr;
    }
    return file;
}

} // namespace

std::unique_ptr<QFile> CreateUniqueFile(const QString &pathPrefix, QString *path, QString *error)
{
    // mkostemp creates exclusively, so a link at the name is never followed.
    QByteArray name = nativePath(pathPrefix) + "XXXXXX";
    // mkostemp overwrites the six X in the buffer itself, so name holds the real path afterwards:
    // "/disk/a." may become "/disk/a.k3P9xQ".
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        *error = qt_error_string(errno);
        return nullptr;
    }
    ::fchmod(fd, 0644); // as any new file, not private to its owner
    *path = QFile::decodeName(name);
    return fileOnDescriptor(fd, error);
}

std::unique_ptr<QFile> CreateUnnamedFile(const QString &folder, QString *error)
{
    // O_EXCL is left out on purpose: with O_TMPFILE it would forbid giving the file a name later.
    const int fd = ::open(nativePath(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
    if (fd < 0) {
        *error = qt_error_string(errno);
        return nullptr;
    }
    return fileOnDescriptor(fd, error);
}

RenameOutcome NameUnnamedFile(QFile &file, const QString &path, QString *error)
{
    // The file has no path to link from, so its descriptor's entry in /proc stands in, such as
    // "/proc/self/fd/7". AT_SYMLINK_FOLLOW is needed to reach the file behind that entry. linkat
    // does not replace an existing name, which gives EEXIST.
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(file.handle());
    if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, nativePath(path).constData(), AT_SYMLINK_FOLLOW) == 0)
        return RenameOutcome::Renamed;
    *error = qt_error_string(errno);
    return errno == EEXIST ? RenameOutcome::TargetExists : RenameOutcome::Failed;
}

bool SyncFile(QFile &file, QString *error)
{
    // Order matters: flush hands Qt's buffer to the kernel, and fsync can only write out what the
    // kernel already has.
    if (!file.flush()) {
        *error = file.errorString();
        return false;
    }
    if (::fsync(file.handle()) != 0) {
        *error = qt_error_string(errno);
        return false;
    }
    return true;
}

QString FindEntryIgnoringCase(const QString &folder, const QString &name)
{
    // On a mount that ignores case itself this already succeeds, and the name comes back as asked,
    // not as stored.
    if (EntryKindOf(folder + u'/' + name) != EntryKind::Missing)
        return name;
    QString found;
    // System also lists broken links and special files, so the result may be no regular file.
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        const QString entry = entries.next().section(u'/', -1);
        // Keeping the smallest match makes the result independent of the folder's listing order:
        // for "data.txt" among "Data.txt" and "DATA.txt", "DATA.txt" wins, as 'A' sorts before
        // 'a'.
        if (entry.compare(name, Qt::CaseInsensitive) == 0 && (found.isEmpty() || entry < found))
            found = entry;
    }
    return found;
}
