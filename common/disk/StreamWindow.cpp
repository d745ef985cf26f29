#include "StreamWindow.h"

#include <QIODevice>

#include <cstring>

StreamWindow::StreamWindow(QIODevice *device, qsizetype chunk)
    : m_device(device)
    , m_chunk(chunk)
    , m_size(device->size())
{
}

bool StreamWindow::load(qint64 from, qsizetype length)
{
    const qint64 end = m_start + m_buffer.size();
    if (from >= m_start && from + length <= end)
        return true;
    if (from + length > m_size && from >= m_start && end >= m_size)
        return true; // as much as there is
    // Keep what is already there from `from` on, read the rest behind it.
    // Moved to the front of the same storage: a window that allocated anew
    // for each chunk would leave the heap fragmented over a long file.
    if (from >= m_start && from < end) {
        const qsizetype kept = end - from;
        std::memmove(m_buffer.data(), m_buffer.constData() + (from - m_start), size_t(kept));
        m_buffer.resize(kept);
    } else {
        m_buffer.resize(0);
        if (!m_device->seek(from)) {
            m_error = m_device->errorString();
            return false;
        }
    }
    m_start = from;
    const qsizetype have = m_buffer.size();
    // A whole chunk at a time, so that the next requests find their bytes
    // there: the window holds at most two chunks. Bytes appended after the
    // file was opened are not this import's.
    const qsizetype want = qMin<qint64>(qMax(length - have, m_chunk), m_size - (m_start + have));
    if (m_buffer.capacity() < have + want)
        m_buffer.reserve(qMax<qsizetype>(have + want, qMin<qint64>(2 * m_chunk, m_size)));
    m_buffer.resize(have + want);
    const qint64 read = m_device->read(m_buffer.data() + have, want);
    if (read < 0) {
        m_error = m_device->errorString();
        m_buffer.resize(have);
        return false;
    }
    m_buffer.resize(have + read);
    // A file that shrank while being read ends where its bytes end.
    if (read < want)
        m_size = qMin(m_size, m_start + m_buffer.size());
    return true;
}

QByteArrayView StreamWindow::bytes(qint64 from, qsizetype length)
{
    if (from >= m_size || !load(from, length))
        return {};
    const qsizetype offset = from - m_start;
    return QByteArrayView(m_buffer).sliced(offset, qMin<qint64>(length, m_buffer.size() - offset));
}

qint64 StreamWindow::find(QByteArrayView mark, qint64 from)
{
    while (from + mark.size() <= m_size) {
        const QByteArrayView view = bytes(from, m_chunk);
        if (view.size() < mark.size())
            return -1;
        const void *at = ::memmem(view.data(), size_t(view.size()), mark.data(), size_t(mark.size()));
        if (at)
            return from + (static_cast<const char *>(at) - view.data());
        from += view.size() - mark.size() + 1;
    }
    return -1;
}

qint64 StreamWindow::findByte(char c, qint64 from, qint64 limit)
{
    limit = qMin(limit, m_size);
    while (from < limit) {
        const QByteArrayView view = bytes(from, qMin<qint64>(m_chunk, limit - from));
        if (view.isEmpty())
            return -1;
        if (const void *at = std::memchr(view.data(), c, size_t(view.size())))
            return from + (static_cast<const char *>(at) - view.data());
        from += view.size();
    }
    return -1;
}
