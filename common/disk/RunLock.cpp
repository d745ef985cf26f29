/*
 * Turns an open lock file into an object whose lifetime is the lock's: take() opens the file and
 * locks it, and destroying the RunLock closes it, which releases the lock.
 */
#include "RunLock.h"

#include "LocalFolder.h"

#include <QFile>

#include <cerrno>
#include <sys/file.h>

std::unique_ptr<RunLock> RunLock::take(const LocalFolder &folder, const QString &name, bool *busy, QString *error)
{
    *busy = false;
    QString reason;
    std::unique_ptr<QFile> file = folder.openFile(name, LocalFolder::Access::ReadWrite, &reason);
    // LOCK_NB returns at once instead of waiting for the holder.
    if (file && ::flock(file->handle(), LOCK_EX | LOCK_NB) != 0) {
        *busy = errno == EWOULDBLOCK;
        // The error is turned into text before the file is closed, since closing may change errno.
        reason = qt_error_string(errno);
        file.reset();
    }
    if (!file) {
        *error = QStringLiteral("\"%1\":%2").arg(folder.filePath(name), reason);
        return nullptr;
    }
    return std::unique_ptr<RunLock>(new RunLock(std::move(file)));
}

RunLock::RunLock(std::unique_ptr<QFile> file)
    : m_file(std::move(file))
{
}

RunLock::~RunLock() = default;
