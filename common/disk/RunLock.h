#pragma once

#include <QString>

#include <memory>

// Keeps a second run away from what a run works on (the template store and
// its staging folder, an embedded database file). The lock is the kernel's
// and ends with the process, so a killed run leaves nothing to clean up.
class RunLock
{
public:
    // Takes the lock of the lock file at path (created when missing). Nothing
    // when another process holds it or the file cannot be made; *busy tells
    // which, *error says why in the second case.
    static std::unique_ptr<RunLock> take(const QString &path, bool *busy, QString *error);
    ~RunLock();

    RunLock(const RunLock &) = delete;
    RunLock &operator=(const RunLock &) = delete;

private:
    explicit RunLock(int fd);
    int m_fd;
};
