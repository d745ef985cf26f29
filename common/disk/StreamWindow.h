#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class QIODevice;

// A bounded view into a seekable stream: the readers of the terminal's files
// look at a few kilobytes at a time, so memory stays the same whatever the
// size of the file, and no size field on the disk decides an allocation.
class StreamWindow
{
public:
    explicit StreamWindow(QIODevice *device, qsizetype chunk = 1 << 20);

    qint64 size() const { return m_size; }

    // The bytes [from, from + length) as far as the stream has them; the view
    // lasts until the next call. length must not exceed the chunk.
    QByteArrayView bytes(qint64 from, qsizetype length);

    // Where mark next occurs at or after from; -1 when it does not.
    qint64 find(QByteArrayView mark, qint64 from);

    // Where byte c next occurs at or after from, before limit; -1 when it does not.
    qint64 findByte(char c, qint64 from, qint64 limit);

    // Set once a read of the device failed; the reader then stops.
    bool failed() const { return !m_error.isEmpty(); }
    const QString &errorString() const { return m_error; }

private:
    bool load(qint64 from, qsizetype length);

    QIODevice *m_device;
    qsizetype m_chunk;
    qint64 m_size;
    QByteArray m_buffer;
    qint64 m_start = 0; // stream offset of m_buffer[0]
    QString m_error;
};
