#include "OutputFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A pipe or a device is opened without waiting for a reader and then written
// with waits as any file is.
int openInPlace(const QByteArray &path, QString *error)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *error = qt_error_string(errno);
        return -1;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        *error = qt_error_string(errno);
        ::close(fd);
        return -1;
    }
    return fd;
}

// /dev/stdout, /dev/fd/1 and the like are links to a descriptor the process
// holds already: written into it, never replaced. Only a link to the very
// file standard output or error is, so a link planted elsewhere is still
// replaced as any link is.
int standardDescriptorAt(const QByteArray &path)
{
    struct stat target;
    if (::stat(path.constData(), &target) != 0)
        return -1;
    for (const int descriptor : {STDOUT_FILENO, STDERR_FILENO}) {
        struct stat held;
        if (::fstat(descriptor, &held) == 0 && held.st_dev == target.st_dev && held.st_ino == target.st_ino)
            return ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
    }
    return -1;
}

bool fillDescriptor(int fd, const FileFiller &fill, QString *error)
{
    QFile file;
    if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        *error = file.errorString();
        ::close(fd);
        return false;
    }
    if (!fill(file, error))
        return false;
    if (!file.flush()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace

bool WriteOutputFile(const QString &path, const FileFiller &fill, QString *error)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st;
    const bool exists = ::lstat(native.constData(), &st) == 0;
    if (exists && S_ISLNK(st.st_mode)) {
        const int held = standardDescriptorAt(native);
        if (held >= 0)
            return fillDescriptor(held, fill, error);
    }
    const bool inPlace = exists && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode);
    if (!inPlace)
        return WriteWholeFile(path, RenameMode::ReplaceEntry, fill, error) == RenameOutcome::Renamed;
    const int fd = openInPlace(native, error);
    if (fd < 0)
        return false;
    // Put there in the meantime, a regular file would be written over in
    // place, which only the whole-file write may do.
    struct stat opened;
    if (::fstat(fd, &opened) != 0 || S_ISREG(opened.st_mode)) {
        ::close(fd);
        return WriteWholeFile(path, RenameMode::ReplaceEntry, fill, error) == RenameOutcome::Renamed;
    }
    return fillDescriptor(fd, fill, error);
}

bool WriteOutputBytes(const QString &path, QByteArrayView bytes, QString *error)
{
    QString reason;
    const auto write = [bytes](QFile &file, QString *why) {
        if (file.write(bytes.data(), bytes.size()) == bytes.size())
            return true;
        *why = file.errorString();
        return false;
    };
    if (WriteOutputFile(path, write, &reason))
        return true;
    if (error)
        *error = reason;
    return false;
}
