#include "MountWatch.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

MountWatch::MountWatch(const QString &mountTable)
    : m_fd(::open(QFile::encodeName(mountTable).constData(), O_RDONLY | O_CLOEXEC))
{
    if (m_fd < 0)
        m_error = qt_error_string(errno);
}

MountWatch::~MountWatch()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

MountWatch::Wake MountWatch::wait(int stopFd, int timeoutMs)
{
    // Only POLLPRI is asked of the table: it is always readable.
    pollfd fds[2] = {{stopFd, POLLIN, 0}, {m_fd, POLLPRI, 0}};
    int ready = 0;
    do
        ready = ::poll(fds, m_fd >= 0 ? 2 : 1, timeoutMs);
    while (ready < 0 && errno == EINTR);
    if (ready == 0)
        return Wake::TimedOut;
    // A poll that fails (no memory) has nothing left to wait on.
    if (ready < 0 || fds[0].revents != 0)
        return Wake::Stop;
    return Wake::Changed;
}

bool IsReadable(int fd)
{
    pollfd check{fd, POLLIN, 0};
    return ::poll(&check, 1, 0) > 0 && check.revents != 0;
}
