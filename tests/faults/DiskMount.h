#pragma once

#include <QByteArray>
#include <QString>

// A file system mounted on a folder of the test, to fill up, to turn
// read-only or to pull out like a USB disk: a small tmpfs, or a bind mount
// of a folder (whose files outlive a pull, as a disk's do). Needs the right
// to mount (root in CI); isMounted() is false when that was refused.
class DiskMount
{
public:
    static DiskMount tmpfs(const QString &folder, qint64 bytes);
    static DiskMount bind(const QString &source, const QString &folder);
    // The same on a folder named by its bytes, which need not be UTF-8.
    static DiskMount bind(const QString &source, const QByteArray &folder);
    DiskMount(DiskMount &&other) noexcept;
    ~DiskMount(); // unmounts

    DiskMount(const DiskMount &) = delete;
    DiskMount &operator=(const DiskMount &) = delete;
    DiskMount &operator=(DiskMount &&) = delete;

    bool isMounted() const { return m_mounted; }
    QString error() const { return m_error; }
    QString folder() const { return m_folder; }

    bool setReadOnly(bool readOnly);
    bool resize(qint64 bytes); // a tmpfs only
    // Detaches the file system at once, open files and all, as a pulled disk.
    bool pull();
    // Mounts it again after a pull (a bind mount only: a tmpfs is gone).
    bool plugIn();

private:
    DiskMount(const QString &source, const QByteArray &folder, qint64 bytes);
    bool mountNow(unsigned long flags);
    bool remount(bool readOnly);

    QString m_source; // empty for a tmpfs
    QString m_folder;
    QByteArray m_path; // the folder's bytes
    qint64 m_bytes = 0;
    bool m_mounted = false;
    bool m_readOnly = false;
    QString m_error;
};
