#include "OwnFiles.h"

#include "database/DatabaseValues.h"
#include "templates/TemplateStore.h"

#include <QDir>
#include <QFileInfo>

#include <optional>
#include <sys/stat.h>

namespace {

struct Identity
{
    dev_t device;
    ino_t inode;
    bool operator==(const Identity &) const = default;
};

std::optional<Identity> identityOf(const QString &path, nlink_t *links = nullptr)
{
    struct stat st;
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    if (links)
        *links = st.st_nlink;
    return Identity{st.st_dev, st.st_ino};
}

// The folder the output's file lies in once links are followed: a link to a
// file in the store names a file in the store.
QString folderOf(const QString &path)
{
    const QFileInfo info(path);
    const QString target = info.canonicalFilePath();
    return target.isEmpty() ? info.absolutePath() : QFileInfo(target).absolutePath();
}

} // namespace

OwnFiles ProgramOwnFiles(const ProgramLocations &locations, const DatabaseSetting &database)
{
    OwnFiles own;
    if (database.target && database.target->engine == DatabaseTarget::Engine::SQLite) {
        const QString file = database.target->file;
        own.files << file << file + QStringLiteral("-journal") << file + QStringLiteral("-wal") << file + QStringLiteral("-shm");
    }
    own.files << locations.settingsFile << locations.languageFile;
    // The importer's monthly logs (ImportLogName).
    const QDir data(locations.dataFolder);
    for (const QString &log : data.entryList({QStringLiteral("import-*.log")}, QDir::Files | QDir::System | QDir::Hidden))
        own.files += data.filePath(log);
    own.folders << TemplateStoreFolder(locations.dataFolder);
    return own;
}

QString OwnFileAt(const QString &path, const OwnFiles &own)
{
    nlink_t links = 0;
    const std::optional<Identity> target = identityOf(path, &links);
    if (target) {
        for (const QString &file : own.files) {
            if (identityOf(file) == target)
                return file;
        }
    }
    const std::optional<Identity> folder = identityOf(folderOf(path));
    for (const QString &ownFolder : own.folders) {
        const std::optional<Identity> kept = identityOf(ownFolder);
        if (!kept)
            continue;
        if (folder == kept)
            return QDir(ownFolder).filePath(QFileInfo(path).fileName());
        // A hard link elsewhere to a file of the folder is that file.
        if (!target || links < 2)
            continue;
        const QDir dir(ownFolder);
        for (const QString &name : dir.entryList(QDir::Files | QDir::System | QDir::Hidden)) {
            if (identityOf(dir.filePath(name)) == target)
                return dir.filePath(name);
        }
    }
    return {};
}
