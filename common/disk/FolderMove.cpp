#include "FolderMove.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

QStringList sourceFiles(const QString &sourceFolder)
{
    return QDir(sourceFolder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Copies through a temporary file that is synced and renamed into place.
bool copyWhole(const QString &from, const QString &to, QString *error)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) {
        *error = source.errorString();
        return false;
    }
    QSaveFile target(to);
    if (!target.open(QIODevice::WriteOnly)) {
        *error = target.errorString();
        return false;
    }
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(1 << 20);
        if (chunk.isEmpty() && source.error() != QFile::NoError) {
            *error = source.errorString();
            target.cancelWriting();
            return false;
        }
        if (target.write(chunk) != chunk.size()) {
            *error = target.errorString();
            target.cancelWriting();
            return false;
        }
    }
    if (!target.commit()) {
        *error = target.errorString();
        return false;
    }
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
    MoveReport report;
    const QStringList files = sourceFiles(sourceFolder);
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
    bool replaceAll = false;
    for (const QString &name : files) {
        if (replaceAll || !target.exists(name)) {
            accepted += name;
            continue;
        }
        switch (prompts.confirmReplace(target.filePath(name))) {
        case ReplaceAnswer::YesToAll:
            replaceAll = true;
            [[fallthrough]];
        case ReplaceAnswer::Yes:
            accepted += name;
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
        if (!copyWhole(source.filePath(name), target.filePath(name), &error)) {
            prompts.showMessage(QStringLiteral("无法移动文件 \"%1\": %2").arg(source.filePath(name), error));
            report.leftBehind += name;
            continue;
        }
        if (!QFile::remove(source.filePath(name))) {
            prompts.showMessage(QStringLiteral("文件 \"%1\" 已复制到 \"%2\"，但无法从原位置删除。")
                                    .arg(source.filePath(name), targetFolder));
        }
        report.moved += name;
    }
    return report;
}
