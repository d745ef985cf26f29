#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QByteArrayView>

#include <cstddef>
#include <cstdint>

// The fuzzer's bytes as the device the readers of the disk take.
class FuzzInput : public QBuffer
{
public:
    FuzzInput(const uint8_t *data, size_t size)
        : m_bytes(reinterpret_cast<const char *>(data), qsizetype(size))
    {
        setBuffer(&m_bytes);
        open(QIODevice::ReadOnly);
    }

    QByteArrayView bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};
