/*
 * Mounts a tmpfs of a given size or a bind mount of a source folder, which can then be made
 * read-only, pulled and, depending on its kind, resized or plugged in again. An empty m_source
 * marks a tmpfs throughout. m_mounted decides whether the destructor unmounts, and mountNow makes
 * the mount calls for both kinds and keeps the error text.
 */
#include "DiskMount.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <sys/stat.h>

DiskMount::DiskMount(const QString &source, const QByteArray &folder, qint64 bytes)
    : m_source(source), m_folder(QFile::decodeName(folder)), m_path(folder), m_bytes(bytes)
{
    ::mkdir(folder.constData(), 0755);
    m_mounted = mountNow(m_source.isEmpty() ? 0 : MS_BIND);
}

DiskMount DiskMount::tmpfs(const QString &folder, qint64 bytes)
{
    QDir().mkpath(folder);
    return DiskMount(QString(), QFile::encodeName(folder), bytes);
}

DiskMount DiskMount::bind(const QString &source, const QString &folder)
{
    QDir().mkpath(folder);
    return DiskMount(source, QFile::encodeName(folder), 0);
}

DiskMount DiskMount::bind(const QString &source, const QByteArray &folder)
{
    return DiskMount(source, folder, 0);
}

DiskMount::DiskMount(DiskMount &&other) noexcept
    : m_source(other.m_source), m_folder(other.m_folder), m_path(other.m_path), m_bytes(other.m_bytes),
      m_mounted(other.m_mounted),
      m_error(other.m_error)
{
    // The moved-from object must not unmount what now belongs to the new one.
    other.m_mounted = false;
}

DiskMount::~DiskMount()
{
    if (m_mounted)
        ::umount2(m_path.constData(), MNT_DETACH);
}

bool DiskMount::mountNow(unsigned long flags)
{
    const QByteArray source = m_source.isEmpty() ? QByteArray("tmpfs") : QFile::encodeName(m_source);
    const QByteArray options = m_source.isEmpty() ? "size=" + QByteArray::number(m_bytes) + ",mode=0755" : QByteArray();
    // The kernel ignores the file system type for bind mounts and remounts, so "tmpfs" can be
    // passed in every case.
    if (::mount(source.constData(), m_path.constData(), "tmpfs", flags,
                options.isEmpty() ? nullptr : options.constData()) == 0)
        return true;
    m_error = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

bool DiskMount::remount(bool readOnly)
{
    const unsigned long flags = MS_REMOUNT | (m_source.isEmpty() ? 0 : MS_BIND) | (readOnly ? MS_RDONLY : 0);
    if (!m_mounted || !mountNow(flags))
        return false;
    m_readOnly = readOnly;
    return true;
}

bool DiskMount::setReadOnly(bool readOnly)
{
    return remount(readOnly);
}

bool DiskMount::resize(qint64 bytes)
{
    // Stored first, because mountNow builds the size option from m_bytes.
    m_bytes = bytes;
    return m_source.isEmpty() && remount(m_readOnly);
}

bool DiskMount::pull()
{
    if (!m_mounted || ::umount2(m_path.constData(), MNT_DETACH) != 0)
        return false;
    m_mounted = false;
    return true;
}

bool DiskMount::plugIn()
{
    // A tmpfs loses its content when it is pulled, so only a bind mount can come back.
    m_mounted = !m_mounted && !m_source.isEmpty() && mountNow(MS_BIND);
    return m_mounted;
}
