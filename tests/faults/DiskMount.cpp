#include "DiskMount.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>

DiskMount::DiskMount(const QString &source, const QString &folder, qint64 bytes)
    : m_source(source), m_folder(folder), m_bytes(bytes)
{
    QDir().mkpath(folder);
    m_mounted = mountNow(m_source.isEmpty() ? 0 : MS_BIND);
}

DiskMount DiskMount::tmpfs(const QString &folder, qint64 bytes)
{
    return DiskMount(QString(), folder, bytes);
}

DiskMount DiskMount::bind(const QString &source, const QString &folder)
{
    return DiskMount(source, folder, 0);
}

DiskMount::DiskMount(DiskMount &&other) noexcept
    : m_source(other.m_source), m_folder(other.m_folder), m_bytes(other.m_bytes), m_mounted(other.m_mounted),
      m_error(other.m_error)
{
    other.m_mounted = false;
}

DiskMount::~DiskMount()
{
    if (m_mounted)
        ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
}

bool DiskMount::mountNow(unsigned long flags)
{
    const QByteArray source = m_source.isEmpty() ? QByteArray("tmpfs") : QFile::encodeName(m_source);
    const QByteArray options = m_source.isEmpty() ? "size=" + QByteArray::number(m_bytes) + ",mode=0755" : QByteArray();
    if (::mount(source.constData(), QFile::encodeName(m_folder).constData(), "tmpfs", flags,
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
    m_bytes = bytes;
    return m_source.isEmpty() && remount(m_readOnly);
}

bool DiskMount::pull()
{
    if (!m_mounted || ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH) != 0)
        return false;
    m_mounted = false;
    return true;
}

bool DiskMount::plugIn()
{
    m_mounted = !m_mounted && !m_source.isEmpty() && mountNow(MS_BIND);
    return m_mounted;
}
