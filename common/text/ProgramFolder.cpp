/*
 * Asks Qt once an application object exists; before that it resolves Linux's /proc/self/exe link
 * and drops the file name.
 */
#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString ProgramFolder()
{
    QString folder = QCoreApplication::instance()
                         ? QCoreApplication::applicationDirPath()
                         : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(u'/', 0, -2);
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}
