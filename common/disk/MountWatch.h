#pragma once

#include <QString>

// Waits for mounts and unmounts: the kernel's mount table, opened once,
// raises POLLPRI at each change. A table that never raises it (a test's
// file) is looked at again after the timeout, which also covers a change
// missed while the caller was busy.
class MountWatch
{
public:
    explicit MountWatch(const QString &mountTable);
    ~MountWatch();

    bool isOpen() const { return m_fd >= 0; }
    const QString &error() const { return m_error; } // why it is not
    MountWatch(const MountWatch &) = delete;
    MountWatch &operator=(const MountWatch &) = delete;

    enum class Wake { Changed, TimedOut, Stop };

    // Returns at the next change of the table, when stopFd becomes readable
    // (a signal's or a pipe's descriptor) or the poll fails, or after timeoutMs.
    Wake wait(int stopFd, int timeoutMs);

private:
    int m_fd;
    QString m_error;
};

// Whether the descriptor has something to read now: a stop was asked.
bool IsReadable(int fd);
