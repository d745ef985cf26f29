#include "FileDialogFolder.h"

#include "text/ProgramSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

const QString kKey = QStringLiteral("FileDialog/LastFolder");

} // namespace

QString FileDialogStart(const QString &suggestedName)
{
    const QString last = ProgramSettings(QCoreApplication::applicationName()).value(kKey).toString();
    const QString folder = !last.isEmpty() && QFileInfo(last).isDir() ? last : QDir::homePath();
    return QDir(folder).filePath(suggestedName);
}

void RememberFileDialogChoice(const QString &chosenPath)
{
    if (chosenPath.isEmpty())
        return;
    ProgramSettings(QCoreApplication::applicationName()).setValue(kKey, QFileInfo(chosenPath).absolutePath());
}
