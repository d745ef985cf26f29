#pragma once

#include <QByteArray>
#include <QString>

// The parts of a zip file held in memory (a workbook), read as hostile
// input: every offset and size is checked against the bytes, and a part is
// unpacked only up to a bound, whatever its header claims.
class ZipParts
{
public:
    explicit ZipParts(const QByteArray &bytes);

    // False with the reason when the bytes hold no zip directory.
    bool open(QString *error);

    enum class Part { Read, Missing, Failed };
    // The part of this name (compared without regard to case), unpacked.
    Part read(const QString &name, qint64 maxBytes, QByteArray *bytes, QString *error) const;

private:
    struct Entry;
    bool find(const QString &name, Entry *entry) const;

    const QByteArray &m_bytes;
    qsizetype m_directory = -1; // offset of the central directory
    int m_entries = 0;
};
