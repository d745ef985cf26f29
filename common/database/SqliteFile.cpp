#include "SqliteFile.h"

#include <QFile>
#include <QFileInfo>

bool checkSqliteFile(const QString &path, bool embeddedDefault, bool *mustCreate, DatabaseError *error)
{
    *mustCreate = false;
    const QFileInfo info(path);
    if (!info.exists()) {
        if (embeddedDefault) {
            *mustCreate = true;
            return true;
        }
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
