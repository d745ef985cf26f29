#include "FolderMove.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QTemporaryFile>

#include <cerrno>
#include <unistd.h>

namespace {

QStringList sourceFiles(const QString &sourceFolder)
{
    return QDir(sourceFolder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Copies the source's bytes into the open target; false with the reason.
bool copyBytes(const QString &from, QFileDevice &target, QString *error)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) {
        *error = source.errorString();
        return false;
    }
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

// Replaces the target the operator agreed to replace: a temporary file,
// synced and renamed over it.
bool replaceWhole(const QString &from, const QString &to, QString *error)
{
    QSaveFile target(to);
    if (!target.open(QIODevice::WriteOnly)) {
        *error = target.errorString();
        return false;
    }
    if (!copyBytes(from, target, error)) {
        target.cancelWriting();
        return false;
    }
    // Qt 6.4's commit() misses a failure of its own last flush (a full disk).
    if (!target.flush()) {
        *error = target.errorString();
        target.cancelWriting();
        return false;
    }
    if (!target.commit()) {
        *error = target.errorString();
        return false;
    }
    return true;
}

// Creates a target that was not there when the move looked: a temporary
// file, synced and given its name only if that name is still free, so a file
// someone wrote there meanwhile is never replaced without asking.
bool createWhole(const QString &from, const QString &to, QString *error)
{
    QTemporaryFile target(to + QStringLiteral(".XXXXXX"));
    if (!target.open()) {
        *error = target.errorString();
        return false;
    }
    if (!copyBytes(from, target, error))
        return false;
    if (!target.flush()) {
        *error = target.errorString();
        return false;
    }
    if (::fsync(target.handle()) != 0) {
        *error = qt_error_string(errno);
        return false;
    }
    target.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    if (!target.rename(to)) {
        *error = QFile::exists(to) ? QStringLiteral("目标文件夹中已出现同名文件,未替换") : target.errorString();
        return false;
    }
    target.setAutoRemove(false); // it is the target now
    return true;
}

// On one file system a move is a rename: the source is whole already, and the
// name changes atomically. A new target is linked, so a file someone wrote
// there meanwhile is never replaced. Returns false (without a reason) when
// the folders lie on different file systems and the bytes must be copied.
bool renameOnSameFileSystem(const QString &from, const QString &to, bool replace, QString *error)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    const int result = replace ? ::rename(source.constData(), target.constData())
                               : ::link(source.constData(), target.constData());
    if (result != 0) {
        if (errno == EXDEV || errno == EPERM || errno == ENOTSUP)
            return false;
        *error = errno == EEXIST ? QStringLiteral("目标文件夹中已出现同名文件,未替换") : qt_error_string(errno);
        return false;
    }
    if (!replace)
        ::unlink(source.constData());
    return true;
}

} // namespace

QStringList ExistingTargets(const QString &sourceFolder, const QString &targetFolder)
{
    QStringList existing;
    const QDir target(targetFolder);
    for (const QString &name : sourceFiles(sourceFolder)) {
        if (target.exists(name))
            existing += name;
    }
    return existing;
}

MoveReport MoveFolderContents(const QString &sourceFolder, const QString &targetFolder, OperatorPrompts &prompts)
{
    return MoveFiles(sourceFolder, sourceFiles(sourceFolder), targetFolder, prompts);
}

MoveReport MoveFiles(const QString &sourceFolder, const QStringList &files, const QString &targetFolder,
                     OperatorPrompts &prompts)
{
    MoveReport report;
    if (files.isEmpty())
        return report;
    // The composer may write straight into the exchange folder: nothing to move,
    // and copying a file onto itself before removing the source would lose it.
    if (QFileInfo(sourceFolder).canonicalFilePath() == QFileInfo(targetFolder).canonicalFilePath()) {
        report.moved = files;
        return report;
    }

    const QDir source(sourceFolder);
    const QDir target(targetFolder);
    QStringList accepted;
    QSet<QString> replaced; // the operator agreed; the others must still be free
    bool replaceAll = false;
    for (const QString &name : files) {
        if (!target.exists(name)) {
            accepted += name;
            continue;
        }
        if (replaceAll) {
            accepted += name;
            replaced += name;
            continue;
        }
        switch (prompts.confirmReplace(target.filePath(name))) {
        case ReplaceAnswer::YesToAll:
            replaceAll = true;
            [[fallthrough]];
        case ReplaceAnswer::Yes:
            accepted += name;
            replaced += name;
            break;
        case ReplaceAnswer::No:
            report.leftBehind += name;
            report.declined += name;
            break;
        case ReplaceAnswer::Cancel:
            report.cancelled = true;
            report.leftBehind = files;
            return report;
        }
    }

    if (!QDir().mkpath(targetFolder)) {
        prompts.showMessage(QStringLiteral("无法创建文件夹 \"%1\"。").arg(targetFolder));
        report.leftBehind = files;
        return report;
    }
    for (const QString &name : accepted) {
        QString error;
        const QString from = source.filePath(name);
        const QString to = target.filePath(name);
        const bool replace = replaced.contains(name);
        if (renameOnSameFileSystem(from, to, replace, &error)) {
            report.moved += name;
            continue;
        }
        const bool copied = error.isEmpty()
                            && (replace ? replaceWhole(from, to, &error) : createWhole(from, to, &error));
        if (!copied) {
            prompts.showMessage(QStringLiteral("无法移动文件 \"%1\": %2").arg(from, error));
            report.leftBehind += name;
            continue;
        }
        if (!QFile::remove(from)) {
            prompts.showMessage(QStringLiteral("文件 \"%1\" 已复制到 \"%2\"，但无法从原位置删除。").arg(from, targetFolder));
        }
        report.moved += name;
    }
    return report;
}
