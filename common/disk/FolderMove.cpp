#include "FolderMove.h"

#include "AtomicFile.h"
#include "DiskEntry.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

// Every entry but real folders, which a move of files leaves alone.
QStringList sourceEntries(const QString &sourceFolder)
{
    QStringList names;
    const QDir source(sourceFolder);
    const QStringList entries =
        source.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : entries) {
        if (EntryKindOf(source.filePath(name)) != EntryKind::Folder)
            names += name;
    }
    return names;
}

bool entryExists(const QString &path)
{
    return EntryKindOf(path) != EntryKind::Missing;
}

bool copyBytes(QFile &source, QFile &target, QString *error)
{
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(1 << 20);
        if (chunk.isEmpty() && source.error() != QFile::NoError) {
            *error = source.errorString();
            return false;
        }
        if (target.write(chunk) != chunk.size()) {
            *error = target.errorString();
            return false;
        }
    }
    return true;
}

// Across file systems: the source's bytes under a temporary name beside the
// target, renamed into place as the mode allows.
RenameOutcome copyInto(const QString &from, const QString &to, RenameMode mode, QString *error)
{
    const DiskFile source = OpenRegularFile(from);
    if (source.outcome != DiskFile::Opened) {
        *error = source.error.isEmpty() ? EntryKindWord(source.kind) : source.error;
        return RenameOutcome::Failed;
    }
    return WriteWholeFile(to, mode, [&](QFile &target, QString *why) { return copyBytes(*source.file, target, why); },
                          error);
}

} // namespace

QStringList ExistingTargets(const QString &sourceFolder, const QString &targetFolder)
{
    QStringList existing;
    for (const QString &name : sourceEntries(sourceFolder)) {
        if (entryExists(targetFolder + u'/' + name))
            existing += name;
    }
    return existing;
}

MoveReport MoveFolderContents(const QString &sourceFolder, const QString &targetFolder, OperatorPrompts &prompts)
{
    return MoveFiles(sourceFolder, sourceEntries(sourceFolder), targetFolder, prompts);
}

MoveReport MoveFiles(const QString &sourceFolder, const QStringList &entries, const QString &targetFolder,
                     OperatorPrompts &prompts)
{
    MoveReport report;
    if (entries.isEmpty())
        return report;
    // The composer may write straight into the exchange folder: nothing to move,
    // and copying a file onto itself before removing the source would lose it.
    if (QFileInfo(sourceFolder).canonicalFilePath() == QFileInfo(targetFolder).canonicalFilePath()) {
        report.moved = entries;
        return report;
    }

    const QDir source(sourceFolder);
    const QDir target(targetFolder);
    // A link or a special file was not written by the program: it carries
    // nothing to deliver and is never followed.
    QStringList files;
    for (const QString &name : entries) {
        const EntryKind kind = EntryKindOf(source.filePath(name));
        if (kind == EntryKind::File) {
            files += name;
            continue;
        }
        prompts.showMessage(QStringLiteral("\"%1\" 是%2,不是普通文件,未移动。").arg(source.filePath(name), EntryKindWord(kind)));
        report.leftBehind += name;
    }

    QStringList accepted;
    QSet<QString> agreed; // the operator agreed to replace these; the others must still be free
    bool replaceAll = false;
    for (const QString &name : files) {
        if (!entryExists(target.filePath(name))) {
            accepted += name;
            continue;
        }
        const ReplaceAnswer answer = replaceAll ? ReplaceAnswer::Yes : prompts.confirmReplace(target.filePath(name));
        switch (answer) {
        case ReplaceAnswer::YesToAll:
            replaceAll = true;
            [[fallthrough]];
        case ReplaceAnswer::Yes:
            accepted += name;
            agreed += name;
            break;
        case ReplaceAnswer::No:
            report.leftBehind += name;
            report.declined += name;
            break;
        case ReplaceAnswer::Cancel:
            report.cancelled = true;
            report.leftBehind = entries;
            return report;
        }
    }

    if (accepted.isEmpty())
        return report;
    // Only the target itself is made: a missing folder above it means the
    // disk is not there, and nothing belongs on the PC's own disk.
    if (!entryExists(targetFolder) && !QDir().mkdir(targetFolder)) {
        prompts.showMessage(QStringLiteral("无法创建文件夹 \"%1\"。").arg(targetFolder));
        report.leftBehind += accepted;
        return report;
    }
    for (const QString &name : std::as_const(accepted)) {
        const QString from = source.filePath(name);
        const QString to = target.filePath(name);
        const bool replacing = agreed.contains(name) && entryExists(to);
        const RenameMode mode = replacing ? RenameMode::ReplaceEntry : RenameMode::KeepExisting;
        QString error;
        RenameOutcome outcome = RenameEntry(from, to, mode, &error);
        const bool copied = outcome == RenameOutcome::OtherFileSystem;
        if (copied)
            outcome = copyInto(from, to, mode, &error);
        if (outcome != RenameOutcome::Renamed) {
            if (outcome == RenameOutcome::TargetExists)
                error = QStringLiteral("目标文件夹中已出现同名文件,未替换");
            prompts.showMessage(QStringLiteral("无法将文件 \"%1\" 移入 \"%2\": %3").arg(name, targetFolder, error));
            report.leftBehind += name;
            continue;
        }
        if (copied && !QFile::remove(from))
            prompts.showMessage(QStringLiteral("文件 \"%1\" 已复制到 \"%2\"，但无法从原位置删除。").arg(from, targetFolder));
        report.moved += name;
        if (replacing)
            report.replaced += name;
    }
    return report;
}
