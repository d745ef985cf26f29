/*
 * Reads a regular file into memory up to a bound, translating the result of OpenRegularFile into a
 * SmallFile; bytes stay empty unless the outcome is Read.
 */
#include "SmallFile.h"

SmallFile ReadSmallRegularFile(const QString &path, qint64 maxBytes)
{
    SmallFile result;
    DiskFile file = OpenRegularFile(path);
    result.kind = file.kind;
    result.error = file.error;
    switch (file.outcome) {
    case DiskFile::Missing:
        result.outcome = SmallFile::Missing;
        return result;
    case DiskFile::NotRegular:
        result.outcome = SmallFile::NotRegular;
        return result;
    case DiskFile::Failed:
        // The outcome is still its default, Failed.
        return result;
    case DiskFile::Opened:
        break;
    }
    // The extra byte reveals a longer file: with a bound of 100, 101 bytes read mean TooLong.
    result.bytes = file.file->read(maxBytes + 1);
    if (file.file->error() != QFileDevice::NoError) {
        result.error = file.file->errorString();
        result.bytes.clear();
        return result;
    }
    if (result.bytes.size() > maxBytes) {
        result.outcome = SmallFile::TooLong;
        result.bytes.clear();
        return result;
    }
    result.outcome = SmallFile::Read;
    return result;
}
