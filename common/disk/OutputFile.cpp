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

} // namespace

bool WriteOutputFile(const QString &path, const FileFiller &fill, QString *error)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st;
    const bool inPlace = ::lstat(native.constData(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode);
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
