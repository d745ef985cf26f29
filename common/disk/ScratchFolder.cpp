#include "ScratchFolder.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Empties the folder through its descriptor, never through a name that
// someone could have turned into a link, then removes it.
void removeFolder(int fd, const QString &path)
{
    const int listing = ::dup(fd);
    if (DIR *dir = listing >= 0 ? ::fdopendir(listing) : nullptr) {
        ::rewinddir(dir);
        while (const dirent *entry = ::readdir(dir)) {
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                ::unlinkat(fd, entry->d_name, 0);
        }
        ::closedir(dir);
    } else if (listing >= 0) {
        ::close(listing);
    }
    ::rmdir(QFile::encodeName(path).constData());
}

// The user's own folder at path, opened without following a link; -1 when it is not that.
int openOwnFolder(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st;
    if (fd >= 0 && (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid())) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

ScratchFolder::ScratchFolder(QString path, int fd)
    : m_path(std::move(path))
    , m_fd(fd)
{
}

ScratchFolder::~ScratchFolder()
{
    removeFolder(m_fd, m_path);
    ::close(m_fd); // and the hold with it
}

std::unique_ptr<ScratchFolder> ScratchFolder::make(const QString &prefix, QString *error)
{
    const QDir temporary(QDir::tempPath());
    // Left by a killed run: no one holds it any more.
    for (const QString &name : temporary.entryList({prefix + u'*'}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QString path = temporary.filePath(name);
        const int fd = openOwnFolder(path);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            removeFolder(fd, path);
        ::close(fd);
    }
    QByteArray pattern = QFile::encodeName(temporary.filePath(prefix)) + "XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        *error = qt_error_string(errno);
        return nullptr;
    }
    const QString path = QFile::decodeName(pattern);
    const int fd = openOwnFolder(path);
    if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        *error = qt_error_string(errno);
        if (fd >= 0)
            ::close(fd);
        ::rmdir(pattern.constData());
        return nullptr;
    }
    return std::unique_ptr<ScratchFolder>(new ScratchFolder(path, fd));
}
