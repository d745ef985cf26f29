#include "AtomicFile.h"

#include <QFileInfo>
#include <QRandomGenerator>

namespace {

QString temporaryName(const QString &path)
{
    return path + u'.' + QString::number(QRandomGenerator::global()->generate64(), 36);
}

// An unnamed file takes its name only when whole. Replacing, it is named
// beside the path first, as a rename needs a name to start from.
RenameOutcome nameWholeFile(QFile &file, const QString &path, RenameMode mode, QString *error)
{
    RenameOutcome outcome = NameUnnamedFile(file, path, error);
    if (outcome != RenameOutcome::TargetExists || mode == RenameMode::KeepExisting)
        return outcome;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString temporary = temporaryName(path);
        outcome = NameUnnamedFile(file, temporary, error);
        if (outcome == RenameOutcome::TargetExists)
            continue;
        if (outcome != RenameOutcome::Renamed)
            return outcome;
        outcome = RenameEntry(temporary, path, mode, error);
        if (outcome != RenameOutcome::Renamed)
            QFile::remove(temporary);
        return outcome;
    }
    return outcome;
}

} // namespace

RenameOutcome WriteWholeFile(const QString &path, RenameMode mode, const FileFiller &fill, QString *error)
{
    // Where the file system cannot make an unnamed file (FAT disks), a
    // temporary name beside the path stands in.
    QString temporary;
    QString unnamedError;
    std::unique_ptr<QFile> file = CreateUnnamedFile(QFileInfo(path).path(), &unnamedError);
    if (!file)
        file = CreateUniqueFile(path + u'.', &temporary, error);
    if (!file)
        return RenameOutcome::Failed;
    const bool whole = fill(*file, error) && SyncFile(*file, error);
    if (temporary.isEmpty())
        return whole ? nameWholeFile(*file, path, mode, error) : RenameOutcome::Failed;
    file.reset();
    const RenameOutcome outcome = whole ? RenameEntry(temporary, path, mode, error) : RenameOutcome::Failed;
    if (outcome != RenameOutcome::Renamed)
        QFile::remove(temporary);
    return outcome;
}

bool WriteFileAtomically(const QString &path, QByteArrayView bytes, QString *error)
{
    QString reason;
    const auto write = [bytes](QFile &file, QString *why) {
        if (file.write(bytes.data(), bytes.size()) == bytes.size())
            return true;
        *why = file.errorString();
        return false;
    };
    if (WriteWholeFile(path, RenameMode::ReplaceEntry, write, &reason) == RenameOutcome::Renamed)
        return true;
    if (error)
        *error = reason;
    return false;
}
