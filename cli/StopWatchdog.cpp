#include "StopWatchdog.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

// Waits for the descriptor to become readable, at most timeoutMs (-1: no limit).
bool readableWithin(int fd, int timeoutMs)
{
    pollfd check{fd, POLLIN, 0};
    int ready = 0;
    do
        ready = ::poll(&check, 1, timeoutMs);
    while (ready < 0 && errno == EINTR);
    return ready > 0;
}

} // namespace

StopWatchdog::StopWatchdog(int stopFd, int graceMs, QByteArray line, int status)
{
    if (::pipe2(m_done, O_CLOEXEC) != 0)
        return; // without it the stop still works wherever the run can ask
    m_thread = std::thread([this, stopFd, graceMs, line = std::move(line), status] { watch(stopFd, graceMs, line, status); });
}

StopWatchdog::~StopWatchdog()
{
    if (m_thread.joinable()) {
        const char done = 1;
        while (::write(m_done[1], &done, 1) < 0 && errno == EINTR) {
        }
        m_thread.join();
    }
    for (int fd : m_done) {
        if (fd >= 0)
            ::close(fd);
    }
}

void StopWatchdog::watch(int stopFd, int graceMs, const QByteArray &line, int status)
{
    pollfd fds[2] = {{stopFd, POLLIN, 0}, {m_done[0], POLLIN, 0}};
    int ready = 0;
    do
        ready = ::poll(fds, 2, -1);
    while (ready < 0 && errno == EINTR);
    if (ready <= 0 || fds[1].revents != 0 || readableWithin(m_done[0], graceMs))
        return;
    // Only calls that are safe while another thread may hold any lock.
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line.constData(), size_t(line.size()));
    ::_exit(status);
}
