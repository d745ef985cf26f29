#include "SqliteFile.h"

#include "disk/DiskEntry.h"
#include "disk/LocalFolder.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

// The built-in default lies in the data folder, which other users may be able
// to write: the folder must be fit to keep files in, and the file is made
// here, never through a link, with the mode a shared folder needs (SQLite
// gives its journal the file's mode). An empty file is made into a database
// by the caller.
bool prepareDefaultFile(const QString &path, bool *mustCreate, DatabaseError *error)
{
    const QFileInfo info(path);
    const EntryKind kind = EntryKindOf(path);
    QString problem;
    auto folder = LocalFolder::open(info.path(), LocalFolder::Trust::Kept, &problem);
    // SQLite makes its journal beside the file by name: in a folder where
    // anyone may make entries (sticky or not), a link planted there would be
    // written through.
    struct stat st;
    if (folder && ::fstat(folder->descriptor(), &st) == 0 && (st.st_mode & S_IWOTH)) {
        problem = QStringLiteral("文件夹\"%1\"任何用户都能在其中建立文件,数据库的日志文件可能被人换成链接。"
                                 "请收回其他用户的写权限(chmod o-w),或者在 DBConnection 中指定另一个数据库。")
                      .arg(info.path());
        folder.reset();
    }
    if (!folder) {
        error->text = (kind == EntryKind::Missing ? QStringLiteral("The default database \"%1\" cannot be created: %2")
                                                  : QStringLiteral("The default database \"%1\" is not used: %2"))
                          .arg(path, problem);
        return false;
    }
    if (kind != EntryKind::Missing && kind != EntryKind::File) {
        error->text = QStringLiteral("The default database \"%1\" is no regular file (%2): remove it.")
                          .arg(path, EntryKindWord(kind));
        return false;
    }
    if (kind == EntryKind::Missing) {
        const auto file = folder->openFile(info.fileName(), LocalFolder::Access::CreateNew, &problem);
        // Another clerk's program, started at the same moment, may have made
        // it first: it is then used as that one makes it.
        if (!file && EntryKindOf(path) != EntryKind::File) {
            error->text = QStringLiteral("The default database \"%1\" cannot be created: %2").arg(path, problem);
            return false;
        }
    }
    *mustCreate = QFileInfo(path).size() == 0;
    return true;
}

} // namespace

bool checkSqliteFile(const QString &path, bool embeddedDefault, bool *mustCreate, DatabaseError *error)
{
    *mustCreate = false;
    if (embeddedDefault && !prepareDefaultFile(path, mustCreate, error))
        return false;
    const QFileInfo info(path);
    if (!info.exists()) {
        error->text = QStringLiteral("The database file \"%1\" does not exist. Check Data Source in DBConnection "
                                     "of VOVavov.dat.").arg(path);
        return false;
    }
    if (info.isDir()) {
        error->text = QStringLiteral("The database file \"%1\" is a folder, not a database.").arg(path);
        return false;
    }
    // A pipe or a device would block the read below, or never end.
    if (!info.isFile()) {
        error->text = QStringLiteral("The database file \"%1\" is no regular file, not a database.").arg(path);
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error->text = QStringLiteral("The database file \"%1\" cannot be read: %2").arg(path, file.errorString());
        return false;
    }
    const QByteArray header = file.read(32);
    if (header.contains("Standard Jet DB") || header.contains("Standard ACE DB")) {
        error->text = QStringLiteral("\"%1\" is a Microsoft Access database, which cannot be opened on this system. "
                                     "Convert it to SQLite, or point DBConnection in VOVavov.dat at a PostgreSQL "
                                     "or ODBC source that holds the attendance tables.").arg(path);
        return false;
    }
    if (!header.isEmpty() && !header.startsWith(QByteArrayView("SQLite format 3\0", 16))) {
        error->text = QStringLiteral("The database file \"%1\" is not a SQLite database.").arg(path);
        return false;
    }
    return true;
}
