#include "SpillFile.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The system's temporary folder. Qt gives an empty path for a TMPDIR that
// does not exist: it is named as set.
QString temporaryFolder()
{
    const QString path = QDir::tempPath();
    return path.isEmpty() ? qEnvironmentVariable("TMPDIR") : path;
}

} // namespace

SpillFile::~SpillFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool SpillFile::open(QString *error)
{
    m_folder = temporaryFolder();
    const QByteArray folder = QFile::encodeName(m_folder);
    m_fd = ::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (m_fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        // A file system without unnamed files: named for a moment only.
        QByteArray name = folder + "/kvq-sort-XXXXXX";
        m_fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (m_fd >= 0)
            ::unlink(name.constData());
    }
    return m_fd >= 0 || fail(error, errno);
}

bool SpillFile::append(const void *data, qint64 bytes, QString *error)
{
    const char *at = static_cast<const char *>(data);
    while (bytes > 0) {
        const ssize_t written = ::write(m_fd, at, std::size_t(bytes));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return fail(error, written < 0 ? errno : ENOSPC);
        at += written;
        bytes -= written;
    }
    return true;
}

bool SpillFile::readAt(qint64 offset, void *data, qint64 bytes, QString *error)
{
    char *at = static_cast<char *>(data);
    while (bytes > 0) {
        const ssize_t got = ::pread(m_fd, at, std::size_t(bytes), offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return fail(error, got < 0 ? errno : EIO);
        at += got;
        offset += got;
        bytes -= got;
    }
    return true;
}

bool SpillFile::fail(QString *error, int code) const
{
    *error = QStringLiteral("The records cannot be sorted in %1: %2").arg(m_folder, qt_error_string(code));
    return false;
}
