#include "ZipParts.h"

#include <zlib.h>

namespace {

quint32 le16(const QByteArray &bytes, qsizetype at)
{
    return quint32(quint8(bytes[at])) | quint32(quint8(bytes[at + 1])) << 8;
}

quint32 le32(const QByteArray &bytes, qsizetype at)
{
    return le16(bytes, at) | le16(bytes, at + 2) << 16;
}

bool fits(const QByteArray &bytes, qint64 at, qint64 size)
{
    return at >= 0 && size >= 0 && at <= bytes.size() && size <= bytes.size() - at;
}

constexpr quint32 kEndSignature = 0x06054b50;
constexpr quint32 kEntrySignature = 0x02014b50;
constexpr quint32 kLocalSignature = 0x04034b50;

} // namespace

struct ZipParts::Entry
{
    quint32 method = 0;
    quint32 flags = 0;
    qint64 packedSize = 0;
    qint64 localHeader = 0;
};

ZipParts::ZipParts(const QByteArray &bytes)
    : m_bytes(bytes)
{
}

bool ZipParts::open(QString *error)
{
    // The end record lies in the last 22 bytes plus a comment of at most 64 KiB.
    const qsizetype lowest = qMax<qsizetype>(0, m_bytes.size() - 22 - 0xFFFF);
    for (qsizetype at = m_bytes.size() - 22; at >= lowest; --at) {
        if (le32(m_bytes, at) != kEndSignature)
            continue;
        m_entries = int(le16(m_bytes, at + 10));
        const qint64 size = le32(m_bytes, at + 12);
        m_directory = qsizetype(le32(m_bytes, at + 16));
        if (!fits(m_bytes, m_directory, size)) {
            *error = QStringLiteral("its zip directory lies outside the file");
            return false;
        }
        return true;
    }
    *error = QStringLiteral("it is no zip file (a workbook is one)");
    return false;
}

bool ZipParts::find(const QString &name, Entry *entry) const
{
    qsizetype at = m_directory;
    for (int i = 0; i < m_entries; ++i) {
        if (!fits(m_bytes, at, 46) || le32(m_bytes, at) != kEntrySignature)
            return false;
        const qsizetype nameSize = le16(m_bytes, at + 28);
        const qsizetype rest = nameSize + le16(m_bytes, at + 30) + le16(m_bytes, at + 32);
        if (!fits(m_bytes, at + 46, rest))
            return false;
        const QString entryName = QString::fromUtf8(m_bytes.constData() + at + 46, nameSize);
        if (entryName.compare(name, Qt::CaseInsensitive) == 0) {
            entry->flags = le16(m_bytes, at + 8);
            entry->method = le16(m_bytes, at + 10);
            entry->packedSize = le32(m_bytes, at + 20);
            entry->localHeader = le32(m_bytes, at + 42);
            return true;
        }
        at += 46 + rest;
    }
    return false;
}

ZipParts::Part ZipParts::read(const QString &name, qint64 maxBytes, QByteArray *bytes, QString *error) const
{
    Entry entry;
    if (!find(name, &entry))
        return Part::Missing;
    const qint64 local = entry.localHeader;
    if (!fits(m_bytes, local, 30) || le32(m_bytes, local) != kLocalSignature) {
        *error = QStringLiteral("its part %1 lies outside the file").arg(name);
        return Part::Failed;
    }
    const qint64 data = local + 30 + le16(m_bytes, local + 26) + le16(m_bytes, local + 28);
    if (!fits(m_bytes, data, entry.packedSize)) {
        *error = QStringLiteral("its part %1 lies outside the file").arg(name);
        return Part::Failed;
    }
    if (entry.flags & 1) {
        *error = QStringLiteral("its part %1 is encrypted").arg(name);
        return Part::Failed;
    }
    const char *packed = m_bytes.constData() + data;
    bytes->clear();
    if (entry.method == 0) {
        if (entry.packedSize > maxBytes) {
            *error = QStringLiteral("its part %1 is larger than %2 MiB").arg(name).arg(maxBytes >> 20);
            return Part::Failed;
        }
        *bytes = QByteArray(packed, qsizetype(entry.packedSize));
        return Part::Read;
    }
    if (entry.method != 8) {
        *error = QStringLiteral("its part %1 is packed in a way this program does not read").arg(name);
        return Part::Failed;
    }
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) {
        *error = QStringLiteral("its part %1 cannot be unpacked").arg(name);
        return Part::Failed;
    }
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(packed));
    stream.avail_in = uInt(entry.packedSize);
    char chunk[64 * 1024];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef *>(chunk);
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        const qsizetype got = qsizetype(sizeof chunk - stream.avail_out);
        if (bytes->size() + got > maxBytes) {
            inflateEnd(&stream);
            *error = QStringLiteral("its part %1 unpacks to more than %2 MiB").arg(name).arg(maxBytes >> 20);
            return Part::Failed;
        }
        bytes->append(chunk, got);
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END) {
        *error = QStringLiteral("its part %1 is damaged").arg(name);
        return Part::Failed;
    }
    return Part::Read;
}
