#pragma once

#include <QFile>
#include <QString>

#include <memory>

class LocalFolder;

// Keeps a second run away from what a run works on (the template store and
// its staging folder, an embedded database file). The lock is the kernel's
// and ends with the process, so a killed run leaves nothing to clean up.
class RunLock
{
public:
    // Takes the lock of the lock file name in the folder, made when missing
    // (in a shared folder writable by its group, so every operator can take
    // it). Nothing when another process holds it (*busy) or when it cannot be
    // taken: a link or special file planted at the name, a folder the user
    // cannot write. *error says why; a run without its lock is no run.
    static std::unique_ptr<RunLock> take(const LocalFolder &folder, const QString &name, bool *busy, QString *error);
    ~RunLock();

    RunLock(const RunLock &) = delete;
    RunLock &operator=(const RunLock &) = delete;

private:
    explicit RunLock(std::unique_ptr<QFile> file);
    std::unique_ptr<QFile> m_file;
};
